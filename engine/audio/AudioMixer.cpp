/*
 * Moves playing voices on in real time and sums them into a mono buffer. Update runs in the render
 * phase and changes positions, while Mix only reads them, so mixing twice in a frame gives the
 * same samples. Both work on the lists kept by AudioSource: Mix walks every source, Update just
 * those marked as sounding. Install must run once for Update and Reset to be hooked in.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Moves a voice on by dt seconds; false once a voice that does not loop has ended.
bool Advance(AudioVoice& v, double dt, bool loop) {
    v.position += dt;
    const double length = v.clip->length;
    if (!loop) return v.position < length;
    // Keeps the overshoot so a loop stays in time: length 2.0, position 1.9 and a step of 0.3 give
    // 2.2, which wraps to 0.2. A zero length skips the division.
    if (length > 0) v.position = std::fmod(v.position, length);
    return true;
}

void MixVoice(float* out, int frames, int sampleRate, const AudioVoice& v, float gain, bool loop) {
    const AudioClip& clip = *v.clip;
    if (clip.samples.empty() || clip.sampleRate <= 0 || gain == 0.0f) return;
    const int64_t rate = clip.sampleRate;
    const int64_t end = std::llround(static_cast<double>(clip.length) * rate);  // samples within the length
    // Also protects the loop's modulo below from a zero divisor.
    if (end <= 0) return;
    const int64_t start = std::llround(v.position * rate);
    const int64_t stored = static_cast<int64_t>(clip.samples.size());
    for (int i = 0; i < frames; ++i) {
        // Multiplies before dividing in 64 bits, so no rounding error builds up. A 22050 Hz clip
        // mixed at 44100 Hz reads stored samples 0, 0, 1, 1, 2.
        int64_t at = start + static_cast<int64_t>(i) * rate / sampleRate;
        if (loop)
            at %= end;
        else if (at >= end)
            break;
        // A clip may store fewer samples than its length covers; the rest plays as silence.
        if (at < stored) out[i] += clip.samples[static_cast<size_t>(at)] * gain;
    }
}

}  // namespace

// --- output

void AudioMixer::Mix(float* out, int frames, int sampleRate) {
    if (!out || frames <= 0) return;
    std::fill(out, out + frames, 0.0f);
    // Checked after the fill, so a paused game hands out silence and not old buffer contents.
    if (sampleRate <= 0 || AudioListener::pause()) return;
    for (const AudioSource* s : AudioSource::Sources()) {
        if (!s->IsActiveAndEnabled() || s->mute) continue;
        if (s->isPlaying()) MixVoice(out, frames, sampleRate, s->main_, s->volume, s->loop);
        for (const AudioVoice& v : s->oneShots_) MixVoice(out, frames, sampleRate, v, s->volume * v.volume, false);
    }
    for (const AudioVoice& v : AudioSource::PointVoices()) MixVoice(out, frames, sampleRate, v, v.volume, false);
    // Clamped once after all voices are summed, since clamping along the way would make the result
    // depend on their order.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// --- state

int AudioMixer::VoiceCount() {
    size_t count = AudioSource::PointVoices().size();
    for (const AudioSource* s : AudioSource::Sources()) count += (s->isPlaying() ? 1 : 0) + s->oneShots_.size();
    return static_cast<int>(count);
}

// --- driven by the runtime

void AudioMixer::Update() {
    auto& sounding = AudioSource::Sounding();
    if (sounding.empty() && AudioSource::PointVoices().empty()) return;  // silence
    if (AudioListener::pause()) return;
    const int64_t frame = Time::frameCount();
    const double dt = Time::unscaledDeltaTime();
    // A voice started this frame keeps its first frame's worth for the next mix. A source
    // left with no voice (a paused main clip still counts) leaves the list.
    auto ended = [&](AudioVoice& v) { return frame >= v.firstFrame && !Advance(v, dt, false); };
    std::erase_if(sounding, [&](AudioSource* s) {
        // A paused main clip fails isPlaying and so holds its position, yet playing_ stays set and
        // keeps the source listed below.
        if (s->isPlaying() && frame >= s->main_.firstFrame && !Advance(s->main_, dt, s->loop)) s->EndMain();
        std::erase_if(s->oneShots_, ended);
        if (s->playing_ || !s->oneShots_.empty()) return false;
        // Must be cleared along with the removal, or MarkSounding would return early and the
        // source would never be listed again.
        s->sounding_ = false;
        return true;
    });
    std::erase_if(AudioSource::PointVoices(), ended);
}

void AudioMixer::Reset() {
    AudioListener::SetPause(false);
    AudioLog::Clear();
    AudioSource::PointVoices().clear();
    for (AudioSource* s : AudioSource::Sources()) {
        s->EndMain();
        s->oneShots_.clear();
        s->sounding_ = false;
    }
    AudioSource::Sounding().clear();
}

void AudioMixer::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Runtime::AddFrameHook(FramePhase::Render, &AudioMixer::Update);
    Runtime::AddResetHook(&AudioMixer::Reset);
}

}  // namespace engine
