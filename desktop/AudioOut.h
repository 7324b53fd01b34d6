#pragma once
// The sound device: each frame the engine's mixer writes that frame's
// samples (volume, mute, loop, one-shots and the global pause are its
// business) and they are queued to the device, a little ahead of the player.

#include <SDL.h>

#include <string>
#include <vector>

namespace desktop {

class AudioOut {
public:
    // false with `error` set when there is no audio device; the game then runs silent.
    bool Open(std::string& error);
    void Close();
    bool isOpen() const { return device_ != 0; }

    // Queues `seconds` of the mix (the real time of the frame just stepped).
    void Queue(double seconds);

private:
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 0;
    double owed_ = 0;  // the fraction of a sample not queued yet
    std::vector<float> buffer_;
};

}  // namespace desktop
