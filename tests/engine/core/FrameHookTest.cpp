// The engine's frame hooks: each runs inside the error boundary, in the order
// registered, and one that fails does not keep the others of its phase from running.

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Boundary.h"
#include "engine/core/Runtime.h"
#include "tests/support/EngineTest.h"

namespace {

// Hooks live for the process: these stay idle unless a test arms them.
bool armed = false;
std::vector<std::string> ran;

void Failing() {
    if (!armed) return;
    ran.push_back("failing");
    throw std::runtime_error("mixer lost its device");
}

void Late() {
    if (armed) ran.push_back("late");
}

void AddedMeanwhile() {
    if (armed) ran.push_back("added");
}

bool added = false;  // once AddedMeanwhile is registered (for the rest of the process)

void Adding() {
    if (!armed) return;
    ran.push_back("adding");
    if (!added) {
        added = true;
        engine::Runtime::AddFrameHook(engine::FramePhase::Tweens, &AddedMeanwhile);
    }
}

class FrameHookTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        static bool installed = false;
        if (!installed) {
            installed = true;
            engine::Runtime::AddFrameHook(engine::FramePhase::Tweens, &Failing);
            engine::Runtime::AddFrameHook(engine::FramePhase::Tweens, &Adding);
            engine::Runtime::AddFrameHook(engine::FramePhase::Tweens, &Late);
        }
        ran.clear();
        armed = true;
    }
    void TearDown() override {
        armed = false;
        EngineTest::TearDown();
    }
};

TEST_F(FrameHookTest, AFailingHookIsReportedAndTheRestOfItsPhaseRuns) {
    const bool addsNow = !added;  // a repeated run finds it registered already
    Frames(1);
    std::vector<std::string> first{"failing", "adding", "late"};
    if (!addsNow) first.push_back("added");
    EXPECT_EQ(ran, first);
    // A hook added during the walk waits for the next one, then runs after those before it.
    ran.clear();
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"failing", "adding", "late", "added"}));
    EXPECT_EQ(log->Count("Failure in engine frame hook: mixer lost its device"), 2);
    EXPECT_EQ(engine::Boundary::FailureCount(), 2);
}

}  // namespace
