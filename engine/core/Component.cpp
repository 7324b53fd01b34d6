/*
 * Carries a component's enabled state, messages, routines and delayed calls. Routines and delayed
 * calls are handed to the World with the component as owner, while message handlers sit in a side
 * table here. State changes go through RefreshRunnable, which updates the cached flags and tells
 * the World, before any enable or disable hook runs.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Pool.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Shared, so a handler that registers its own name again while it runs stays alive until it returns.
using MessageTable = std::map<std::string, std::shared_ptr<const MessageHandler>, std::less<>>;

// Handlers by component, for the few that register any. Never destroyed: components
// may still be freed while the process exits.
std::unordered_map<const Component*, MessageTable>& Messages() {
    static auto* table = new std::unordered_map<const Component*, MessageTable>();
    return *table;
}

const MessageTable* MessagesOf(const Component* c, bool has) {
    // The flag saves a hash lookup for components that never registered a handler.
    if (!has) return nullptr;
    auto it = Messages().find(c);
    return it == Messages().end() ? nullptr : &it->second;
}

}  // namespace

Component::Component() = default;
Component::~Component() {
    // The table is keyed by address, so an entry left behind could be taken for that of a later
    // component at the same address.
    if (hasMessages_) Messages().erase(this);
}

void* Component::operator new(std::size_t size) { return PoolAllocate(size); }
// The destructor is virtual, so size is that of the most derived class and matches what operator
// new asked the pool for.
void Component::operator delete(void* p, std::size_t size) { PoolFree(p, size); }


std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    // The demangler allocates with malloc, so the buffer is released with free once the name is
    // copied; after a failure it is null, which free accepts.
    std::free(demangled);
    // Drop namespaces: logs read "CoinManager", not "foundation::CoinManager".
    auto pos = name.rfind("::");
    return pos == std::string::npos ? name : name.substr(pos + 2);
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on || destroyed_) return;
    enabled_ = on;
    RefreshRunnable();
    // Before creation, or under an inactive object, only the state changes and no hook runs from
    // here.
    if (!created_ || !object_->activeInHierarchy()) return;
    if (on && !enableDelivered_) {
        // Set before the hook runs, so a hook that calls SetEnabled itself sees the current state.
        // The flag keeps OnEnable and OnDisable alternating.
        enableDelivered_ = true;
        Boundary::Call(this, "OnEnable", [this] { OnEnable(); });
    } else if (!on && enableDelivered_) {
        enableDelivered_ = false;
        Boundary::Call(this, "OnDisable", [this] { OnDisable(); });
    }
}

void Component::CheckLive() const {
    // Works out the answer afresh by the same rule as RefreshRunnable and stops the process if the
    // cached flag has drifted, which would mean some change skipped the refresh.
    const bool live = enabled_ && !destroyed_ && object_->activeInHierarchy();
    if (live != live_) {
        Log::Error("Component " + TypeName() + " on '" + object_->name + "' reads as " + (live_ ? "live" : "not live") +
                   " while it is " + (live ? "live" : "not live"));
        std::abort();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) { return World::Get().StartRoutine(this, std::move(routine)); }

void Component::StopRoutine(const RoutineHandle& handle) {
    auto s = handle.state().lock();
    // A handle whose routine state is gone, or one that belongs to another component, is ignored.
    if (s && s->owner == this) World::Get().StopRoutine(*s);
}

void Component::StopAllRoutines() { World::Get().StopRoutinesOf(this); }

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished;
}

void Component::Invoke(std::function<void()> fn, float seconds) { World::Get().AddDelayed(this, std::move(fn), {}, seconds); }

void Component::Invoke(const std::string& name, float seconds) { World::Get().AddDelayed(this, nullptr, name, seconds); }

void Component::CancelInvoke() { World::Get().CancelDelayedOf(this, nullptr); }
void Component::CancelInvoke(const std::string& name) { World::Get().CancelDelayedOf(this, &name); }

bool Component::IsInvoking() const { return World::Get().IsInvoking(this); }

void Component::RegisterMessage(const std::string& name, MessageHandler handler) {
    hasMessages_ = true;
    // Registering a name again replaces its earlier handler.
    Messages()[this][name] = std::make_shared<const MessageHandler>(std::move(handler));
}

bool Component::HandlesMessage(std::string_view name) const {
    const MessageTable* table = MessagesOf(this, hasMessages_);
    return table && table->find(name) != table->end();
}

std::shared_ptr<const MessageHandler> Component::HandlerOf(std::string_view name) const {
    const MessageTable* table = MessagesOf(this, hasMessages_);
    if (!table) return nullptr;
    auto it = table->find(name);
    return it == table->end() ? nullptr : it->second;
}

void Component::ReceiveMessage(std::string_view name, const std::any& arg) {
    // The local pointer shares ownership for the length of the call. A name without a handler is
    // silently ignored.
    if (const std::shared_ptr<const MessageHandler> running = HandlerOf(name)) (*running)(arg);
}

void Component::RefreshRunnable() {
    const bool live = enabled_ && !destroyed_ && object_->activeInHierarchy();
    live_ = live;
    const bool was = runnable_;
    runnable_ = started_ && live;
    // Reported on a change only, so repeated refreshes cost the World nothing.
    if (runnable_ != was) World::Get().RunnableChanged(this);
    // Tests live and not runnable, so a parked component that has not started yet is unparked as
    // well.
    if (parked_ && live) World::Get().Unpark(this);
}

}  // namespace engine
