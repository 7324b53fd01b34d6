#pragma once
// One sound being played: a source's main clip, one of its one-shots, or a
// clip at a point. Voices advance in real time once a frame.

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"

namespace engine {

struct AudioVoice {
    Asset<AudioClip> clip;
    float volume = 1;        // a one-shot's volume scale, a point clip's volume; 1 for a main clip
    double position = 0;     // seconds into the clip
    int64_t firstFrame = 0;  // the frame it first advances in: the one after it started
};

}  // namespace engine
