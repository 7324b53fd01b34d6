#pragma once
// Weak handles. Every scene object and component carries a life token; a
// handle reads as missing once its target is destroyed (or was never set).
// Dereferencing a missing handle throws MissingReference, which the error
// boundary logs: it is a failure of the hook, never undefined behaviour.

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

struct LifeToken {
    bool alive = true;
};

class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Base of everything a handle can point at. The life token is made when the
// first handle (or subscription, or delayed call) asks for it, so an object
// nobody refers to pays nothing for it.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() {
        if (life_) life_->alive = false;
    }

    bool IsAlive() const { return !dead_; }
    const std::shared_ptr<LifeToken>& LifeTokenRef() const {
        if (!life_) {
            life_ = std::make_shared<LifeToken>();
            life_->alive = !dead_;
        }
        return life_;
    }

protected:
    void MarkDead() {
        dead_ = true;
        if (life_) life_->alive = false;
    }

private:
    mutable std::shared_ptr<LifeToken> life_;
    bool dead_ = false;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : ptr_(target) {
        if (target) token_ = static_cast<const Lifetime*>(target)->LifeTokenRef();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : ptr_(other.ptr_), token_(other.token_) {}

    // --- reading
    T* get() const { return (token_ && token_->alive) ? ptr_ : nullptr; }
    bool IsMissing() const { return get() == nullptr; }
    explicit operator bool() const { return get() != nullptr; }

    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }

    // --- identity (by target, whether or not it is still alive). Compared by
    // life token, which the handle keeps: a new object at a freed target's
    // address is a different target.
    bool operator==(const Handle& other) const { return token_ == other.token_; }
    bool operator==(const T* other) const {
        return other ? token_ == static_cast<const Lifetime*>(other)->LifeTokenRef() : !token_;
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    // The raw target even when destroyed; only for identity comparisons.
    const T* Identity() const { return ptr_; }

    void Reset() {
        ptr_ = nullptr;
        token_.reset();
    }

private:
    template <class U>
    friend class Handle;

    T& Deref() const {
        T* p = get();
        if (!p) throw MissingReference(ptr_ ? "reference to a destroyed object" : "reference that was never set");
        return *p;
    }

    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

// Shared, authored data (item records and the like): compared by identity,
// copied into a fresh runtime copy with MakeCopy.
template <class T>
using Asset = std::shared_ptr<T>;

template <class T>
Asset<T> MakeCopy(const Asset<T>& asset) {
    return asset ? std::make_shared<T>(*asset) : nullptr;
}

}  // namespace engine
