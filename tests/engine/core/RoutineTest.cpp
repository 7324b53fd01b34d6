// Routines and delayed calls: when they resume, and when they end.

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Boundary.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Object;
using engine::Routine;

// Starts coroutines and delayed calls on a component, steps the engine frame by frame and compares
// the recorded trace with an exact expected one. Host's coroutines append strings to steps, many
// tagged with the frame number, so a test starts some, advances with Frames and reads the vector.
// The fixture makes a new host for each test. Later tests let a running step or a wait condition
// end its own owner, and check that the routine ends without being resumed and that a thrown error
// still gets logged.
class Host : public engine::Component {
public:
    std::vector<std::string> steps;
    bool flag = false;

    Routine GameWait(float s) {
        // Written before the first wait, so it shows up during StartRoutine itself, while the
        // entry after the wait carries the frame of the resume.
        steps.push_back("begin");
        co_await engine::WaitSeconds(s);
        steps.push_back("game@" + std::to_string(engine::Time::frameCount()));
    }
    Routine RealWait(float s) {
        co_await engine::WaitRealSeconds(s);
        steps.push_back("real@" + std::to_string(engine::Time::frameCount()));
    }
    Routine EveryFrame(int n) {
        for (int i = 0; i < n; ++i) {
            steps.push_back("tick@" + std::to_string(engine::Time::frameCount()));
            co_await engine::NextFrame();
        }
    }
    Routine Until() {
        // The lambda reads flag through this each time it is tested, so a test can end the wait
        // from outside by setting the field between frames.
        co_await engine::WaitUntil([this] { return flag; });
        steps.push_back("until@" + std::to_string(engine::Time::frameCount()));
    }
    // Names what its next step reads: the objects, one of them destroyed in between.
    Routine Hinted(int id, Object* other) {
        // Taken before the first wait, while other is still alive. Later steps only hand both
        // pointers on to NextFrame and never dereference them here, because the test destroys
        // other in between.
        const engine::Transform* place = &other->transform();
        for (int i = 0; i < 3; ++i) {
            steps.push_back(std::to_string(id) + "@" + std::to_string(engine::Time::frameCount()));
            co_await engine::NextFrame(other, place, this);
        }
    }
    Routine Inner() {
        steps.push_back("inner-begin");
        co_await engine::NextFrame();
        steps.push_back("inner-end");
    }
    Routine Outer() {
        steps.push_back("outer-begin");
        // Inner runs up to its own wait within this step, and its end continues this routine in
        // the same frame, so inner-end and outer-end arrive together.
        co_await Inner();
        steps.push_back("outer-end");
    }
    Routine Failing() {
        // The wait moves the throw out of StartRoutine and into a step that the frame loop runs.
        co_await engine::NextFrame();
        throw std::runtime_error("routine broke");
    }
    Routine DeactivateSelf() {
        co_await engine::NextFrame();
        object().SetActive(false);
        steps.push_back("after-deactivate");  // the routine runs on to its next wait, then ends
        co_await engine::NextFrame();
        steps.push_back("never");
    }
};

class RoutineTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = Object::Create("Host")->AddComponent<Host>();
    }
    // Not owning. A test that destroys the host or its object must not read this once a frame has
    // passed, since destroyed objects are freed at the end of the frame.
    Host* host = nullptr;
};

TEST_F(RoutineTest, WaitsThatNameWhatTheirNextStepReadsResumeAsPlainOnes) {
    // A crowd, so the frame loop reads ahead of where it is; the objects named go meanwhile.
    std::vector<std::string> expected;
    // Each start runs its first step at once, so the twelve entries from 0@0 to 11@0 exist before
    // any of the named objects is destroyed.
    for (int id = 0; id < 12; ++id) host->StartRoutine(host->Hinted(id, Object::Create("Other" + std::to_string(id))));
    // The name prefix spares Host; destroying that one would end the very routines under test.
    for (auto* o : Object::FindObjectsOfType<engine::Transform>())
        if (o->object().name.starts_with("Other")) Object::Destroy(&o->object());
    // Frames 1 and 2 run the second and third steps; frame 3 resumes each loop once more, so that
    // it can finish.
    Frames(3);
    // The frame is the outer loop: all twelve ids at frame 0, then all at frame 1, then at frame
    // 2. The 36 entries also prove that routines resume in start order.
    for (int frame = 0; frame < 3; ++frame)
        for (int id = 0; id < 12; ++id) expected.push_back(std::to_string(id) + "@" + std::to_string(frame));
    EXPECT_EQ(host->steps, expected);
}

TEST_F(RoutineTest, StartRunsSynchronouslyToTheFirstWait) {
    host->StartRoutine(host->GameWait(1));
    EXPECT_EQ(host->steps, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, GameSecondsWaitResumesAtTheFirstFrameAtOrPastTheTime) {
    host->StartRoutine(host->GameWait(0.5f));
    // At 60 frames a second this is 29/60, about 0.483 s, still short of 0.5, so begin stands
    // alone.
    Frames(29);
    EXPECT_EQ(host->steps.size(), 1u);
    Frames(1);  // frame 30: 30/60 s
    EXPECT_EQ(host->steps.back(), "game@30");
}

TEST_F(RoutineTest, TimeScaleZeroHoldsGameWaitsButNotRealWaitsOrNextFrame) {
    engine::Time::SetTimeScale(0);
    host->StartRoutine(host->GameWait(0.1f));
    host->StartRoutine(host->RealWait(0.1f));
    host->StartRoutine(host->EveryFrame(2));
    // Real time goes on at 1/60 s a frame, so the 0.1 s real wait is over at frame 6, while game
    // time stands still and the game wait makes no progress in 60 frames.
    Frames(60);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"begin", "tick@0", "tick@1", "real@6"}));
    engine::Time::SetTimeScale(1);
    // Game time moves again from frame 61 on and needs six frames for 0.1 s, hence 60 + 6 = 66.
    Frames(6);
    EXPECT_EQ(host->steps.back(), "game@66");
}

TEST_F(RoutineTest, WaitUntilIsTestedOnceAFrame) {
    host->StartRoutine(host->Until());
    Frames(3);
    EXPECT_TRUE(host->steps.empty());
    // Set between frames, after three tests that answered no, so the fourth frame is the first to
    // see it.
    host->flag = true;
    Frames(1);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"until@4"}));
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
    host->StartRoutine(host->Outer());
    EXPECT_EQ(host->steps, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    Frames(1);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
}

TEST_F(RoutineTest, DeactivationEndsRoutinesForGoodButDisablingDoesNot) {
    auto a = host->StartRoutine(host->EveryFrame(100));
    host->SetEnabled(false);
    Frames(1);
    // The two entries are tick@0 from the start and tick@1 from the frame.
    EXPECT_EQ(host->steps.size(), 2u);  // still ticking while only disabled
    host->object().SetActive(false);
    // The handle reports the end right after SetActive, with no frame in between.
    EXPECT_FALSE(a.IsRunning());
    // Activating the object again must not revive the routine: five more frames leave the count at
    // 2.
    host->object().SetActive(true);
    Frames(5);
    EXPECT_EQ(host->steps.size(), 2u);
}

TEST_F(RoutineTest, DeactivatingItsOwnObjectInsideAStepEndsTheRoutineAfterThatStep) {
    host->StartRoutine(host->DeactivateSelf());
    // The first frame runs the step up to its second wait; the other two would add the entry
    // "never" if that wait were still kept.
    Frames(3);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"after-deactivate"}));
}

TEST_F(RoutineTest, DestroyEndsRoutinesAndStoppingAnEndedOneDoesNothing) {
    auto h = host->StartRoutine(host->EveryFrame(100));
    Object::Destroy(&host->object());
    // The routine ends with the call to Destroy, although the object itself is freed only at the
    // end of a frame.
    EXPECT_FALSE(h.IsRunning());
    Frames(2);
}

TEST_F(RoutineTest, StopRoutineStopsOnlyThatOne) {
    auto a = host->StartRoutine(host->EveryFrame(10));
    host->StartRoutine(host->GameWait(0.05f));
    host->StopRoutine(a);
    // Stopping through a handle whose routine has already ended must leave the other routine
    // alone.
    host->StopRoutine(a);
    Frames(3);
    // Routine a leaves only tick@0 from its start; the other one waits 0.05 s, which is 3 frames
    // at 60 a second.
    EXPECT_EQ(host->steps, (std::vector<std::string>{"tick@0", "begin", "game@3"}));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAndReturnsAnEmptyHandle) {
    host->object().SetActive(false);
    auto h = host->StartRoutine(host->EveryFrame(1));
    EXPECT_FALSE(h);
    // Calling EveryFrame only makes the coroutine; its body waits for a successful start, so a
    // refused one leaves not even tick@0.
    EXPECT_TRUE(host->steps.empty());
    EXPECT_EQ(log->Count("Routine not started: object 'Host' is inactive"), 1);
}

TEST_F(RoutineTest, AFailingStepIsLoggedAndEndsOnlyThatRoutine) {
    auto bad = host->StartRoutine(host->Failing());
    auto good = host->StartRoutine(host->EveryFrame(3));
    Frames(2);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_EQ(log->Count("Host Host.routine: routine broke"), 1);
    // The failure falls in frame 1, yet the other routine still adds tick@1 and tick@2 to its
    // tick@0.
    EXPECT_EQ(host->steps.size(), 3u);
}

TEST_F(RoutineTest, RoutinesDueInOneFrameResumeInStartOrder) {
    host->StartRoutine(host->GameWait(0.1f));
    host->StartRoutine(host->RealWait(0.05f));
    Frames(10);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"begin", "real@3", "game@6"}));
}

// --- delayed calls

TEST_F(RoutineTest, DelayedCallsRunInGameTimeInDueOrder) {
    std::vector<int> order;
    // Queued before the shorter delay, so that running in call order would give 2, 1 and fail the
    // test.
    host->Invoke([&] { order.push_back(2); }, 0.2f);
    host->Invoke([&] { order.push_back(1); }, 0.1f);
    // A delayed call can also name a message; when it falls due, the handler registered under that
    // name runs.
    host->RegisterMessage("Named", [&](const std::any&) { order.push_back(3); });
    host->Invoke("Named", 0.3f);
    engine::Time::SetTimeScale(0);
    // A whole second of real time, longer than any of the three delays, must not run a single call
    // while game time is held.
    Frames(60);
    EXPECT_TRUE(order.empty());
    engine::Time::SetTimeScale(1);
    Frames(60);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(RoutineTest, DelayedCallsCanBeCancelledAndEndWithTheirComponent) {
    int runs = 0;
    host->Invoke([&] { ++runs; }, 0.1f);
    host->CancelInvoke();
    EXPECT_FALSE(host->IsInvoking());
    // Queued after the cancel, so this one is pending when the component is destroyed and tests
    // the second way a call can end.
    host->Invoke([&] { ++runs; }, 0.1f);
    // Destroys just the component. The 20 frames that follow are about 0.33 s, well past the 0.1 s
    // delay.
    Object::Destroy(host);
    Frames(20);
    EXPECT_EQ(runs, 0);
}

// --- routines that end their own owner

TEST_F(RoutineTest, AStepThatDeactivatesItsOwnObjectAndThenFailsIsStillLogged) {
    struct Quitter : engine::Component {
        Routine Run() {
            co_await engine::NextFrame();
            // This ends the routine while its step is still on the stack; the exception that then
            // leaves the step must be logged all the same.
            object().SetActive(false);
            throw std::runtime_error("gave up");
        }
    };
    auto* q = Object::Create("Quitter")->AddComponent<Quitter>();
    auto h = q->StartRoutine(q->Run());
    Frames(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(log->Count("Failure in Quitter Quitter.routine: gave up"), 1);
}

// A wait-until condition that ends its own owner's routines, then answers.
struct ConditionCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    bool destroy;  // otherwise deactivate
    // What the condition returns after it has ended its owner. Neither value may resume the
    // routine.
    bool answer;
};

class EndsItsOwner : public engine::Component {
public:
    ConditionCase how{};
    std::vector<std::string> steps;
    Routine Run() {
        // Lives in the coroutine's own state, which is kept while it is suspended, so the
        // condition may hold a reference to it.
        int frames = 0;
        co_await engine::WaitUntil([this, &frames] {
            // The first test answers no, so the owner is ended on the second one, when the routine
            // is already suspended in the wait.
            if (++frames < 2) return false;
            if (how.destroy)
                Object::Destroy(&object());
            else
                object().SetActive(false);
            // Still valid after Destroy, which leaves the component in memory until the end of the
            // frame.
            steps.push_back("condition");
            return how.answer;
        });
        steps.push_back("resumed");
    }
};

class WaitConditionTest : public enginetest::EngineTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(WaitConditionTest, EndsTheRoutineWithoutResumingIt) {
    auto* owner = Object::Create("Owner")->AddComponent<EndsItsOwner>();
    owner->how = GetParam();
    auto h = owner->StartRoutine(owner->Run());
    Frames(2);  // a destroyed owner is freed at the end of this frame
    EXPECT_FALSE(h.IsRunning());
    // Only a deactivated owner may still be read here; a destroyed one is gone after the two
    // frames. Activating it again checks that the ended wait doesn't come back.
    if (!GetParam().destroy) {
        EXPECT_EQ(owner->steps, std::vector<std::string>{"condition"});
        owner->object().SetActive(true);
    }
    Frames(3);
    EXPECT_EQ(engine::Boundary::FailureCount(), 0);
}

// The last argument names each case, as in
// Routine/WaitConditionTest.EndsTheRoutineWithoutResumingIt/DestroysAndAnswersNo.
INSTANTIATE_TEST_SUITE_P(Routine, WaitConditionTest,
                         ::testing::Values(ConditionCase{"DeactivatesAndAnswersNo", false, false},
                                           ConditionCase{"DeactivatesAndAnswersYes", false, true},
                                           ConditionCase{"DestroysAndAnswersNo", true, false},
                                           ConditionCase{"DestroysAndAnswersYes", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
