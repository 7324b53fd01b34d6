#pragma once
// Runs work that might hang or abort (reading a pipe, a crash on a bad file) in
// a child process, so such a fault fails the test instead of stalling or
// killing the whole test binary.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "engine/core/Log.h"

namespace enginetest {

// The child's exit code when it ended by itself within `limit`; nothing when it
// hung (it is killed then) or died of a signal.
inline std::optional<int> ExitCodeWithin(std::chrono::seconds limit, const std::function<int()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        engine::Log::SetEcho(false);
        ::_exit(work());
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
}

// Whether `work` returned within `limit` without crashing.
inline bool FinishesWithin(std::chrono::seconds limit, const std::function<void()>& work) {
    return ExitCodeWithin(limit, [&] {
               work();
               return 0;
           }) == 0;
}

}  // namespace enginetest
