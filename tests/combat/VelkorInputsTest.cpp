// The player's input record: the every-frame poll of the touch controls, the
// callbacks and setters that the poll overwrites, the look gate, a disabled
// record, and the cursor lock on focus changes.

#include <gtest/gtest.h>

#include "combat/VelkorInputs.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/ActionInput.h"
#include "engine/input/Cursor.h"
#include "engine/input/TouchControls.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::TouchControls;
using engine::Vector2;
using Velkor::VelkorInputs;

// TouchControls holds static state that outlives a test, so it is reset before the record is
// created and again after the test. An axis left set would otherwise reach the first poll of the
// next test.
class VelkorInputsTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TouchControls::Reset();
        inputs = engine::Object::Create("Player")->AddComponent<VelkorInputs>();
    }
    void TearDown() override {
        TouchControls::Reset();
        EngineTest::TearDown();
    }
    // Goes by method name through the owning object, so a test reaches the callbacks without
    // calling them directly.
    void Send(const char* message, engine::ActionValue value) { inputs->object().SendMessage(message, value); }

    VelkorInputs* inputs = nullptr;
};

TEST_F(VelkorInputsTest, ThePollCopiesTheKitsAxesAndHeldButtons) {
    TouchControls::SetAxis(TouchControls::kMoveX, 0.25f);
    TouchControls::SetAxis(TouchControls::kMoveY, -1.0f);
    TouchControls::SetAxis(TouchControls::kLookX, 3.5f);  // no dead zone, no scaling
    TouchControls::SetAxis(TouchControls::kLookY, 0.001f);
    TouchControls::SetButton(TouchControls::kJump, true);
    Frames(1);
    EXPECT_EQ(inputs->move, Vector2(0.25f, -1.0f));
    EXPECT_EQ(inputs->look, Vector2(3.5f, 0.001f));
    EXPECT_TRUE(inputs->jump);
    EXPECT_FALSE(inputs->sprint);

    inputs->jump = false;  // the controller clears it in the air...
    Frames(1);
    EXPECT_TRUE(inputs->jump);  // ...and a held button sets it again at every poll
}

TEST_F(VelkorInputsTest, CallbacksAndSettersLastOnlyUntilTheNextPoll) {
    // No frame runs before the first checks, so they see what the callbacks wrote. The controls
    // are still at their reset values, which is why the poll in Frames(1) then brings every field
    // back to zero or false.
    Send("OnMove", {.vector = {1, 0}});
    Send("OnJump", {.vector = {}, .pressed = true});
    Send("OnSprint", {.vector = {}, .pressed = true});
    EXPECT_EQ(inputs->move, Vector2(1, 0));
    EXPECT_TRUE(inputs->jump);
    EXPECT_TRUE(inputs->sprint);
    inputs->LookInput({2, 2});
    EXPECT_EQ(inputs->look, Vector2(2, 2));
    Frames(1);
    EXPECT_EQ(inputs->move, Vector2(0, 0));
    EXPECT_EQ(inputs->look, Vector2(0, 0));
    EXPECT_FALSE(inputs->jump);
    EXPECT_FALSE(inputs->sprint);
}

TEST_F(VelkorInputsTest, TheLookCallbackIsGatedButNotTheSetterOrThePoll) {
    inputs->cursorInputForLook = false;
    Send("OnLook", {.vector = {5, 5}});
    EXPECT_EQ(inputs->look, Vector2(0, 0));
    inputs->LookInput({1, 1});
    EXPECT_EQ(inputs->look, Vector2(1, 1));
    // Only the X axis is set, so the poll replaces both halves of (1, 1) and gives (0.5, 0),
    // although the gate is still closed.
    TouchControls::SetAxis(TouchControls::kLookX, 0.5f);
    Frames(1);
    EXPECT_EQ(inputs->look, Vector2(0.5f, 0));
}

TEST_F(VelkorInputsTest, ADisabledRecordKeepsItsLastValues) {
    TouchControls::SetAxis(TouchControls::kMoveY, 1.0f);
    Frames(1);
    inputs->SetEnabled(false);
    // The axis drops to 0 while no poll runs, so the record keeps (0, 1) through three frames. The
    // first frame after enabling reads the 0.
    TouchControls::SetAxis(TouchControls::kMoveY, 0.0f);
    Frames(3);
    EXPECT_EQ(inputs->move, Vector2(0, 1));
    inputs->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(inputs->move, Vector2(0, 0));
}

TEST_F(VelkorInputsTest, GainingAndLosingFocusBothApplyTheCursorSetting) {
    Frames(1);
    for (bool focus : {false, true}) {
        // Unlocking before each focus change means that a Locked state afterwards can only come
        // from the focus handler.
        engine::Cursor::SetLockState(engine::CursorLockMode::None);
        engine::Runtime::SetFocus(focus);
        EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::Locked) << focus;
    }
    // The loop leaves the cursor Locked, so None here shows that the handler also releases the
    // lock when the setting is off, not merely that it skips locking.
    inputs->cursorLocked = false;
    engine::Runtime::SetFocus(false);
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);
}

}  // namespace
