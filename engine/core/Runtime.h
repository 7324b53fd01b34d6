#pragma once
// The frame loop. One frame, in order:
//   advance time; drain the main-thread queue; first-frame flush;
//   fixed steps (fixed hooks, physics, trigger events); input for this frame;
//   every-frame hooks; routines and delayed calls due; tweens and real-time
//   delayed calls; after-every-frame hooks; rendering; free destroyed objects;
//   apply a pending scene load.

#include <cstdint>
#include <functional>

namespace engine {

enum class FramePhase {
    Physics,   // once per fixed step, after the fixed hooks
    Input,     // after the fixed steps, before the every-frame hooks
    Tweens,    // after routines and delayed calls
    Render,    // after the after-every-frame hooks
};
inline constexpr int kFramePhases = 4;

class Runtime {
public:
    // --- the world
    // Destroys every object (persistent ones included) and resets time and the
    // engine's modules: a fresh start for a test or a run.
    static void Reset();
    // One frame with the given real delta.
    static void Step(float realDelta);
    // Steps `frames` frames of `realDelta` each.
    static void StepFrames(int frames, float realDelta = 1.0f / 60.0f);

    // --- application focus: delivered to every active, enabled component
    static void SetFocus(bool focused);
    static bool focused();

    // --- module hooks (registered once per process by InstallEngineSystems)
    // A frame hook is a plain function (or a lambda without captures): the
    // modules keep their state themselves, and the frame calls each directly.
    using FrameHook = void (*)();
    static void AddFrameHook(FramePhase phase, FrameHook hook);
    static void AddResetHook(std::function<void()> hook);

    // Set while a frame is being stepped.
    static bool InFrame();
};

// Registers the engine modules' frame and reset hooks; called by Reset the first time.
void InstallEngineSystems();

}  // namespace engine
