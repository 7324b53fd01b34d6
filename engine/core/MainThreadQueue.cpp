#include "engine/core/MainThreadQueue.h"

#include "engine/core/Boundary.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct QueueState {
    std::mutex mutex;
    std::vector<std::function<void()>> pending;
    // Set under the lock with the first post of a batch; lets an idle frame skip the lock.
    std::atomic<bool> hasPending{false};
};

QueueState& State() {
    static QueueState state;
    return state;
}

}  // namespace

// --- any thread

void MainThreadQueue::Post(std::function<void()> work) {
    if (!work) return;
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.pending.push_back(std::move(work));
    state.hasPending.store(true, std::memory_order_release);
}

// --- main thread

int MainThreadQueue::Drain() {
    // Take the batch and let go of the lock before running it, so callbacks
    // may post (and other threads keep posting) without waiting on us.
    auto& state = State();
    if (!state.hasPending.load(std::memory_order_acquire)) return 0;
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(state.mutex);
        batch.swap(state.pending);
        state.hasPending.store(false, std::memory_order_relaxed);
    }
    for (auto& work : batch) Boundary::Call("main-thread callback", work);
    return static_cast<int>(batch.size());
}

void MainThreadQueue::Clear() {
    // Destroyed outside the lock: a captured object's destructor may post.
    std::vector<std::function<void()>> dropped;
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        dropped.swap(state.pending);
        state.hasPending.store(false, std::memory_order_relaxed);
    }
}

}  // namespace engine
