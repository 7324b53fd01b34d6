#pragma once
// The audio stand-in's engine side: advances every voice once a frame and
// mixes them for the desktop front end, which calls Mix on the main thread
// each frame and hands the buffer to the device.

#include <cstddef>

namespace engine {

class AudioMixer {
public:
    // --- output
    // Writes the next `frames` mono samples of every live voice (main clips and
    // one-shots of active sources, clips at a point) from where each voice is
    // now, without moving it: call once a frame after the step, with about a
    // frame's worth of samples. Honours volume, mute, loop, the global pause and
    // each voice's volume scale; nearest-sample resampling; the sum is clipped to -1..1.
    static void Mix(float* out, int frames, int sampleRate);

    // --- state
    // Sounds playing now: main clips, one-shots and clips at a point.
    static int VoiceCount();

    // --- driven by the runtime
    // Advances every voice by this frame's real delta (render phase).
    static void Update();
    // Ends every voice, lifts the global pause and clears the log (runtime reset).
    static void Reset();
    // Registers the frame hook and the reset hook; later calls do nothing.
    static void Install();
};

}  // namespace engine
