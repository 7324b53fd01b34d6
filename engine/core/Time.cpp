#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {

struct TimeState {
    float delta = 0;
    float unscaledDelta = 0;
    double time = 0;
    double unscaledTime = 0;
    float scale = 1;
    float maxDelta = 1.0f / 3.0f;
    int64_t frame = 0;
    bool inFixedStep = false;
};

TimeState& S() {
    static TimeState s;
    return s;
}

}  // namespace

float Time::deltaTime() { return S().inFixedStep ? fixedDeltaTime() : S().delta; }
float Time::unscaledDeltaTime() { return S().unscaledDelta; }
int64_t Time::frameCount() { return S().frame; }
float Time::time() { return static_cast<float>(S().time); }
float Time::unscaledTime() { return static_cast<float>(S().unscaledTime); }
double Time::timePrecise() { return S().time; }
double Time::unscaledTimePrecise() { return S().unscaledTime; }
float Time::timeScale() { return S().scale; }
void Time::SetTimeScale(float scale) { S().scale = std::max(0.0f, scale); }
float Time::maximumDeltaTime() { return S().maxDelta; }
void Time::SetMaximumDeltaTime(float seconds) { S().maxDelta = std::max(0.0001f, seconds); }

void Time::Advance(float realDelta) {
    auto& s = S();
    realDelta = std::max(0.0f, realDelta);
    s.unscaledDelta = realDelta;
    s.delta = std::min(realDelta, s.maxDelta) * s.scale;
    s.unscaledTime += realDelta;
    s.time += s.delta;
    s.frame++;
}

void Time::SetInFixedStep(bool inside) { S().inFixedStep = inside; }

void Time::Reset() { S() = TimeState{}; }

}  // namespace engine
