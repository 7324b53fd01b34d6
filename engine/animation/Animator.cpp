#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Live animators in the order they were first enabled; destroyed ones are
// cleared to null and compacted between frames.
std::vector<Animator*>& Registry() {
    static std::vector<Animator*> animators;
    return animators;
}
bool registryHoles = false;

}  // namespace

const std::string Animator::kNoState;

// --- definition

void Animator::AddParameter(Parameter p) {
    if (FindParameter(p.hash)) return;  // one parameter per name
    parameters_.push_back(std::move(p));
}

void Animator::AddFloat(std::string name, float defaultValue) {
    Parameter p{name, StringToHash(name), AnimatorParameterType::Float};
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
    std::sort(state.events.begin(), state.events.end(),
              [](const AnimatorEventSpec& a, const AnimatorEventSpec& b) { return a.time < b.time; });
    states_.push_back(std::move(state));
    if (current_ < 0) EnterState(0);
}

void Animator::AddTransition(AnimatorTransition transition) { transitions_.push_back(std::move(transition)); }

// --- parameters

int Animator::StringToHash(std::string_view name) {
    // 32-bit FNV-1a: stable across runs and platforms.
    uint32_t h = 2166136261u;
    for (unsigned char ch : name) {
        h ^= ch;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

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
    if (normalizedTime > 0 && duration > 0) {
        stateTime_ = std::min(normalizedTime, 1.0f) * duration;
        fresh_ = false;
    }
}

void Animator::Rebind() {
    for (auto& p : parameters_) {
        p.floatValue = p.floatDefault;
        p.intValue = p.intDefault;
        p.boolValue = p.boolDefault;
    }
    if (!states_.empty()) EnterState(0);
}

bool Animator::ConditionHolds(const AnimatorCondition& c) const {
    auto* p = FindParameter(StringToHash(c.parameter));
    if (!p) return false;
    float value = 0;
    switch (p->type) {
        case AnimatorParameterType::Float: value = p->floatValue; break;
        case AnimatorParameterType::Int: value = static_cast<float>(p->intValue); break;
        default: value = p->boolValue ? 1.0f : 0.0f; break;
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
    const std::string& here = states_[current_].name;
    for (const auto& t : transitions_) {
        if (!t.from.empty() && t.from != here) continue;
        bool usesTrigger = false;
        for (const auto& c : t.conditions)
            if (auto* p = FindParameter(StringToHash(c.parameter)); p && p->type == AnimatorParameterType::Trigger)
                usesTrigger = true;
        // From any state: not back into the state itself unless a trigger asks for it.
        if (t.from.empty() && t.to == here && !usesTrigger) continue;
        if (t.hasExitTime && stateTime_ < t.exitTime) continue;
        if (t.conditions.empty() && !t.hasExitTime) continue;  // would fire every frame
        bool holds = true;
        for (const auto& c : t.conditions) holds = holds && ConditionHolds(c);
        if (!holds) continue;
        int target = FindState(t.to);
        if (target < 0) continue;
        for (const auto& c : t.conditions)
            if (auto* p = FindParameter(StringToHash(c.parameter)); p && p->type == AnimatorParameterType::Trigger)
                p->boolValue = false;
        EnterState(target);
        return true;
    }
    return false;
}

void Animator::FireEvents(float from, float to) {
    // Events with from < time <= to; a freshly entered state also fires those at 0.
    const AnimatorState& state = states_[current_];
    const std::string stateName = state.name;
    const uint32_t epoch = epoch_;
    std::vector<AnimationEvent> due;
    for (const auto& e : state.events) {
        bool inside = (e.time > from || (fresh_ && e.time >= from)) && e.time <= to;
        if (!inside) continue;
        float weight = e.clipWeight;
        if (!e.weightParameter.empty()) {
            float full = e.weightFull != 0 ? e.weightFull : 1.0f;
            weight = std::clamp(GetFloat(e.weightParameter) / full, 0.0f, 1.0f);
        }
        due.push_back({e.name, e.time, weight, stateName, e.stringParameter, e.floatParameter, e.intParameter});
    }
    fresh_ = false;
    auto life = LifeTokenRef();
    for (const auto& ev : due) {
        if (!life->alive || !IsActiveAndEnabled() || epoch_ != epoch) return;
        object().SendMessage(ev.functionName, ev);
    }
}

void Animator::Advance(float deltaTime) {
    if (current_ < 0) return;
    float remaining = deltaTime * speed;
    // A loop of very short states is bounded: at most a few passes per update.
    for (int pass = 0; pass < 8 && current_ >= 0; ++pass) {
        const AnimatorState& state = states_[current_];
        const uint32_t epoch = epoch_;
        const float from = stateTime_;
        if (state.duration <= 0 || (!state.loop && from >= state.duration)) {
            // No length, or parked at its end: time runs on, no events.
            if (state.duration <= 0) stateTime_ += remaining;
            fresh_ = false;
            return;
        }
        const float end = from + remaining;
        if (end < state.duration) {
            FireEvents(from, end);
            if (epoch_ == epoch) stateTime_ = end;
            return;
        }
        // The state reaches its end within this step.
        FireEvents(from, state.duration);
        if (epoch_ != epoch) return;  // an event changed the state
        remaining = end - state.duration;
        if (state.loop) {
            stateTime_ = 0;
            fresh_ = true;  // events at time 0 fire again at the start of every loop
        } else if (int next = FindState(state.next); !state.next.empty() && next >= 0) {
            EnterState(next);
        } else {
            stateTime_ = state.duration;
            fresh_ = false;
            return;
        }
        if (remaining <= 0) return;
    }
}

void Animator::Update(float deltaTime) {
    if (current_ < 0) return;
    ApplyTransitions();
    Advance(deltaTime);
}

// --- registry and the frame

void Animator::OnEnable() {
    if (registered_) return;
    registered_ = true;
    Registry().push_back(this);
}

void Animator::OnDestroy() {
    if (!registered_) return;
    auto& all = Registry();
    auto it = std::find(all.begin(), all.end(), this);
    if (it != all.end()) *it = nullptr;
    registryHoles = true;
    registered_ = false;
}

void Animator::Install() {
    Runtime::AddFrameHook(FramePhase::Tweens, [] {
        auto& all = Registry();
        if (registryHoles) {
            std::erase(all, nullptr);
            registryHoles = false;
        }
        const float dt = Time::deltaTime();
        const size_t count = all.size();
        for (size_t i = 0; i < count; ++i) {
            Animator* a = all[i];
            if (a && a->IsActiveAndEnabled()) a->Update(dt);
        }
    });
    Runtime::AddResetHook([] {
        Registry().clear();
        registryHoles = false;
    });
}

}  // namespace engine
