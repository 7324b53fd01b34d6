// The audio stand-in: what sources record, how long they play in real time,
// and what the mixer hands to the device.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Tones.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::AudioClip;
using engine::AudioEvent;
using engine::AudioListener;
using engine::AudioLog;
using engine::AudioMixer;
using engine::AudioSource;
using engine::Object;

constexpr float kQuarter = 0.25f;  // adds up exactly, so clip ends fall on a known frame

engine::Asset<AudioClip> Clip(std::string name, float length, int sampleRate, std::vector<float> samples) {
    return std::make_shared<AudioClip>(AudioClip{std::move(name), length, sampleRate, std::move(samples)});
}

class AudioTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        AudioMixer::Install();
        EngineTest::SetUp();
    }

    // A source that does not start by itself.
    AudioSource* Source(const char* name = "Speaker") {
        auto* s = Object::Create(name)->AddComponent<AudioSource>();
        s->playOnAwake = false;
        return s;
    }

    static std::vector<float> Mix(int frames, int rate) {
        std::vector<float> out(frames, -9.0f);  // every sample must be written
        AudioMixer::Mix(out.data(), frames, rate);
        return out;
    }

    engine::Asset<AudioClip> second = engine::MakeSilence("second", 1.0f);
};

// --- the record

TEST_F(AudioTest, OneShotsOverlapAndAreRecordedWithTheirVolumes) {
    AudioSource* s = Source();
    s->volume = 0.5f;
    auto click = engine::MakeTone("click", 880, 0.5f, 1, engine::Waveform::Square);
    Frames(2, kQuarter);
    s->PlayOneShot(click, 0.3f);
    s->PlayOneShot(click);
    AudioSource::PlayClipAtPoint(click, {1, 2, 3}, 0.7f);

    const auto& events = AudioLog::Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, AudioEvent::OneShot);
    EXPECT_EQ(events[0].clip, "click");
    EXPECT_FLOAT_EQ(events[0].volume, 0.3f);
    EXPECT_EQ(events[0].source, "Speaker");
    EXPECT_DOUBLE_EQ(events[0].realTime, 0.5);
    EXPECT_FLOAT_EQ(events[1].volume, 1.0f);
    EXPECT_EQ(events[2].kind, AudioEvent::AtPoint);
    EXPECT_FLOAT_EQ(events[2].volume, 0.7f);
    EXPECT_EQ(events[2].source, "");
    EXPECT_EQ(AudioLog::Count(AudioEvent::OneShot, "click"), 2);
    EXPECT_EQ(AudioMixer::VoiceCount(), 3);

    s->Stop();  // the main clip only
    Frames(1, kQuarter);
    EXPECT_EQ(AudioMixer::VoiceCount(), 3);
    Frames(1, kQuarter);
    EXPECT_EQ(AudioMixer::VoiceCount(), 0);
}

TEST_F(AudioTest, PlayOnAnInactiveSourceIsIgnoredWithAWarning) {
    AudioSource* s = Source();
    s->clip = second;
    s->SetEnabled(false);
    s->Play();
    s->PlayOneShot(second);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(AudioLog::Events().empty());
    EXPECT_EQ(log->Count("audio source on 'Speaker' is inactive"), 2);
}

// --- playback time

struct PlaybackCase {
    const char* name;
    bool loop;
    bool globalPause;
    float timeScale;
    int quarters;  // frames of 1/4 s of real time after Play
    bool playing;
    float time;
};

class AudioPlaybackTest : public AudioTest, public ::testing::WithParamInterface<PlaybackCase> {};

TEST_P(AudioPlaybackTest, MainClipRunsForItsLengthInRealTime) {
    const PlaybackCase& c = GetParam();
    AudioSource* s = Source();
    s->clip = second;
    s->loop = c.loop;
    engine::Time::SetTimeScale(c.timeScale);
    AudioListener::SetPause(c.globalPause);
    s->Play();
    Frames(c.quarters, kQuarter);
    EXPECT_EQ(s->isPlaying(), c.playing);
    EXPECT_FLOAT_EQ(s->time(), c.time);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioPlaybackTest,
    ::testing::Values(PlaybackCase{"ShortOfTheEnd", false, false, 1, 3, true, 0.75f},
                      PlaybackCase{"EndsAtItsLength", false, false, 1, 4, false, 0},
                      PlaybackCase{"TimeScaleDoesNotSlowIt", false, false, 0, 4, false, 0},
                      PlaybackCase{"LoopKeepsGoing", true, false, 1, 13, true, 0.25f},
                      PlaybackCase{"GlobalPauseHoldsItInPlace", false, true, 1, 12, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, LiftingTheGlobalPauseCarriesOnWhereItStood) {
    AudioSource* s = Source();
    s->clip = second;
    s->Play();
    Frames(2, kQuarter);
    AudioListener::SetPause(true);
    Frames(8, kQuarter);
    AudioListener::SetPause(false);
    Frames(1, kQuarter);
    EXPECT_FLOAT_EQ(s->time(), 0.75f);
}

TEST_F(AudioTest, PauseHoldsTheMainClipAndPlayRestartsIt) {
    AudioSource* s = Source();
    s->clip = second;
    s->Play();
    Frames(1, kQuarter);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    Frames(8, kQuarter);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    Frames(1, kQuarter);
    EXPECT_FLOAT_EQ(s->time(), 0.5f);
    s->Play();
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    EXPECT_EQ(AudioLog::Count(AudioEvent::Play, "second"), 2);
}

TEST_F(AudioTest, ASourceThatFellSilentPlaysAgainAndOneDestroyedWhilePlayingIsLetGo) {
    AudioSource* s = Source();
    AudioSource* gone = Source("Gone");
    s->clip = gone->clip = second;
    s->Play();
    gone->Play();
    Frames(6, kQuarter);  // its one second played out
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(AudioMixer::VoiceCount(), 0);
    Object::Destroy(&gone->object());
    Frames(1, kQuarter);
    s->PlayOneShot(second, 0.5f);
    s->Play();
    EXPECT_EQ(AudioMixer::VoiceCount(), 2);
    Frames(3, kQuarter);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.75f);  // moved on again, a quarter a frame
    Frames(4, kQuarter);
    EXPECT_EQ(AudioMixer::VoiceCount(), 0);
}

TEST_F(AudioTest, ClipStartedDuringAFrameKeepsThatFrameForTheMix) {
    struct Starter : engine::Component {
        AudioSource* source = nullptr;
        void OnUpdate() override {
            if (engine::Time::frameCount() == 1) source->Play();
        }
    };
    AudioSource* s = Source();
    s->clip = second;
    Object::Create("Starter")->AddComponent<Starter>()->source = s;
    Frames(1, kQuarter);
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    Frames(1, kQuarter);
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
}

// --- activation

TEST_F(AudioTest, PlayOnAwakeStartsTheClipWhenTheObjectWakes) {
    Object* on = nullptr;
    Object* off = nullptr;
    {
        engine::BuildScope scope;
        on = Object::Create("On");
        on->AddComponent<AudioSource>()->clip = second;
        off = Object::Create("Off");
        auto* quiet = off->AddComponent<AudioSource>();
        quiet->clip = second;
        quiet->playOnAwake = false;
    }
    EXPECT_TRUE(on->GetComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(off->GetComponent<AudioSource>()->isPlaying());
    ASSERT_EQ(AudioLog::Events().size(), 1u);
    EXPECT_EQ(AudioLog::Events()[0].source, "On");

    // Every enabling plays it again from the start.
    Frames(2, kQuarter);
    on->SetActive(false);
    on->SetActive(true);
    EXPECT_FLOAT_EQ(on->GetComponent<AudioSource>()->time(), 0.0f);
    EXPECT_EQ(AudioLog::Count(AudioEvent::Play, "second"), 2);
}

TEST_F(AudioTest, DeactivatingOrDisablingSilencesTheSource) {
    AudioSource* a = Source("A");
    AudioSource* b = Source("B");
    for (AudioSource* s : {a, b}) {
        s->clip = second;
        s->loop = true;
        s->Play();
        s->PlayOneShot(second);
    }
    a->object().SetActive(false);
    b->SetEnabled(false);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    EXPECT_EQ(AudioMixer::VoiceCount(), 0);
    EXPECT_EQ(AudioLog::Count(AudioEvent::Stop, "second"), 2);
}

TEST_F(AudioTest, RuntimeResetClearsThePauseTheLogAndTheVoices) {
    AudioSource::PlayClipAtPoint(second, {}, 1);
    AudioListener::SetPause(true);
    engine::Runtime::Reset();
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_TRUE(AudioLog::Events().empty());
    EXPECT_EQ(AudioMixer::VoiceCount(), 0);
}

// --- the mix

TEST_F(AudioTest, MixFollowsTheClipAtTheSourceVolume) {
    auto beep = engine::MakeTone("beep", 441, 1.0f, 0.8f, engine::Waveform::Square);
    AudioSource* s = Source();
    s->clip = beep;
    s->volume = 0.5f;
    s->Play();

    const int rate = beep->sampleRate;
    std::vector<float> out = Mix(rate / 10, rate);
    for (int i = 0; i < rate / 10; ++i) ASSERT_FLOAT_EQ(out[i], beep->samples[i] * 0.5f) << i;
    EXPECT_FLOAT_EQ(*std::max_element(out.begin(), out.end()), 0.4f);

    // The mix reads from where playback stands now.
    Frames(1, 0.1f);
    out = Mix(64, rate);
    const size_t at = static_cast<size_t>(std::lround(s->time() * rate));
    for (int i = 0; i < 64; ++i) ASSERT_FLOAT_EQ(out[i], beep->samples[at + i] * 0.5f) << i;

    // Twice the device rate repeats each clip sample.
    out = Mix(64, rate * 2);
    for (int i = 0; i < 64; ++i) ASSERT_FLOAT_EQ(out[i], beep->samples[at + i / 2] * 0.5f) << i;
}

struct MixCase {
    const char* name;
    bool loop;
    bool mute;
    bool globalPause;
    float sourceVolume;
    float shotScale;  // < 0: no one-shot
    std::vector<float> expected;
};

class AudioMixTest : public AudioTest, public ::testing::WithParamInterface<MixCase> {};

TEST_P(AudioMixTest, HonoursLoopMutePauseAndVolumes) {
    const MixCase& c = GetParam();
    // Four samples a second make the expected buffers readable.
    auto ramp = Clip("ramp", 1.0f, 4, {0.1f, 0.2f, 0.3f, 0.4f});
    auto level = Clip("level", 1.0f, 4, {0.8f, 0.8f, 0.8f, 0.8f});
    AudioSource* s = Source();
    s->clip = ramp;
    s->loop = c.loop;
    s->mute = c.mute;
    s->volume = c.sourceVolume;
    s->Play();
    if (c.shotScale >= 0) s->PlayOneShot(level, c.shotScale);
    AudioListener::SetPause(c.globalPause);

    const std::vector<float> out = Mix(8, 4);
    ASSERT_EQ(out.size(), c.expected.size());
    for (size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], c.expected[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioMixTest,
    ::testing::Values(
        MixCase{"OnceThenSilence", false, false, false, 1, -1, {0.1f, 0.2f, 0.3f, 0.4f, 0, 0, 0, 0}},
        MixCase{"LoopWraps", true, false, false, 1, -1, {0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f, 0.3f, 0.4f}},
        MixCase{"SourceVolume", false, false, false, 0.5f, -1, {0.05f, 0.1f, 0.15f, 0.2f, 0, 0, 0, 0}},
        // The one-shot's scale and the source's volume multiply.
        MixCase{"OneShotOnTop", false, false, false, 0.5f, 0.5f, {0.25f, 0.3f, 0.35f, 0.4f, 0, 0, 0, 0}},
        MixCase{"SumIsClipped", false, false, false, 1, 1, {0.9f, 1, 1, 1, 0, 0, 0, 0}},
        MixCase{"MuteSilencesEverything", true, true, false, 1, 1, {0, 0, 0, 0, 0, 0, 0, 0}},
        MixCase{"GlobalPauseSilences", true, false, true, 1, 1, {0, 0, 0, 0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, ClipsAtAPointMixAtTheirOwnVolume) {
    AudioSource::PlayClipAtPoint(Clip("thud", 0.5f, 4, {0.5f, -0.5f}), {}, 0.5f);
    const std::vector<float> out = Mix(4, 4);
    EXPECT_EQ(out, (std::vector<float>{0.25f, -0.25f, 0, 0}));
}

// --- generated clips

TEST(TonesTest, GeneratorsGiveTheAskedLengthAndStayInRange) {
    auto tone = engine::MakeTone("tone", 440, 0.5f, 0.6f, engine::Waveform::Sine, 0.1f);
    auto chord = engine::MakeChord("chord", {262, 330, 392}, 0.25f, 0.9f, engine::Waveform::Square);
    auto tune = engine::MakeMelody("tune", {{523, 0.25f}, {0, 0.25f}, {659, 0.5f}}, 0.5f);
    for (const auto& clip : {tone, chord, tune}) {
        EXPECT_EQ(clip->samples.size(), static_cast<size_t>(std::lround(clip->length * clip->sampleRate)))
            << clip->name;
        auto [low, high] = std::minmax_element(clip->samples.begin(), clip->samples.end());
        EXPECT_GE(*low, -1.0f) << clip->name;
        EXPECT_LE(*high, 1.0f) << clip->name;
    }
    EXPECT_FLOAT_EQ(tune->length, 1.0f);
    EXPECT_NEAR(*std::max_element(tone->samples.begin(), tone->samples.end()), 0.6f, 1e-3f);
    EXPECT_NEAR(*std::max_element(chord->samples.begin(), chord->samples.end()), 0.9f, 1e-5f);
    EXPECT_LT(std::abs(tone->samples.back()), 1e-3f);  // faded out
    // The rest in the melody is silent.
    const int rate = tune->sampleRate;
    EXPECT_TRUE(std::all_of(tune->samples.begin() + rate / 4, tune->samples.begin() + rate / 2,
                            [](float v) { return v == 0.0f; }));
}

TEST(TonesTest, NoiseIsTheSameOnEveryRunAndHoldsAtItsRate) {
    auto a = engine::MakeTone("hiss", 0, 0.1f, 1, engine::Waveform::Noise);
    auto b = engine::MakeTone("hiss", 0, 0.1f, 1, engine::Waveform::Noise);
    EXPECT_EQ(a->samples, b->samples);
    EXPECT_NE(a->samples[0], a->samples[1]);
    auto low = engine::MakeTone("rumble", 2205, 0.1f, 1, engine::Waveform::Noise);  // ten samples a level
    EXPECT_EQ(low->samples[0], low->samples[9]);
    EXPECT_NE(low->samples[9], low->samples[10]);
}

TEST(TonesTest, SilenceHasALengthAndNoSamples) {
    auto quiet = engine::MakeSilence("quiet", 2.5f);
    EXPECT_FLOAT_EQ(quiet->length, 2.5f);
    EXPECT_TRUE(quiet->samples.empty());
}

}  // namespace
