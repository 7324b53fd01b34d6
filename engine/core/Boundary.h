#pragma once
// The error boundary: every hook, message, listener, routine step, delayed
// call and tween callback runs through here. A failure is logged with where
// it happened and the frame carries on. The non-failing path costs nothing
// beyond the call itself.

#include <exception>
#include <string>
#include <string_view>

namespace engine {

class Component;

class Boundary {
public:
    // Runs fn; returns false when it failed (the failure is logged).
    template <class F>
    static bool Call(const Component* component, const char* hook, F&& fn) {
        try {
            fn();
            return true;
        } catch (...) {
            Report(Describe(component, hook), std::current_exception());
            return false;
        }
    }
    template <class F>
    static bool Call(std::string_view where, F&& fn) {
        try {
            fn();
            return true;
        } catch (...) {
            Report(where, std::current_exception());
            return false;
        }
    }

    // Logs a failure caught elsewhere (routines keep their exception).
    static void Report(std::string_view where, std::exception_ptr error);
    // "Canvas/Panel CoinUI.OnStart"
    static std::string Describe(const Component* component, std::string_view hook);
    // Failures logged since the last reset (tests and scenarios read it).
    static int FailureCount();
    static void ResetFailureCount();
};

}  // namespace engine
