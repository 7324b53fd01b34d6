/*
 * Passes the frame loop's public calls on to the single World, first installing the engine modules
 * on whichever of Reset or Step comes first.
 */
#include "engine/core/Runtime.h"

#include "engine/core/Boundary.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

void EnsureSystems() {
    // Set before the install call, so a Reset or Step made from inside it returns here instead of
    // installing again.
    static bool installed = false;
    if (installed) return;
    installed = true;
    InstallEngineSystems();
}

}  // namespace

void Runtime::Reset() {
    EnsureSystems();
    World::Get().Reset();
    Time::Reset();
    Screen::Reset();
    SceneManager::sceneLoaded.Clear();
    Boundary::ResetFailureCount();
    // Work posted for the previous run (an answer to one of its calls) must not reach the next.
    MainThreadQueue::Clear();
    // Last, so the modules' hooks run against an already reset world, clock and screen, and work
    // they post is not wiped by the queue's clear.
    World::Get().RunResetHooks();
}

void Runtime::Step(float realDelta) {
    EnsureSystems();
    World::Get().StepFrame(realDelta);
}

void Runtime::StepFrames(int frames, float realDelta) {
    // A count of zero or less steps nothing.
    for (int i = 0; i < frames; ++i) Step(realDelta);
}

void Runtime::SetFocus(bool focused) { World::Get().SetFocus(focused); }

bool Runtime::focused() { return World::Get().Focused(); }

void Runtime::AddFrameHook(FramePhase phase, FrameHook hook) { World::Get().AddFrameHook(phase, hook); }

void Runtime::AddResetHook(std::function<void()> hook) { World::Get().AddResetHook(std::move(hook)); }

bool Runtime::InFrame() { return World::Get().InFrame(); }

}  // namespace engine
