/*
 * Builds clips in memory by adding waveforms into a sample buffer and fading the ends. MakeTone is
 * a chord of one, MakeChord lays several waves over the same samples, and MakeMelody appends one
 * stretch of samples per note. Seconds become samples through SampleCount, so lengths are rounded
 * in one place.
 */
#include "engine/audio/Tones.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {
namespace {

constexpr int kRate = kDefaultSampleRate;

// 0.1 seconds gives 2205 samples; zero or negative times give none.
int SampleCount(float seconds) { return seconds > 0 ? static_cast<int>(std::lround(seconds * kRate)) : 0; }

// Linear congruential generator: the same noise on every machine and every run.
class Lcg {
public:
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;  // -1..1
    }

private:
    uint32_t state_ = 0x2545F491u;
};

// Appends `count` samples of one waveform, added onto what is already at `offset`.
void AddWave(std::vector<float>& out, size_t offset, int count, float frequencyHz, float gain, Waveform shape) {
    // Grown before the rest check, so a rest still takes up its time as zeros.
    if (out.size() < offset + count) out.resize(offset + count, 0.0f);
    if (frequencyHz <= 0 && shape != Waveform::Noise) return;  // a rest
    // Started afresh on each call, so two noise waves with the same frequency and count are
    // identical.
    Lcg noise;
    // Noise at 1000 Hz holds each level for 22 samples, as 22050 / 1000 rounds to 22. The minimum
    // of 1 keeps the modulo below valid at very high frequencies.
    const int hold = (shape == Waveform::Noise && frequencyHz > 0)
                         ? std::max(1, static_cast<int>(std::lround(kRate / frequencyHz)))
                         : 1;
    float level = 0;
    for (int i = 0; i < count; ++i) {
        float v = 0;
        switch (shape) {
            case Waveform::Sine:
                v = static_cast<float>(std::sin(2.0 * std::numbers::pi * frequencyHz * i / kRate));
                break;
            case Waveform::Square:
                // At 441 Hz a period is 50 samples: 25 at 1, then 25 at -1.
                v = std::fmod(static_cast<double>(frequencyHz) * i / kRate, 1.0) < 0.5 ? 1.0f : -1.0f;
                break;
            case Waveform::Noise:
                if (i % hold == 0) level = noise.Next();
                v = level;
                break;
        }
        out[offset + i] += v * gain;
    }
}

// Fades the last `seconds` of samples [begin, end) linearly to silence.
void FadeOut(std::vector<float>& samples, size_t begin, size_t end, float seconds) {
    const size_t span = std::min(end - begin, static_cast<size_t>(SampleCount(seconds)));
    // Works back from the end: with a span of 4 the last sample is scaled by 0 and those before it
    // by 0.25, 0.5 and 0.75. A fade longer than the stretch is cut to fit it.
    for (size_t i = 0; i < span; ++i) samples[end - 1 - i] *= static_cast<float>(i) / static_cast<float>(span);
}

Asset<AudioClip> NewClip(std::string name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->length = std::max(0.0f, seconds);
    clip->sampleRate = kRate;
    return clip;
}

}  // namespace

Asset<AudioClip> MakeTone(std::string name, float frequencyHz, float seconds, float volume, Waveform shape,
                          float fadeOut) {
    return MakeChord(std::move(name), {frequencyHz}, seconds, volume, shape, fadeOut);
}

Asset<AudioClip> MakeChord(std::string name, const std::vector<float>& frequenciesHz, float seconds, float volume,
                           Waveform shape, float fadeOut) {
    auto clip = NewClip(std::move(name), seconds);
    const int count = SampleCount(seconds);
    clip->samples.assign(count, 0.0f);
    // Returns zeroed samples of the full length and avoids dividing by zero below.
    if (frequenciesHz.empty()) return clip;
    // Two tones at volume 0.8 get a gain of 0.4 each, so their peaks together reach at most 0.8.
    const float gain = volume / static_cast<float>(frequenciesHz.size());
    for (float f : frequenciesHz) AddWave(clip->samples, 0, count, f, gain, shape);
    FadeOut(clip->samples, 0, clip->samples.size(), fadeOut);
    return clip;
}

Asset<AudioClip> MakeMelody(std::string name, const std::vector<Note>& notes, float volume, Waveform shape,
                            float noteFade) {
    float total = 0;
    for (const Note& n : notes) total += std::max(0.0f, n.seconds);
    auto clip = NewClip(std::move(name), total);
    // Notes start on the sample nearest their time, so the clip ends on its length.
    float at = 0;
    for (const Note& n : notes) {
        const size_t begin = clip->samples.size();
        at += std::max(0.0f, n.seconds);
        // Rounds the running time, not each note. Four notes of 0.125 s get 2756, 2757, 2756 and
        // 2756 samples, 11025 in all; rounded singly they would come to 11024.
        const int count = SampleCount(at) - static_cast<int>(begin);
        AddWave(clip->samples, begin, count, n.frequencyHz, volume, shape);
        FadeOut(clip->samples, begin, clip->samples.size(), noteFade);
    }
    return clip;
}

Asset<AudioClip> MakeSilence(std::string name, float seconds) { return NewClip(std::move(name), seconds); }

}  // namespace engine
