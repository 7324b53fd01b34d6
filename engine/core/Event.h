#pragma once
// Static events: handlers run synchronously, in subscription order, over a
// snapshot taken when the event is raised, so a handler may unsubscribe.
// Member subscriptions are keyed by (target, method) so the same pair can be
// removed later; a component target is held weakly and skipped once destroyed.

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Boundary.h"
#include "engine/core/Handle.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    // --- subscription
    // A free callable; returns an id for Remove(int).
    int Add(Fn fn) { return Push(std::move(fn), Key{}, nullptr); }

    template <class T>
    int Add(T* target, void (T::*method)(Args...)) {
        LifeRef token;
        if constexpr (std::is_base_of_v<Lifetime, T>) token = static_cast<const Lifetime*>(target)->LifeTokenRef();
        return Push([target, method](Args... args) { (target->*method)(args...); }, MakeKey(target, method),
                    std::move(token));
    }

    void Remove(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }

    // Removes the most recent subscription of that very (target, method).
    template <class T>
    void Remove(T* target, void (T::*method)(Args...)) {
        Key key = MakeKey(target, method);
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->key.set && it->key == key) {
                entries_.erase(std::next(it).base());
                return;
            }
        }
    }

    void Clear() { entries_.clear(); }
    int Count() const { return static_cast<int>(entries_.size()); }
    bool Empty() const { return entries_.empty(); }

    // --- raising
    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (const auto& e : snapshot) {
            if (e.token && !e.token->alive) continue;
            e.fn(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }
    // Each handler through the error boundary: one that fails is logged and the rest still run.
    // For events raised outside any hook (the engine's own notifications).
    void InvokeGuarded(const char* where, Args... args) const {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (const auto& e : snapshot) {
            if (e.token && !e.token->alive) continue;
            Boundary::Call(where, [&] { e.fn(args...); });
        }
    }

private:
    struct Key {
        bool set = false;
        const void* target = nullptr;
        std::array<unsigned char, 32> method{};
        bool operator==(const Key& o) const { return set == o.set && target == o.target && method == o.method; }
    };
    struct Entry {
        int id;
        Fn fn;
        Key key;
        LifeRef token;
    };

    template <class T, class M>
    static Key MakeKey(T* target, M method) {
        static_assert(sizeof(M) <= 32, "member pointer too large");
        Key key;
        key.set = true;
        key.target = target;
        std::memcpy(key.method.data(), &method, sizeof(M));
        return key;
    }

    int Push(Fn fn, Key key, LifeRef token) {
        int id = nextId_++;
        entries_.push_back({id, std::move(fn), key, std::move(token)});
        return id;
    }

    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace engine
