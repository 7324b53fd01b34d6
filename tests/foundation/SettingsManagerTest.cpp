// The sound settings panel in its test scene, with and without the audio service.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "foundation/AudioManager.h"
#include "foundation/SettingsManager.h"
#include "scenes/FoundationData.h"
#include "scenes/SettingsTestScene.h"
#include "tests/foundation/FoundationTest.h"

namespace {

using engine::AudioEvent;
using engine::AudioLog;
using engine::Object;
using engine::Preferences;

// Drives the sound settings panel through its own buttons and checks three results: which buttons
// are active, the volumes of the audio service's two sources, and the integer keys in Preferences.
// A test stores its keys first, then calls Launch, then OpenSettings, because the stored flags
// reach the volumes only when the panel is first opened. A run without the audio service leaves
// only the buttons, the keys and the logs to check.
class SettingsManagerTest : public foundationtest::FoundationTest {
protected:
    void SetUp() override {
        engine::AudioMixer::Install();
        FoundationTest::SetUp();
        // The restart test calls Launch again after Runtime::Reset without registering anew, so
        // both registrations have to outlast a reset.
        engine::SceneManager::Register("ServicesOnly", 197, [] { scenes::BuildFoundationServices(); });
        engine::SceneManager::Register(scenes::kSettingsTest, scenes::kSettingsTestBuildIndex,
                                       scenes::BuildSettingsTestScene);
    }

    // Boots the services (unless told not to), then loads the test scene.
    void Launch(bool withAudio = true) {
        // The services scene goes first so that AudioManager::Instance exists when the panel's
        // scene starts. The service survives the second load, which is why the level helpers can
        // read it afterwards.
        if (withAudio) Load("ServicesOnly");
        Load(scenes::kSettingsTest);
        Frames(1);
        // Clearing comes last, so events logged during start-up don't count where a test expects
        // an exact number of clicks.
        AudioLog::Clear();
    }
    // LoadScene leaves the load pending; applying it here puts the new scene in place before the
    // next call.
    static void Load(const std::string& name) {
        engine::SceneManager::LoadScene(name);
        engine::SceneManager::ApplyPendingLoad();
    }

    // Paths are relative to the root object named after the test scene, as in
    // "SettingsManager/musicOnBtn". The result is null when that root isn't loaded or the path
    // matches nothing.
    static Object* Find(std::string_view path) {
        for (Object* root : engine::SceneManager::RootObjects()) {
            if (root->name == scenes::kSettingsTest) {
                engine::Transform* t = root->transform().Find(path);
                return t ? &t->object() : nullptr;
            }
        }
        return nullptr;
    }
    // Asks for activity in the whole hierarchy, so a button inside a hidden panel counts as not
    // shown. A path that finds nothing gives false as well.
    static bool Active(std::string_view path) {
        Object* o = Find(path);
        return o && o->activeInHierarchy();
    }
    // False means the object is missing or its button refused the click, as a hidden one does. An
    // object that is found must carry a Button.
    static bool Click(std::string_view path) {
        Object* o = Find(path);
        return o && o->GetComponent<engine::Button>()->Click();
    }
    // ASSERT_TRUE needs a function returning void, and its failure ends only this helper, not the
    // calling test. The frame lets the panel's first frame apply the stored flags.
    static void OpenSettings() {
        ASSERT_TRUE(Click("OpenSettings"));
        Frames(1);
    }
    // Both level helpers need a live audio service, so they must not be called after
    // Launch(false).
    static float MusicLevel() { return AudioManager::Instance->MusicSource()->volume; }
    static float SoundLevel() { return AudioManager::Instance->SfxSource()->volume; }

    // Which button of each pair shows: true for the on-button.
    static void ExpectSwitches(bool musicOn, bool soundOn) {
        // The two buttons of a pair must be opposite: a pair with both or neither showing fails
        // one of its two checks.
        EXPECT_EQ(Active("SettingsManager/musicOnBtn"), musicOn);
        EXPECT_EQ(Active("SettingsManager/musicOffBtn"), !musicOn);
        EXPECT_EQ(Active("SettingsManager/soundOnBtn"), soundOn);
        EXPECT_EQ(Active("SettingsManager/soundOffBtn"), !soundOn);
    }
};

TEST_F(SettingsManagerTest, PanelIsHiddenAtStartAndTheServiceKeepsItsStartLevels) {
    // Both flags are stored as off, so a panel that applied them while still hidden would pull the
    // levels down to 0.
    Preferences::SetInt("MusicState", 0);
    Preferences::SetInt("SoundState", 0);
    Launch();
    EXPECT_FALSE(Active("SettingsManager"));
    Frames(10);
    EXPECT_FLOAT_EQ(MusicLevel(), 0.7f);
    EXPECT_FLOAT_EQ(SoundLevel(), 1.0f);
}

TEST_F(SettingsManagerTest, FreshOpeningShowsBothOnButtonsAndAppliesTheOnLevels) {
    Launch();
    OpenSettings();
    EXPECT_TRUE(Active("SettingsManager"));
    ExpectSwitches(true, true);
    // The on-level for music, 0.3, differs from the start level of 0.7, so this proves the flag
    // was applied. For sound both levels are 1.0.
    EXPECT_FLOAT_EQ(MusicLevel(), 0.3f);
    EXPECT_FLOAT_EQ(SoundLevel(), 1.0f);
    EXPECT_FALSE(Preferences::HasKey("MusicState"));  // reading writes nothing
    EXPECT_FALSE(Preferences::HasKey("SoundState"));
}

struct StoredCase {
    const char* name;
    // An empty optional leaves the key unset, which is not the same as storing 0: a missing key
    // counts as on, a stored 0 as off.
    std::optional<int> music, sound;
    bool musicOn, soundOn;
};
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class StoredSwitchTest : public SettingsManagerTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSwitchTest, StoredFlagsAreAppliedAtTheFirstOpening) {
    const StoredCase& c = GetParam();
    if (c.music) Preferences::SetInt("MusicState", *c.music);
    if (c.sound) Preferences::SetInt("SoundState", *c.sound);
    Launch();
    OpenSettings();
    ExpectSwitches(c.musicOn, c.soundOn);
    EXPECT_FLOAT_EQ(MusicLevel(), c.musicOn ? 0.3f : 0.0f);
    EXPECT_FLOAT_EQ(SoundLevel(), c.soundOn ? 1.0f : 0.0f);
}

// Only a missing key or exactly 1 means on; 2 and -1 both mean off. The case names become part of
// the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Stored, StoredSwitchTest,
                         ::testing::Values(StoredCase{"NothingStored", {}, {}, true, true},
                                           StoredCase{"BothOn", 1, 1, true, true},
                                           StoredCase{"MusicOff", 0, 1, false, true},
                                           StoredCase{"TwoCountsAsOff", 2, {}, false, true},
                                           StoredCase{"SoundOffByOddValue", 1, -1, true, false},
                                           StoredCase{"BothOff", 0, 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsManagerTest, MusicPairSwitchesAtOnceAndWritesItsKeyWithoutSaving) {
    Launch();
    OpenSettings();
    // Taken after the opening, so saves made while launching don't count.
    const int saves = Preferences::SaveCount();

    // The visible button shows the current state, so clicking the on-button switches the music
    // off.
    ASSERT_TRUE(Click("SettingsManager/musicOnBtn"));
    ExpectSwitches(false, true);
    EXPECT_FLOAT_EQ(MusicLevel(), 0.0f);
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(Preferences::GetInt("MusicState", -1), 0);

    ASSERT_TRUE(Click("SettingsManager/musicOffBtn"));
    ExpectSwitches(true, true);
    EXPECT_FLOAT_EQ(MusicLevel(), 0.3f);
    EXPECT_EQ(Preferences::GetInt("MusicState", -1), 1);

    EXPECT_EQ(Preferences::SaveCount(), saves);
    EXPECT_EQ(AudioLog::Count(AudioEvent::OneShot, "Click"), 0);  // the switches are silent
}

TEST_F(SettingsManagerTest, SoundPairSwitchesAtOnceAndWritesItsKey) {
    Launch();
    OpenSettings();
    ASSERT_TRUE(Click("SettingsManager/soundOnBtn"));
    ExpectSwitches(true, false);
    EXPECT_FLOAT_EQ(SoundLevel(), 0.0f);
    EXPECT_EQ(Preferences::GetInt("SoundState", -1), 0);
    ASSERT_TRUE(Click("SettingsManager/soundOffBtn"));
    ExpectSwitches(true, true);
    EXPECT_FLOAT_EQ(SoundLevel(), 1.0f);
    EXPECT_EQ(Preferences::GetInt("SoundState", -1), 1);
    EXPECT_FLOAT_EQ(MusicLevel(), 0.3f);  // the other switch is untouched
}

TEST_F(SettingsManagerTest, SaveSavesPlaysClickAndHidesThePanel) {
    Launch();
    OpenSettings();
    const int saves = Preferences::SaveCount();
    ASSERT_TRUE(Click("SettingsManager/SaveButton"));
    EXPECT_EQ(Preferences::SaveCount(), saves + 1);
    EXPECT_EQ(AudioLog::Count(AudioEvent::OneShot, "Click"), 1);
    EXPECT_FALSE(Active("SettingsManager"));

    // Opened again, the panel keeps its buttons: its first frame is long past.
    EXPECT_FALSE(Click("SettingsManager/musicOnBtn"));  // hidden: not clickable
    OpenSettings();
    // The click on the hidden panel was refused, so nothing changed and both pairs still show on.
    ExpectSwitches(true, true);
}

TEST_F(SettingsManagerTest, MusicSwitchedOffAndSavedPlaysAtTheStartLevelAfterARestartUntilOpened) {
    Launch();
    OpenSettings();
    Click("SettingsManager/musicOnBtn");
    Click("SettingsManager/SaveButton");

    // The stored MusicState of 0 survives the reset, yet the music plays at 0.7 until the opening
    // below applies it and takes the level to 0.
    engine::Runtime::Reset();  // a new run over the same preferences
    Launch();
    EXPECT_FLOAT_EQ(MusicLevel(), 0.7f);
    Frames(30);
    EXPECT_FLOAT_EQ(MusicLevel(), 0.7f);
    OpenSettings();
    EXPECT_FLOAT_EQ(MusicLevel(), 0.0f);
    ExpectSwitches(false, true);
}

TEST_F(SettingsManagerTest, WithoutAudioServiceTheButtonsStillSwitchAndStore) {
    Launch(false);
    ASSERT_FALSE(AudioManager::Instance);
    OpenSettings();
    ExpectSwitches(true, true);
    Click("SettingsManager/musicOnBtn");
    Click("SettingsManager/soundOnBtn");
    ExpectSwitches(false, false);
    EXPECT_EQ(Preferences::GetInt("MusicState", -1), 0);
    EXPECT_EQ(Preferences::GetInt("SoundState", -1), 0);
    const int saves = Preferences::SaveCount();
    ASSERT_TRUE(Click("SettingsManager/SaveButton"));
    EXPECT_EQ(Preferences::SaveCount(), saves + 1);
    EXPECT_FALSE(Active("SettingsManager"));
    // Even the save button's click sound leaves no event when there is no service to play it.
    EXPECT_TRUE(AudioLog::Events().empty());
    // The scene's coin label fails without its service; the panel never does.
    EXPECT_EQ(log->Count("SettingsManager."), 0);
    // Equal counts mean the coin label's start accounts for the logged failures, however many
    // there are.
    EXPECT_EQ(log->Count("Failure"), log->Count("CoinUI.OnStart"));
}

// --- the test scene's probes

TEST_F(SettingsManagerTest, ProbesShowTheMusicVolumeAndTheBalance) {
    Launch();
    auto text = [](std::string_view path) { return Find(path)->GetComponent<engine::TextLabel>()->text; };
    EXPECT_EQ(text("MusicVolumeProbe"), "0.7");
    EXPECT_EQ(text("CoinsLabel"), "1000");

    ASSERT_TRUE(Click("AddCoins100"));
    EXPECT_EQ(text("CoinsLabel"), "1100");
    EXPECT_EQ(Preferences::GetInt("PlayerCoins", -1), 1100);

    ASSERT_TRUE(Click("PlayClick"));
    // The settings panel stays closed in this test, yet after these frames the probe has gone from
    // 0.7 to 0.3, following the click sound alone.
    Frames(11);
    EXPECT_EQ(text("MusicVolumeProbe"), "0.3");
    EXPECT_EQ(AudioLog::Count(AudioEvent::OneShot, "Click"), 1);
}

}  // namespace
