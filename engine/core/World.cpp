// Objects: creation, the tree, activity, destruction and freeing.

#include <algorithm>

#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

// --- objects and components

Object* World::NewObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<Object>(new Object());
    Object* o = owned.get();
    o->name = std::move(name);
    o->sceneId_ = activeScene_.id;
    objects_.push_back(std::move(owned));
    if (buildDepth_ > 0) {
        o->dormant_ = true;
        built_.push_back(o);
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
    c->transform_ = &o->transform();
    o->components_.push_back(std::move(component));
    Object::layoutVersion_++;
    if (Transform* parent = o->transform().parent_) parent->ChildrenChanged();
    if (o->destroyed_) {
        // Owned by the object so it is freed with it, but never registered: no hook of it runs.
        Log::Error("Component " + c->TypeName() + " not added: object '" + o->name + "' is destroyed");
        c->destroyed_ = true;
        c->MarkDead();
        return;
    }
    Register(c, hooks);
    c->live_ = c->enabled_ && o->activeInHierarchy_;
    if (const uint8_t contact = hooks & (Component::kAllHooks & ~Component::kFrameHooks); contact & ~o->contactHooks_) {
        o->contactHooks_ |= contact;
        Object::contactHooksGrown_++;
    }
    if (o->activeInHierarchy_) DeliverCreateAndEnable(c);
}

void World::Register(Component* c, uint8_t hooks) {
    c->order_ = nextOrder_++;
    c->hooks_ = hooks;
    if (dynamic_cast<Transform*>(c)) return;  // no hooks of its own
    pendingStart_.push_back(c);  // the phase lists take it when it starts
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
    Object::layoutVersion_++;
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
    Object::layoutVersion_++;
    c->MarkDead();  // handles read missing inside its own disable and destroy hooks too
    c->RefreshRunnable();
    if (c->enableDelivered_) {
        c->enableDelivered_ = false;
        Boundary::Call(c, "OnDisable", [c] { c->OnDisable(); });
    }
    if (c->created_) Boundary::Call(c, "OnDestroy", [c] { c->OnDestroy(); });
    StopRoutinesOf(c);
    CancelDelayedOf(c, nullptr);
    listsDirty_ = true;
    if (!partOfObject) {
        shedding_.push_back(c->object_);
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
            c->live_ = false;
            if (waking && !c->created_ && !c->destroyed_) c->createOwed_ = true;
        }
        destroyedPending_++;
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

void World::BeginBuild() { buildDepth_++; }

void World::EndBuild() {
    if (--buildDepth_ == 0) WakeBuilt();
}

void World::WakeBuilt() {
    std::vector<Object*> woken;
    woken.swap(built_);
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

void World::ForEachLive(const std::function<void(Object&)>& fn) {
    const size_t count = objects_.size();
    for (size_t i = 0; i < count; ++i) {
        Object& o = *objects_[i];
        if (o.destroyed_ || o.dormant_ || o.sceneId_ == kHiddenScene) continue;
        fn(o);
    }
}

void World::SetFocus(bool focused) {
    focused_ = focused;
    const size_t count = objects_.size();
    for (size_t i = 0; i < count; ++i) {
        Object* o = objects_[i].get();
        if (o->destroyed_ || !o->activeInHierarchy_) continue;
        for (size_t j = 0; j < o->components_.size(); ++j) {
            Component* c = o->components_[j].get();
            if (!c->IsActiveAndEnabled()) continue;
            Boundary::Call(c, "OnApplicationFocus", [c, focused] { c->OnApplicationFocus(focused); });
        }
    }
}

// --- freeing

void World::FreeDestroyed() {
    if (listsDirty_) CompactLists();
    // Ended routines leave the list once they are a sixteenth of it: the walk skips them until
    // then, and a crowd whose walks end one a frame does not pay a pass over every record each.
    if (routinesEnded_ > 0 && static_cast<size_t>(routinesEnded_) * 16 >= routines_.size()) {
        std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->finished && !s->running; });
        routinesEnded_ = 0;
    }
    if (!delayed_.empty()) std::erase_if(delayed_, [](const Delayed& d) { return d.done; });
    if (!shedding_.empty()) {
        // Components destroyed on their own: the lists no longer hold them (compacted above).
        std::sort(shedding_.begin(), shedding_.end());
        shedding_.erase(std::unique(shedding_.begin(), shedding_.end()), shedding_.end());
        for (Object* o : shedding_) {
            if (o->destroyed_) continue;  // freed whole below
            o->components_.EraseIf([](const ComponentList::Entry& c) { return c->destroyed_; });
        }
        shedding_.clear();
    }
    if (destroyedPending_ == 0) return;
    destroyedPending_ = 0;
    // No survivor needs detaching from a freed object: a destroyed subtree was
    // detached from its live parent when it was destroyed.
    std::vector<std::unique_ptr<Object>> dead;
    std::vector<std::unique_ptr<Object>> alive;
    alive.reserve(objects_.size());
    for (auto& o : objects_) (o->destroyed_ ? dead : alive).push_back(std::move(o));
    objects_.swap(alive);
    dead.clear();
}

bool World::HasSomethingToFree() const {
    return listsDirty_ || routinesEnded_ > 0 || !delayed_.empty() || !shedding_.empty() || destroyedPending_ > 0;
}

// --- reset

void World::Reset() {
    // Index loops: destroy hooks may create objects, and those go too.
    for (size_t i = 0; i < objects_.size(); ++i)
        if (!objects_[i]->destroyed_ && !objects_[i]->Parent()) DestroyObject(objects_[i].get());
    for (size_t i = 0; i < objects_.size(); ++i)
        if (!objects_[i]->destroyed_) DestroyObject(objects_[i].get());
    routines_.clear();
    delayed_.clear();
    pendingStart_.clear();
    pendingUnsorted_ = false;
    startBatch_.clear();
    updateList_.clear();
    lateList_.clear();
    fixedList_.clear();
    staleListed_ = 0;
    listsDirty_ = false;
    shedding_.clear();
    objects_.clear();
    destroyedPending_ = 0;
    routinesEnded_ = 0;
    built_.clear();
    buildDepth_ = 0;
    activeScene_ = Scene{};
    pendingIndex_ = -1;
    pendingAsync_.reset();
    fixedAccumulator_ = 0;
    focused_ = true;
    inFrame_ = false;
}

}  // namespace engine
