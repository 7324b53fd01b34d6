#pragma once
// The headless record of what was played: tests and scenarios read it in
// place of listening.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioEvent {
    enum Kind { Play, OneShot, AtPoint, Stop };

    Kind kind = Play;
    std::string clip;     // clip name
    // What the call asked for: the source's volume for Play and Stop, the
    // volume scale for a one-shot, the volume for a clip at a point.
    float volume = 1;
    double realTime = 0;  // real seconds since start
    std::string source;   // path of the source's object; empty for a clip at a point
};

class AudioLog {
public:
    // --- reading
    // Oldest first; the oldest quarter is dropped once it holds kMaxEvents.
    static const std::vector<AudioEvent>& Events();
    static int Count(AudioEvent::Kind kind, std::string_view clipName);
    static void Clear();

    // --- written by the audio stand-in
    static void Record(AudioEvent event);

    static constexpr size_t kMaxEvents = 16384;  // bounds a long desktop session
};

}  // namespace engine
