#pragma once
// Components: the unit of behaviour. The engine alone decides when the hooks
// run (see Runtime for the frame order); game code never calls another
// component's hooks.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class Object;
class Transform;
class Collider;
class Collider2D;

using MessageHandler = std::function<void(const std::any&)>;

class Component : public Lifetime {
public:
    Component();
    ~Component() override;

    // --- identity
    Object& object() const { return *object_; }
    Transform& transform() const;
    // Readable type name for logs ("CoinManager").
    std::string TypeName() const;

    // --- enabled flag
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // --- lifecycle hooks (all optional)
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFixedUpdate() { hooks_ &= ~kHookFixed; }
    virtual void OnUpdate() { hooks_ &= ~kHookUpdate; }
    virtual void OnLateUpdate() { hooks_ &= ~kHookLate; }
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

    static constexpr uint8_t kHookUpdate = 1, kHookLate = 2, kHookFixed = 4;

    Object* object_ = nullptr;
    uint64_t order_ = 0;        // creation order across the run
    uint8_t hooks_ = kHookUpdate | kHookLate | kHookFixed;  // cleared when a base hook runs
    bool enabled_ = true;
    bool created_ = false;      // creation hook delivered
    bool enableDelivered_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    int routineCount_ = 0;      // routines started and not ended
    bool runnable_ = false;     // started, enabled, alive and active: the phases' one test
    std::unique_ptr<std::map<std::string, MessageHandler, std::less<>>> messages_;

    void RefreshRunnable();
};

}  // namespace engine
