#pragma once
// Pooled storage for objects and components: blocks of equal slots per size,
// so components of one type sit side by side in memory and the frame loop
// walks them in address order. Main thread only, like everything it holds.

#include <cstddef>

namespace engine {

void* PoolAllocate(std::size_t size);
void PoolFree(void* p, std::size_t size);

// Life tokens (Handle.h), eight bytes each, from a slab of their own. Made on the main thread;
// the last holder of one may let it go on any thread, so this one takes a lock.
void* LifeTokenAllocate(std::size_t size);
void LifeTokenFree(void* p, std::size_t size);

// Bytes of blocks taken from the heap, and bytes of slots handed out.
struct PoolUsage {
    std::size_t reserved = 0;
    std::size_t inUse = 0;
};
PoolUsage CurrentPoolUsage();

}  // namespace engine
