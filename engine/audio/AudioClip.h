#pragma once
// Audio clips: shared sound data. Mono floats in -1..1 at the clip's own rate.

#include <string>
#include <vector>

namespace engine {

// The rate of generated clips: plenty for clicks and simple music.
inline constexpr int kDefaultSampleRate = 22050;

struct AudioClip {
    std::string name;
    float length = 0;         // seconds; what playback and is-playing go by
    int sampleRate = kDefaultSampleRate;
    std::vector<float> samples;  // may be empty: a silent clip of the given length
};

}  // namespace engine
