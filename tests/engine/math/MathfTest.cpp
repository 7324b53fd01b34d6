/*
 * Pins down the numeric behaviour of Mathf: its constants, rounding, clamping, interpolation,
 * wrapping and damping. Tables of cases feed the parameterised tests, while single tests hold the
 * edge cases. The damping tests run as small simulations, feeding each returned value and the
 * velocity, which SmoothDamp updates by reference, into the next call. Exact comparison is used
 * where the result must be exact, and EXPECT_FLOAT_EQ or a tolerance where rounding may differ.
 */
#include "engine/math/Mathf.h"

#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

// --- constants

TEST(MathfConstants, HaveTheDocumentedValues) {
    EXPECT_EQ(Mathf::Epsilon, 1.401298e-45f);
    // Epsilon is the smallest positive subnormal float, so this holds only while subnormals are
    // kept and not treated as zero.
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    // Half of it lies midway between zero and Epsilon, and the tie rounds to the even neighbour,
    // zero.
    EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);
    EXPECT_EQ(Mathf::MaxValue, 3.40282347e+38f);
    EXPECT_TRUE(std::isfinite(Mathf::MaxValue));
    EXPECT_TRUE(std::isinf(Mathf::MaxValue * 2.0f));
    EXPECT_TRUE(std::isinf(Mathf::Infinity));
    EXPECT_FLOAT_EQ(180.0f * Mathf::Deg2Rad, Mathf::kPi);
    EXPECT_FLOAT_EQ(Mathf::kPi * Mathf::Rad2Deg, 180.0f);
}

// --- rounding

struct RoundCase {
    float input;
    int expected;
};

class MathfRoundTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(MathfRoundTest, RoundsToNearestWithHalvesToEven) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(Mathf::RoundToInt(c.input), c.expected) << c.input;
    // Round may return -0.0f for -0.5f; the comparison still passes because negative and positive
    // zero are equal.
    EXPECT_EQ(Mathf::Round(c.input), static_cast<float>(c.expected)) << c.input;
}

INSTANTIATE_TEST_SUITE_P(Table, MathfRoundTest,
                         ::testing::Values(RoundCase{0.5f, 0}, RoundCase{1.5f, 2}, RoundCase{2.5f, 2},
                                           RoundCase{3.5f, 4}, RoundCase{-0.5f, 0}, RoundCase{-1.5f, -2},
                                           RoundCase{-2.5f, -2}, RoundCase{0.49999997f, 0},
                                           RoundCase{0.50000006f, 1}, RoundCase{2.4f, 2}, RoundCase{2.6f, 3},
                                           RoundCase{-3.7f, -4}, RoundCase{0.0f, 0}, RoundCase{-0.0f, 0},
                                           RoundCase{8388607.5f, 8388608}, RoundCase{8388606.5f, 8388606},
                                           RoundCase{16777216.0f, 16777216}));

TEST(MathfRound, ConversionsOutsideIntRangeGiveIntMin) {
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(3e9f), INT_MIN);
    EXPECT_EQ(Mathf::FloorToInt(-3e9f), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), INT_MIN);
    // 2147483648 is one more than INT_MAX, so it gives INT_MIN. On the next line the same result
    // is the true value, so a caller can't tell the two apart by the result alone. 2147483520 is
    // the largest float below that limit and converts exactly.
    EXPECT_EQ(Mathf::RoundToInt(2147483648.0f), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(-2147483648.0f), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(2147483520.0f), 2147483520);
    EXPECT_TRUE(std::isnan(Mathf::Round(std::numeric_limits<float>::quiet_NaN())));
}

TEST(MathfRound, CeilAndFloorToIntFollowTheNumberLine) {
    EXPECT_EQ(Mathf::CeilToInt(1.0001f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.0f), 2);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(1.999f), 1);
}

// --- clamping and interpolation

TEST(MathfClamp, ClampsFloatsAndInts) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(7, 1, 5), 5);
    EXPECT_EQ(Mathf::Clamp(-7, 1, 5), 1);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    // The positive counterpart of INT_MIN does not fit in an int, so Abs hands it back still
    // negative.
    EXPECT_EQ(Mathf::Abs(INT_MIN), INT_MIN);
    // Zero of either sign counts as positive, so Sign never yields 0 for these inputs and can be
    // used as a direction factor.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
}

TEST(MathfLerp, ClampedAndUnclamped) {
    EXPECT_EQ(Mathf::Lerp(10, 20, 0.25f), 12.5f);
    EXPECT_EQ(Mathf::Lerp(10, 20, 2), 20.0f);
    EXPECT_EQ(Mathf::Lerp(10, 20, -1), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10, 20, 2), 30.0f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0f);
    // A reversed range works too: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_EQ(Mathf::InverseLerp(20, 10, 12), 0.8f);
    // Equal ends would divide zero by zero; the result is 0 instead of NaN.
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 5), 0.0f);
}

TEST(MathfMoveTowards, StopsAtTheTarget) {
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 30), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(5, 0, 2), 3.0f);
}

TEST(MathfApproximately, ScalesWithMagnitude) {
    // The tolerance grows with the operands: a gap of 0.5 passes at 1e6, while 0.00001 fails at 1.
    // Around zero only a tiny absolute allowance remains, wide enough for Epsilon but not for
    // 1e-30.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

// --- periodic values and angles

struct PeriodicCase {
    float t;
    float length;
    float expected;
};

class MathfRepeatTest : public ::testing::TestWithParam<PeriodicCase> {};

TEST_P(MathfRepeatTest, WrapsIntoZeroToLength) {
    const PeriodicCase& c = GetParam();
    EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.expected) << c.t << " mod " << c.length;
}

// Negative input wraps upwards, unlike std::fmod: -4 with length 3 gives -4 + 6 = 2, where fmod
// gives -1. An exact multiple gives 0, not the length.
INSTANTIATE_TEST_SUITE_P(Table, MathfRepeatTest,
                         ::testing::Values(PeriodicCase{5, 3, 2}, PeriodicCase{3, 3, 0}, PeriodicCase{-1, 3, 2},
                                           PeriodicCase{-3, 3, 0}, PeriodicCase{-4, 3, 2},
                                           PeriodicCase{370, 360, 10}, PeriodicCase{-10, 360, 350},
                                           PeriodicCase{-730, 360, 350}, PeriodicCase{0.75f, 0.5f, 0.25f},
                                           PeriodicCase{-0.25f, 0.5f, 0.25f}));

TEST(MathfRepeat, TinyNegativeStaysWithinLength) {
    const float r = Mathf::Repeat(-1e-7f, 360);
    EXPECT_GE(r, 0.0f);
    // The bound includes 360 because floats near 360 are about 0.00003 apart, so 360 - 1e-7 rounds
    // to 360 itself.
    EXPECT_LE(r, 360.0f);
}

TEST(MathfPingPong, BouncesBetweenZeroAndLength) {
    EXPECT_FLOAT_EQ(Mathf::PingPong(0, 2), 0);
    EXPECT_FLOAT_EQ(Mathf::PingPong(1.5f, 2), 1.5f);
    // The full cycle is twice the length: 3 is one past the top at 2 and comes back to 1, and 4
    // has returned to 0. Negative input mirrors, so -1 gives 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::PingPong(4, 2), 0);
    EXPECT_FLOAT_EQ(Mathf::PingPong(-1, 2), 1);
}

struct AngleCase {
    float current;
    float target;
    float expected;
};

class MathfDeltaAngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(MathfDeltaAngleTest, TakesTheShortWayWithinPlusMinus180) {
    const AngleCase& c = GetParam();
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.expected) << c.current << " -> " << c.target;
}

// From 10 to 350 the raw difference is 340, which becomes 340 - 360 = -20. An exact half turn is
// reported as +180 in either direction, so -180 is not a possible answer for 0 to -180 or 180 to
// 0.
INSTANTIATE_TEST_SUITE_P(Table, MathfDeltaAngleTest,
                         ::testing::Values(AngleCase{10, 350, -20}, AngleCase{350, 10, 20}, AngleCase{0, 190, -170},
                                           AngleCase{0, 180, 180}, AngleCase{0, -180, 180},
                                           AngleCase{180, 0, 180}, AngleCase{-90, 90, 180},
                                           AngleCase{720, 10, 10}, AngleCase{0, 540, 180},
                                           AngleCase{45, 45, 0}, AngleCase{-350, 350, -20}));

TEST(MathfAngles, LerpAndMoveTowardsAngleCrossZero) {
    // LerpAngle does not wrap its result: 350 + 20 * 0.5 = 360, which Repeat brings to 0. With t
    // clamped to 1 the result is likewise 370, not 10.
    EXPECT_FLOAT_EQ(Mathf::Repeat(Mathf::LerpAngle(350, 10, 0.5f), 360), 0);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.25f), 355);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 3), 370);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    // The step of 30 exceeds the remaining 20 degrees, so the target comes back as it was passed,
    // 10 and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10, 350, 5), 5);
}

// --- damping

struct DampCase {
    float start;
    float target;
    float smoothTime;
    float deltaTime;
    float startVelocity = 0;
};

class MathfSmoothDampTest : public ::testing::TestWithParam<DampCase> {};

TEST_P(MathfSmoothDampTest, ApproachesMonotonicallyWithoutOvershoot) {
    const DampCase& c = GetParam();
    float value = c.start;
    float velocity = c.startVelocity;
    // Multiplying by the direction lets one pair of checks serve rising and falling cases. From 10
    // to -5 the direction is -1, so a falling step becomes positive.
    const float direction = Mathf::Sign(c.target - c.start);
    // Ten smoothing times plus one frame: 0.3 s at 0.02 s a frame gives about 150 frames. A
    // smoothing time of 0 gives a single frame, so that case must arrive at once.
    const int frames = static_cast<int>(std::ceil(10.0f * c.smoothTime / c.deltaTime)) + 1;
    for (int frame = 0; frame < frames; ++frame) {
        const float next = Mathf::SmoothDamp(value, c.target, velocity, c.smoothTime, c.deltaTime);
        ASSERT_GE((next - value) * direction, 0.0f) << "moved away at frame " << frame;
        ASSERT_LE((next - c.target) * direction, 0.0f) << "overshot at frame " << frame;
        ASSERT_FALSE(std::isnan(velocity));
        value = next;
    }
    EXPECT_NEAR(value, c.target, 1e-3f * std::fabs(c.target - c.start));
}

INSTANTIATE_TEST_SUITE_P(Table, MathfSmoothDampTest,
                         ::testing::Values(DampCase{0, 10, 0.3f, 0.02f}, DampCase{10, -5, 0.3f, 0.02f},
                                           DampCase{0, 1, 1.0f, 1.0f / 60}, DampCase{100, 90, 0.05f, 0.02f},
                                           // Frames far longer than the smoothing time land on the target.
                                           DampCase{0, 10, 0.1f, 1.0f}, DampCase{5, 6, 0.0f, 0.02f},
                                           // Arriving fast: the spring would carry it past the target.
                                           DampCase{0, 1, 0.3f, 0.02f, 50}, DampCase{0, -1, 0.5f, 0.1f, -30}));

TEST(MathfSmoothDamp, MaxSpeedLimitsTheRate) {
    float value = 0;
    float velocity = 0;
    const float maxSpeed = 2;
    const float dt = 0.02f;
    float step = 0;
    for (int frame = 0; frame < 250; ++frame) {
        // Argument order matters in this overload, since the speed limit comes before the time
        // step and both are floats. The limit allows 2 * 0.02 = 0.04 units a frame.
        const float next = Mathf::SmoothDamp(value, 100, velocity, 0.1f, maxSpeed, dt);
        step = next - value;
        ASSERT_LE(step, maxSpeed * dt * 1.001f) << frame;
        value = next;
    }
    // Wound up, the spring cruises just under the limit, far from the target.
    EXPECT_GT(step, maxSpeed * dt * 0.85f);
    // 250 frames of 0.02 s make 5 s, so the limit of 2 units a second caps travel at 10; the
    // shortfall is the time spent gathering speed.
    EXPECT_GT(value, 8.0f);
    EXPECT_LT(value, 10.0f);
}

TEST(MathfSmoothDamp, ZeroDeltaTimeChangesNothing) {
    float velocity = 3;
    EXPECT_EQ(Mathf::SmoothDamp(4, 10, velocity, 0.3f, 0.0f), 4.0f);
    EXPECT_EQ(velocity, 3.0f);
    // At the target with no velocity, deriving a speed from zero movement over zero time would be
    // 0 / 0, so the velocity is checked for NaN.
    velocity = 0;
    EXPECT_EQ(Mathf::SmoothDamp(10, 10, velocity, 0.3f, 0.0f), 10.0f);
    EXPECT_FALSE(std::isnan(velocity));
}

TEST(MathfSmoothDamp, VelocityAwayFromTargetIsTurnedAround) {
    float value = 0;
    float velocity = -20;
    float lowest = value;
    for (int frame = 0; frame < 200; ++frame) {
        value = Mathf::SmoothDamp(value, 5, velocity, 0.2f, 0.02f);
        lowest = Mathf::Min(lowest, value);
        ASSERT_LE(value, 5.0f);
    }
    // The value must first be carried below its start by the initial velocity of -20; snapping
    // straight towards the target would fail here.
    EXPECT_LT(lowest, 0.0f);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
}

TEST(MathfSmoothDampAngle, TurnsTheShortWayThroughZero) {
    float angle = 350;
    float velocity = 0;
    for (int frame = 0; frame < 100; ++frame) {
        const float next = Mathf::SmoothDampAngle(angle, 10, velocity, 0.2f, Mathf::Infinity, 0.02f);
        ASSERT_GE(next, angle) << "turned the long way at frame " << frame;
        // The angle climbs from 350 to 370 without being wrapped, so the per-frame checks can
        // compare plain numbers. The final check uses DeltaAngle, which sees 370 and 10 as equal.
        ASSERT_LE(next, 370.0f) << "overshot at frame " << frame;
        angle = next;
    }
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 10), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
