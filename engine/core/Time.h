#pragma once
// Frame time. Game delta = real delta (capped at the maximum delta) x time scale.

#include <cstdint>

namespace engine {

class Time {
public:
    // --- this frame
    // Game seconds of this frame; the fixed step inside fixed-step hooks.
    static float deltaTime();
    static float unscaledDeltaTime();  // real seconds of this frame
    static float fixedDeltaTime() { return 0.02f; }
    static int64_t frameCount();       // frames begun since start

    // --- since start
    static float time();               // game seconds
    static float unscaledTime();       // real seconds
    static double timePrecise();
    static double unscaledTimePrecise();
    static float realtimeSinceStartup() { return unscaledTime(); }

    // --- scale and caps
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values count as 0
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

    // --- driven by the runtime
    static void Advance(float realDelta);
    static void SetInFixedStep(bool inside);
    static void Reset();
};

}  // namespace engine
