// The on-screen controls kit's axes and buttons.

#include <string>

#include "engine/input/TouchControls.h"
#include "engine/ui/UiEvents.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::TouchControls;

// The base fixture supplies Frames, which the tests need because a button change shows only once a
// frame has run. Axis values and button states are read through static calls.
class TouchControlsTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        engine::UiEvents::Install();
        EngineTest::SetUp();
    }

    // One letter a frame: "d" down, "h" held, "u" up, "-" nothing.
    static std::string ButtonTrace(std::string_view name, int frames) {
        std::string out;
        for (int i = 0; i < frames; ++i) {
            // The frame runs before sampling, so the first letter is the state one frame after the
            // call. Edges are tested ahead of the held state, so a frame that is both down and
            // held prints "d".
            Frames(1);
            out += TouchControls::GetButtonDown(name) ? 'd'
                   : TouchControls::GetButtonUp(name) ? 'u'
                   : TouchControls::GetButton(name)   ? 'h'
                                                      : '-';
        }
        return out;
    }
};

TEST_F(TouchControlsTest, AxesHoldTheirValueUntilChanged) {
    EXPECT_EQ(TouchControls::GetAxis("Joystick Move X"), 0.0f);  // never set
    TouchControls::SetAxis("Joystick Move X", 0.75f);
    TouchControls::SetAxis(TouchControls::kLookY, -2.0f);
    EXPECT_EQ(TouchControls::GetAxis(TouchControls::kMoveX), 0.75f);  // at once
    Frames(3);
    EXPECT_EQ(TouchControls::GetAxis("Joystick Move X"), 0.75f);
    EXPECT_EQ(TouchControls::GetAxis("Mouse Y"), -2.0f);
    EXPECT_EQ(TouchControls::GetAxis("Joystick Move Y"), 0.0f);
    TouchControls::SetAxis("Joystick Move X", 0);
    EXPECT_EQ(TouchControls::GetAxis("Joystick Move X"), 0.0f);

    TouchControls::SetAxis("Mouse X", 1);
    // Reset has to clear the stored 1, or an axis value would outlive the runtime that it was set
    // in.
    engine::Runtime::Reset();
    EXPECT_EQ(TouchControls::GetAxis("Mouse X"), 0.0f);
}

TEST_F(TouchControlsTest, ButtonEdgesApplyAtTheNextFrameOnePerFrame) {
    TouchControls::SetButton("Jump", true);
    // No frame has run since SetButton, so the press is still waiting.
    EXPECT_FALSE(TouchControls::GetButton("Jump"));
    EXPECT_EQ(ButtonTrace("Jump", 3), "dhh");
    TouchControls::SetButton("Jump", false);
    EXPECT_EQ(ButtonTrace("Jump", 2), "u-");

    // A quick press fed between two frames still shows both edges.
    TouchControls::SetButton("Sprint", true);
    // Both Sprint edges are now waiting. The first frame applies the press, the second the release
    // and the third has nothing left, hence "u-" after the explicit frame. Jump goes down in that
    // same first frame, so the limit of one edge per frame is counted per button.
    TouchControls::SetButton("Sprint", false);
    TouchControls::SetButton("Jump", true);
    Frames(1);
    EXPECT_TRUE(TouchControls::GetButtonDown("Jump"));
    EXPECT_TRUE(TouchControls::GetButtonDown("Sprint"));
    EXPECT_EQ(ButtonTrace("Sprint", 2), "u-");
    EXPECT_TRUE(TouchControls::GetButton("Jump"));

    engine::Runtime::Reset();
    EXPECT_FALSE(TouchControls::GetButton("Jump"));
}

}  // namespace
