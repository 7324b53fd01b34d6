#pragma once
// The components of one object, in the order they were added, its transform
// first. A pointer and two counts in the object, the entries in pooled storage:
// most objects hold one or two components.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"

namespace engine {

class ComponentList {
public:
    using Entry = std::unique_ptr<Component>;

    ComponentList() = default;
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;
    // Frees the components in the order they were added.
    ~ComponentList();

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Entry& operator[](std::size_t i) const { return entries_[i]; }
    const Entry* begin() const { return entries_; }
    const Entry* end() const { return entries_ + size_; }

    void push_back(Entry component);
    // Frees the components `doomed` picks; the others keep their order.
    template <class Pred>
    void EraseIf(Pred doomed) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            if (doomed(entries_[i])) {
                entries_[i].reset();
                continue;
            }
            if (kept != i) entries_[kept] = std::move(entries_[i]);
            ++kept;
        }
        for (std::size_t i = kept; i < size_; ++i) entries_[i].~Entry();
        size_ = static_cast<uint32_t>(kept);
    }

private:
    Entry* entries_ = nullptr;
    uint32_t size_ = 0;
    uint32_t capacity_ = 0;
};

}  // namespace engine
