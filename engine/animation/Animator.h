#pragma once
// Animator stand-in: named parameters (float, int, bool, trigger), states
// with a duration and timed events, and transitions between states on
// parameter conditions. There are no real clips; a state's timed events are
// sent to the animator's object as named messages (argument: AnimationEvent)
// while the state plays, so attacks, footsteps and landings happen.
//
// Animators advance once a frame in game time, after routines and delayed
// calls and before the after-every-frame hooks, only while enabled and active.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// The argument of an animation-event message.
struct AnimationEvent {
    std::string functionName{};
    float time = 0;                  // seconds into the state
    float animatorClipWeight = 1.0f;  // weight of the clip that raised it, 0..1
    std::string stateName{};
    std::string stringParameter{};
    float floatParameter = 0;
    int intParameter = 0;
};

// A timed event of a state. The clip weight is `clipWeight`, or, when
// `weightParameter` names a float parameter, that parameter divided by
// `weightFull`, clamped to 0..1 (a walk clip fading in with "Speed").
struct AnimatorEventSpec {
    std::string name{};
    float time = 0;
    float clipWeight = 1.0f;
    std::string weightParameter{};
    float weightFull = 1.0f;
    std::string stringParameter{};
    float floatParameter = 0;
    int intParameter = 0;
};

struct AnimatorState {
    std::string name{};
    float duration = 0;  // seconds; 0 means no length (no events, never ends)
    bool loop = true;    // a looping state replays its events every duration
    // A state that does not loop goes to `next` when it ends (empty: stays at its end).
    std::string next{};
    std::vector<AnimatorEventSpec> events{};
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter{};
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

// From `from` (empty: any state other than `to`) to `to` when every condition
// holds; triggers used by a transition that fires are consumed. With
// `hasExitTime`, the transition waits until the state has played `exitTime`
// seconds.
struct AnimatorTransition {
    std::string from{};
    std::string to{};
    std::vector<AnimatorCondition> conditions{};
    bool hasExitTime = false;
    float exitTime = 0;
};

class Animator : public Component {
public:
    float speed = 1.0f;  // playback speed factor

    // --- definition (scene data)
    void AddFloat(std::string name, float defaultValue = 0);
    void AddInt(std::string name, int defaultValue = 0);
    void AddBool(std::string name, bool defaultValue = false);
    void AddTrigger(std::string name);
    // The first state added is the default state.
    void AddState(AnimatorState state);
    void AddTransition(AnimatorTransition transition);

    // --- parameters, by name or by hash; a missing parameter (or one of
    // another type) is skipped on write and reads as 0 / false.
    static int StringToHash(std::string_view name);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    // Bools; a trigger may be read and written as a bool as well.
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    bool HasParameter(std::string_view name) const { return FindParameter(StringToHash(name)) != nullptr; }
    std::optional<AnimatorParameterType> ParameterType(std::string_view name) const;
    // The value as a number (bool and trigger: 0 or 1), for tests and scenario checks.
    std::optional<float> ParameterValue(std::string_view name) const;
    int parameterCount() const { return static_cast<int>(parameters_.size()); }
    // Times each trigger was set, by name (tests read it; a trigger may be consumed at once).
    int TriggerCount(std::string_view name) const;

    // --- states
    // Plays a state from its start. Every request is recorded, also one for
    // an unknown state (which changes nothing).
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    const std::vector<std::string>& playRequests() const { return playRequests_; }
    const std::string& currentState() const { return current_ < 0 ? kNoState : states_[current_].name; }
    float stateTime() const { return stateTime_; }
    bool HasState(std::string_view name) const { return FindState(name) >= 0; }

    // Parameters back to their defaults, the default state from its start.
    void Rebind();
    // Advances at once by `deltaTime` seconds (0: only applies the parameters and transitions).
    void Update(float deltaTime);

    // --- the engine's per-frame step (all live animators, in the order they were first enabled)
    static void Install();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    struct Parameter {
        std::string name;
        int hash;
        AnimatorParameterType type;
        float floatValue = 0, floatDefault = 0;
        int intValue = 0, intDefault = 0;
        bool boolValue = false, boolDefault = false;
        int setCount = 0;
    };
    static const std::string kNoState;

    Parameter* FindParameter(int hash);
    const Parameter* FindParameter(int hash) const;
    int FindState(std::string_view name) const;
    void AddParameter(Parameter p);
    void EnterState(int index);
    // What the frame reads of the definition, its names resolved to indices: rebuilt after the
    // definition changes, and shared by every animator of the same definition (a crowd built
    // from one template steps through one plan, not a copy each spread over the heap).
    struct CompiledCondition {
        int parameter;  // index into parameters_, -1 when missing
        AnimatorConditionMode mode;
        float threshold;
    };
    struct CompiledTransition {
        int from;  // -1: any state
        int to;    // -1: unknown state
        bool usesTrigger;
        bool hasExitTime;
        float exitTime;
        uint32_t firstCondition, conditionCount;  // in Plan::conditions
    };
    struct CompiledState {
        std::string name;
        float duration;
        bool loop;
        int next;  // the state a finished one goes to; -1: none
        std::vector<AnimatorEventSpec> events;  // by time
    };
    struct Plan {
        std::vector<CompiledState> states;
        std::vector<CompiledTransition> transitions;
        std::vector<CompiledCondition> conditions;
    };
    const Plan& CurrentPlan() {
        if (compiledDirty_ || !plan_) Compile();
        return *plan_;
    }
    void Compile();
    // The definition as text, for finding an equal one's plan.
    std::string DefinitionKey() const;
    bool ConditionHolds(const CompiledCondition& c) const;
    bool ApplyTransitions();
    void Advance(float deltaTime);
    void FireEvents(float from, float to);

    std::vector<Parameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::shared_ptr<const Plan> plan_;
    struct PlanTable;
    static PlanTable& Plans();
    bool compiledDirty_ = true;
    std::vector<std::string> playRequests_;
    int current_ = -1;
    float stateTime_ = 0;
    bool fresh_ = true;  // the state was just entered: events at time 0 are still due
    uint32_t epoch_ = 0;  // counts state entries, so an event that changes the state ends the step
    bool registered_ = false;
};

}  // namespace engine
