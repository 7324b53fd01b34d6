/*
 * Keeps played sounds in one process-wide list that the audio code appends to and readers scan.
 */
#include "engine/audio/AudioLog.h"

namespace engine {
namespace {

std::vector<AudioEvent>& Store() {
    static std::vector<AudioEvent> events;
    return events;
}

}  // namespace

const std::vector<AudioEvent>& AudioLog::Events() { return Store(); }

int AudioLog::Count(AudioEvent::Kind kind, std::string_view clipName) {
    int count = 0;
    for (const AudioEvent& e : Store())
        if (e.kind == kind && e.clip == clipName) ++count;
    return count;
}

void AudioLog::Clear() { Store().clear(); }

void AudioLog::Record(AudioEvent event) {
    auto& events = Store();
    // Dropping a quarter at a time makes the costly shift rare: at 16384 events the oldest 4096
    // go, leaving 12288 before the append.
    if (events.size() >= kMaxEvents) events.erase(events.begin(), events.begin() + kMaxEvents / 4);
    events.push_back(std::move(event));
}

}  // namespace engine
