/*
 * Defines the one state that Time's inline accessors read, with the setters that bound its values.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

namespace detail {
constinit TimeState timeState{};
}  // namespace detail

using detail::timeState;

void Time::SetTimeScale(float scale) {
    // std::clamp would let NaN through, so it is replaced first; NaN also compares unequal to 0,
    // so it gets logged.
    const float bounded = std::isnan(scale) ? 0.0f : std::clamp(scale, 0.0f, kMaxTimeScale);
    if (bounded != scale)
        Log::Warning(fmt::format("Time scale {} is outside 0 to {}; using {}", scale, kMaxTimeScale, bounded));
    timeState.scale = bounded;
}
void Time::SetMaximumDeltaTime(float seconds) { timeState.maxDelta = std::max(0.0001f, seconds); }

void Time::Reset() { timeState = detail::TimeState{}; }

}  // namespace engine
