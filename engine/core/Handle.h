#pragma once
// Weak handles. Every scene object and component carries a life token; a
// handle reads as missing once its target is destroyed (or was never set).
// Dereferencing a missing handle throws MissingReference, which the error
// boundary logs: it is a failure of the hook, never undefined behaviour.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

// Shared by an object and the handles to it; `alive` turns false when the object
// is destroyed. Counted in place (one pointer a holder); the count is atomic
// because a handle may be copied into work posted from another thread.
struct LifeToken {
    bool alive = true;
    std::atomic<uint32_t> holders{1};

    // Packed side by side in one slab (Pool.h): the tokens of a crowd made together share
    // cache lines, so a walk over their handles reads a few lines, not one a token.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
};

// An owning reference to a life token; null when it refers to nothing.
class LifeRef {
public:
    LifeRef() = default;
    LifeRef(std::nullptr_t) {}
    // Adopts a token whose count already includes this reference.
    static LifeRef Adopt(LifeToken* token) {
        LifeRef r;
        r.token_ = token;
        return r;
    }
    // A further reference to a token.
    static LifeRef Share(LifeToken* token) {
        LifeRef r = Adopt(token);
        r.Hold();
        return r;
    }
    LifeRef(const LifeRef& other) : token_(other.token_) { Hold(); }
    LifeRef(LifeRef&& other) noexcept : token_(std::exchange(other.token_, nullptr)) {}
    LifeRef& operator=(const LifeRef& other) {
        if (token_ != other.token_) {
            LifeRef copy(other);
            std::swap(token_, copy.token_);
        }
        return *this;
    }
    LifeRef& operator=(LifeRef&& other) noexcept {
        if (this != &other) {
            Release();
            token_ = std::exchange(other.token_, nullptr);
        }
        return *this;
    }
    ~LifeRef() { Release(); }

    LifeToken* get() const { return token_; }
    LifeToken* operator->() const { return token_; }
    explicit operator bool() const { return token_ != nullptr; }
    bool operator==(const LifeRef& other) const { return token_ == other.token_; }
    bool operator==(std::nullptr_t) const { return token_ == nullptr; }
    void reset() {
        Release();
        token_ = nullptr;
    }

private:
    void Hold() const {
        if (token_) token_->holders.fetch_add(1, std::memory_order_relaxed);
    }
    void Release() {
        if (token_ && token_->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete token_;
    }

    LifeToken* token_ = nullptr;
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
        if (life_) {
            life_->alive = false;
            LifeRef::Adopt(life_);  // lets go of this object's own reference
        }
    }

    LifeRef LifeTokenRef() const {
        if (!life_) {
            life_ = new LifeToken();
            life_->alive = !dead_;
        }
        return LifeRef::Share(life_);
    }
    // The token if one was made; for identity checks that must not make one.
    const LifeToken* PeekLifeToken() const { return life_; }

protected:
    void MarkDead() {
        dead_ = true;
        if (life_) life_->alive = false;
    }

private:
    mutable LifeToken* life_ = nullptr;  // holds one count of its own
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

    // --- liveness: IsMissing() once the target is destroyed, or when there never was
    // one; `if (handle)` is its opposite.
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
        return other ? token_ && token_.get() == static_cast<const Lifetime*>(other)->PeekLifeToken() : !token_;
    }
    // Refused: against nullptr it would have to mean either "missing" or "the empty
    // handle", and a stale handle is the one but not the other. Ask IsMissing().
    bool operator==(std::nullptr_t) const = delete;

    void Reset() {
        ptr_ = nullptr;
        token_.reset();
    }

    // Its life token, which every liveness question reads: to name for reading ahead (NextFrame).
    const LifeToken* lifeToken() const { return token_.get(); }

private:
    template <class U>
    friend class Handle;

    T& Deref() const {
        T* p = get();
        if (!p) throw MissingReference(ptr_ ? "reference to a destroyed object" : "reference that was never set");
        return *p;
    }

    T* ptr_ = nullptr;
    LifeRef token_;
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
