/*
 * Feeds the device by queueing, with no callback: Open starts playback on a short run of silence,
 * and each Queue call tops it up with as many samples as the elapsed time is worth.
 */
#include "desktop/AudioOut.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"

namespace desktop {
namespace {

constexpr double kLead = 0.06;     // seconds queued ahead, against gaps between frames
constexpr double kMaxQueued = 0.25;  // more than this (a stall) is dropped, so sound keeps up with the game

}  // namespace

bool AudioOut::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio device (") + SDL_GetError() + "): the game runs silent";
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // Only the rate may differ from the request, so Queue can count on mono floats, one per frame,
    // and must use rate_ for time.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        error = std::string("no audio device (") + SDL_GetError() + "): the game runs silent";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    rate_ = have.freq;
    // At 44100 Hz this is 2646 samples of silence.
    std::vector<float> lead(static_cast<size_t>(kLead * rate_), 0.0f);
    SDL_QueueAudio(device_, lead.data(), static_cast<Uint32>(lead.size() * sizeof(float)));
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOut::Close() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Makes a second Close do nothing and turns later Queue calls into no-ops.
    device_ = 0;
}

void AudioOut::Queue(double seconds) {
    if (!device_) return;
    double queued = static_cast<double>(SDL_GetQueuedAudioSize(device_)) / sizeof(float) / rate_;
    if (queued > kMaxQueued) {
        SDL_ClearQueuedAudio(device_);
        // Counting the queue as empty makes the padding below rebuild the lead.
        queued = 0;
    }
    owed_ += std::max(0.0, seconds) * rate_;
    int frames = static_cast<int>(owed_);
    // Keeps the fraction for the next call, so rounding never drifts: 727.65 samples owed queue
    // 727 and carry 0.65.
    owed_ -= frames;
    // Running dry (a slow frame): pad with silence up to the lead.
    int pad = queued < kLead * 0.5 ? static_cast<int>((kLead - queued) * rate_) : 0;
    buffer_.assign(static_cast<size_t>(pad + frames), 0.0f);
    if (frames > 0) engine::AudioMixer::Mix(buffer_.data() + pad, frames, rate_);
    if (!buffer_.empty())
        SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * sizeof(float)));
}

}  // namespace desktop
