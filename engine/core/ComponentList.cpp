/*
 * Grows and tears down the pooled array of owning pointers to an object's components.
 */
#include "engine/core/ComponentList.h"

#include <new>
#include <utility>

#include "engine/core/Pool.h"

namespace engine {

ComponentList::~ComponentList() {
    // All are emptied before any entry ends, so a component destructor that reads the list finds
    // null entries.
    for (std::size_t i = 0; i < size_; ++i) entries_[i].reset();
    for (std::size_t i = 0; i < size_; ++i) entries_[i].~Entry();
    PoolFree(entries_, capacity_ * sizeof(Entry));
}

void ComponentList::push_back(Entry component) {
    if (size_ == capacity_) {
        // Capacity runs 0, 2, 4, 8; only the pointers move, so component addresses hold.
        const uint32_t grown = capacity_ == 0 ? 2 : capacity_ * 2;
        auto* moved = static_cast<Entry*>(PoolAllocate(grown * sizeof(Entry)));
        for (std::size_t i = 0; i < size_; ++i) {
            new (&moved[i]) Entry(std::move(entries_[i]));
            entries_[i].~Entry();
        }
        PoolFree(entries_, capacity_ * sizeof(Entry));
        entries_ = moved;
        capacity_ = grown;
    }
    new (&entries_[size_]) Entry(std::move(component));
    ++size_;
}

}  // namespace engine
