#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a transform and an
// ordered list of components. Objects live in a scene or in the persistent set.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentList.h"
#include "engine/core/Handle.h"
#include "engine/core/Tag.h"

namespace engine {

class Transform;

class Object : public Lifetime {
    // Declared first so they fill the base's tail (8 bytes an object).
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool dormant_ = false;  // built but not yet woken (inside a scene or template build)
    bool destroyed_ = false;
    uint8_t contactHooks_ = 0;  // the contact hooks any of its components overrides (Component::kHookEnter...)
    // Counts the times any object's contact hooks grew: what was read of them holds while it stands.
    static inline uint32_t contactHooksGrown_ = 0;
    // Counts the changes of any object's components or parent: what a search of them found
    // holds while it stands (it starts at 1, so a stamp of 0 is never current).
    static inline uint64_t layoutVersion_ = 1;

public:
    std::string name;
    Tag tag;  // "Untagged" until set
    int layer = 0;

private:
    int sceneId_ = 0;  // beside the layer, where it costs no padding

public:
    ~Object() override;

    // --- storage: pooled by size (see Pool.h)
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);

    // --- creation and destruction
    // A new, active object in the active scene (or under `parent`).
    static Object* Create(std::string name, Transform* parent = nullptr);
    // Destroys the object and its children: they read as missing at once;
    // their memory is freed at the end of the frame. Destroying twice is harmless.
    static void Destroy(Object* object);
    static void Destroy(Component* component);
    // Keeps a root object (and its children) across scene loads.
    static void DontDestroyOnLoad(Object* object);

    // --- activity
    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    bool IsDestroyed() const { return destroyed_; }
    bool IsPersistent() const;
    int SceneId() const;

    // --- transform and tags
    Transform& transform() const;  // the first component, always there
    bool CompareTag(std::string_view t) const { return tag == t; }

    // --- components
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned), Component::HooksOf<T>());
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Self first, then children depth-first in order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Walk(includeInactive, [&](const Object& o) {
            if (!found) found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Walk(includeInactive, [&](const Object& o) {
            auto mine = o.GetComponents<T>();
            out.insert(out.end(), mine.begin(), mine.end());
            return true;
        });
        return out;
    }
    // Self first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->Parent())
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const ComponentList& Components() const { return components_; }

    // --- messages: every matching handler on this object; a missing receiver is ignored
    void SendMessage(std::string_view message, const std::any& arg = {});

    // --- queries over all live objects, persistent ones included
    static Object* FindWithTag(std::string_view tag);
    static std::vector<Object*> FindAllWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        ForEachLive([&](Object& o) {
            if (found || (!includeInactive && !o.activeInHierarchy())) return;
            found = o.GetComponent<T>();
        });
        return found;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        ForEachLive([&](Object& o) {
            if (!includeInactive && !o.activeInHierarchy()) return;
            auto mine = o.GetComponents<T>();
            out.insert(out.end(), mine.begin(), mine.end());
        });
        return out;
    }
    // Path of names from a root ("Canvas/SettingsPanel/SaveButton").
    std::string Path() const;
    Object* Parent() const;

private:
    friend class World;
    friend class Transform;
    friend class Template;
    template <class C>
    friend class detail::ColliderSet;
    Object();

    void Attach(std::unique_ptr<Component> component, uint8_t hooks);
    // Depth-first from this object; stops when visit returns false. Returns false when stopped.
    bool Walk(bool includeInactive, const std::function<bool(const Object&)>& visit) const;
    static void ForEachLive(const std::function<void(Object&)>& fn);

    ComponentList components_;  // the transform first
};

}  // namespace engine

#include "engine/core/Transform.h"

namespace engine {
inline Transform& Object::transform() const { return static_cast<Transform&>(*components_[0]); }
}  // namespace engine
