// Easing curves, scale tweens and delayed calls: timing, loops, killing, the owner
// a delayed call ends with, and callbacks that change the set of tweens while it is
// being advanced.

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Boundary.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Object;
using engine::SceneManager;
using engine::Transform;
using engine::Tweens;
using engine::Vector3;

// Frame times that add up exactly in binary, so "after 1 s" is an exact frame.
constexpr float kQuarter = 0.25f;
constexpr float kEighth = 0.125f;

// For comparing all three axes at once, since Tweens::Scale takes a single number for them.
Vector3 Uniform(float v) { return {v, v, v}; }

// --- easing

struct EaseCase {
    const char* name;
    Ease ease;
    float mid;  // value at t = 0.5
};

// Evaluate is called directly, with no objects or frames, so this suite needs no engine fixture.
class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, MeetsBothEndsExactlyAndPassesItsMidpoint) {
    const EaseCase& c = GetParam();
    // The ends are compared exactly because tweens must land on their end value without rounding
    // error; only the midpoint gets a tolerance.
    EXPECT_EQ(engine::Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(engine::Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(engine::Evaluate(c.ease, 0.5f), c.mid, 1e-5f);
    // Outside 0..1 the time is clamped.
    EXPECT_EQ(engine::Evaluate(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(engine::Evaluate(c.ease, 1.5f), 1.0f);
}

// In and out curves mirror each other, so their midpoints add up to 1: InQuad 0.25 with OutQuad
// 0.75, InBack -0.0876975 with OutBack 1.0876975. The last argument turns each case's name into
// the test's suffix.
INSTANTIATE_TEST_SUITE_P(Curves, EaseTest,
                         ::testing::Values(EaseCase{"Linear", Ease::Linear, 0.5f},
                                           EaseCase{"InQuad", Ease::InQuad, 0.25f},
                                           EaseCase{"OutQuad", Ease::OutQuad, 0.75f},
                                           EaseCase{"InOutQuad", Ease::InOutQuad, 0.5f},
                                           // 0.25 * (-(s + 1) / 2 + s) + 1 with s = 1.70158
                                           EaseCase{"OutBack", Ease::OutBack, 1.0876975f},
                                           EaseCase{"InBack", Ease::InBack, -0.0876975f},
                                           // 2^-5 * sin(pi / 6): period 0.3, amplitude 1
                                           EaseCase{"InElastic", Ease::InElastic, -0.015625f},
                                           EaseCase{"OutElastic", Ease::OutElastic, 1.015625f},
                                           EaseCase{"InOutSine", Ease::InOutSine, 0.5f},
                                           EaseCase{"OutBounce", Ease::OutBounce, 0.765625f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EaseShapeTest, InElasticOscillatesWithAPeriodOfPointThree) {
    // Zero crossings sit half a period apart; the last swing below the start peaks a
    // period before the end, at amplitude 2^-1.5 there.
    for (float t : {0.925f, 0.775f, 0.625f}) EXPECT_NEAR(engine::Evaluate(Ease::InElastic, t), 0.0f, 1e-5f) << t;
    // 0.85 lies midway between the crossings at 0.775 and 0.925, where the sine is at full swing.
    // The envelope 2^(10(t - 1)) is 2^-1.5 there, about 0.354.
    EXPECT_NEAR(engine::Evaluate(Ease::InElastic, 0.85f), -std::pow(2.0f, -1.5f), 1e-5f);
}

// --- tweens

class TweenTest : public enginetest::EngineTest {
protected:
    // The target is created last, once the base fixture is set up, so each test begins with a new
    // object.
    void SetUp() override {
        Tweens::Install();
        EngineTest::SetUp();
        target = &Object::Create("Target")->transform();
    }

    // Not owned by the fixture: a test may destroy the object, and must not use this pointer
    // afterwards.
    Transform* target = nullptr;
    // Raised by the OnComplete callbacks, which capture the fixture, so one count can cover
    // several tweens.
    int completions = 0;
};

TEST_F(TweenTest, ScaleEasesFromTheCurrentValueAndEndsExactlyOnTheTarget) {
    target->SetLocalScale(Uniform(1));
    Tweens::Scale(*target, 2, 1).SetEase(Ease::OutBack).OnComplete([this] { ++completions; });

    // With out-back the scale is about 1 + 1.0877 = 2.0877 here, already above the final 2.
    // Reaching the target value early must not count as completion.
    Frames(2, kQuarter);  // halfway: out-back overshoots past the end
    EXPECT_NEAR(target->localScale().x, 1 + engine::Evaluate(Ease::OutBack, 0.5f), 1e-5f);
    Frames(1, kQuarter);
    EXPECT_EQ(completions, 0);
    Frames(1, kQuarter);
    EXPECT_EQ(target->localScale(), Uniform(2));
    EXPECT_EQ(completions, 1);
    // Two more seconds show that a finished tween neither fires again nor stays in the active set.
    Frames(8, kQuarter);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ScaleToDrivesEachAxisToItsOwnEnd) {
    target->SetLocalScale({1, 2, 3});
    // Linear axes going 1 to 3, 2 to 2 and 3 to 1 all meet at 2 halfway, and then part again.
    Tweens::ScaleTo(*target, {3, 2, 1}, 1).SetEase(Ease::Linear);
    Frames(2, kQuarter);
    EXPECT_EQ(target->localScale(), Vector3(2, 2, 2));
    Frames(2, kQuarter);
    EXPECT_EQ(target->localScale(), Vector3(3, 2, 1));
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    target->SetLocalScale(Uniform(1));
    Tweens::Scale(*target, 3, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(1, kQuarter);
    target->SetLocalScale(Uniform(2));  // changed during the delay
    Frames(2, kQuarter);                // delay over, a quarter of the way
    // From the changed value: 2 + (3 - 2) * 0.25 = 2.25. A start value read at creation would give
    // 1 + (3 - 1) * 0.25 = 1.5.
    EXPECT_FLOAT_EQ(target->localScale().x, 2.25f);
}

// One play lasts 0.5 s, which is four of the frames counted in eighths.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    int eighths;      // frames of 1/8 s stepped
    int completions;  // expected
    float scale;      // expected, from 1 towards 2 over 0.5 s, linear
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from TweenTest.
class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, PlaysTheGivenNumberOfTimes) {
    const LoopCase& c = GetParam();
    target->SetLocalScale(Uniform(1));
    auto tween = Tweens::Scale(*target, 2, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([this] {
        ++completions;
    });
    Frames(c.eighths, kEighth);
    EXPECT_EQ(completions, c.completions);
    EXPECT_FLOAT_EQ(target->localScale().x, c.scale);
    // The handle must go inactive exactly when the completion has fired, so each case checks both
    // states against one expected count.
    EXPECT_EQ(tween.IsActive(), c.completions == 0);
}

// Five eighths are one play plus a quarter of the next: a restart loop shows 1.25, a yoyo on its
// way back 2 - 0.25 = 1.75. Eleven eighths are two plays and three quarters, giving 1.75. After
// 400 eighths the 100th play has just ended, and an endless restart loop shows the start value 1,
// not 2.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(
        // Endless restart loops jump back to the start and never complete.
        LoopCase{"EndlessRestartJumpsBackToTheStart", -1, LoopType::Restart, 5, 0, 1.25f},
        LoopCase{"EndlessNeverCompletes", -1, LoopType::Restart, 400, 0, 1.0f},
        LoopCase{"ThreePlaysNotYetDone", 3, LoopType::Restart, 11, 0, 1.75f},
        LoopCase{"ThreePlaysCompleteOnTheEndValue", 3, LoopType::Restart, 12, 1, 2.0f},
        LoopCase{"ZeroLoopsMeansOnePlay", 0, LoopType::Restart, 4, 1, 2.0f},
        LoopCase{"YoyoRunsBack", 2, LoopType::Yoyo, 5, 0, 1.75f},
        LoopCase{"YoyoWithEvenPlaysEndsAtTheStart", 2, LoopType::Yoyo, 8, 1, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// One long frame (a stall, a resumed laptop) that spans many plays of a looping tween.
struct LongFrameCase {
    const char* name;
    int loops;
    LoopType type;
    float frame;  // real seconds in the one frame
    int completions;
    float scale;  // from 1 towards 2 over 0.5 s, linear
};

// Unlike TweenLoopTest, which steps through the plays, this suite crosses them all in one frame,
// so the result depends on the remainder and on whether the number of finished plays is odd or
// even.
class TweenLongFrameTest : public TweenTest, public ::testing::WithParamInterface<LongFrameCase> {};

TEST_P(TweenLongFrameTest, LandsOnTheRemainder) {
    const LongFrameCase& c = GetParam();
    target->SetLocalScale(Uniform(1));
    // SetUpdate(true) puts the tween on real time, the clock in which the case's frame length is
    // given.
    Tweens::Scale(*target, 2, 0.5f).SetEase(Ease::Linear).SetUpdate(true).SetLoops(c.loops, c.type).OnComplete(
        [this] { ++completions; });
    Frames(1, c.frame);
    EXPECT_EQ(completions, c.completions);
    EXPECT_FLOAT_EQ(target->localScale().x, c.scale);
}

// 3.125 s is six plays and 0.125 s, so a yoyo is going forward at 1.25. 3.625 s is seven plays and
// 0.125 s, so it is coming back at 1.75. The frame of 1000000.125 s is exactly representable as a
// float, which keeps the quarter-play remainder intact.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLongFrameTest,
    ::testing::Values(LongFrameCase{"EndlessRestart", -1, LoopType::Restart, 1000000.125f, 0, 1.25f},
                      LongFrameCase{"EndlessYoyoAfterEvenPlays", -1, LoopType::Yoyo, 3.125f, 0, 1.25f},
                      LongFrameCase{"EndlessYoyoAfterOddPlays", -1, LoopType::Yoyo, 3.625f, 0, 1.75f},
                      LongFrameCase{"FinitePlaysAllDone", 3, LoopType::Restart, 100.0f, 1, 2.0f},
                      LongFrameCase{"FinitePlaysNotAllDone", 5, LoopType::Restart, 1.625f, 0, 1.25f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, AnEndlessCallLoopRunsOnceForAFrameThatSpansManyPlays) {
    int calls = 0;
    Tweens::DelayedCall(0.001f, [&] { ++calls; }).SetLoops(-1);
    // This frame spans about a billion plays. Running the callback for each would stall the frame,
    // so it runs once.
    Frames(1, 1e6f);
    EXPECT_EQ(calls, 1);
    // About 1e33 plays, more than a 64-bit integer can hold, so the play count must not depend on
    // fitting into one.
    Frames(1, 1e30f);
    EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, KillNeitherCompletesNorSetsTheEndValue) {
    target->SetLocalScale(Uniform(1));
    auto tween = Tweens::Scale(*target, 2, 1).SetEase(Ease::Linear).OnComplete([this] { ++completions; });
    Frames(2, kQuarter);
    tween.Kill();
    Frames(4, kQuarter);
    // Two quarters of the way from 1 to 2, held through the four frames after the kill.
    EXPECT_FLOAT_EQ(target->localScale().x, 1.5f);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    Transform& other = Object::Create("Other")->transform();
    Tweens::Scale(*target, 2, 1).OnComplete([this] { ++completions; });
    Tweens::Scale(*target, 3, 2).OnComplete([this] { ++completions; });
    auto survivor = Tweens::Scale(other, 2, 1);
    auto call = Tweens::DelayedCall(1, [] {});

    // Kill returns how many tweens it ended: both of this target's at first, then none on the
    // repeat.
    EXPECT_EQ(Tweens::Kill(*target), 2);
    EXPECT_EQ(Tweens::Kill(*target), 0);
    // What remains is the other transform's tween and the delayed call, which has no target to
    // match.
    EXPECT_EQ(Tweens::ActiveCount(), 2);
    // Three seconds outlast the longest killed tween, which ran for 2 s, so a surviving completion
    // would show up.
    Frames(12, kQuarter);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(other.localScale(), Uniform(2));
    EXPECT_FALSE(survivor.IsActive());
    EXPECT_FALSE(call.IsActive());
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndCompletesOnce) {
    target->SetLocalScale(Uniform(1));
    // An endless loop never completes by itself, yet Complete must still end it on the end value.
    // The second call finds it finished and does not fire the callback again.
    auto tween = Tweens::Scale(*target, 4, 10).SetLoops(-1).OnComplete([this] { ++completions; });
    Frames(1, kQuarter);
    tween.Complete();
    tween.Complete();
    EXPECT_EQ(target->localScale(), Uniform(4));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, GameTimeStandsStillAtTimeScaleZeroWhileRealTimeRuns) {
    Transform& realTarget = Object::Create("Real")->transform();
    int realCompletions = 0;
    Tweens::Scale(*target, 2, 1).OnComplete([this] { ++completions; });
    Tweens::Scale(realTarget, 2, 1).SetUpdate(true).OnComplete([&] { ++realCompletions; });
    // Set after both tweens exist, so the time scale has to act on running tweens and not only on
    // new ones.
    engine::Time::SetTimeScale(0);

    Frames(8, kQuarter);
    EXPECT_EQ(target->localScale(), Uniform(1));
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(realTarget.localScale(), Uniform(2));
    EXPECT_EQ(realCompletions, 1);

    engine::Time::SetTimeScale(1);
    // A full second of game time is needed from here, because the eight frames at scale zero added
    // nothing.
    Frames(4, kQuarter);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, PausedTweenHoldsItsValueUntilPlayed) {
    target->SetLocalScale(Uniform(1));
    auto tween = Tweens::Scale(*target, 2, 1).SetEase(Ease::Linear);
    Frames(1, kQuarter);
    tween.Pause();
    // Paused still counts as active: the tween keeps its place and can be resumed.
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    Frames(8, kQuarter);
    EXPECT_FLOAT_EQ(target->localScale().x, 1.25f);
    tween.Play();
    // It continues from a quarter of the way; the 2 s spent paused are not caught up, so the value
    // goes from 1.25 to 1.5.
    Frames(1, kQuarter);
    EXPECT_FLOAT_EQ(target->localScale().x, 1.5f);
}

TEST_F(TweenTest, RunsOnAnInactiveTarget) {
    target->object().SetActive(false);
    Tweens::Scale(*target, 2, 1).OnComplete([this] { ++completions; });
    Frames(4, kQuarter);
    EXPECT_EQ(target->localScale(), Uniform(2));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenSilently) {
    auto tween = Tweens::Scale(*target, 2, 1).OnComplete([this] { ++completions; });
    Frames(1, kQuarter);
    Object::Destroy(&target->object());
    // The tween ends with the destroy itself, without waiting for the next frame.
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Frames(8, kQuarter);
    tween.Complete();  // nothing left to complete
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(engine::Boundary::FailureCount(), 0);
    // Losing the target is a normal end, not an error, so nothing may be logged.
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(TweenTest, DelayedCallRunsInRealTimeAtTimeScaleZero) {
    engine::Time::SetTimeScale(0);
    std::vector<int64_t> realFrames;
    int gameCalls = 0;
    Tweens::DelayedCall(0.5f, [&] { realFrames.push_back(engine::Time::frameCount()); });
    // The last argument false puts this call on game time; without it a delayed call runs on real
    // time.
    Tweens::DelayedCall(0.5f, [&] { ++gameCalls; }, false);

    Frames(1, kQuarter);
    EXPECT_TRUE(realFrames.empty());
    Frames(7, kQuarter);
    // Two frames of 0.25 s reach the delay in frame 2, and the six later frames do not fire it
    // again.
    EXPECT_EQ(realFrames, std::vector<int64_t>{2});
    EXPECT_EQ(gameCalls, 0);
}

TEST_F(TweenTest, DelayedCallsEndByHandleOrKillAll) {
    int calls = 0;
    auto first = Tweens::DelayedCall(0.5f, [&] { ++calls; });
    Tweens::DelayedCall(0.5f, [&] { ++calls; });
    Tweens::DelayedCall(1.0f, [&] { ++calls; });
    first.Kill();
    Frames(2, kQuarter);
    // Of the two calls due at 0.5 s only the one not killed ran. The third still has half a second
    // left when KillAll drops it.
    EXPECT_EQ(calls, 1);
    Tweens::KillAll();
    Frames(4, kQuarter);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// Real-time delayed calls end with their owner: the scene they were made in, or a component.
class DelayedCallOwnerTest : public enginetest::EngineTest {
protected:
    // Has no behaviour of its own; it only gives a delayed call a component to end with.
    struct Owner : engine::Component {};

    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::ClearRegistry();
        SceneManager::Register("Boot", 0, [] {
            auto* keep = Object::Create("Keeper");
            keeper = keep->AddComponent<Owner>();
            Object::DontDestroyOnLoad(keep);
            boot = Object::Create("BootOnly")->AddComponent<Owner>();
        });
        SceneManager::Register("Garden", 1, [] { Object::Create("Plot"); });
        // LoadScene only requests the load. Applying it here runs the Boot function, so both
        // owners exist before the test body starts.
        SceneManager::LoadScene(0);
        SceneManager::ApplyPendingLoad();
    }

    // Static because the scene functions are lambdas without captures and can't reach the fixture
    // object. Each SetUp loads Boot again and so replaces both pointers.
    static inline Owner* keeper = nullptr;  // persistent
    static inline Owner* boot = nullptr;    // goes with the first scene
};

TEST_F(DelayedCallOwnerTest, DelayedCallsEndWithTheSceneOrTheComponentThatOwnsThem) {
    std::vector<std::string> fired;
    // Without a component the call belongs to the scene current now, Boot, and ends when Garden
    // replaces it.
    Tweens::DelayedCall(0.5f, [&] { fired.push_back("scene"); });
    Tweens::DelayedCall(*boot, 0.5f, [&] { fired.push_back("boot"); });
    Tweens::DelayedCall(*keeper, 0.5f, [&] { fired.push_back("keeper"); });
    SceneManager::LoadScene("Garden");
    // The requested load is applied while these frames run, and together they must last past the
    // 0.5 s delay for the keeper's call to fire.
    Frames(60);
    EXPECT_EQ(fired, std::vector<std::string>{"keeper"});
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksMayCreateAndKillTweensDuringTheUpdate) {
    Transform& other = Object::Create("Other")->transform();
    std::vector<std::string> order;
    // Declared ahead of the first tween so that its callback can capture the handle, which is
    // assigned below before any frame runs.
    engine::TweenHandle later;
    // Same frame: the first completes, kills the later one, and starts a new one.
    Tweens::Scale(*target, 2, 0.5f).OnComplete([&] {
        order.push_back("first");
        later.Kill();
        Tweens::Scale(*target, 3, 0.5f).OnComplete([&] { order.push_back("created"); });
        Tweens::DelayedCall(0, [&] { order.push_back("instant"); });
    });
    later = Tweens::Scale(other, 2, 0.5f).OnComplete([&] { order.push_back("later"); });

    // Both tweens would finish in this second frame. The first was created earlier and is advanced
    // earlier, so its callback kills the other before that one can complete.
    Frames(2, kQuarter);
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));  // new tweens start at the next frame
    EXPECT_EQ(target->localScale(), Uniform(2));
    // Even a delay of zero waits for the next frame. The new scale tween needs 0.5 s, so it ends
    // one frame later still.
    Frames(1, kQuarter);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "instant"}));
    Frames(1, kQuarter);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "instant", "created"}));
    EXPECT_EQ(target->localScale(), Uniform(3));
    EXPECT_LT(other.localScale().x, 2.0f);  // the killed one stayed where it was
}

TEST_F(TweenTest, CallbackThatKillsEverythingOrDestroysATargetLeavesTheUpdateSafe) {
    Transform& other = Object::Create("Other")->transform();
    // Due in the same frame as the scale tween below but created before it, so the target is gone
    // before that tween can complete.
    Tweens::DelayedCall(0.25f, [&] { Object::Destroy(&other.object()); });
    Tweens::Scale(other, 2, 0.25f).OnComplete([this] { ++completions; });
    // Likewise runs ahead of the last call, due in the same frame, which must be dropped although
    // the update is already under way.
    Tweens::DelayedCall(0.5f, [] { Tweens::KillAll(); });
    Tweens::DelayedCall(0.5f, [this] { ++completions; });
    Frames(4, kQuarter);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(engine::Boundary::FailureCount(), 0);
}

TEST_F(TweenTest, FailingCallbackIsLoggedAndTheOthersCarryOn) {
    Tweens::DelayedCall(0.25f, [] { throw std::runtime_error("broken call"); });
    Tweens::Scale(*target, 2, 0.25f).OnComplete([] { throw std::runtime_error("broken completion"); });
    Tweens::DelayedCall(0.25f, [this] { ++completions; });
    Frames(1, kQuarter);
    EXPECT_EQ(completions, 1);
    // Each throw is counted once and stays within its own callback, so the third call still runs
    // in that frame.
    EXPECT_EQ(engine::Boundary::FailureCount(), 2);
    EXPECT_TRUE(log->Contains("Failure in DelayedCall: broken call"));
    // A tween's failure is logged under its target's object and component, a delayed call's under
    // a general name.
    EXPECT_TRUE(log->Contains("Target Transform.OnTweenComplete: broken completion"));
}

TEST_F(TweenTest, TweenCreatedDuringAFrameStartsAtTheNextOne) {
    struct Starter : engine::Component {
        int* calls = nullptr;
        void OnUpdate() override {
            // Frame 1 lasts as long as the delay. If that frame's time counted, the call could
            // fire at once instead of in frame 2.
            if (engine::Time::frameCount() == 1) Tweens::DelayedCall(0.25f, [this] { ++*calls; });
        }
    };
    int calls = 0;
    // The pointer must be set before the first frame, since the delayed call started there writes
    // through it.
    Object::Create("Starter")->AddComponent<Starter>()->calls = &calls;
    Frames(1, kQuarter);
    EXPECT_EQ(calls, 0);
    Frames(1, kQuarter);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, RuntimeResetDropsEveryTween) {
    auto tween = Tweens::DelayedCall(0.25f, [this] { ++completions; });
    // Handles kept across a reset must report inactive, and frames run afterwards must not call
    // what was dropped.
    engine::Runtime::Reset();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Frames(4, kQuarter);
    EXPECT_EQ(completions, 0);
}

}  // namespace
