// Animator parameters, states, transitions and timed events as messages; look-at constraints.

#include <any>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/LookAtConstraint.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::AnimationEvent;
using engine::Animator;
using engine::AnimatorConditionMode;
using engine::AnimatorState;
using engine::Object;

// Records every animation event that reaches its object.
class EventLog : public engine::Component {
public:
    // Names in the order they arrived, so tests can check both the count and the sequence.
    std::vector<std::string> seen;
    // Filled only by messages that carry an AnimationEvent, so it can be shorter than seen.
    std::vector<float> weights;
    // Nothing is recorded for a name until it has been passed here. The handler keeps its own copy
    // of the name, because it runs long after the argument is gone.
    void Listen(const std::string& name) {
        RegisterMessage(name, [this, name](const std::any& arg) {
            seen.push_back(name);
            // The pointer form of any_cast gives null for another payload type where the value
            // form would throw.
            if (auto* e = std::any_cast<AnimationEvent>(&arg)) weights.push_back(e->animatorClipWeight);
        });
    }
};

class AnimatorTest : public enginetest::EngineTest {
protected:
    Object* o = nullptr;
    Animator* anim = nullptr;
    EventLog* events = nullptr;
    void SetUp() override {
        // The base fixture goes first, before any object is created.
        EngineTest::SetUp();
        o = Object::Create("Cat");
        anim = o->AddComponent<Animator>();
        events = o->AddComponent<EventLog>();
        // Four parameters, one of each kind. The tests lean on these defaults: Speed 0, Combo 2,
        // Grounded true and Attack not set.
        anim->AddFloat("Speed");
        anim->AddInt("Combo", 2);
        anim->AddBool("Grounded", true);
        anim->AddTrigger("Attack");
    }
};

TEST_F(AnimatorTest, ParametersByNameAndByHashAreOneParameterAndMissingOnesAreSkipped) {
    const int speed = Animator::StringToHash("Speed");
    EXPECT_EQ(speed, Animator::StringToHash("Speed"));
    // Names are case-sensitive.
    EXPECT_NE(speed, Animator::StringToHash("speed"));

    anim->SetFloat(speed, 1.5f);
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 1.5f);
    anim->SetFloat("Speed", 2.5f);
    EXPECT_FLOAT_EQ(anim->GetFloat(speed), 2.5f);

    anim->SetInteger("Combo", 3);
    anim->SetBool(Animator::StringToHash("Grounded"), false);
    EXPECT_EQ(anim->GetInteger(Animator::StringToHash("Combo")), 3);
    EXPECT_FALSE(anim->GetBool("Grounded"));

    // Missing names and wrong types change nothing and read as zero.
    anim->SetFloat("Missing", 4.0f);
    // Combo is an integer and Speed, below, a float. A setter of the wrong type is dropped, not
    // converted, so they keep 3 and 2.5.
    anim->SetFloat("Combo", 9.0f);
    anim->SetBool("Speed", true);
    EXPECT_FALSE(anim->HasParameter("Missing"));
    EXPECT_FLOAT_EQ(anim->GetFloat("Missing"), 0.0f);
    EXPECT_EQ(anim->GetInteger("Combo"), 3);
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 2.5f);
    // Still the four from SetUp: writing to "Missing" did not create it.
    EXPECT_EQ(anim->parameterCount(), 4);
    // ParameterValue reads a bool as a number, and its empty result tells a missing parameter from
    // one that is really zero, which GetFloat cannot do.
    EXPECT_EQ(anim->ParameterValue("Grounded"), 0.0f);
    EXPECT_EQ(anim->ParameterValue("Missing"), std::nullopt);
}

TEST_F(AnimatorTest, RebindRestoresDefaultsAndTheDefaultState) {
    // The state added first is the default one, and Rebind goes back to it.
    anim->AddState({.name = "Idle"});
    anim->AddState({.name = "Run"});
    anim->SetFloat("Speed", 3);
    anim->SetInteger("Combo", 7);
    anim->SetBool("Grounded", false);
    anim->SetTrigger("Attack");
    anim->Play("Run");
    // Undoes the play request and all four changed values, the pending trigger included.
    anim->Rebind();
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0);
    EXPECT_EQ(anim->GetInteger("Combo"), 2);
    EXPECT_TRUE(anim->GetBool("Grounded"));
    EXPECT_FALSE(anim->GetBool("Attack"));
    EXPECT_EQ(anim->currentState(), "Idle");
}

TEST_F(AnimatorTest, PlayRequestsAreRecordedInOrderAndUnknownStatesChangeNothing) {
    anim->AddState({.name = "Idle"});
    anim->AddState({.name = "Wave"});
    anim->Play("Wave");
    anim->Play("Nope");
    anim->Play("Idle");
    // "Nope" is listed although no such state exists: the record holds what was asked for, not
    // what was played.
    EXPECT_EQ(anim->playRequests(), (std::vector<std::string>{"Wave", "Nope", "Idle"}));
    EXPECT_EQ(anim->currentState(), "Idle");
}

TEST_F(AnimatorTest, TimedEventsFireWhileTheStatePlaysAndLoop) {
    events->Listen("OnFootstep");
    anim->AddState({.name = "Walk",
                    .duration = 1.0f,
                    .loop = true,
                    .events = {{.name = "OnFootstep", .time = 0.25f}, {.name = "OnFootstep", .time = 0.75f}}});
    // At 0.6 s the event at 0.25 has fired and the one at 0.75 has not.
    Frames(30, 0.02f);  // 0.6 s
    EXPECT_EQ(events->seen.size(), 1u);
    // By 2.0 s they have fired at 0.25, 0.75, 1.25 and 1.75. None of these is near the moment
    // checked, so rounding in the steps cannot change the count.
    Frames(70, 0.02f);  // 2.0 s in all: two loops
    EXPECT_EQ(events->seen.size(), 4u);
}

TEST_F(AnimatorTest, TriggerTransitionPlaysTheAttackOnceThenReturns) {
    events->Listen("TriggerOff");
    anim->AddState({.name = "Locomotion"});
    // Without looping, the state ends after 0.5 s and hands over to the one named in next.
    anim->AddState({.name = "Attack",
                    .duration = 0.5f,
                    .loop = false,
                    .next = "Locomotion",
                    .events = {{.name = "TriggerOff", .time = 0.4f}}});
    // No source state is named, and the transition is still taken from "Locomotion".
    anim->AddTransition({.to = "Attack", .conditions = {{"Attack", AnimatorConditionMode::If}}});

    anim->SetTrigger("Attack");
    Frames(1, 0.1f);
    EXPECT_EQ(anim->currentState(), "Attack");
    EXPECT_FALSE(anim->GetBool("Attack")) << "the transition consumes the trigger";
    // The count of times the trigger was set outlives the trigger itself, so a test can see it
    // even after a transition has used it up.
    EXPECT_EQ(anim->TriggerCount("Attack"), 1);
    // One more second is twice the attack's length. Had the trigger stayed set, the attack would
    // start over and its event would be heard again.
    Frames(10, 0.1f);
    EXPECT_EQ(events->seen, (std::vector<std::string>{"TriggerOff"}));
    EXPECT_EQ(anim->currentState(), "Locomotion");
}

TEST_F(AnimatorTest, TransitionsFollowTheDefinitionInAnyOrderOfAdding) {
    anim->AddState({.name = "Idle"});
    anim->AddTransition({.from = "Idle", .to = "Walk", .conditions = {{"Speed", AnimatorConditionMode::Greater, 0.1f}}});
    anim->AddTransition({.from = "Walk", .to = "Run", .conditions = {{"Sprint", AnimatorConditionMode::If}}});
    anim->SetFloat("Speed", 1);
    // Speed 1 is above 0.1, so the condition holds; only the missing target keeps the animator in
    // "Idle".
    Frames(1);
    EXPECT_EQ(anim->currentState(), "Idle");  // no "Walk" state yet
    anim->AddState({.name = "Walk"});
    anim->AddState({.name = "Run"});
    // The transition added earlier works as soon as its target exists. "Walk" goes no further yet,
    // because there is no "Sprint" parameter to meet the next condition.
    Frames(1);
    EXPECT_EQ(anim->currentState(), "Walk");
    anim->AddBool("Sprint", true);  // a parameter added later counts too
    Frames(1);
    EXPECT_EQ(anim->currentState(), "Run");
}

TEST_F(AnimatorTest, EventWeightFollowsAParameterSoIdleFootstepsAreQuiet) {
    events->Listen("OnFootstep");
    // The weight is the parameter divided by weightFull: Speed 0.5 over 2.0 gives 0.25, and 2.0
    // over 2.0 gives 1.
    anim->AddState({.name = "Move",
                    .duration = 0.5f,
                    .events = {{.name = "OnFootstep", .time = 0.1f, .weightParameter = "Speed", .weightFull = 2.0f}}});
    anim->SetFloat("Speed", 0.5f);
    // 25 frames of 0.02 s make one loop of 0.5 s, so exactly one footstep falls under either
    // speed.
    Frames(25, 0.02f);
    anim->SetFloat("Speed", 2.0f);
    Frames(25, 0.02f);
    ASSERT_EQ(events->weights.size(), 2u);
    EXPECT_FLOAT_EQ(events->weights[0], 0.25f);
    EXPECT_FLOAT_EQ(events->weights[1], 1.0f);
}

TEST_F(AnimatorTest, DisabledOrInactiveAnimatorsStandStillButAnImmediateUpdateRuns) {
    events->Listen("OnLand");
    // Due at time 0, so even the smallest step would fire it and show that the animator had moved.
    anim->AddState({.name = "Land", .duration = 1.0f, .loop = false, .events = {{.name = "OnLand", .time = 0}}});
    anim->SetEnabled(false);
    Frames(10);
    // Switching the object off and on while the animator is disabled must not start it. After that
    // the roles swap: the animator is enabled and the object is inactive.
    o->SetActive(false);
    o->SetActive(true);
    anim->SetEnabled(true);
    o->SetActive(false);
    Frames(10);
    EXPECT_TRUE(events->seen.empty());
    EXPECT_FLOAT_EQ(anim->stateTime(), 0);
    o->SetActive(true);
    // Called directly, with no frame run since the object came back, so the one event heard can
    // only come from this call.
    anim->Update(0);  // the zero step fires what is due at the start
    EXPECT_EQ(events->seen, (std::vector<std::string>{"OnLand"}));
}

TEST_F(AnimatorTest, AnEventThatDeactivatesItsObjectStopsTheRest) {
    o->AddComponent<EventLog>();
    // Index 1 is the second log, added just above. Its handler switches the object off in the
    // middle of the step.
    o->GetComponents<EventLog>()[1]->RegisterMessage("Hide", [this](const std::any&) { o->SetActive(false); });
    events->Listen("After");
    // Both events are due at the same moment and "Hide" is listed first, so "After" is still
    // waiting when the object goes inactive.
    anim->AddState({.name = "S", .duration = 1.0f, .events = {{.name = "Hide", .time = 0.1f}, {.name = "After", .time = 0.1f}}});
    Frames(10, 0.02f);
    EXPECT_TRUE(events->seen.empty());
}

TEST_F(AnimatorTest, DestroyedAnimatorsLeaveTheFrame) {
    anim->AddState({.name = "S", .duration = 1.0f});
    Object::Destroy(o);
    // Frames after the destruction make sure that stepping copes with an animator that is gone.
    Frames(3);
    auto* b = Object::Create("B")->AddComponent<Animator>();
    b->AddState({.name = "S", .duration = 1.0f});
    Frames(3, 0.1f);
    // Three steps of 0.1 s: the new animator advances once per frame, neither skipped nor stepped
    // twice.
    EXPECT_NEAR(b->stateTime(), 0.3f, 1e-5f);
}

TEST_F(AnimatorTest, AnimatorsOfOneDefinitionStepAlikeAndOneChangedLaterGoesItsOwnWay) {
    // Equal definitions share what the frame reads of them; a definition changed afterwards
    // is its animator's alone.
    auto define = [](Animator& a) {
        // Run on both animators with the same calls in the same order, which gives them equal
        // definitions.
        a.AddFloat("Speed");
        a.AddState({.name = "Idle"});
        a.AddState({.name = "Walk", .duration = 0.5f, .events = {{.name = "OnFootstep", .time = 0.25f}}});
        a.AddTransition({.from = "Idle", .to = "Walk", .conditions = {{"Speed", AnimatorConditionMode::Greater, 0.1f}}});
    };
    Object* first = Object::Create("First");
    Object* second = Object::Create("Second");
    auto* a = first->AddComponent<Animator>();
    auto* b = second->AddComponent<Animator>();
    auto* heardA = first->AddComponent<EventLog>();
    auto* heardB = second->AddComponent<EventLog>();
    heardA->Listen("OnFootstep");
    heardB->Listen("OnFootstep");
    define(*a);
    define(*b);
    a->SetFloat("Speed", 1);
    b->SetFloat("Speed", 1);
    // 0.6 s in all: the footstep at 0.25 has been heard and the next, one loop later at 0.75, has
    // not.
    Frames(30, 0.02f);  // into "Walk", a footstep each
    EXPECT_EQ(a->currentState(), "Walk");
    EXPECT_EQ(b->currentState(), "Walk");
    EXPECT_EQ(heardA->seen.size(), 1u);
    EXPECT_EQ(heardB->seen.size(), 1u);

    // Only b gets "Run" and the way into it. If the two still shared one definition, a would run
    // as well once its speed rose.
    b->AddState({.name = "Run", .duration = 0.2f, .events = {{.name = "OnFootstep", .time = 0.1f}}});
    b->AddTransition({.from = "Walk", .to = "Run", .conditions = {{"Speed", AnimatorConditionMode::Greater, 2.0f}}});
    a->SetFloat("Speed", 3);
    b->SetFloat("Speed", 3);
    Frames(25, 0.02f);  // 0.5 s more
    EXPECT_EQ(a->currentState(), "Walk") << "its own definition has no run";
    EXPECT_EQ(b->currentState(), "Run");
    // Walking on from 0.6 s to about 1.1 s, a passes the footstep at 0.75 and stops short of the
    // one at 1.25.
    EXPECT_EQ(heardA->seen.size(), 2u);
    // One step from the walk, then those at 0.1 and 0.3 s of the run, which loops every 0.2 s.
    EXPECT_EQ(heardB->seen.size(), 3u);  // two and a half runs' steps
}

TEST_F(AnimatorTest, AnEventThatChangesTheDefinitionLeavesTheStepSound) {
    // The handler adds states while its animator steps through the one that raised it.
    o->GetComponent<EventLog>()->RegisterMessage("Grow", [this](const std::any&) {
        // Forty additions grow the definition far past its two states, so a reference into its
        // storage held across the event could go stale.
        for (int i = 0; i < 40; ++i) anim->AddState({.name = "Extra" + std::to_string(i), .duration = 1.0f});
    });
    anim->AddState({.name = "Short", .duration = 0.1f, .loop = false, .next = "After", .events = {{.name = "Grow", .time = 0.05f}}});
    anim->AddState({.name = "After", .duration = 1.0f});
    // The step of 0.2 s runs past the event at 0.05 and the end at 0.1, so the animator still has
    // to find "After" once the handler has changed the list.
    Frames(1, 0.2f);  // the event, the state's end and the move to "After" in one step
    EXPECT_EQ(anim->currentState(), "After");
    // The last of the forty, which shows that the handler ran to its end.
    EXPECT_TRUE(anim->HasState("Extra39"));
}

// --- look-at constraints

class LookAtConstraintTest : public enginetest::EngineTest {};

TEST_F(LookAtConstraintTest, FacesTheWeightedSourcesAfterTheFrame) {
    auto* eye = Object::Create("Eye");
    auto* look = eye->AddComponent<engine::LookAtConstraint>();
    auto* a = Object::Create("A");
    auto* b = Object::Create("B");
    a->transform().SetPosition({10, 0, 0});
    b->transform().SetPosition({0, 0, 10});
    look->AddSource({&a->transform(), 1});
    Frames(1);
    // With no rotation an object faces +Z, so looking along +X is a yaw of 90 degrees.
    EXPECT_NEAR(eye->transform().eulerAngles().y, 90, 1e-3);
    // Clears the list first; otherwise A would keep pulling the eye with equal weight.
    look->SetSources({});
    look->AddSource({&b->transform(), 1});
    Frames(1);
    EXPECT_NEAR(eye->transform().forward().z, 1, 1e-5);
    // A destroyed source is skipped; with none left the rotation stays.
    Object::Destroy(b);
    Frames(1);
    EXPECT_NEAR(eye->transform().forward().z, 1, 1e-5);
    // The destroyed source still counts as an entry: it is passed over, not removed.
    EXPECT_EQ(look->sourceCount(), 1);
}

}  // namespace
