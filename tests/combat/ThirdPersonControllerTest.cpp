// The third-person controller: its maths as tables (the rounding of the
// speed, the smooth-damped turn, ClampAngle, the jump velocity), and a small
// world for the ground check, jumping, falling, moving relative to the
// camera and the camera step; the follow camera that tracks the camera target.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "combat/FollowCamera.h"
#include "combat/ThirdPersonController.h"
#include "combat/VelkorInputs.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/Tones.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/TouchControls.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Object;
using engine::TouchControls;
using engine::Vector3;
using Velkor::ThirdPersonController;

// --- maths

struct SpeedCase {
    const char* name;
    // The arguments of NextSpeed in order; t is the fraction of the way covered in this step.
    float current, target, magnitude, t;
    float expected;
};

// Outside the band the result is current + (target * magnitude - current) * t, rounded to
// thousandths with halves to even: 62.5 becomes 62, 187.5 becomes 188. Within 0.1 of the target
// the target itself is returned, so 1.95 gives 2 even at half magnitude. That jump is what lets
// the speed reach its target exactly instead of creeping towards it.
TEST(ThirdPersonMathsTest, SpeedIsEasedAndRoundedToThreeDecimalsOutsideTheBand) {
    const SpeedCase cases[] = {
        {"HalfGoesDown", 0.0f, 0.125f, 1.0f, 0.5f, 0.062f},   // 62.5 thousandths
        {"HalfGoesUp", 0.0f, 0.375f, 1.0f, 0.5f, 0.188f},     // 187.5 thousandths
        {"WithinTheBandIsTheTarget", 1.95f, 2.0f, 0.5f, 0.1f, 2.0f},  // not times the magnitude
        {"EdgeOfTheBandIsInside", 1.9f, 2.0f, 1.0f, 0.1f, 2.0f},
        {"StartFromRest", 0.0f, 2.0f, 1.0f, 1.0f / 6.0f, 0.333f},
        {"AnalogHalfStick", 0.0f, 2.0f, 0.5f, 1.0f, 1.0f},
        {"Slowing", 2.0f, 0.0f, 1.0f, 0.25f, 1.5f},
        {"FullStep", 0.3f, 5.335f, 1.0f, 1.0f, 5.335f},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(ThirdPersonController::NextSpeed(c.current, c.target, c.magnitude, c.t), c.expected);
    }
}

// At most one turn of 360 is added or taken away, and only beyond a full turn: 800 becomes 440,
// not 80, and 360 stays. So 350 is not read as -10; between -30 and 70 it is cut to 70.
TEST(ThirdPersonMathsTest, ClampAngleWrapsOnceThenLimits) {
    // Limits this wide switch the clamping off, so those rows show the wrap alone.
    const float kMax = std::numeric_limits<float>::max();
    struct Case {
        float angle, min, max, expected;
    };
    const Case cases[] = {
        {370, -kMax, kMax, 10},  {800, -kMax, kMax, 440}, {-370, -kMax, kMax, -10},
        {-800, -kMax, kMax, -440}, {360, -kMax, kMax, 360}, {350, -30, 70, 70},  // not -10
        {-45, -30, 70, -30},      {45, -30, 70, 45},       {430, -30, 70, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_FLOAT_EQ(ThirdPersonController::ClampAngle(c.angle, c.min, c.max), c.expected);
    }
}

// The launch speed is the square root of -2 * gravity * height: 2 * 15 * 1.2 is 36, so 6. Gravity
// has to be negative for the root to exist.
TEST(ThirdPersonMathsTest, JumpVelocityReachesTheHeight) {
    EXPECT_NEAR(ThirdPersonController::JumpVelocity(1.2f, -15.0f), 6.0f, 1e-5f);
    EXPECT_NEAR(ThirdPersonController::JumpVelocity(2.0f, -9.81f), std::sqrt(39.24f), 1e-5f);
    EXPECT_FLOAT_EQ(ThirdPersonController::JumpVelocity(0.0f, -15.0f), 0.0f);
}

TEST(ThirdPersonMathsTest, TheSmoothDampedTurnTakesTheShortWayAndStopsAtTheGoal) {
    struct Case {
        float current, target;
        float direction;  // sign of the first step
    };
    // 10 to 350 is 20 back through zero, and 350 to 10 is 20 forward. 90 to -90 is exactly half a
    // turn, where both ways are equally long, and the expected way is upwards.
    for (Case c : {Case{10, 350, -1}, Case{350, 10, 1}, Case{0, 90, 1}, Case{90, -80, -1}, Case{90, -90, 1}}) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        // SmoothDampAngle carries its speed from step to step through this variable, so each turn
        // needs its own, starting at 0.
        float velocity = 0;
        float yaw = engine::Mathf::SmoothDampAngle(c.current, c.target, velocity, 0.12f, 1.0f / 60.0f);
        EXPECT_GT((yaw - c.current) * c.direction, 0.0f);
        // 300 steps are 5 seconds, far longer than the smoothing time of 0.12.
        for (int i = 0; i < 300; ++i) yaw = engine::Mathf::SmoothDampAngle(yaw, c.target, velocity, 0.12f, 1.0f / 60.0f);
        // Compared as an angle difference because the yaw is not wrapped: going up from 350 to 10
        // ends near 370.
        EXPECT_NEAR(engine::Mathf::DeltaAngle(yaw, c.target), 0.0f, 1e-3f);
        // The goal is reached and held without overshoot.
        float at = yaw;
        EXPECT_FLOAT_EQ(engine::Mathf::SmoothDampAngle(at, c.target, velocity, 0.12f, 1.0f / 60.0f), at);
    }
}

// --- in a world

constexpr int kGround = 6;

// A flat ground with its top at y = 0, the player standing at the origin and an unturned camera.
// The controller gets its target and ground mask here, but not the camera, which only carries its
// tag.
class ThirdPersonControllerTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The touch state is static, so it is reset before and after each test; otherwise a held
        // button would reach the next one.
        TouchControls::Reset();
        auto* camera = Object::Create("MainCamera");
        camera->tag = "MainCamera";
        cameraObject = camera;
        ground = Object::Create("Ground");
        ground->layer = kGround;
        auto* box = ground->AddComponent<engine::BoxCollider>();
        box->size = {100, 1, 100};
        // The box is 1 high, so a centre at -0.5 puts its top at y = 0.
        box->center = {0, -0.5f, 0};

        player = Object::Create("Player");
        controllerBody = player->AddComponent<engine::CharacterController>();
        // Raises the body above the player's origin, so that the origin lies at the feet.
        controllerBody->center = {0, 1, 0};
        animator = player->AddComponent<engine::Animator>();
        for (const char* f : {"Speed", "MotionSpeed"}) animator->AddFloat(f);
        for (const char* b : {"Grounded", "Jump", "FreeFall"}) animator->AddBool(b);
        inputs = player->AddComponent<Velkor::VelkorInputs>();
        target = Object::Create("VistrelCameraTarget", &player->transform());
        controller = player->AddComponent<ThirdPersonController>();
        controller->VistrelCameraTarget = target;
        // The mask has one bit per layer, so layer 6 alone is 64.
        controller->GroundLayers = 1 << kGround;
    }
    void TearDown() override {
        TouchControls::Reset();
        EngineTest::TearDown();
    }

    Object* cameraObject = nullptr;
    Object* ground = nullptr;
    Object* player = nullptr;
    Object* target = nullptr;
    engine::CharacterController* controllerBody = nullptr;
    engine::Animator* animator = nullptr;
    Velkor::VelkorInputs* inputs = nullptr;
    ThirdPersonController* controller = nullptr;
};

TEST_F(ThirdPersonControllerTest, OnTheGroundTheVerticalSpeedIsHeldAtMinusTwoBeforeGravity) {
    Frames(10);
    EXPECT_TRUE(controller->Grounded);
    EXPECT_TRUE(animator->GetBool("Grounded"));
    // -2, then this frame's gravity.
    EXPECT_NEAR(controller->verticalVelocity(), -2.0f - 15.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(player->transform().position().y, 0.0f, 0.1f);
}

TEST_F(ThirdPersonControllerTest, HoldingJumpJumpsAgainOnceTheCountdownHasRunOut) {
    TouchControls::SetButton(TouchControls::kJump, true);
    Frames(20);  // 0.33 s: the countdown of 0.5 s has not run out
    EXPECT_LT(player->transform().position().y, 0.05f);
    float highest = 0;
    int jumps = 0;
    bool wasUp = false;
    // Three seconds leave room for more than one jump: a launch at 6 against a gravity of 15 is in
    // the air for about 0.8 s, and the countdown adds 0.5 s.
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        float y = player->transform().position().y;
        highest = std::max(highest, y);
        // A jump counts when the height passes 0.2 on the way up; wasUp keeps the rest of the same
        // flight from counting again.
        if (y > 0.2f && !wasUp) ++jumps;
        wasUp = y > 0.2f;
    }
    // The tolerance allows for the arc being made of whole frames.
    EXPECT_NEAR(highest, 1.2f, 0.15f);
    EXPECT_GE(jumps, 2);
}

TEST_F(ThirdPersonControllerTest, WithoutGroundLayersItFallsAndShowsFreeFallAfterTheTimeout) {
    // An empty mask matches no layer, so the check fails although the ground box is still there.
    controller->GroundLayers = 0;
    Frames(1);
    EXPECT_FALSE(controller->Grounded);
    Frames(8);  // 0.15 s in the air: not more than the timeout yet
    EXPECT_FALSE(animator->GetBool("FreeFall"));
    // Twelve frames in all, 0.2 s, are past the timeout.
    Frames(3);
    EXPECT_TRUE(animator->GetBool("FreeFall"));
    TouchControls::SetButton(TouchControls::kJump, true);
    Frames(5);
    EXPECT_FALSE(inputs->jump);  // cleared in the air after each poll
    // Still moving down: a press in the air starts no jump.
    EXPECT_LT(controller->verticalVelocity(), 0.0f);
}

TEST_F(ThirdPersonControllerTest, MovementFollowsTheCameraYawAndTurnsTheBody) {
    cameraObject->transform().SetEulerAngles({0, 90, 0});
    TouchControls::SetAxis(TouchControls::kMoveY, 1.0f);  // forward on the stick: +x under this camera
    // Two seconds at a speed of 2 would cover 4 units; easing up from rest costs a little, hence
    // the bound of 3.
    Frames(120);
    Vector3 at = player->transform().position();
    EXPECT_GT(at.x, 3.0f);
    EXPECT_NEAR(at.z, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(controller->targetRotation(), 90.0f);
    EXPECT_NEAR(player->transform().eulerAngles().y, 90.0f, 0.01f);
    // An exact comparison works because NextSpeed returns the target itself once it is close
    // enough.
    EXPECT_FLOAT_EQ(controller->speed(), 2.0f);
    EXPECT_NEAR(animator->GetFloat("Speed"), 2.0f, 0.01f);
    EXPECT_FLOAT_EQ(animator->GetFloat("MotionSpeed"), 1.0f);

    // Sprint, then let go: the character slows along its last heading.
    TouchControls::SetButton(TouchControls::kSprint, true);
    Frames(60);
    EXPECT_FLOAT_EQ(controller->speed(), 5.335f);
    TouchControls::SetAxis(TouchControls::kMoveY, 0.0f);
    TouchControls::SetButton(TouchControls::kSprint, false);
    float x = player->transform().position().x;
    // Two frames are too short to stop, so the player must still gain x although the stick is at
    // rest.
    Frames(2);
    EXPECT_GT(player->transform().position().x, x);
    // With no stick input the heading is kept, not recomputed from a zero direction.
    EXPECT_FLOAT_EQ(controller->targetRotation(), 90.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(controller->speed(), 0.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
}

// Yaw changes by look times rotation speed, 3 * 2 = 6, and pitch by the negative of it, so -5
// gives 10. A look of 100 would give -200 and stops at -30. The frame time does not enter into it:
// the full amount lands in one step.
TEST_F(ThirdPersonControllerTest, TheCameraStepTurnsTheTargetFromTheLookInput) {
    Frames(1);  // the first frame sets the rotation speed to 2
    struct Case {
        float lookX, lookY;
        float yaw, pitch;  // expected after the step, from (0, 0)
    };
    const Case cases[] = {
        {3, 0, 6, 0},
        {0, -5, 0, 10},        // pitch down
        {0, 100, 0, -30},      // limited to BottomClamp
        {0.09f, 0.0f, 0, 0},   // squared length 0.0081: below the threshold
        {0.1f, 0.0f, 0.2f, 0}, // 0.01: the full amount
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lookX << ", " << c.lookY);
        // Each row starts from zero, otherwise the turns of the rows before would add up.
        controller->SetCameraYawPitch(0, 0);
        TouchControls::SetAxis(TouchControls::kLookX, c.lookX);
        TouchControls::SetAxis(TouchControls::kLookY, c.lookY);
        Frames(1);
        EXPECT_NEAR(controller->targetYaw(), c.yaw, 1e-4f);
        EXPECT_NEAR(controller->targetPitch(), c.pitch, 1e-4f);
    }
    // With no look input left, the next step only limits the angles set by hand.
    TouchControls::SetAxis(TouchControls::kLookX, 0);
    TouchControls::SetAxis(TouchControls::kLookY, 0);
    controller->SetCameraYawPitch(800, 350);
    Frames(1);
    // The yaw is wrapped once, 800 - 360 = 440. The pitch of 350 lies within one turn, so it is
    // cut to 70 and not taken as -10. The target's transform then reports 440 as 80.
    EXPECT_FLOAT_EQ(controller->targetYaw(), 440);
    EXPECT_FLOAT_EQ(controller->targetPitch(), 70);
    EXPECT_NEAR(target->transform().eulerAngles().y, 80.0f, 1e-3f);
    EXPECT_NEAR(target->transform().eulerAngles().x, 70.0f, 1e-3f);
}

TEST_F(ThirdPersonControllerTest, TheRotationSpeedIsResetOnTheFirstFrameOnly) {
    // Set before the first frame, this value is overwritten by 2; the same call after that frame
    // lasts.
    controller->SetRotationSpeed(5);
    Frames(1);
    EXPECT_FLOAT_EQ(controller->CameraRotationSpeed, 2.0f);
    controller->SetRotationSpeed(5);
    Frames(1);
    EXPECT_FLOAT_EQ(controller->CameraRotationSpeed, 5.0f);
}

TEST_F(ThirdPersonControllerTest, ADisabledControllerKeepsEverything) {
    Frames(5);
    controller->SetEnabled(false);
    TouchControls::SetAxis(TouchControls::kMoveY, 1.0f);
    Vector3 at = player->transform().position();
    // After five frames on the ground this is not zero, so both the unchanged value and the later
    // reset say something.
    float vertical = controller->verticalVelocity();
    Frames(30);
    EXPECT_EQ(player->transform().position(), at);
    EXPECT_EQ(controller->verticalVelocity(), vertical);
    // Disabling alone clears nothing; the reset is a separate call, and it works while the
    // controller is disabled.
    controller->ResetVelocities();
    EXPECT_EQ(controller->verticalVelocity(), 0.0f);
    EXPECT_EQ(controller->rotationVelocity(), 0.0f);
}

TEST_F(ThirdPersonControllerTest, WithoutAMainCameraTheStickWorksInWorldSpace) {
    // Destroyed before the first frame runs, so no camera yaw is added: the stick's right is world
    // +x, a heading of 90.
    Object::Destroy(cameraObject);
    TouchControls::SetAxis(TouchControls::kMoveX, 1.0f);
    Frames(60);
    EXPECT_GT(player->transform().position().x, 1.0f);
    EXPECT_FLOAT_EQ(controller->targetRotation(), 90.0f);
}

// The limit is exclusive: a weight of 0.5 is silent, while 0.51 and 1 sound, which makes two of
// each.
TEST_F(ThirdPersonControllerTest, FootstepsAndLandingsPlayOnlyAboveHalfWeight) {
    controller->FootstepAudioClips = {engine::MakeTone("Step", 200, 0.05f)};
    controller->LandingAudioClip = engine::MakeTone("Land", 100, 0.05f);
    Frames(1);
    // Cleared after the first frame, so that sounds from the start-up do not enter the counts.
    engine::AudioLog::Clear();
    for (float weight : {0.5f, 0.51f, 1.0f}) {
        engine::AnimationEvent e;
        e.animatorClipWeight = weight;
        player->SendMessage("OnFootstep", e);
        player->SendMessage("OnLand", e);
    }
    EXPECT_EQ(engine::AudioLog::Count(engine::AudioEvent::AtPoint, "Step"), 2);
    EXPECT_EQ(engine::AudioLog::Count(engine::AudioEvent::AtPoint, "Land"), 2);
    ASSERT_FALSE(engine::AudioLog::Events().empty());
    // The last event is the landing at full weight, so a volume of 0.5 shows that the weight only
    // decides whether a clip plays, not how loud.
    EXPECT_FLOAT_EQ(engine::AudioLog::Events().back().volume, 0.5f);

    controller->FootstepAudioClips.clear();  // silent steps; landings still play
    // A default event must count as above half weight, or the landing count below would not rise
    // to 3.
    engine::AnimationEvent full;
    player->SendMessage("OnFootstep", full);
    player->SendMessage("OnLand", full);
    EXPECT_EQ(engine::AudioLog::Count(engine::AudioEvent::AtPoint, "Step"), 2);
    EXPECT_EQ(engine::AudioLog::Count(engine::AudioEvent::AtPoint, "Land"), 3);
}

// Every row sets height, mask and trigger flag anew, so no row depends on what an earlier one left
// behind.
struct GroundCase {
    const char* name;
    float height;      // of the player's origin above the ground's top
    bool groundInMask;
    bool groundIsTrigger;
    bool grounded;
};

TEST_F(ThirdPersonControllerTest, TheGroundCheckIsASphereJustAboveTheFeet) {
    // The sphere's centre is 0.14 above the origin, its radius 0.28: it reaches 0.14 below the feet.
    const GroundCase cases[] = {
        {"Standing", 0.0f, true, false, true},
        {"JustAbove", 0.13f, true, false, true},
        {"OutOfReach", 0.16f, true, false, false},
        {"OtherLayer", 0.0f, false, false, false},
        {"TriggersAreIgnored", 0.0f, true, true, false},
    };
    for (const GroundCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The other mask picks layer 7, where this world has no collider.
        controller->GroundLayers = c.groundInMask ? 1 << kGround : 1 << (kGround + 1);
        ground->GetComponent<engine::BoxCollider>()->isTrigger = c.groundIsTrigger;
        // The check has to use this height before the frame's fall: at a speed of -2.25 one frame
        // costs 0.0375, which would bring 0.16 down to about 0.12, within reach.
        player->transform().SetPosition({0, c.height, 0});
        Frames(1);
        EXPECT_EQ(controller->Grounded, c.grounded);
        EXPECT_EQ(animator->GetBool("Grounded"), c.grounded);
    }
}

// --- the follow camera

class FollowCameraTest : public enginetest::EngineTest {};

struct FollowCase {
    const char* name;
    Vector3 targetEuler;  // the camera target's pitch and yaw
    Vector3 position;     // where the camera then stands
    Vector3 euler;        // and how it is turned
};

// The offset is turned by the target's rotation and added to its position: a yaw of 90 carries (0,
// 2, -10) to (-10, 2, 0), and the target's height makes y 3.4. The base pitch of 30 tilts only the
// view.
TEST_F(FollowCameraTest, TheFollowCameraKeepsItsOffsetTurnedByTheTargetAndLooksDownOnTop) {
    // The target 1.4 above the origin, the camera 10 behind it and 2 above, looking down by 30.
    const FollowCase cases[] = {
        {"RestPose", {0, 0, 0}, {0, 3.4f, -10}, {30, 0, 0}},
        {"TurnedRight", {0, 90, 0}, {-10, 3.4f, 0}, {30, 90, 0}},
        {"TurnedAround", {0, 180, 0}, {0, 3.4f, 10}, {30, 180, 0}},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* target = Object::Create("VistrelCameraTarget");
        target->transform().SetPosition({0, 1.4f, 0});
        target->transform().SetEulerAngles(c.targetEuler);
        auto* camera = Object::Create("MainCamera");
        auto* follow = camera->AddComponent<FollowCamera>();
        follow->target = &target->transform();
        follow->offset = {0, 2, -10};
        follow->basePitch = 30;
        // One frame has to be enough, so the camera takes its place at once, without easing.
        Frames(1);
        Vector3 at = camera->transform().position();
        Vector3 turn = camera->transform().eulerAngles();
        EXPECT_NEAR(at.x, c.position.x, 1e-3f);
        EXPECT_NEAR(at.y, c.position.y, 1e-3f);
        EXPECT_NEAR(at.z, c.position.z, 1e-3f);
        // Taken as an angle difference, so that a reading near 360 also matches 0.
        EXPECT_NEAR(engine::Mathf::DeltaAngle(turn.x, c.euler.x), 0, 1e-2f);
        EXPECT_NEAR(engine::Mathf::DeltaAngle(turn.y, c.euler.y), 0, 1e-2f);
        // Both objects go, and a frame passes, before the next row creates its own under the same
        // names.
        Object::Destroy(target);
        Object::Destroy(camera);
        Frames(1);
    }
}

// The target's 20 swings the offset and adds to the view, giving 30 + 20 = 50. The base pitch must
// stay out of the offset: the height is 10 * sin 20, about 3.42, where 50 degrees would give 7.66.
TEST_F(FollowCameraTest, TheFollowCameraAddsTheTargetsPitchToItsOwn) {
    auto* target = Object::Create("VistrelCameraTarget");
    target->transform().SetEulerAngles({20, 0, 0});  // looking down by 20
    auto* camera = Object::Create("MainCamera");
    auto* follow = camera->AddComponent<FollowCamera>();
    follow->target = &target->transform();
    // No height in the offset, so its whole length of 10 goes into the sine and cosine below.
    follow->offset = {0, 0, -10};
    follow->basePitch = 30;
    Frames(1);
    // Pitched down, the offset behind the target swings up and over.
    Vector3 at = camera->transform().position();
    EXPECT_NEAR(at.y, 10 * std::sin(20 * engine::Mathf::Deg2Rad), 1e-3f);
    EXPECT_NEAR(at.z, -10 * std::cos(20 * engine::Mathf::Deg2Rad), 1e-3f);
    EXPECT_NEAR(camera->transform().eulerAngles().x, 50, 1e-2f);
}

}  // namespace
