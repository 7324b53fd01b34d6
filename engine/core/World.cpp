#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

// --- objects and components

Object* World::NewObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<Object>(new Object());
    Object* o = owned.get();
    o->name = std::move(name);
    o->sceneId_ = activeScene.id;
    objects.push_back(std::move(owned));
    if (buildDepth > 0) {
        o->dormant_ = true;
        built.push_back(o);
    }
    if (parent && parent->object().destroyed_) {
        Log::Error("Object '" + o->name + "' created as a root: its parent '" + parent->object().name +
                   "' is destroyed");
    } else if (parent) {
        o->transform().parent_ = parent;
        parent->ChildList().push_back(&o->transform());
        parent->ChildrenChanged();
        o->sceneId_ = parent->object().sceneId_;
    }
    RefreshActivity(o);
    return o;
}

void World::AttachComponent(Object* o, std::unique_ptr<Component> component, uint8_t hooks) {
    Component* c = component.get();
    c->object_ = o;
    o->components_.push_back(std::move(component));
    if (Transform* parent = o->transform().parent_) parent->ChildrenChanged();
    if (o->destroyed_) {
        // Owned by the object so it is freed with it, but never registered: no hook of it runs.
        Log::Error("Component " + c->TypeName() + " not added: object '" + o->name + "' is destroyed");
        c->destroyed_ = true;
        c->MarkDead();
        return;
    }
    Register(c, hooks);
    o->contactHooks_ |= hooks & (Component::kAllHooks & ~Component::kFrameHooks);
    if (o->activeInHierarchy_) DeliverCreateAndEnable(c);
}

void World::Register(Component* c, uint8_t hooks) {
    c->order_ = nextOrder++;
    c->hooks_ = hooks;
    if (dynamic_cast<Transform*>(c)) return;  // no hooks of its own
    pendingStart.push_back(c);  // the phase lists take it when it starts
}

void World::RunnableChanged(Component* c) {
    if (!c->runnable_) {
        // Left in place until a compaction: it may run again before then (a pooled object
        // shown again), and the lists never shift under a phase.
        if (c->listed_ && ++staleListed > 64 + static_cast<int>(updateList.size() + lateList.size() + fixedList.size()) / 4)
            listsDirty = true;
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
    if (c->hooks_ & Component::kHookUpdate) join(updateList);
    if (c->hooks_ & Component::kHookLate) join(lateList);
    if (c->hooks_ & Component::kHookFixed) join(fixedList);
    if (ahead) listsVersion++;  // a phase under way finds its place again
}

void World::Unpark(Component* c) {
    c->parked_ = false;
    if (!pendingStart.empty() && pendingStart.back()->order_ > c->order_) pendingUnsorted = true;
    pendingStart.push_back(c);
}

void World::SetScene(Object* o, int sceneId) {
    o->sceneId_ = sceneId;
    for (Transform* child : o->transform().Children()) SetScene(&child->object(), sceneId);
}

void World::Reparent(Transform& child, Transform* parent, bool worldPositionStays) {
    Object& self = child.object();
    if (parent == child.parent_ || self.destroyed_) return;
    if (parent && parent->object().destroyed_) {
        Log::Error("SetParent of " + self.name + " under '" + parent->object().name + "', which is destroyed; ignored");
        return;
    }
    if (parent && (parent == &child || parent->IsChildOf(child))) {
        Log::Error("SetParent would make " + self.name + " its own ancestor; ignored");
        return;
    }
    Vector3 worldPos = child.position();
    Quaternion worldRot = child.rotation();
    Vector3 worldScale = child.lossyScale();
    child.DetachFromParent();
    if (parent) {
        child.parent_ = parent;
        parent->ChildList().push_back(&child);
        parent->ChildrenChanged();
    }
    if (worldPositionStays) {
        child.SetPosition(worldPos);
        child.SetRotation(worldRot);
        child.localScale_ = parent ? Transform::DivideScale(worldScale, parent->lossyScale()) : worldScale;
    }
    // The child joins its new root's scene (or stays where it was as a root).
    if (parent) SetScene(&self, parent->object().sceneId_);
    RefreshActivity(&self);
}

void World::DeliverCreateAndEnable(Component* c) {
    Object* o = c->object_;
    if (c->destroyed_ || !o->activeInHierarchy_) return;
    if (!c->created_) {
        c->created_ = true;
        Boundary::Call(c, "OnCreate", [c] { c->OnCreate(); });
    }
    if (!c->destroyed_ && c->enabled_ && !c->enableDelivered_ && o->activeInHierarchy_) {
        c->enableDelivered_ = true;
        Boundary::Call(c, "OnEnable", [c] { c->OnEnable(); });
    }
}

void World::Wake(Object* o) {
    // Index loop: a hook may add components; AttachComponent delivers to those itself.
    size_t count = o->components_.size();
    for (size_t i = 0; i < count && i < o->components_.size(); ++i) {
        if (o->destroyed_) break;
        if (!o->activeInHierarchy_) return;
        DeliverCreateAndEnable(o->components_[i].get());
    }
    if (o->destroyed_) DeliverOwedCreation(o);
}

void World::DeliverOwedCreation(Object* o) {
    // A creation hook that destroys its own object (a duplicate service, say) does not
    // cancel the creation of the components after it: each still gets its creation hook,
    // as it would if the destruction landed at the end of the frame. Their handles read
    // missing already and the object is no longer active, so no enabling follows; the
    // destruction hooks come once every owed creation has run.
    std::vector<Component*> owed;
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (!c->createOwed_) continue;
        c->createOwed_ = false;
        c->created_ = true;
        owed.push_back(c);
        Boundary::Call(c, "OnCreate", [c] { c->OnCreate(); });
    }
    for (Component* c : owed) Boundary::Call(c, "OnDestroy", [c] { c->OnDestroy(); });
}

void World::Sleep(Object* o) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (o->activeInHierarchy_) return;  // re-activated by a hook
        if (c->enableDelivered_) {
            c->enableDelivered_ = false;
            Boundary::Call(c, "OnDisable", [c] { c->OnDisable(); });
        }
    }
    StopRoutinesOf(o);
}

void World::SettleActivity(Object* o, std::vector<std::pair<Object*, bool>>& changed) {
    Object* parent = o->Parent();
    bool want = !o->destroyed_ && !o->dormant_ && o->activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (want != o->activeInHierarchy_) {
        o->activeInHierarchy_ = want;
        for (auto& c : o->components_) c->RefreshRunnable();
        changed.emplace_back(o, want);
    }
    for (Transform* child : o->transform().Children()) SettleActivity(&child->object(), changed);
}

void World::DeliverActivity(const std::vector<std::pair<Object*, bool>>& changed) {
    for (auto& [o, nowActive] : changed) {
        if (o->destroyed_) {
            if (nowActive) DeliverOwedCreation(o);  // destroyed by a hook before its turn came
            continue;
        }
        if (nowActive && o->activeInHierarchy_) Wake(o);
        if (!nowActive && !o->activeInHierarchy_) Sleep(o);
    }
}

void World::RefreshActivity(Object* root) {
    // First settle the flags of the whole subtree, then deliver hooks, so a
    // hook sees a consistent tree.
    std::vector<std::pair<Object*, bool>> changed;
    SettleActivity(root, changed);
    DeliverActivity(changed);
}

void World::DestroyComponent(Component* c, bool partOfObject) {
    if (c->destroyed_) return;
    if (dynamic_cast<Transform*>(c) && !partOfObject) {
        Log::Error("Cannot destroy a transform on its own; destroy its object instead: " + c->object_->name);
        return;
    }
    c->destroyed_ = true;
    c->MarkDead();  // handles read missing inside its own disable and destroy hooks too
    c->RefreshRunnable();
    if (c->enableDelivered_) {
        c->enableDelivered_ = false;
        Boundary::Call(c, "OnDisable", [c] { c->OnDisable(); });
    }
    if (c->created_) Boundary::Call(c, "OnDestroy", [c] { c->OnDestroy(); });
    StopRoutinesOf(c);
    CancelDelayedOf(c, nullptr);
    listsDirty = true;
    if (!partOfObject) {
        shedding.push_back(c->object_);
        if (Transform* parent = c->object_->transform().parent_) parent->ChildrenChanged();
    }
}

void World::DestroyObject(Object* root) {
    if (root->destroyed_) return;
    // Mark the subtree first: handles read missing at once (inside its own
    // hooks too) and hooks that run below cannot revive or re-destroy it.
    std::vector<Object*> subtree;
    std::function<void(Object*)> collect = [&](Object* o) {
        if (o->destroyed_) return;
        // Active and still uncreated: its wake is under way (see DeliverOwedCreation).
        const bool waking = o->activeInHierarchy_;
        o->destroyed_ = true;
        o->activeInHierarchy_ = false;
        o->MarkDead();
        for (auto& c : o->components_) {
            c->MarkDead();
            if (waking && !c->created_ && !c->destroyed_) c->createOwed_ = true;
        }
        destroyedPending++;
        subtree.push_back(o);
        for (Transform* child : o->transform().Children()) collect(&child->object());
    };
    collect(root);
    root->transform().DetachFromParent();
    for (Object* o : subtree) {
        // Index loop: a hook may try to add components (refused, but appended).
        for (size_t i = 0; i < o->components_.size(); ++i) DestroyComponent(o->components_[i].get(), true);
    }
}

void World::EndBuild() {
    std::vector<Object*> woken;
    woken.swap(built);
    // The tops of the built trees: a child may have been made before its parent.
    std::vector<Object*> tops;
    for (Object* o : woken) {
        Object* parent = o->Parent();
        if (!o->destroyed_ && (!parent || !parent->dormant_)) tops.push_back(o);
    }
    for (Object* o : woken) o->dormant_ = false;
    std::vector<std::pair<Object*, bool>> changed;
    for (Object* o : tops) SettleActivity(o, changed);
    // Creation and enabling in creation order, whatever the tree's shape.
    std::stable_sort(changed.begin(), changed.end(), [](const auto& a, const auto& b) {
        return a.first->transform().order_ < b.first->transform().order_;
    });
    DeliverActivity(changed);
}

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
        uint32_t version = listsVersion;
        try {
            for (; i < list.size(); ++i) {
                c = list[i];
                if (!c->runnable_) continue;
                (c->*Hook)();
                if (listsVersion != version) {
                    version = listsVersion;
                    i = PositionOf(list, c);
                }
            }
        } catch (...) {
            Boundary::Report(Boundary::Describe(c, hookName), std::current_exception());
            if (listsVersion != version) i = PositionOf(list, c);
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
    if (pendingUnsorted) {
        std::sort(pendingStart.begin(), pendingStart.end(),
                  [](const Component* a, const Component* b) { return a->order_ < b->order_; });
        pendingUnsorted = false;
    }
    // The batch is this flush's; components made or unparked by the starts queue anew.
    startBatch.swap(pendingStart);
    pendingStart.clear();
    size_t i = 0;
    for (; i < startBatch.size(); ++i) {
        Component* c = startBatch[i];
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
    if (i < startBatch.size()) {
        // Made before the starts' own: still in creation order ahead of them.
        pendingStart.insert(pendingStart.begin(), startBatch.begin() + static_cast<std::ptrdiff_t>(i), startBatch.end());
    }
    startBatch.clear();
}

void World::FixedSteps() {
    fixedAccumulator += Time::deltaTime();
    const double step = Time::fixedDeltaTime();
    // At most the maximum allowed timestep of fixed steps a frame (17 at the defaults, so a
    // frame at time scale 1 never drops any); a backlog beyond it is dropped, keeping the
    // part of a step: the steps slow down rather than pile up.
    const int maxSteps = std::max(1, static_cast<int>(std::ceil(Time::maximumDeltaTime() / step - 1e-6)));
    for (int steps = 0; fixedAccumulator + 1e-9 >= step; ++steps) {
        if (steps == maxSteps) {
            fixedAccumulator = std::fmod(fixedAccumulator, step);
            break;
        }
        fixedAccumulator -= step;
        Time::SetInFixedStep(true);  // the delta reads the fixed step inside these hooks
        RunPhase<&Component::OnFixedUpdate>(fixedList, "OnFixedUpdate");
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
    prune(updateList);
    prune(lateList);
    prune(fixedList);
    staleListed = 0;
    std::erase_if(pendingStart, [](Component* c) { return c->destroyed_; });
    listsDirty = false;
}

void World::FreeDestroyed() {
    if (listsDirty) CompactLists();
    if (routinesEnded > 0) {
        std::erase_if(routines, [](const std::shared_ptr<RoutineState>& s) { return s->finished && !s->running; });
        routinesEnded = 0;
    }
    if (!delayed.empty()) std::erase_if(delayed, [](const Delayed& d) { return d.done; });
    if (!shedding.empty()) {
        // Components destroyed on their own: the lists no longer hold them (compacted above).
        std::sort(shedding.begin(), shedding.end());
        shedding.erase(std::unique(shedding.begin(), shedding.end()), shedding.end());
        for (Object* o : shedding) {
            if (o->destroyed_) continue;  // freed whole below
            o->components_.EraseIf([](const ComponentList::Entry& c) { return c->destroyed_; });
        }
        shedding.clear();
    }
    if (destroyedPending == 0) return;
    destroyedPending = 0;
    // Detach surviving objects from freed ones is unnecessary: a destroyed
    // subtree was detached from its live parent when it was destroyed.
    std::vector<std::unique_ptr<Object>> dead;
    std::vector<std::unique_ptr<Object>> alive;
    alive.reserve(objects.size());
    for (auto& o : objects) (o->destroyed_ ? dead : alive).push_back(std::move(o));
    objects.swap(alive);
    dead.clear();
}

void World::ForEachHook(FramePhase phase) {
    // One boundary for the whole walk, as in RunPhase: a failing hook is reported
    // and the walk goes on with the next one. Indexed, not iterated: a hook may
    // register another, which waits for the next walk.
    const std::vector<Runtime::FrameHook>& hooks = frameHooks[static_cast<size_t>(phase)];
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

// --- routines

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
    if (!routine) return {};
    if (owner->destroyed_ || !owner->object_->activeInHierarchy_) {
        Log::Error("Routine not started: object '" + owner->object_->name + "' is inactive");
        return {};
    }
    auto s = std::make_shared<RoutineState>();
    s->root = std::move(routine);
    s->leaf = s->root.handle();
    s->root.handle().promise().state = s.get();
    s->owner = owner;
    s->order = nextOrder++;
    owner->routineCount_++;
    routines.push_back(s);
    Resume(s);
    return RoutineHandle(s);
}

namespace detail {
void Suspend(Routine::Handle h, WaitKind kind, double duration, std::function<bool()> until) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    s->leaf = h;
    s->wait = kind;
    s->suspendedFrame = Time::frameCount();
    s->until = std::move(until);
    if (kind == WaitKind::GameSeconds) s->resumeAt = Time::timePrecise() + duration;
    if (kind == WaitKind::RealSeconds) s->resumeAt = Time::unscaledTimePrecise() + duration;
}
}  // namespace detail

void World::Resume(std::shared_ptr<RoutineState> keep) {
    RoutineState& s = *keep;
    s.wait = WaitKind::None;
    s.running = true;
    s.leaf.resume();
    s.running = false;
    auto root = s.root.handle();
    if (root.done()) {
        // Reported even when the step also stopped it (deactivating its own object, say).
        if (auto error = root.promise().error)
            Boundary::Report(Boundary::Describe(s.owner, "routine"), error);
        Finish(s);
    }
    if (s.finished) s.root = Routine();  // destroys the coroutine frames
}

void World::Finish(RoutineState& s) {
    if (s.finished) return;
    s.finished = true;
    routinesEnded++;
    if (s.owner) s.owner->routineCount_--;
    s.until = nullptr;
    if (!s.running) s.root = Routine();  // destroys the coroutine frames
}

void World::StopRoutine(RoutineState& s) { Finish(s); }

void World::StopRoutinesOf(Object* o) {
    for (auto& c : o->components_) StopRoutinesOf(c.get());
}

void World::StopRoutinesOf(Component* c) {
    if (c->routineCount_ == 0) return;
    for (size_t i = 0; i < routines.size(); ++i) {
        auto& s = routines[i];
        if (!s->finished && s->owner == c) Finish(*s);
    }
}

void World::RunRoutines() {
    const int64_t frame = Time::frameCount();
    const size_t count = routines.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState* s = routines[i].get();
        if (s->finished || s->running || s->suspendedFrame >= frame) continue;
        bool due = false;
        switch (s->wait) {
            case WaitKind::NextFrame: due = true; break;
            case WaitKind::GameSeconds: due = Time::timePrecise() >= s->resumeAt; break;
            case WaitKind::RealSeconds: due = Time::unscaledTimePrecise() >= s->resumeAt; break;
            case WaitKind::Until: {
                // The condition may deactivate or destroy its own owner, which stops this
                // routine: keep the callable and the frames alive until it returns.
                auto condition = std::move(s->until);
                s->running = true;
                bool ok = Boundary::Call(s->owner, "routine condition", [&] { due = condition(); });
                s->running = false;
                if (!ok) Finish(*s);
                if (s->finished) {
                    s->root = Routine();
                    continue;
                }
                s->until = std::move(condition);
                break;
            }
            case WaitKind::None: break;
        }
        if (due) Resume(routines[i]);  // Resume keeps its own reference
    }
}

// --- delayed calls

void World::CancelDelayedOf(Component* c, const std::string* message) {
    for (auto& d : delayed)
        if (d.owner == c && (!message || (!d.fn && d.message == *message))) d.done = true;
}

void World::AddDelayed(Component* owner, std::function<void()> fn, std::string message, float seconds) {
    delayed.push_back({owner, owner->LifeTokenRef(), std::move(fn), std::move(message), Time::timePrecise() + seconds,
                       Time::frameCount(), nextDelayedOrder++});
}

void World::RunDelayed() {
    const int64_t frame = Time::frameCount();
    const double now = Time::timePrecise();
    std::vector<size_t> due;
    for (size_t i = 0; i < delayed.size(); ++i) {
        const Delayed& d = delayed[i];
        if (!d.done && d.frame < frame && now >= d.due) due.push_back(i);
    }
    std::stable_sort(due.begin(), due.end(), [this](size_t a, size_t b) {
        return delayed[a].due < delayed[b].due ||
               (delayed[a].due == delayed[b].due && delayed[a].order < delayed[b].order);
    });
    // Copy out first: a call may add delayed calls and grow the vector.
    std::vector<Delayed> batch;
    for (size_t i : due) {
        delayed[i].done = true;
        batch.push_back(delayed[i]);
    }
    for (auto& d : batch) {
        if (!d.life->alive) continue;
        if (d.fn) {
            Boundary::Call(d.owner, "delayed call", d.fn);
        } else {
            Component* owner = d.owner;
            Boundary::Call(owner, d.message.c_str(), [&] { owner->ReceiveMessage(d.message, {}); });
        }
    }
}

// --- one frame

bool World::HasSomethingToFree() const {
    return listsDirty || routinesEnded > 0 || !delayed.empty() || !shedding.empty() || destroyedPending > 0;
}

void World::StepFrame(float realDelta) {
    // A step with nothing to do is skipped here, without a call (the steps assume work):
    // an idle frame stays cheap.
    inFrame = true;
    Time::Advance(realDelta);
    const uint64_t startBound = nextOrder;  // components made from here on start at the next frame
    MainThreadQueue::Drain();
    if (!pendingStart.empty()) FlushStarts(startBound);
    FixedSteps();
    ForEachHook(FramePhase::Input);
    RunPhase<&Component::OnUpdate>(updateList, "OnUpdate");
    if (!routines.empty()) RunRoutines();
    if (!delayed.empty()) RunDelayed();
    ForEachHook(FramePhase::Tweens);
    RunPhase<&Component::OnLateUpdate>(lateList, "OnLateUpdate");
    ForEachHook(FramePhase::Render);
    if (HasSomethingToFree()) FreeDestroyed();
    if (pendingIndex >= 0) {  // a load is pending
        if (pendingAsync)
            SceneManager::AdvanceAsync();
        else
            SceneManager::ApplyPendingLoad();
    }
    inFrame = false;
}

// --- reset

void World::Reset() {
    // Index loops: destroy hooks may create objects, and those go too.
    for (size_t i = 0; i < objects.size(); ++i)
        if (!objects[i]->destroyed_ && !objects[i]->Parent()) DestroyObject(objects[i].get());
    for (size_t i = 0; i < objects.size(); ++i)
        if (!objects[i]->destroyed_) DestroyObject(objects[i].get());
    routines.clear();
    delayed.clear();
    pendingStart.clear();
    pendingUnsorted = false;
    startBatch.clear();
    updateList.clear();
    lateList.clear();
    fixedList.clear();
    staleListed = 0;
    listsDirty = false;
    shedding.clear();
    objects.clear();
    destroyedPending = 0;
    routinesEnded = 0;
    built.clear();
    buildDepth = 0;
    activeScene = Scene{};
    pendingIndex = -1;
    pendingAsync.reset();
    fixedAccumulator = 0;
    focused = true;
    inFrame = false;
}

}  // namespace engine
