#pragma once
// Tweens: values driven from a start to an end over a duration, advanced once
// a frame in the tweens phase, plus delayed calls. A tween reads its start
// value when it starts (after its delay), runs in game time unless asked for
// real time, sets the exact end value on its last play and then runs its
// completion through the error boundary. It runs whatever its target's active
// state and stops silently once the target is missing. Killing never
// completes. A tween created during a frame starts advancing at the next one.

#include <functional>
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace engine {

class Component;
class Transform;
struct TweenState;

enum class LoopType {
    Restart,  // every play runs start to end
    Yoyo,     // every other play runs back from end to start
};

// A weak reference to one tween; reads inactive once it completed, was killed
// or the tweens were reset. Keep it by value. The setters return the handle
// for chaining and do nothing on an inactive tween.
class TweenHandle {
public:
    TweenHandle() = default;

    // --- settings (before or while it plays)
    // OutQuad unless set.
    TweenHandle& SetEase(Ease ease);
    // Total plays; -1 plays for ever and never completes. 0 counts as 1.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs once, after the last play set the end value. Replaces an earlier one.
    TweenHandle& OnComplete(std::function<void()> fn);
    // true: real time, running on at time scale 0; false: game time.
    TweenHandle& SetUpdate(bool realTime);
    // Seconds before it starts (and reads its start value); only before it starts.
    TweenHandle& SetDelay(float seconds);

    // --- control
    // Stops without completing and without setting the end value.
    void Kill();
    // Sets the final value and runs the completion now, endless loops included.
    void Complete();
    void Pause();
    void Play();

    // --- state
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;

private:
    friend class Tweens;
    explicit TweenHandle(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

    std::weak_ptr<TweenState> state_;
};

class Tweens {
public:
    // --- creation
    // Uniform scale from the current local scale to (end, end, end).
    static TweenHandle Scale(Transform& target, float endValue, float duration);
    static TweenHandle ScaleTo(Transform& target, Vector3 endValue, float duration);
    // Calls fn after `delay` seconds; real time unless asked otherwise. Loops call it once a
    // play (once a frame when a frame ends several plays). The call belongs to `owner` and
    // ends silently with it; a call on a persistent component survives scene loads.
    static TweenHandle DelayedCall(const Component& owner, float delay, std::function<void()> fn,
                                   bool realTime = true);
    // The same, owned by the scene active now: it ends when that scene is unloaded.
    static TweenHandle DelayedCall(float delay, std::function<void()> fn, bool realTime = true);

    // --- killing (never completes)
    // Every tween of that target; returns how many were active.
    static int Kill(const Transform& target);
    static void KillAll();

    // --- state
    static int ActiveCount();

    // --- driven by the runtime
    // Advances every tween by this frame's delta (tweens phase).
    static void Update();
    // Drops every tween (runtime reset).
    static void Reset();
    // Registers the frame hook and the reset hook; later calls do nothing.
    static void Install();
};

}  // namespace engine
