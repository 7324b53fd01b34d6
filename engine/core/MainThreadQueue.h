#pragma once
// MainThreadQueue: hands work from other threads (SDK callbacks) to the main
// thread, which drains it once a frame. Its mutex is the only lock in the
// program; everything else runs on the main thread.

#include <functional>

namespace engine {

class MainThreadQueue {
public:
    // --- any thread
    static void Post(std::function<void()> work);

    // --- main thread
    // Runs, in post order, everything posted before this call began and
    // returns how many ran. Work posted meanwhile waits for the next Drain.
    // Each runs through the error boundary: one that throws is logged as a
    // failure and the rest still run.
    static int Drain();
    // Drops everything pending without running it.
    static void Clear();
};

}  // namespace engine
