#pragma once
// Components: the unit of behaviour. The engine alone decides when the hooks
// run (see Runtime for the frame order); game code never calls another
// component's hooks.

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class Object;
class Transform;
class Collider;
class Collider2D;
namespace detail {
template <class C>
class ColliderSet;
}

using MessageHandler = std::function<void(const std::any&)>;

class Component : public Lifetime {
public:
    Component();
    ~Component() override;

    // --- storage: pooled by size (see Pool.h)
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* p, std::size_t, std::align_val_t align) { ::operator delete(p, align); }

    // --- identity
    Object& object() const { return *object_; }
    Transform& transform() const { return *transform_; }
    // Readable type name for logs ("CoinManager").
    std::string TypeName() const;

    // --- enabled flag
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const {
#ifndef NDEBUG
        CheckLive();
#endif
        return live_;
    }

    // --- lifecycle hooks (all optional)
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFixedUpdate() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnApplicationFocus(bool) {}

    // --- routines
    // Runs the routine to its first wait; an empty handle when the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // --- delayed calls (game time)
    void Invoke(std::function<void()> fn, float seconds);
    // Calls this component's message handler `name`.
    void Invoke(const std::string& name, float seconds);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking() const;

    // --- named messages
    void RegisterMessage(const std::string& name, MessageHandler handler);
    bool HandlesMessage(std::string_view name) const;
    void ReceiveMessage(std::string_view name, const std::any& arg);

private:
    friend class Object;
    friend class World;
    template <class C>
    friend class detail::ColliderSet;

    static constexpr uint8_t kHookUpdate = 1, kHookLate = 2, kHookFixed = 4;
    static constexpr uint8_t kFrameHooks = kHookUpdate | kHookLate | kHookFixed;
    // Trigger contacts: enter, stay and exit in 3D, and any of the 2D ones.
    static constexpr uint8_t kHookEnter = 8, kHookStay = 16, kHookExit = 32, kHook2D = 64;
    static constexpr uint8_t kAllHooks = kFrameHooks | kHookEnter | kHookStay | kHookExit | kHook2D;

    // The per-frame and contact hooks a type overrides, known when it is added: a
    // base hook that an override calls changes nothing. A hook the engine cannot
    // name from outside (declared private or protected) is overridden.
    template <class T>
    static constexpr uint8_t HooksOf() {
        uint8_t hooks = 0;
        if constexpr (!requires { &T::OnUpdate; }) hooks |= kHookUpdate;
        else if constexpr (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>) hooks |= kHookUpdate;
        if constexpr (!requires { &T::OnLateUpdate; }) hooks |= kHookLate;
        else if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>) hooks |= kHookLate;
        if constexpr (!requires { &T::OnFixedUpdate; }) hooks |= kHookFixed;
        else if constexpr (!std::is_same_v<decltype(&T::OnFixedUpdate), void (Component::*)()>) hooks |= kHookFixed;
        using Hook3D = void (Component::*)(Collider&);
        using Hook2D = void (Component::*)(Collider2D&);
        if constexpr (!requires { &T::OnTriggerEnter; }) hooks |= kHookEnter;
        else if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), Hook3D>) hooks |= kHookEnter;
        if constexpr (!requires { &T::OnTriggerStay; }) hooks |= kHookStay;
        else if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), Hook3D>) hooks |= kHookStay;
        if constexpr (!requires { &T::OnTriggerExit; }) hooks |= kHookExit;
        else if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), Hook3D>) hooks |= kHookExit;
        if constexpr (!requires { &T::OnTriggerEnter2D; } || !requires { &T::OnTriggerStay2D; } ||
                      !requires { &T::OnTriggerExit2D; })
            hooks |= kHook2D;
        else if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter2D), Hook2D> ||
                           !std::is_same_v<decltype(&T::OnTriggerStay2D), Hook2D> ||
                           !std::is_same_v<decltype(&T::OnTriggerExit2D), Hook2D>)
            hooks |= kHook2D;
        return hooks;
    }

    // Flags first: they fill the base's tail, keeping the whole base in 48 bytes, so a
    // small component's own fields share its first cache line. Message handlers, which
    // few components have, live in a table beside them.
    uint8_t hooks_ = kAllHooks;      // per-frame and contact hooks the type overrides (set when added)
    bool enabled_ : 1 = true;
    bool created_ : 1 = false;       // creation hook delivered
    bool enableDelivered_ : 1 = false;
    bool started_ : 1 = false;
    bool destroyed_ : 1 = false;
    bool runnable_ : 1 = false;      // started, enabled, alive and active: the phases' one test
    bool hasMessages_ : 1 = false;   // has an entry in the message table (Component.cpp)
    bool createOwed_ : 1 = false;    // its object was destroyed while being woken, before its creation hook
    bool listed_ : 1 = false;        // in the phase lists of its per-frame hooks (see World)
    bool parked_ : 1 = false;        // waiting for its first frame while inactive or disabled: in no list
    // Enabled, not destroyed and its object active in the hierarchy (IsActiveAndEnabled), kept
    // up to date where any of the three changes, so the question needs no visit to the object.
    bool live_ : 1 = false;
    uint32_t routineCount_ = 0;      // routines started and not ended
    Object* object_ = nullptr;
    Transform* transform_ = nullptr;  // its object's, reached without a visit to the object
    uint64_t order_ = 0;             // creation order across the run

    void RefreshRunnable();
    // The handler registered for `name`, held so it outlives its own re-registration; null when none.
    std::shared_ptr<const MessageHandler> HandlerOf(std::string_view name) const;
    void CheckLive() const;  // debug builds: the kept flag agrees with what it stands for
};

}  // namespace engine
