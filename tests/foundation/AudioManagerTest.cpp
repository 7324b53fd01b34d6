// The audio service: its tables, levels, scene music and the duck timeline.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Tones.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "foundation/AudioManager.h"
#include "tests/foundation/FoundationTest.h"

namespace {

using engine::AudioEvent;
using engine::AudioLog;
using engine::Object;

// An audio service is created with silent clips, and its effect is read from two places: the
// volume, clip and mute state of its sources, and the log of audio events. CreateService() has to
// come first in a test, because Music() and Timeline() go through AudioManager::Instance. Playing
// a sound ducks the music, and the tests follow that by stepping frames of 1/60 s and reading the
// volume after each. The tolerance is for levels in the middle of a fade, where small steps add
// up; settled levels are compared more strictly. The scene tests add registered scenes and a track
// table on top.
constexpr float kLevelTolerance = 1e-4f;

// The clip makes no sound, but its length matters: it decides how long the music stays ducked.
auto Clip(const std::string& name, float seconds) { return engine::MakeSilence(name, seconds); }

class AudioManagerTest : public foundationtest::FoundationTest {
protected:
    void SetUp() override {
        engine::AudioMixer::Install();
        FoundationTest::SetUp();
        // Starts the log empty, so the tests can count events from zero.
        AudioLog::Clear();
    }

    // The service as the first scene creates it.
    AudioManager* CreateService(std::vector<AudioManager::SoundData> sounds = DefaultSounds(),
                                std::vector<AudioManager::MusicData> musics = {}) {
        // Open until the return, so the tables set after AddComponent are in place when the
        // service starts and reads them.
        engine::BuildScope scope;
        auto* audio = Object::Create("Services")->AddComponent<AudioManager>();
        audio->sounds = std::move(sounds);
        audio->musics = std::move(musics);
        return audio;
    }
    static std::vector<AudioManager::SoundData> DefaultSounds() {
        // The timeline tests count on the 0.5 s of "Click": 30 frames of hold.
        return {{"Click", Clip("click", 0.5f)}, {"coin", Clip("coin", 0.35f)}};
    }

    static float Music() { return AudioManager::Instance->MusicSource()->volume; }

    // Steps frames and returns the music volume after each.
    static std::vector<float> Timeline(int frames) {
        std::vector<float> levels;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            // Read after the frame, so the level before the first frame is not in the result. A
            // test that needs it calls Music() itself.
            levels.push_back(Music());
        }
        return levels;
    }
};

TEST_F(AudioManagerTest, CreationRegistersAndStartsAtTheDefaultLevels) {
    auto* audio = CreateService();
    EXPECT_EQ(AudioManager::Instance.get(), audio);
    // The service has to outlive the scene that created it, or the music would end with each scene
    // load.
    EXPECT_TRUE(audio->object().IsPersistent());
    const auto* music = audio->MusicSource();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(audio->SfxSource(), nullptr);
    EXPECT_NE(music, audio->SfxSource());
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->playOnAwake);
    // No track yet: the clip comes from the music table when a scene is loaded.
    EXPECT_EQ(music->clip, nullptr);
    EXPECT_FLOAT_EQ(music->volume, 0.7f);
    EXPECT_FLOAT_EQ(audio->UserMusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(audio->SfxSource()->volume, 1.0f);
    // Falling back to the default must not store it. A stored value would from then on win over
    // the level set in the scene.
    EXPECT_FALSE(engine::Preferences::HasKey("MusicVolume"));
}

TEST_F(AudioManagerTest, StoredLevelsAreReadAtCreation) {
    // Stored before the service exists, because the levels are read at creation.
    engine::Preferences::SetFloat("MusicVolume", 0.4f);
    engine::Preferences::SetFloat("SoundVolume", 0.25f);
    auto* audio = CreateService();
    EXPECT_FLOAT_EQ(audio->MusicSource()->volume, 0.4f);
    EXPECT_FLOAT_EQ(audio->SfxSource()->volume, 0.25f);
}

TEST_F(AudioManagerTest, SceneValueOfTheMusicLevelIsTheDefaultWhenNoneIsStored) {
    AudioManager* audio = nullptr;
    {
        // The inner braces close the scope before the check. The service starts at that point and
        // finds 0.5 already set.
        engine::BuildScope scope;
        audio = Object::Create("Services")->AddComponent<AudioManager>();
        audio->bgMusicVolume = 0.5f;
    }
    EXPECT_FLOAT_EQ(audio->MusicSource()->volume, 0.5f);
}

TEST_F(AudioManagerTest, LaterDuplicateRemovesItsOwnObject) {
    auto* first = CreateService();
    auto* second = CreateService();
    // The newcomer gives way together with its whole object, and the registered instance stays the
    // same.
    EXPECT_TRUE(second->object().IsDestroyed());
    EXPECT_EQ(AudioManager::Instance.get(), first);
}

TEST_F(AudioManagerTest, LaterEntryWithTheSameNameWins) {
    // Same key, different clip names: the log records the clip, which tells the two entries apart.
    CreateService({{"Click", Clip("early", 0.1f)}, {"Click", Clip("late", 0.1f)}});
    AudioManager::Instance->Play("Click", 1);
    EXPECT_EQ(AudioLog::Count(AudioEvent::OneShot, "late"), 1);
    EXPECT_EQ(AudioLog::Count(AudioEvent::OneShot, "early"), 0);
}

TEST_F(AudioManagerTest, OneShotIsPlayedOnTheEffectsSourceAtTheGivenVolume) {
    CreateService();
    AudioManager::Instance->Play("coin", 0.6f);
    // Exactly one event: the music source has no clip yet and adds none.
    ASSERT_EQ(AudioLog::Events().size(), 1u);
    const AudioEvent& e = AudioLog::Events().front();
    EXPECT_EQ(e.kind, AudioEvent::OneShot);
    EXPECT_EQ(e.clip, "coin");
    EXPECT_FLOAT_EQ(e.volume, 0.6f);
}

TEST_F(AudioManagerTest, UnknownSoundWarnsPlaysNothingAndLeavesTheMusic) {
    CreateService();
    AudioManager::Instance->Play("Boom", 1);
    EXPECT_EQ(log->Count("Sound not found: Boom"), 1);
    EXPECT_TRUE(AudioLog::Events().empty());
    // A sound that is not found must not duck the music either, so the level stays put for 20
    // frames.
    for (float level : Timeline(20)) EXPECT_FLOAT_EQ(level, 0.7f);
}

// A 0.5 s "Click" at 60 frames a second from the default level 0.7, played between
// frames. Step 0 is the moment of the sound, step n the state after n more frames.
TEST_F(AudioManagerTest, DuckTimelineAtSixtyFramesASecond) {
    CreateService();
    Frames(1);
    AudioManager::Instance->Play("Click", 1);
    // Read straight after Play(), before any frame: the first fade step is already done, 0.7 - 0.4
    // / 12 = 0.667.
    std::vector<float> levels{Music()};
    for (float level : Timeline(70)) levels.push_back(level);

    // Fade down in 0.2 s of real time: 12 steps of 1/60 s, the first at once.
    for (int k = 0; k < 12; ++k) EXPECT_NEAR(levels[k], 0.7f - 0.4f * (k + 1) / 12.0f, kLevelTolerance) << k;
    // The hold begins with the frame after the last fade step and lasts 0.5 s (30 frames).
    for (int k = 11; k < 42; ++k) EXPECT_NEAR(levels[k], 0.3f, kLevelTolerance) << k;
    // Fade back in the next 0.2 s, then the user level for good.
    for (int j = 0; j < 12; ++j) EXPECT_NEAR(levels[42 + j], 0.3f + 0.4f * (j + 1) / 12.0f, kLevelTolerance) << j;
    // 12 steps down, 30 frames of hold and 12 steps back end at step 53. The 17 values from 54 on
    // show that nothing moves the level afterwards.
    for (size_t k = 54; k < levels.size(); ++k) EXPECT_FLOAT_EQ(levels[k], 0.7f) << k;
}

TEST_F(AudioManagerTest, HoldStandsStillWhileTheGameIsPaused) {
    CreateService();
    Frames(1);
    engine::Time::SetTimeScale(0);
    AudioManager::Instance->Play("Click", 1);
    Frames(12);  // the fade runs in real time
    EXPECT_NEAR(Music(), 0.3f, kLevelTolerance);
    // Ten seconds of real time, far longer than the hold of 0.5 s, which counts game time and so
    // does not advance.
    Frames(600);
    EXPECT_NEAR(Music(), 0.3f, kLevelTolerance);

    engine::Time::SetTimeScale(1);
    // One frame short of the 30 the hold needs, so the music is still down.
    Frames(29);
    EXPECT_NEAR(Music(), 0.3f, kLevelTolerance);
    // 29 + 16 = 45 frames since the game went on, three more than the 30 of the hold and 12 of the
    // fade.
    Frames(16);  // the rest of the 0.5 s hold and the 0.2 s fade back
    EXPECT_FLOAT_EQ(Music(), 0.7f);
}

TEST_F(AudioManagerTest, SecondSoundStopsTheFirstDuckAndStartsOverFromTheUserLevel) {
    CreateService();
    Frames(1);
    AudioManager::Instance->Play("Click", 1);
    Frames(24);  // inside the first hold
    ASSERT_NEAR(Music(), 0.3f, kLevelTolerance);

    AudioManager::Instance->Play("Click", 1);
    // The new fade starts from the user level 0.7, not from the 0.3 the music had reached, so its
    // first step gives 0.667.
    EXPECT_NEAR(Music(), 0.7f - 0.4f / 12.0f, kLevelTolerance);  // jumps back near the user level
    EXPECT_EQ(AudioLog::Count(AudioEvent::OneShot, "click"), 2);  // both are heard

    // The first duck would have faded back by now; the second still holds.
    Frames(40);
    // 64 frames after the first sound, whose duck would have ended at step 53. The second is at
    // step 40, and its hold lasts to step 41.
    EXPECT_NEAR(Music(), 0.3f, kLevelTolerance);
    Frames(15);
    EXPECT_FLOAT_EQ(Music(), 0.7f);
}

struct LevelCase {
    const char* name;
    float userLevel;
};
// GoogleTest calls this to print a parameter, so a failure shows the case's name instead of raw
// bytes.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class DuckLevelTest : public AudioManagerTest, public ::testing::WithParamInterface<LevelCase> {};

// The settings panel's levels: off (0) and on (0.3, equal to the duck level).
TEST_P(DuckLevelTest, DuckNeverRaisesTheMusic) {
    CreateService();
    // All levels used are at or below the duck level of 0.3. Fading towards 0.3 regardless would
    // make quiet or switched-off music louder.
    AudioManager::Instance->SetMusicVolume(GetParam().userLevel);
    Frames(1);
    AudioManager::Instance->Play("Click", 1);
    EXPECT_FLOAT_EQ(Music(), GetParam().userLevel);
    // 90 frames cover the whole duck of 54 steps, so both fades and the hold are checked.
    for (float level : Timeline(90)) EXPECT_FLOAT_EQ(level, GetParam().userLevel);
}

INSTANTIATE_TEST_SUITE_P(Levels, DuckLevelTest,
                         ::testing::Values(LevelCase{"MusicOff", 0.0f}, LevelCase{"MusicOnAtDuckLevel", 0.3f},
                                           LevelCase{"BelowDuckLevel", 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioManagerTest, SilentEffectsStillDuckTheMusic) {
    CreateService();
    AudioManager::Instance->SetSFXVolume(0);
    // Volume zero and mute together: the duck follows the call to Play(), not whether the effect
    // can be heard.
    AudioManager::Instance->SetSFX(false);
    Frames(1);
    AudioManager::Instance->Play("Click", 1);
    EXPECT_EQ(AudioLog::Count(AudioEvent::OneShot, "click"), 1);
    Frames(12);
    EXPECT_NEAR(Music(), 0.3f, kLevelTolerance);
    EXPECT_FLOAT_EQ(AudioManager::Instance->SfxSource()->volume, 0.0f);
    EXPECT_TRUE(AudioManager::Instance->SfxSource()->mute);
}

TEST_F(AudioManagerTest, LevelChangedDuringADuckIsWhereTheMusicReturns) {
    CreateService();
    Frames(1);
    AudioManager::Instance->Play("Click", 1);
    // Step 20 is inside the hold, with the music at 0.3.
    Frames(20);
    AudioManager::Instance->SetMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(Music(), 0.5f);  // at once; the duck overwrites it with its next step
    Frames(60);
    // 80 frames after the sound the duck is over, and it ends at the new level instead of the 0.7
    // it started from.
    EXPECT_FLOAT_EQ(Music(), 0.5f);
}

TEST_F(AudioManagerTest, MuteSwitchesActOnTheirOwnSource) {
    auto* audio = CreateService();
    audio->SetMusic(false);
    EXPECT_TRUE(audio->MusicSource()->mute);
    EXPECT_FALSE(audio->SfxSource()->mute);
    audio->SetMusic(true);
    // Music is switched on again first, so each half of the test has one source muted and the
    // other not.
    audio->SetSFX(false);
    EXPECT_FALSE(audio->MusicSource()->mute);
    EXPECT_TRUE(audio->SfxSource()->mute);
}

// --- music by scene

class SceneMusicTest : public AudioManagerTest {
protected:
    void SetUp() override {
        AudioManagerTest::SetUp();
        // "Quiet" gets no entry in the music table below, and "MenuAgain" shares its clip with
        // "Menu". The tests for a missing track and for an unchanged one rest on that.
        for (const char* name : {"Menu", "MenuAgain", "Garden", "Quiet"})
            engine::SceneManager::Register(name, next++, [] {});
        menuTrack = Clip("menuTrack", 4);
        gardenTrack = Clip("gardenTrack", 4);
        audio = CreateService(DefaultSounds(),
                              {{"Menu", menuTrack}, {"MenuAgain", menuTrack}, {"Garden", gardenTrack}});
    }
    static void Load(const std::string& name) {
        engine::SceneManager::LoadScene(name);
        // Steps a frame after the request, so the checks that follow see the state after the load.
        Frames(1);
    }
    // Counts up while the scenes are registered, giving each its own index from 140 to 143.
    int next = 140;  // build indices of test scenes only
    engine::Asset<engine::AudioClip> menuTrack, gardenTrack;
    AudioManager* audio = nullptr;
};

TEST_F(SceneMusicTest, EachLoadedSceneSwitchesToItsTrack) {
    Load("Menu");
    EXPECT_EQ(audio->MusicSource()->clip, menuTrack);
    EXPECT_TRUE(audio->MusicSource()->isPlaying());
    Load("Garden");
    EXPECT_EQ(audio->MusicSource()->clip, gardenTrack);
    // Started once: neither the load nor the frames after it may start the track again.
    EXPECT_EQ(AudioLog::Count(AudioEvent::Play, "gardenTrack"), 1);
}

TEST_F(SceneMusicTest, SameTrackIsNotRestarted) {
    Load("Menu");
    Frames(30);
    const float position = audio->MusicSource()->time();
    // Makes sure the track is well under way. Near position 0 the comparison at the end could not
    // tell a restart from playing on.
    ASSERT_GT(position, 0.4f);
    Load("MenuAgain");
    EXPECT_EQ(AudioLog::Count(AudioEvent::Play, "menuTrack"), 1);
    EXPECT_GT(audio->MusicSource()->time(), position);
}

TEST_F(SceneMusicTest, SceneWithoutAnEntryWarnsAndKeepsTheMusic) {
    Load("Menu");
    Load("Quiet");
    EXPECT_EQ(log->Count("Music not found for key: Quiet"), 1);
    EXPECT_EQ(audio->MusicSource()->clip, menuTrack);
    EXPECT_TRUE(audio->MusicSource()->isPlaying());
}

TEST_F(SceneMusicTest, DisabledServiceIgnoresSceneLoads) {
    Load("Menu");
    audio->SetEnabled(false);
    Load("Garden");
    EXPECT_EQ(audio->MusicSource()->clip, menuTrack);
    audio->SetEnabled(true);
    // The first load of Garden went by while the service was off, so the scene is loaded again to
    // give it something to react to.
    Load("Garden");
    EXPECT_EQ(audio->MusicSource()->clip, gardenTrack);
}

TEST_F(SceneMusicTest, DuckGoesOnAcrossASceneLoad) {
    Load("Menu");
    audio->Play("Click", 1);
    // Carries the duck to step 12, the start of the hold, so the scene changes with the music down
    // and the return still to come.
    Frames(12);
    Load("Garden");
    EXPECT_NEAR(Music(), 0.3f, kLevelTolerance);
    Frames(60);
    // 73 frames after the sound, well past step 53: the duck has ended and left the new track at
    // the user level.
    EXPECT_FLOAT_EQ(Music(), 0.7f);
}

}  // namespace
