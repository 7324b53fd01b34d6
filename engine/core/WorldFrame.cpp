// The frame: the phase lists of started components, the fixed steps, the module
// hooks, and one frame's phases in order.

#include <algorithm>
#include <cmath>

#include "engine/core/Boundary.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

// --- the frame's phases

template <void (Component::*Hook)()>
void World::RunPhase(const std::vector<Component*>& list, const char* hookName) {
    // The boundary around each hook, without a wrapper per call: a failure is reported
    // with its component and the walk goes on with the next one. Only started components
    // are listed, so one made by a hook waits for the next frame; one that joins ahead of
    // the end (shown again) shifts the rest, and the walk finds its place again.
    size_t i = 0;
    while (i < list.size()) {
        Component* c = nullptr;
        uint32_t version = listsVersion_;
        try {
            for (; i < list.size(); ++i) {
                c = list[i];
                if (!c->runnable_) continue;
                (c->*Hook)();
                if (listsVersion_ != version) {
                    version = listsVersion_;
                    i = PositionOf(list, c);
                }
            }
        } catch (...) {
            Boundary::Report(Boundary::Describe(c, hookName), std::current_exception());
            if (listsVersion_ != version) i = PositionOf(list, c);
            ++i;
        }
    }
}

size_t World::PositionOf(const std::vector<Component*>& list, const Component* c) {
    auto it = std::lower_bound(list.begin(), list.end(), c->order_,
                               [](const Component* x, uint64_t order) { return x->order_ < order; });
    return static_cast<size_t>(it - list.begin());
}

void World::FlushStarts(uint64_t bound) {
    if (pendingUnsorted_) {
        std::sort(pendingStart_.begin(), pendingStart_.end(),
                  [](const Component* a, const Component* b) { return a->order_ < b->order_; });
        pendingUnsorted_ = false;
    }
    // The batch is this flush's; components made or unparked by the starts queue anew.
    startBatch_.swap(pendingStart_);
    pendingStart_.clear();
    size_t i = 0;
    for (; i < startBatch_.size(); ++i) {
        Component* c = startBatch_[i];
        if (c->order_ >= bound) break;  // made by the queue's callbacks: the next frame
        if (c->destroyed_ || c->started_) continue;
        if (!c->created_ || !c->IsActiveAndEnabled()) {
            c->parked_ = true;  // back when its object is active and it is enabled
            continue;
        }
        c->started_ = true;
        c->RefreshRunnable();
        Boundary::Call(c, "OnStart", [c] { c->OnStart(); });
    }
    if (i < startBatch_.size()) {
        // Made before the starts' own: still in creation order ahead of them.
        pendingStart_.insert(pendingStart_.begin(), startBatch_.begin() + static_cast<std::ptrdiff_t>(i), startBatch_.end());
    }
    startBatch_.clear();
}

void World::FixedSteps() {
    fixedAccumulator_ += Time::deltaTime();
    const double step = Time::fixedDeltaTime();
    // At most the maximum allowed timestep of fixed steps a frame (17 at the defaults, so a
    // frame at time scale 1 never drops any); a backlog beyond it is dropped, keeping the
    // part of a step: the steps slow down rather than pile up.
    const int maxSteps = std::max(1, static_cast<int>(std::ceil(Time::maximumDeltaTime() / step - 1e-6)));
    for (int steps = 0; fixedAccumulator_ + 1e-9 >= step; ++steps) {
        if (steps == maxSteps) {
            fixedAccumulator_ = std::fmod(fixedAccumulator_, step);
            break;
        }
        fixedAccumulator_ -= step;
        Time::SetInFixedStep(true);  // the delta reads the fixed step inside these hooks
        RunPhase<&Component::OnFixedUpdate>(fixedList_, "OnFixedUpdate");
        ForEachHook(FramePhase::Physics);
        Time::SetInFixedStep(false);
    }
}

void World::CompactLists() {
    // Whatever cannot run leaves; it joins again when it can.
    auto prune = [](std::vector<Component*>& list) {
        std::erase_if(list, [](Component* c) {
            if (c->runnable_) return false;
            c->listed_ = false;
            return true;
        });
    };
    prune(updateList_);
    prune(lateList_);
    prune(fixedList_);
    staleListed_ = 0;
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
    listsDirty_ = false;
}

void World::RunnableChanged(Component* c) {
    if (!c->runnable_) {
        // Left in place until a compaction: it may run again before then (a pooled object
        // shown again), and the lists never shift under a phase.
        if (c->listed_ && ++staleListed_ > 64 + static_cast<int>(updateList_.size() + lateList_.size() + fixedList_.size()) / 4)
            listsDirty_ = true;
        return;
    }
    if (c->listed_ || !(c->hooks_ & Component::kFrameHooks)) return;
    c->listed_ = true;
    bool ahead = false;
    auto join = [c, &ahead](std::vector<Component*>& list) {
        if (list.empty() || list.back()->order_ < c->order_) {
            list.push_back(c);
            return;
        }
        list.insert(std::upper_bound(list.begin(), list.end(), c->order_,
                                     [](uint64_t order, const Component* x) { return order < x->order_; }),
                    c);
        ahead = true;
    };
    if (c->hooks_ & Component::kHookUpdate) join(updateList_);
    if (c->hooks_ & Component::kHookLate) join(lateList_);
    if (c->hooks_ & Component::kHookFixed) join(fixedList_);
    if (ahead) listsVersion_++;  // a phase under way finds its place again
}

void World::Unpark(Component* c) {
    c->parked_ = false;
    if (!pendingStart_.empty() && pendingStart_.back()->order_ > c->order_) pendingUnsorted_ = true;
    pendingStart_.push_back(c);
}

// --- module hooks

void World::AddFrameHook(FramePhase phase, Runtime::FrameHook hook) {
    if (hook) frameHooks_[static_cast<size_t>(phase)].push_back(hook);
}

void World::AddResetHook(std::function<void()> hook) { resetHooks_.push_back(std::move(hook)); }

void World::RunResetHooks() {
    for (auto& hook : resetHooks_) hook();
}

void World::ForEachHook(FramePhase phase) {
    // One boundary for the whole walk, as in RunPhase: a failing hook is reported
    // and the walk goes on with the next one. Indexed, not iterated: a hook may
    // register another, which waits for the next walk.
    const std::vector<Runtime::FrameHook>& hooks = frameHooks_[static_cast<size_t>(phase)];
    const size_t count = hooks.size();
    size_t i = 0;
    while (i < count) {
        try {
            for (; i < count; ++i) hooks[i]();
        } catch (...) {
            Boundary::Report("engine frame hook", std::current_exception());
            ++i;
        }
    }
}

// --- one frame

void World::StepFrame(float realDelta) {
    // A step with nothing to do is skipped here, without a call (the steps assume work):
    // an idle frame stays cheap.
    inFrame_ = true;
    Time::Advance(realDelta);
    const uint64_t startBound = nextOrder_;  // components made from here on start at the next frame
    MainThreadQueue::Drain();
    if (!pendingStart_.empty()) FlushStarts(startBound);
    FixedSteps();
    ForEachHook(FramePhase::Input);
    RunPhase<&Component::OnUpdate>(updateList_, "OnUpdate");
    if (!routines_.empty()) RunRoutines();
    if (!delayed_.empty()) RunDelayed();
    ForEachHook(FramePhase::Tweens);
    RunPhase<&Component::OnLateUpdate>(lateList_, "OnLateUpdate");
    ForEachHook(FramePhase::Render);
    if (HasSomethingToFree()) FreeDestroyed();
    if (pendingIndex_ >= 0) {  // a load is pending
        if (pendingAsync_)
            AdvanceAsync();
        else
            ApplyPendingLoad();
    }
    inFrame_ = false;
}

}  // namespace engine
