/*
 * Runs a small state machine per animator: parameters drive transitions between timed states, and
 * a state's events go out as messages to the object. Adding to the definition marks it dirty, and
 * the next use of the plan compiles names into indices, sharing one plan among animators with
 * equal definitions. In the tween phase Update applies at most one transition, then Advance moves
 * the time and fires the events it passes. Message handlers can call back into the animator, so
 * the stepping code compares epoch_ to notice a state entered meanwhile.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/animation/LiveList.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Live animators in the order they were first enabled.
LiveList<Animator>& Registry() {
    static LiveList<Animator> animators;
    return animators;
}

// The definition's text: each field in order, texts with their length, numbers by their bits.
class KeyWriter {
public:
    // The length goes first so neighbouring texts cannot run together: "ab", "c" and "a", "bc"
    // give different keys.
    void Text(const std::string& s) {
        Number(static_cast<uint32_t>(s.size()));
        key_ += s;
    }
    // Copies raw bits, so T must be a plain number. 0.0 and -0.0 differ here, which only costs an
    // extra plan.
    template <class T>
    void Number(T v) {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        key_.append(bytes, sizeof(T));
    }
    std::string Take() { return std::move(key_); }

private:
    std::string key_;
};

}  // namespace

// The plans in use, by definition; an entry outlives its last animator until the next sweep.
struct Animator::PlanTable {
    // Weak, so the table keeps no plan alive; the animators own them through plan_.
    std::unordered_map<std::string, std::weak_ptr<const Plan>> byKey;
    size_t sweepAt = 64;
};

Animator::PlanTable& Animator::Plans() {
    static PlanTable table;
    return table;
}

// currentState() returns a reference, so without a state it needs a string that outlives the call.
const std::string Animator::kNoState;

// --- definition

void Animator::AddParameter(Parameter p) {
    // The test is by hash and the first one stays; a later one's type and default are dropped.
    if (FindParameter(p.hash)) return;  // one parameter per name
    parameters_.push_back(std::move(p));
    compiledDirty_ = true;
}

void Animator::AddFloat(std::string name, float defaultValue) {
    Parameter p{name, StringToHash(name), AnimatorParameterType::Float};
    // Value and default start out equal; Rebind copies the default back.
    p.floatValue = p.floatDefault = defaultValue;
    AddParameter(std::move(p));
}

void Animator::AddInt(std::string name, int defaultValue) {
    Parameter p{name, StringToHash(name), AnimatorParameterType::Int};
    p.intValue = p.intDefault = defaultValue;
    AddParameter(std::move(p));
}

void Animator::AddBool(std::string name, bool defaultValue) {
    Parameter p{name, StringToHash(name), AnimatorParameterType::Bool};
    p.boolValue = p.boolDefault = defaultValue;
    AddParameter(std::move(p));
}

void Animator::AddTrigger(std::string name) {
    AddParameter(Parameter{name, StringToHash(name), AnimatorParameterType::Trigger});
}

void Animator::AddState(AnimatorState state) {
    // FireEvents sends in this order. The sort is not stable, so events with equal times have no
    // promised order.
    std::sort(state.events.begin(), state.events.end(),
              [](const AnimatorEventSpec& a, const AnimatorEventSpec& b) { return a.time < b.time; });
    states_.push_back(std::move(state));
    compiledDirty_ = true;
    // The first state is entered at once, so from then on current_ is a valid index.
    if (current_ < 0) EnterState(0);
}

void Animator::AddTransition(AnimatorTransition transition) {
    transitions_.push_back(std::move(transition));
    compiledDirty_ = true;
}

// --- parameters

int Animator::StringToHash(std::string_view name) {
    // 32-bit FNV-1a: stable across runs and platforms.
    uint32_t h = 2166136261u;
    // Read as unsigned, so bytes above 127 are not sign-extended before the xor.
    for (unsigned char ch : name) {
        h ^= ch;
        h *= 16777619u;
    }
    // The product wraps at 32 bits as the hash requires, and the result may be negative, so a
    // negative id is not an error.
    return static_cast<int>(h);
}

// The pointer holds only until the next parameter is added, since the vector may move.
Animator::Parameter* Animator::FindParameter(int hash) {
    for (auto& p : parameters_)
        if (p.hash == hash) return &p;
    return nullptr;
}

const Animator::Parameter* Animator::FindParameter(int hash) const {
    for (auto& p : parameters_)
        if (p.hash == hash) return &p;
    return nullptr;
}

void Animator::SetFloat(int id, float value) {
    if (auto* p = FindParameter(id); p && p->type == AnimatorParameterType::Float) p->floatValue = value;
}

float Animator::GetFloat(int id) const {
    auto* p = FindParameter(id);
    return p && p->type == AnimatorParameterType::Float ? p->floatValue : 0.0f;
}

void Animator::SetInteger(int id, int value) {
    if (auto* p = FindParameter(id); p && p->type == AnimatorParameterType::Int) p->intValue = value;
}

int Animator::GetInteger(int id) const {
    auto* p = FindParameter(id);
    return p && p->type == AnimatorParameterType::Int ? p->intValue : 0;
}

void Animator::SetBool(int id, bool value) {
    auto* p = FindParameter(id);
    if (!p || (p->type != AnimatorParameterType::Bool && p->type != AnimatorParameterType::Trigger)) return;
    // Counts every set, also when the trigger is already on; clearing it leaves the count alone.
    if (p->type == AnimatorParameterType::Trigger && value) p->setCount++;
    p->boolValue = value;
}

bool Animator::GetBool(int id) const {
    auto* p = FindParameter(id);
    return p && (p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger) && p->boolValue;
}

void Animator::SetTrigger(int id) {
    if (auto* p = FindParameter(id); p && p->type == AnimatorParameterType::Trigger) {
        p->boolValue = true;
        p->setCount++;
    }
}

void Animator::ResetTrigger(int id) {
    if (auto* p = FindParameter(id); p && p->type == AnimatorParameterType::Trigger) p->boolValue = false;
}

std::optional<AnimatorParameterType> Animator::ParameterType(std::string_view name) const {
    if (auto* p = FindParameter(StringToHash(name))) return p->type;
    return std::nullopt;
}

std::optional<float> Animator::ParameterValue(std::string_view name) const {
    auto* p = FindParameter(StringToHash(name));
    if (!p) return std::nullopt;
    switch (p->type) {
        case AnimatorParameterType::Float: return p->floatValue;
        case AnimatorParameterType::Int: return static_cast<float>(p->intValue);
        default: return p->boolValue ? 1.0f : 0.0f;
    }
}

int Animator::TriggerCount(std::string_view name) const {
    auto* p = FindParameter(StringToHash(name));
    return p ? p->setCount : 0;
}

// --- states

int Animator::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Entering the state already playing counts as well: its time restarts and the epoch moves on,
// which ends a step in progress.
void Animator::EnterState(int index) {
    current_ = index;
    stateTime_ = 0;
    fresh_ = true;
    epoch_++;
}

void Animator::Play(std::string_view stateName, int /*layer*/, float normalizedTime) {
    playRequests_.emplace_back(stateName);
    int index = FindState(stateName);
    if (index < 0) return;
    EnterState(index);
    const float duration = states_[index].duration;
    // Starting part-way skips what came before: 0.5 of a 2 second state starts at 1 second, and
    // with fresh_ off only events later than that fire. Values above 1 are cut to the end, not
    // wrapped.
    if (normalizedTime > 0 && duration > 0) {
        stateTime_ = std::min(normalizedTime, 1.0f) * duration;
        fresh_ = false;
    }
}

// Triggers go back to off, but their set counts and the recorded play requests stay. Called from
// an event, the state entry ends the running step.
void Animator::Rebind() {
    for (auto& p : parameters_) {
        p.floatValue = p.floatDefault;
        p.intValue = p.intDefault;
        p.boolValue = p.boolDefault;
    }
    if (!states_.empty()) EnterState(0);
}

// Each list is preceded by its count, so different definitions cannot give the same bytes. Order
// matters because plans refer to parameters and states by index. Current values, defaults and
// speed are left out, as no plan holds them. A new field that Compile copies into the plan must be
// added here too, or animators that differ in it would share one plan.
std::string Animator::DefinitionKey() const {
    KeyWriter key;
    key.Number(static_cast<uint32_t>(parameters_.size()));
    for (const auto& p : parameters_) {
        key.Text(p.name);
        key.Number(static_cast<int>(p.type));
    }
    key.Number(static_cast<uint32_t>(states_.size()));
    for (const auto& s : states_) {
        key.Text(s.name);
        key.Number(s.duration);
        key.Number(s.loop);
        key.Text(s.next);
        key.Number(static_cast<uint32_t>(s.events.size()));
        for (const auto& e : s.events) {
            key.Text(e.name);
            key.Number(e.time);
            key.Number(e.clipWeight);
            key.Text(e.weightParameter);
            key.Number(e.weightFull);
            key.Text(e.stringParameter);
            key.Number(e.floatParameter);
            key.Number(e.intParameter);
        }
    }
    key.Number(static_cast<uint32_t>(transitions_.size()));
    for (const auto& t : transitions_) {
        key.Text(t.from);
        key.Text(t.to);
        key.Number(t.hasExitTime);
        key.Number(t.exitTime);
        key.Number(static_cast<uint32_t>(t.conditions.size()));
        for (const auto& cond : t.conditions) {
            key.Text(cond.parameter);
            key.Number(static_cast<int>(cond.mode));
            key.Number(cond.threshold);
        }
    }
    return key.Take();
}

void Animator::Compile() {
    compiledDirty_ = false;
    PlanTable& table = Plans();
    std::string key = DefinitionKey();
    // An entry may be found with its plan already gone; then a new plan is built and replaces it
    // below.
    if (auto found = table.byKey.find(key); found != table.byKey.end()) {
        if (auto shared = found->second.lock()) {
            plan_ = std::move(shared);
            return;
        }
    }
    auto plan = std::make_shared<Plan>();
    for (const auto& s : states_) {
        // An empty and an unknown name both give -1, so the state parks at its end.
        const int next = s.next.empty() ? -1 : FindState(s.next);
        plan->states.push_back({s.name, s.duration, s.loop, next, s.events});
    }
    for (const auto& t : transitions_) {
        // The condition count so far is where this transition's own run begins: transitions with 2
        // and 1 conditions start at 0 and 2.
        CompiledTransition c{t.from.empty() ? -1 : FindState(t.from),
                             FindState(t.to),
                             false,
                             t.hasExitTime,
                             t.exitTime,
                             static_cast<uint32_t>(plan->conditions.size()),
                             static_cast<uint32_t>(t.conditions.size())};
        // Left alone, the -1 in from would read as "any state".
        if (!t.from.empty() && c.from < 0) c.to = -1;  // from a state that does not exist: never fires
        for (const auto& cond : t.conditions) {
            // Stays -1 for an unknown parameter; such a condition fails in every mode, IfNot
            // included, and blocks its transition.
            int index = -1;
            const int hash = StringToHash(cond.parameter);
            for (size_t i = 0; i < parameters_.size(); ++i)
                if (parameters_[i].hash == hash) index = static_cast<int>(i);
            if (index >= 0 && parameters_[index].type == AnimatorParameterType::Trigger) c.usesTrigger = true;
            plan->conditions.push_back({index, cond.mode, cond.threshold});
        }
        plan->transitions.push_back(c);
    }
    // plan_ holds the new plan before the sweep, so its entry survives it. Doubling the limit
    // keeps sweeps rare: 50 entries left put the next one at 100, 10 left keep it at 64.
    plan_ = plan;
    table.byKey[std::move(key)] = plan;
    if (table.byKey.size() >= table.sweepAt) {  // the plans no animator holds any more go
        std::erase_if(table.byKey, [](const auto& entry) { return entry.second.expired(); });
        table.sweepAt = std::max<size_t>(64, table.byKey.size() * 2);
    }
}

bool Animator::ConditionHolds(const CompiledCondition& c) const {
    if (c.parameter < 0) return false;
    const Parameter& p = parameters_[c.parameter];
    float value = 0;
    // Everything is compared as a float, so the modes work across types: If holds for a non-zero
    // number, and Greater with threshold 0.5 for a true bool.
    switch (p.type) {
        case AnimatorParameterType::Float: value = p.floatValue; break;
        case AnimatorParameterType::Int: value = static_cast<float>(p.intValue); break;
        default: value = p.boolValue ? 1.0f : 0.0f; break;
    }
    switch (c.mode) {
        case AnimatorConditionMode::If: return value != 0;
        case AnimatorConditionMode::IfNot: return value == 0;
        case AnimatorConditionMode::Greater: return value > c.threshold;
        case AnimatorConditionMode::Less: return value < c.threshold;
        case AnimatorConditionMode::Equals: return value == c.threshold;
        case AnimatorConditionMode::NotEqual: return value != c.threshold;
    }
    return false;
}

bool Animator::ApplyTransitions() {
    if (current_ < 0) return false;
    const Plan& plan = CurrentPlan();
    // The order of adding is the priority: the first transition that fits is taken and the rest
    // wait for a later update.
    for (const CompiledTransition& t : plan.transitions) {
        if (t.to < 0) continue;
        if (t.from >= 0 && t.from != current_) continue;
        // From any state: not back into the state itself unless a trigger asks for it.
        if (t.from < 0 && t.to == current_ && !t.usesTrigger) continue;
        // A loop sets stateTime_ back to 0, so the exit time is measured within the current round.
        if (t.hasExitTime && stateTime_ < t.exitTime) continue;
        if (t.conditionCount == 0 && !t.hasExitTime) continue;  // would fire every frame
        const CompiledCondition* conditions = plan.conditions.data() + t.firstCondition;
        bool holds = true;
        for (uint32_t k = 0; k < t.conditionCount; ++k) holds = holds && ConditionHolds(conditions[k]);
        if (!holds) continue;
        // Triggers are spent only once all conditions hold; one set too early stays on for a later
        // try.
        for (uint32_t k = 0; k < t.conditionCount; ++k)
            if (const int p = conditions[k].parameter; p >= 0 && parameters_[p].type == AnimatorParameterType::Trigger)
                parameters_[p].boolValue = false;
        EnterState(t.to);
        return true;
    }
    return false;
}

void Animator::FireEvents(float from, float to) {
    // Events with from < time <= to; a freshly entered state also fires those at 0.
    const CompiledState& state = CurrentPlan().states[current_];
    // Leaving out the start keeps an event on a step boundary from firing twice: at 0.5 it falls
    // in the step 0 to 0.5 and not in 0.5 to 1.
    auto inside = [&](const AnimatorEventSpec& e) {
        return (e.time > from || (fresh_ && e.time >= from)) && e.time <= to;
    };
    if (std::none_of(state.events.begin(), state.events.end(), inside)) {  // the usual frame: nothing due
        fresh_ = false;
        return;
    }
    // Name and events are copied before any message goes out, because a handler may change the
    // definition, and the plan that state refers to may then be replaced.
    const std::string stateName = state.name;
    const uint32_t epoch = epoch_;
    std::vector<AnimationEvent> due;
    for (const auto& e : state.events) {
        if (!inside(e)) continue;
        float weight = e.clipWeight;
        if (!e.weightParameter.empty()) {
            // A full weight of 0 is taken as 1 to avoid dividing by zero. A parameter at 3 with a
            // full weight of 6 gives 0.5, and a missing one gives 0.
            float full = e.weightFull != 0 ? e.weightFull : 1.0f;
            weight = std::clamp(GetFloat(e.weightParameter) / full, 0.0f, 1.0f);
        }
        due.push_back({e.name, e.time, weight, stateName, e.stringParameter, e.floatParameter, e.intParameter});
    }
    // Cleared before the messages: a handler that enters a state sets fresh_ again, and clearing
    // it afterwards would lose that state's events at 0.
    fresh_ = false;
    auto life = LifeTokenRef();
    for (const auto& ev : due) {
        // Asked before each message, as the previous handler may have destroyed or disabled the
        // animator or entered a state; the remaining events are then dropped.
        if (!life->alive || !IsActiveAndEnabled() || epoch_ != epoch) return;
        object().SendMessage(ev.functionName, ev);
    }
}

void Animator::Advance(float deltaTime) {
    if (current_ < 0) return;
    float remaining = deltaTime * speed;
    // A loop of very short states is bounded: at most a few passes per update.
    for (int pass = 0; pass < 8 && current_ >= 0; ++pass) {
        // Read before the events: one may change the definition, and with it the plan.
        const CompiledState& state = CurrentPlan().states[current_];
        const float duration = state.duration;
        const bool loop = state.loop;
        const int next = state.next;
        const uint32_t epoch = epoch_;
        const float from = stateTime_;
        if (duration <= 0 || (!loop && from >= duration)) {
            // No length, or parked at its end: time runs on, no events.
            if (duration <= 0) stateTime_ += remaining;
            fresh_ = false;
            return;
        }
        const float end = from + remaining;
        if (end < duration) {
            FireEvents(from, end);
            // Written after the events, so handlers still read the time from the start of the
            // step. If one entered a state, that state's own time must stay.
            if (epoch_ == epoch) stateTime_ = end;
            return;
        }
        // The state reaches its end within this step.
        FireEvents(from, duration);
        if (epoch_ != epoch) return;  // an event changed the state
        // The overshoot goes on into the next round or state: at 0.4 of 0.5 seconds a step of 0.3
        // leaves 0.2.
        remaining = end - duration;
        if (loop) {
            stateTime_ = 0;
            fresh_ = true;  // events at time 0 fire again at the start of every loop
        } else if (next >= 0) {
            EnterState(next);
        } else {
            // Parked exactly at the end, so the next step stops at the check above and events at
            // the end do not repeat.
            stateTime_ = duration;
            fresh_ = false;
            return;
        }
        // With nothing left over, fresh_ stays set and the events at 0 come with the next update.
        if (remaining <= 0) return;
    }
}

// Transitions come first, so a trigger set earlier in the frame starts its state in this step.
// Even a step of 0 fires events at time 0 of a freshly entered state that has a length.
void Animator::Update(float deltaTime) {
    if (current_ < 0) return;
    ApplyTransitions();
    Advance(deltaTime);
}

// --- registry and the frame

void Animator::OnEnable() {
    // Enabling again keeps the original place in the list. A disabled animator stays listed and is
    // passed over by the frame hook.
    if (registered_) return;
    registered_ = true;
    Registry().Add(this);
}

void Animator::OnDestroy() {
    if (!registered_) return;
    Registry().Remove(this);
    registered_ = false;
}

void Animator::Install() {
    static bool installed = false;  // once per process, however often it is asked
    if (installed) return;
    installed = true;
    Runtime::AddFrameHook(FramePhase::Tweens, [] {
        if (Registry().empty()) return;
        // Read once, so all animators in the frame get the same step before their own speed is
        // applied.
        const float dt = Time::deltaTime();
        Registry().ForEach([dt](Animator& a) {
            if (a.IsActiveAndEnabled()) a.Update(dt);
        });
    });
    Runtime::AddResetHook([] { Registry().Clear(); });
}

}  // namespace engine
