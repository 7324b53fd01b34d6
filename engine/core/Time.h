#pragma once
// Frame time. Game delta = real delta (capped at the maximum delta) x time scale (0 to 100).

#include <algorithm>
#include <cstdint>

namespace engine {

namespace detail {
// Behind Time: plain values, set up before any code runs (no first-use guard),
// so the frame and the modules read them inline.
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
extern constinit TimeState timeState;
}  // namespace detail

class Time {
public:
    // --- this frame
    // Game seconds of this frame; the fixed step inside fixed-step hooks.
    static float deltaTime() { return detail::timeState.inFixedStep ? fixedDeltaTime() : detail::timeState.delta; }
    // Real seconds of this frame.
    static float unscaledDeltaTime() { return detail::timeState.unscaledDelta; }
    static float fixedDeltaTime() { return 0.02f; }
    // Frames begun since start.
    static int64_t frameCount() { return detail::timeState.frame; }

    // --- since start
    static float time() { return static_cast<float>(detail::timeState.time); }  // game seconds
    static float unscaledTime() { return static_cast<float>(detail::timeState.unscaledTime); }  // real seconds
    static double timePrecise() { return detail::timeState.time; }
    static double unscaledTimePrecise() { return detail::timeState.unscaledTime; }
    static float realtimeSinceStartup() { return unscaledTime(); }

    // --- scale and caps
    static constexpr float kMaxTimeScale = 100;
    static float timeScale() { return detail::timeState.scale; }
    // Bounded to 0..kMaxTimeScale (a value outside is logged; not a number counts as 0).
    static void SetTimeScale(float scale);
    // The real seconds a frame counts at most, and the game seconds of fixed steps that one
    // frame runs at most (the maximum allowed timestep): a long frame or a large time scale
    // slows the fixed steps down instead of piling them up.
    static float maximumDeltaTime() { return detail::timeState.maxDelta; }
    static void SetMaximumDeltaTime(float seconds);

    // --- driven by the runtime
    static void Advance(float realDelta) {
        auto& s = detail::timeState;
        realDelta = std::max(0.0f, realDelta);
        s.unscaledDelta = realDelta;
        s.delta = std::min(realDelta, s.maxDelta) * s.scale;
        s.unscaledTime += realDelta;
        s.time += s.delta;
        s.frame++;
    }
    static void SetInFixedStep(bool inside) { detail::timeState.inFixedStep = inside; }
    static void Reset();
};

}  // namespace engine
