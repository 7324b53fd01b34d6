#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace detail {
constinit TimeState timeState{};
}  // namespace detail

using detail::timeState;

void Time::SetTimeScale(float scale) { timeState.scale = std::max(0.0f, scale); }
void Time::SetMaximumDeltaTime(float seconds) { timeState.maxDelta = std::max(0.0001f, seconds); }

void Time::Reset() { timeState = detail::TimeState{}; }

}  // namespace engine
