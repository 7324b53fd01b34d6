#pragma once
// The components a module steps every frame, in the order they were first
// enabled. A destroyed one leaves a hole that is closed before the next pass,
// so a component destroyed during a pass never breaks it.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class LiveList {
public:
    void Add(T* item) { items_.push_back(item); }
    void Remove(T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return;
        *it = nullptr;
        holes_ = true;
    }
    bool empty() const { return items_.empty(); }  // holes count until the next pass closes them
    void Clear() {
        items_.clear();
        holes_ = false;
    }
    // Visits the items present when the pass began (those added meanwhile wait for the next).
    template <class F>
    void ForEach(F&& visit) {
        if (holes_) {
            std::erase(items_, nullptr);
            holes_ = false;
        }
        const size_t count = items_.size();
        for (size_t i = 0; i < count; ++i)
            if (T* item = items_[i]) visit(*item);
    }

private:
    std::vector<T*> items_;
    bool holes_ = false;
};

}  // namespace engine
