#pragma once
// Routines: cooperative timed work written as C++20 coroutines.
//
//   engine::Routine Blink() {
//       co_await engine::WaitSeconds(0.5f);   // game time; stands still at time scale 0
//       co_await engine::NextFrame();          // also at time scale 0
//       co_await engine::WaitRealSeconds(1);   // real time
//       co_await engine::WaitUntil([&] { return ready; });
//       co_await OtherRoutine();               // runs the other routine to its end
//   }
//   StartRoutine(Blink());
//
// A routine belongs to the component that started it and ends for good when
// that object is deactivated or destroyed.

#include <array>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;
struct RoutineState;

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Until };

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;          // the root's scheduling record
        std::coroutine_handle<promise_type> parent;  // the routine awaiting this one
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto p = h.promise().parent) return p;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    Handle handle() const { return handle_; }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // Awaiting a routine inside another runs it to its end (nested routine).
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept {
        handle_.promise().parent = awaiting;
        handle_.promise().state = awaiting.promise().state;
        return handle_;
    }
    void await_resume() const {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// What a routine's next step will read, named when it waits for the next frame (see NextFrame).
struct ReadAhead {
    std::array<const void*, 4> objects{};
};

// The scheduler's record of one started routine.
// What the frame loop reads of every routine each frame comes first, in one cache line.
struct RoutineState {
    Routine::Handle leaf;        // the innermost routine that is waiting
    WaitKind wait = WaitKind::None;
    bool running = false;
    bool finished = false;
    int64_t suspendedFrame = 0;  // waits resume only in a later frame
    double resumeAt = 0;         // game or real time, by `wait`
    ReadAhead reads;             // named by the last wait for the next frame
    Routine root;
    Component* owner = nullptr;
    uint64_t order = 0;          // start order: routines due in one frame resume in it
    std::function<bool()> until;
};

// What StartRoutine returns; stopping an ended routine does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    explicit operator bool() const { return !state_.expired(); }
    const std::weak_ptr<RoutineState>& state() const { return state_; }

private:
    std::weak_ptr<RoutineState> state_;
};

namespace detail {
void Suspend(Routine::Handle h, WaitKind kind, double duration, std::function<bool()> until,
             const ReadAhead& reads = {});
}

// --- waits
// The next frame. A routine that steps thousands of things may name up to four objects its
// next step reads (`co_await NextFrame(&health, &body, &place)`): the frame loop asks for their
// memory a few routines ahead, so a crowd's steps do not wait on it one after the other. Only
// a hint: nothing else changes, and an object gone by then is harmless.
struct NextFrame {
    ReadAhead reads;
    NextFrame() = default;
    template <class... T>
        requires(sizeof...(T) <= 4)
    explicit NextFrame(const T*... objects) : reads{{static_cast<const void*>(objects)...}} {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, WaitKind::NextFrame, 0, nullptr, reads); }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, WaitKind::GameSeconds, seconds, nullptr); }
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    float seconds;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, WaitKind::RealSeconds, seconds, nullptr); }
    void await_resume() const noexcept {}
};

// Goes on at once when the condition already holds; otherwise it is tested once a frame.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, WaitKind::Until, 0, condition); }
    void await_resume() const noexcept {}
};

struct WaitWhile : WaitUntil {
    explicit WaitWhile(std::function<bool()> c) : WaitUntil([c = std::move(c)] { return !c(); }) {}
};

}  // namespace engine
