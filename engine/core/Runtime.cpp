#include "engine/core/Runtime.h"

#include "engine/core/Boundary.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

void EnsureSystems() {
    auto& w = World::Get();
    if (w.systemsInstalled) return;
    w.systemsInstalled = true;
    InstallEngineSystems();
}

}  // namespace

void Runtime::Reset() {
    EnsureSystems();
    auto& w = World::Get();
    w.Reset();
    Time::Reset();
    Screen::Reset();
    SceneManager::sceneLoaded.Clear();
    Boundary::ResetFailureCount();
    for (auto& hook : w.resetHooks) hook();
}

void Runtime::Step(float realDelta) {
    EnsureSystems();
    World::Get().StepFrame(realDelta);
}

void Runtime::StepFrames(int frames, float realDelta) {
    for (int i = 0; i < frames; ++i) Step(realDelta);
}

void Runtime::SetFocus(bool focused) {
    auto& w = World::Get();
    w.focused = focused;
    const size_t count = w.objects.size();
    for (size_t i = 0; i < count; ++i) {
        Object* o = w.objects[i].get();
        if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
        for (size_t j = 0; j < o->Components().size(); ++j) {
            Component* c = o->Components()[j].get();
            if (!c->IsActiveAndEnabled()) continue;
            Boundary::Call(c, "OnApplicationFocus", [c, focused] { c->OnApplicationFocus(focused); });
        }
    }
}

bool Runtime::focused() { return World::Get().focused; }

void Runtime::AddFrameHook(FramePhase phase, FrameHook hook) {
    if (hook) World::Get().frameHooks[static_cast<size_t>(phase)].push_back(hook);
}

void Runtime::AddResetHook(std::function<void()> hook) { World::Get().resetHooks.push_back(std::move(hook)); }

bool Runtime::InFrame() { return World::Get().inFrame; }

}  // namespace engine
