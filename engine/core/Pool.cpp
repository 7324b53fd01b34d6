#include "engine/core/Pool.h"

#include <mutex>
#include <new>

#include "engine/core/Handle.h"

// Under the address sanitizer every slot comes straight from the heap, so that a
// use after free is still caught there.
#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_POOL_OFF 1
#endif
#endif

namespace engine {
namespace {

constexpr std::size_t kGrain = 8;              // slot sizes are multiples of this
constexpr std::size_t kLargest = 512;          // larger ones come from the heap
constexpr std::size_t kBlockBytes = 64 * 1024;
constexpr std::align_val_t kBlockAlign{64};    // blocks start on a cache line

struct FreeSlot {
    FreeSlot* next;
};

struct SizeClass {
    FreeSlot* free = nullptr;  // freed slots, last freed first
    char* next = nullptr;      // the newest block's unused tail
    char* end = nullptr;
};

// Blocks are never given back: objects may still be freed while the process exits.
struct Pools {
    SizeClass classes[kLargest / kGrain + 1];
    PoolUsage usage;
};

constinit Pools pools;

std::size_t SlotSize(std::size_t size) { return (size + kGrain - 1) / kGrain * kGrain; }

}  // namespace

void* PoolAllocate(std::size_t size) {
#ifdef ENGINE_POOL_OFF
    return ::operator new(size);
#else
    if (size > kLargest) return ::operator new(size);
    const std::size_t slot = SlotSize(size);
    SizeClass& c = pools.classes[slot / kGrain];
    pools.usage.inUse += slot;
    if (FreeSlot* s = c.free) {
        c.free = s->next;
        return s;
    }
    if (static_cast<std::size_t>(c.end - c.next) < slot) {
        auto* block = static_cast<char*>(::operator new(kBlockBytes, kBlockAlign));
        pools.usage.reserved += kBlockBytes;
        c.next = block;
        c.end = block + kBlockBytes / slot * slot;
    }
    void* p = c.next;
    c.next += slot;
    return p;
#endif
}

void PoolFree(void* p, std::size_t size) {
    if (!p) return;
#ifdef ENGINE_POOL_OFF
    (void)size;
    ::operator delete(p);
#else
    if (size > kLargest) {
        ::operator delete(p);
        return;
    }
    const std::size_t slot = SlotSize(size);
    SizeClass& c = pools.classes[slot / kGrain];
    pools.usage.inUse -= slot;
    auto* s = static_cast<FreeSlot*>(p);
    s->next = c.free;
    c.free = s;
#endif
}

PoolUsage CurrentPoolUsage() { return pools.usage; }

namespace {

constexpr std::size_t kTokenSlot = 8;

struct TokenSlab {
    std::mutex lock;
    FreeSlot* free = nullptr;
    char* next = nullptr;
    char* end = nullptr;
};

// Never destroyed: a token may be let go while the process exits.
TokenSlab& Tokens() {
    static TokenSlab* slab = new TokenSlab;
    return *slab;
}

}  // namespace

void* LifeTokenAllocate(std::size_t size) {
#ifdef ENGINE_POOL_OFF
    return ::operator new(size);
#else
    if (size > kTokenSlot) return ::operator new(size);
    TokenSlab& slab = Tokens();
    std::lock_guard<std::mutex> hold(slab.lock);
    if (FreeSlot* s = slab.free) {
        slab.free = s->next;
        return s;
    }
    if (slab.next == slab.end) {
        auto* block = static_cast<char*>(::operator new(kBlockBytes, kBlockAlign));
        slab.next = block;
        slab.end = block + kBlockBytes;
    }
    void* p = slab.next;
    slab.next += kTokenSlot;
    return p;
#endif
}

void LifeTokenFree(void* p, std::size_t size) {
    if (!p) return;
#ifdef ENGINE_POOL_OFF
    (void)size;
    ::operator delete(p);
#else
    if (size > kTokenSlot) {
        ::operator delete(p);
        return;
    }
    TokenSlab& slab = Tokens();
    std::lock_guard<std::mutex> hold(slab.lock);
    auto* s = static_cast<FreeSlot*>(p);
    s->next = slab.free;
    slab.free = s;
#endif
}

void* LifeToken::operator new(std::size_t size) { return LifeTokenAllocate(size); }
void LifeToken::operator delete(void* p, std::size_t size) { LifeTokenFree(p, size); }

}  // namespace engine
