#include "engine/tween/Tween.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Boundary.h"
#include "engine/core/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

struct TweenState {
    enum class Kind { Scale, Call };

    Kind kind = Kind::Scale;
    Handle<Transform> target;  // set for scale tweens only
    // Delayed calls end with their owner: a component, or the scene they were made in.
    LifeRef owner;
    int sceneId = 0;
    Vector3 start;
    Vector3 end;
    std::function<void()> call;  // delayed calls: runs at the end of every play
    std::function<void()> onComplete;

    // --- settings
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // total plays, -1 for ever
    LoopType loopType = LoopType::Restart;
    bool realTime = false;

    // --- progress
    int64_t firstFrame = 0;   // the frame it first advances in
    double delayElapsed = 0;
    double elapsed = 0;       // seconds into the current play
    int playsDone = 0;
    bool started = false;     // delay over, start value read
    bool paused = false;
    bool active = true;
};

namespace {

using State = std::shared_ptr<TweenState>;

std::vector<State>& List() {
    static std::vector<State> list;
    return list;
}

bool HasTarget(const TweenState& t) { return t.kind == TweenState::Kind::Scale; }

// Active, and its target or owner still exists.
bool Live(const TweenState& t) {
    if (!t.active) return false;
    if (HasTarget(t)) return static_cast<bool>(t.target);
    if (t.owner) return t.owner->alive;
    return SceneManager::GetActiveScene().id == t.sceneId;
}

void Begin(TweenState& t) {
    t.started = true;
    if (HasTarget(t)) t.start = t.target->localScale();
}

// Value at `fraction` of the current play.
void Apply(TweenState& t, double fraction) {
    if (!HasTarget(t)) return;
    float f = static_cast<float>(fraction);
    if (t.loopType == LoopType::Yoyo && t.playsDone % 2 == 1) f = 1.0f - f;
    const float e = Evaluate(t.ease, f);
    t.target->SetLocalScale(t.start + (t.end - t.start) * e);
}

// Where the last play leaves the value: a Yoyo with an even number of plays ends back at the start.
Vector3 FinalValue(const TweenState& t) {
    if (t.loopType == LoopType::Yoyo && t.loops > 0 && t.loops % 2 == 0) return t.start;
    return t.end;
}

void RunCall(const TweenState& t) {
    if (!t.call) return;
    auto fn = t.call;  // the call may change the tween it belongs to
    Boundary::Call("DelayedCall", fn);
}

// Sets the final value, then runs the call and the completion.
void Finish(TweenState& t) {
    t.active = false;
    if (HasTarget(t)) {
        if (!t.target) return;  // target gone: stop silently
        t.target->SetLocalScale(FinalValue(t));
    }
    RunCall(t);
    if (t.onComplete) {
        auto fn = std::move(t.onComplete);
        t.onComplete = nullptr;
        Boundary::Call(HasTarget(t) ? t.target.get() : nullptr, "OnTweenComplete", fn);
    }
}

void Advance(TweenState& t, double dt) {
    if (!t.started) {
        t.delayElapsed += dt;
        if (t.delayElapsed < t.delay) return;
        dt = t.delayElapsed - t.delay;  // the rest of this frame goes to the first play
        Begin(t);
    }
    const double duration = t.duration;
    t.elapsed += dt;
    if (t.elapsed < duration) {
        Apply(t, t.elapsed / duration);
        return;
    }
    // Every play this frame finished at once, however many: the last one (when it is
    // among them) completes; otherwise the tween goes on from the remainder. The
    // per-play call runs once for them.
    const double finished = duration > 0 ? std::floor(t.elapsed / duration) : 1.0;
    const double left = t.loops < 0 ? finished + 1 : static_cast<double>(t.loops - t.playsDone);
    if (finished >= left) {
        Finish(t);
        return;
    }
    if (t.loops >= 0) t.playsDone += static_cast<int>(finished);  // fewer than the plays left
    else t.playsDone = (t.playsDone + static_cast<int>(std::fmod(finished, 2.0))) % 2;  // endless: only the parity is read
    t.elapsed = duration > 0 ? std::fmod(t.elapsed, duration) : 0.0;
    RunCall(t);
    if (!Live(t)) return;  // the call killed it or removed its target
    Apply(t, duration > 0 ? t.elapsed / duration : 1.0);
}

const State& Add(State state) {
    state->firstFrame = Time::frameCount() + 1;
    return List().emplace_back(std::move(state));
}

State Lock(const std::weak_ptr<TweenState>& weak) {
    State s = weak.lock();
    return (s && Live(*s)) ? s : nullptr;
}

}  // namespace

// --- TweenHandle

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto s = Lock(state_)) s->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (auto s = Lock(state_)) {
        s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        s->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (auto s = Lock(state_)) s->onComplete = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool realTime) {
    if (auto s = Lock(state_)) s->realTime = realTime;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto s = Lock(state_); s && !s->started) s->delay = seconds > 0 ? seconds : 0;
    return *this;
}

void TweenHandle::Kill() {
    if (auto s = state_.lock()) s->active = false;
}

void TweenHandle::Complete() {
    auto s = Lock(state_);
    if (!s) return;
    if (!s->started) Begin(*s);
    Finish(*s);
}

void TweenHandle::Pause() {
    if (auto s = Lock(state_)) s->paused = true;
}

void TweenHandle::Play() {
    if (auto s = Lock(state_)) s->paused = false;
}

bool TweenHandle::IsActive() const { return Lock(state_) != nullptr; }

bool TweenHandle::IsPlaying() const {
    auto s = Lock(state_);
    return s && !s->paused;
}

// --- Tweens

TweenHandle Tweens::Scale(Transform& target, float endValue, float duration) {
    return ScaleTo(target, {endValue, endValue, endValue}, duration);
}

TweenHandle Tweens::ScaleTo(Transform& target, Vector3 endValue, float duration) {
    auto s = std::make_shared<TweenState>();
    s->kind = TweenState::Kind::Scale;
    s->target = Handle<Transform>(&target);
    s->start = target.localScale();
    s->end = endValue;
    s->duration = duration > 0 ? duration : 0;
    return TweenHandle(Add(std::move(s)));
}

namespace {

const State& NewCall(State s, float delay, std::function<void()> fn, bool realTime) {
    s->kind = TweenState::Kind::Call;
    s->call = std::move(fn);
    s->duration = delay > 0 ? delay : 0;
    s->ease = Ease::Linear;
    s->realTime = realTime;
    return Add(std::move(s));
}

}  // namespace

TweenHandle Tweens::DelayedCall(const Component& owner, float delay, std::function<void()> fn, bool realTime) {
    auto s = std::make_shared<TweenState>();
    s->owner = owner.LifeTokenRef();
    return TweenHandle(NewCall(std::move(s), delay, std::move(fn), realTime));
}

TweenHandle Tweens::DelayedCall(float delay, std::function<void()> fn, bool realTime) {
    auto s = std::make_shared<TweenState>();
    s->sceneId = SceneManager::GetActiveScene().id;
    return TweenHandle(NewCall(std::move(s), delay, std::move(fn), realTime));
}

int Tweens::Kill(const Transform& target) {
    int killed = 0;
    for (auto& s : List()) {
        if (!Live(*s) || !HasTarget(*s) || s->target.get() != &target) continue;
        s->active = false;
        ++killed;
    }
    return killed;
}

void Tweens::KillAll() {
    // An update in progress holds its own snapshot, so clearing here is safe.
    for (auto& s : List()) s->active = false;
    List().clear();
}

int Tweens::ActiveCount() {
    int count = 0;
    for (auto& s : List())
        if (Live(*s)) ++count;
    return count;
}

void Tweens::Update() {
    if (List().empty()) return;
    const int64_t frame = Time::frameCount();
    const double gameDelta = Time::deltaTime();
    const double realDelta = Time::unscaledDeltaTime();
    // Callbacks may create or kill tweens: walk a snapshot; new ones wait for the next frame.
    const std::vector<State> snapshot = List();
    for (const State& s : snapshot) {
        TweenState& t = *s;
        if (!t.active) continue;
        if (!Live(t)) {
            t.active = false;  // target gone: stop silently
            continue;
        }
        if (t.paused || frame < t.firstFrame) continue;
        Advance(t, t.realTime ? realDelta : gameDelta);
    }
    std::erase_if(List(), [](const State& s) { return !s->active; });
}

void Tweens::Reset() { KillAll(); }

void Tweens::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Runtime::AddFrameHook(FramePhase::Tweens, &Tweens::Update);
    Runtime::AddResetHook(&Tweens::Reset);
}

}  // namespace engine
