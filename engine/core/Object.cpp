/*
 * Builds an object around its transform and passes creation, destruction, scene changes and
 * activity updates on to World. Searches and messages run here: tag lookups filter World's live
 * objects, Walk descends through the transforms, and SendMessage offers a message to the
 * components in list order.
 */
#include "engine/core/Object.h"

#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Object::Object() {
    auto t = std::make_unique<Transform>();
    // Both back pointers are set before registering, and the move comes last because it empties t.
    // The mask 0 says the transform overrides no per-frame or contact hooks.
    t->object_ = this;
    t->transform_ = t.get();
    World::Get().Register(t.get(), 0);
    components_.push_back(std::move(t));
}

Object::~Object() = default;

void* Object::operator new(std::size_t size) { return PoolAllocate(size); }
void Object::operator delete(void* p, std::size_t size) { PoolFree(p, size); }

Object* Object::Create(std::string name, Transform* parent) { return World::Get().NewObject(std::move(name), parent); }

void Object::Destroy(Object* object) {
    if (object) World::Get().DestroyObject(object);
}

void Object::Destroy(Component* component) {
    if (component) World::Get().DestroyComponent(component, false);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!object || object->destroyed_) return;
    // The scene is set on the root: with A/B/C, a call on C warns and moves A.
    Object* root = object;
    while (root->Parent()) root = root->Parent();
    if (root != object) Log::Warning("DontDestroyOnLoad applies to root objects; keeping the root of " + object->name);
    World::Get().SetScene(root, World::kPersistentScene);
}

void Object::SetActive(bool active) {
    if (destroyed_ || activeSelf_ == active) return;
    activeSelf_ = active;
    if (Transform* parent = transform().parent()) parent->ChildrenChanged();
    World::Get().RefreshActivity(this);
}

bool Object::IsPersistent() const { return sceneId_ == World::kPersistentScene; }
int Object::SceneId() const { return sceneId_; }

Object* Object::Parent() const {
    Transform* p = transform().parent();
    return p ? &p->object() : nullptr;
}

void Object::Attach(std::unique_ptr<Component> component, uint8_t hooks) {
    World::Get().AttachComponent(this, std::move(component), hooks);
}

// Parents come before children. False means the visitor asked to stop and ends the whole walk; a
// skipped subtree returns true, so its siblings are still visited.
bool Object::Walk(bool includeInactive, const std::function<bool(const Object&)>& visit) const {
    if (destroyed_) return true;
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!visit(*this)) return false;
    for (Transform* child : transform().Children())
        if (!child->object().Walk(includeInactive, visit)) return false;
    return true;
}

void Object::ForEachLive(const std::function<void(Object&)>& fn) { World::Get().ForEachLive(fn); }

Object* Object::FindWithTag(std::string_view tag) {
    Object* found = nullptr;
    ForEachLive([&](Object& o) {
        // ForEachLive takes no stop signal, so the first match is kept and later ones are passed
        // over.
        if (!found && o.activeInHierarchy_ && o.tag == tag) found = &o;
    });
    return found;
}

std::vector<Object*> Object::FindAllWithTag(std::string_view tag) {
    std::vector<Object*> out;
    ForEachLive([&](Object& o) {
        if (o.activeInHierarchy_ && o.tag == tag) out.push_back(&o);
    });
    return out;
}

void Object::SendMessage(std::string_view message, const std::any& arg) {
    if (destroyed_) return;
    // Goes by index and rereads the size, because a handler may add a component and so reallocate
    // the entries.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_ || !c->hasMessages_) continue;
        // Looked up once, and held while it runs (it may register its own name again).
        const std::shared_ptr<const MessageHandler> handler = c->HandlerOf(message);
        if (!handler) continue;
        // A string_view need not end in a null character, so the boundary gets its name from a
        // string.
        std::string hook(message);
        Boundary::Call(c, hook.c_str(), [&] { (*handler)(arg); });
    }
}

std::string Object::Path() const {
    std::string path = name;
    // Puts one ancestor in front each round: C, B/C, A/B/C.
    for (Object* p = Parent(); p; p = p->Parent()) path = p->name + "/" + path;
    return path;
}

}  // namespace engine
