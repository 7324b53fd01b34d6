/*
 * Fixes the rotation conventions of Quaternion and checks its operations against them. Euler
 * angles come first, since later tests use Quaternion::Euler as their reference; then axis turns,
 * look and from-to rotations, products and inverses, and finally blending. Results are mostly
 * compared as rotations or by where they send a vector, because q and -q stand for the same turn.
 * Degenerate input, such as zero vectors, parallel directions and nearly equal rotations, must
 * give a defined result rather than NaN.
 */
#include "engine/math/Quaternion.h"

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/math/MathAssertions.h"

namespace engine {
namespace {

using testing::AngleNear;
using testing::RotationNear;
using testing::VectorNear;

// --- axes and Euler order

struct DirectionCase {
    const char* name;
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

class EulerDirectionTest : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(EulerDirectionTest, RotatesVectorAsDocumented) {
    const DirectionCase& c = GetParam();
    EXPECT_TRUE(VectorNear(Quaternion::Euler(c.euler) * c.input, c.expected)) << c.name;
}

// The order is roll about z, then pitch about x, then yaw about y. For {90, 90, 0}, pitching sends
// forward to down, and the yaw leaves down in place. With yaw first, forward would go to right and
// the pitch would leave it there.
INSTANTIATE_TEST_SUITE_P(
    Conventions, EulerDirectionTest,
    ::testing::Values(
        DirectionCase{"positive pitch looks down", {90, 0, 0}, Vector3::forward(), Vector3::down()},
        DirectionCase{"negative pitch looks up", {-90, 0, 0}, Vector3::forward(), Vector3::up()},
        DirectionCase{"half pitch", {45, 0, 0}, Vector3::forward(), {0, -0.70710678f, 0.70710678f}},
        DirectionCase{"positive yaw turns to +x", {0, 90, 0}, Vector3::forward(), Vector3::right()},
        DirectionCase{"negative yaw turns to -x", {0, -90, 0}, Vector3::forward(), Vector3::left()},
        DirectionCase{"yaw takes right to back", {0, 90, 0}, Vector3::right(), Vector3::back()},
        DirectionCase{"positive roll takes right to up", {0, 0, 90}, Vector3::right(), Vector3::up()},
        // Each of these gives a different answer under any other order.
        DirectionCase{"x before y", {90, 90, 0}, Vector3::forward(), Vector3::down()},
        DirectionCase{"z before y", {0, 90, 90}, Vector3::up(), Vector3::forward()},
        DirectionCase{"z before x", {90, 0, 90}, Vector3::right(), Vector3::forward()}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in a parameterised test name, so
        // spaces and signs are replaced. The names must also stay distinct after that, or
        // registration fails.
        std::string name = info.param.name;
        for (char& ch : name) {
            // std::isalnum is undefined for negative values, which a plain char can hold, hence
            // the cast.
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST(QuaternionEuler, EqualsYawTimesPitchTimesRoll) {
    for (const Vector3 e : {Vector3{10, 20, 30}, Vector3{-75, 140, 260}, Vector3{300, -45, 15}}) {
        // The rightmost factor acts first, so this reads as roll, then pitch, then yaw.
        const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up()) *
                                    Quaternion::AngleAxis(e.x, Vector3::right()) *
                                    Quaternion::AngleAxis(e.z, Vector3::forward());
        EXPECT_TRUE(RotationNear(Quaternion::Euler(e), composed)) << e;
    }
}

// --- reading Euler angles back

struct EulerReadCase {
    Vector3 input;
    Vector3 expected;
};

class EulerReadBackTest : public ::testing::TestWithParam<EulerReadCase> {};

TEST_P(EulerReadBackTest, GivesCanonicalAngles) {
    const EulerReadCase& c = GetParam();
    const Quaternion q = Quaternion::Euler(c.input);
    const Vector3 e = q.EulerAngles();
    // The comparison is modulo 360, so a component that reads 359.9999 where 0 is expected still
    // passes.
    EXPECT_TRUE(AngleNear(e.x, c.expected.x)) << "x of " << c.input;
    EXPECT_TRUE(AngleNear(e.y, c.expected.y)) << "y of " << c.input;
    EXPECT_TRUE(AngleNear(e.z, c.expected.z)) << "z of " << c.input;
    // Several angle triples describe one rotation, so the angles read back must also rebuild the
    // original.
    EXPECT_TRUE(RotationNear(Quaternion::Euler(e), q)) << c.input;
}

// Pitch p past the vertical becomes 180 - p with half a turn added to yaw and roll: {200, 30, 10}
// gives -20, read as 340, then 210 and 190. Looking straight down, yaw and roll turn about the
// same line, so only their difference is left: 30 - 20 = 10. Looking straight up they add instead:
// 10 + 50 = 60.
INSTANTIATE_TEST_SUITE_P(
    Table, EulerReadBackTest,
    ::testing::Values(
        // Already canonical: pitch in [0, 90) or (270, 360).
        EulerReadCase{{0, 0, 0}, {0, 0, 0}}, EulerReadCase{{30, 0, 0}, {30, 0, 0}},
        EulerReadCase{{0, 45, 0}, {0, 45, 0}}, EulerReadCase{{0, 0, 60}, {0, 0, 60}},
        EulerReadCase{{10, 20, 30}, {10, 20, 30}}, EulerReadCase{{80, 200, 300}, {80, 200, 300}},
        EulerReadCase{{300, 10, 350}, {300, 10, 350}}, EulerReadCase{{275, 359, 1}, {275, 359, 1}},
        EulerReadCase{{45, 180, 90}, {45, 180, 90}}, EulerReadCase{{89, 10, 20}, {89, 10, 20}},
        EulerReadCase{{0, 359.5f, 0}, {0, 359.5f, 0}},
        // Negative and large angles come back in [0, 360).
        EulerReadCase{{-30, -45, -60}, {330, 315, 300}}, EulerReadCase{{400, 730, -370}, {40, 10, 350}},
        // Pitch past the vertical flips yaw and roll by half a turn.
        EulerReadCase{{120, 0, 0}, {60, 180, 180}}, EulerReadCase{{180, 0, 0}, {0, 180, 180}},
        EulerReadCase{{200, 30, 10}, {340, 210, 190}},
        // Straight down or up: the whole turn is reported as yaw.
        EulerReadCase{{90, 30, 0}, {90, 30, 0}}, EulerReadCase{{90, 30, 20}, {90, 10, 0}},
        EulerReadCase{{270, 10, 50}, {270, 60, 0}}, EulerReadCase{{-90, 0, 0}, {270, 0, 0}}));

// Steps of 37, 41 and 43 degrees give 30 * 27 * 26 = 21060 mixed combinations. Pitch reaches 269,
// one degree from straight up, where yaw and roll are hard to tell apart. ASSERT is used so that
// the sweep stops at its first failure.
TEST(QuaternionEulerAngles, SweepStaysInRangeAndRoundTrips) {
    for (float x = -360; x <= 720; x += 37) {
        for (float y = -360; y <= 720; y += 41) {
            for (float z = -360; z <= 720; z += 43) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 e = q.EulerAngles();
                for (const float angle : {e.x, e.y, e.z}) {
                    ASSERT_GE(angle, 0.0f) << Vector3{x, y, z};
                    ASSERT_LT(angle, 360.0f) << Vector3{x, y, z};
                }
                ASSERT_TRUE(RotationNear(Quaternion::Euler(e), q, 2e-3f)) << Vector3{x, y, z} << " read " << e;
            }
        }
    }
}

// Adding 360 to -1e-6 rounds to exactly 360 in float, so wrapping alone would break the rule that
// angles lie in [0, 360).
TEST(QuaternionEulerAngles, TinyNegativeAngleNeverReadsAs360) {
    const Vector3 e = Quaternion::Euler(-1e-6f, -1e-6f, -1e-6f).EulerAngles();
    EXPECT_LT(e.x, 360.0f);
    EXPECT_LT(e.y, 360.0f);
    EXPECT_LT(e.z, 360.0f);
}

TEST(QuaternionEulerAngles, NonUnitQuaternionReadsAsItsDirection) {
    Quaternion q = Quaternion::Euler(20, 40, 60);
    // Scaling the four components keeps the direction and so the rotation; reading the angles must
    // allow for the length of 3.
    q = {q.x * 3, q.y * 3, q.z * 3, q.w * 3};
    EXPECT_TRUE(VectorNear(q.EulerAngles(), {20, 40, 60}, 1e-3f));
}

// --- angle and axis

TEST(QuaternionAngleAxis, TurnsAboutAnyLengthAxis) {
    // The axis is five units long, so it has to be normalised first. In the next line a third of a
    // turn about the diagonal moves the axes round in a cycle, taking right to up.
    EXPECT_TRUE(VectorNear(Quaternion::AngleAxis(90, {0, 5, 0}) * Vector3::forward(), Vector3::right()));
    EXPECT_TRUE(VectorNear(Quaternion::AngleAxis(120, {1, 1, 1}) * Vector3::right(), Vector3::up()));
    EXPECT_TRUE(RotationNear(Quaternion::AngleAxis(37, Vector3::right()), Quaternion::Euler(37, 0, 0)));
}

TEST(QuaternionAngleAxis, ZeroAxisIsIdentity) {
    // A zero axis has no direction to normalise, so the angle of 90 is ignored.
    const Quaternion q = Quaternion::AngleAxis(90, Vector3::zero());
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.w, 1.0f);
}

TEST(QuaternionAngleAxis, ToAngleAxisRecoversTurn) {
    float degrees = 0;
    Vector3 axis;
    // The axis comes back at unit length and still points along -z, with a positive angle; it is
    // not turned into -75 about +z.
    Quaternion::AngleAxis(75, {0, 0, -2}).ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 75.0f, 1e-3f);
    EXPECT_TRUE(VectorNear(axis, Vector3::back()));

    // No turn means no particular axis, so the axis is only required not to be NaN. The variable
    // still holds about 75 from the call above, so the 0 proves that it was written.
    Quaternion::identity().ToAngleAxis(degrees, axis);
    EXPECT_EQ(degrees, 0.0f);
    EXPECT_FALSE(std::isnan(axis.x));
}

// --- look and from-to rotations

struct LookCase {
    Vector3 forward;
    Vector3 up;
};

class LookRotationTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookRotationTest, ForwardGoesToForwardAndUpStaysInUpPlane) {
    const LookCase& c = GetParam();
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    const Vector3 f = c.forward.Normalized();
    EXPECT_TRUE(VectorNear(q * Vector3::forward(), f)) << c.forward << " up " << c.up;
    // Normalising must leave w as it is, which holds when the result is already of unit length.
    EXPECT_NEAR(q.Normalized().w, q.w, 1e-6f);
    // The given up need not be at right angles to forward; only its part across forward can be
    // kept. For forward {0, -1, 1} and up {1, 1, 0} that part is {1, 0.5, 0.5} before normalising.
    const Vector3 wantedUp = Vector3::ProjectOnPlane(c.up, f).Normalized();
    EXPECT_TRUE(VectorNear(q * Vector3::up(), wantedUp)) << c.forward << " up " << c.up;
}

// In none of these cases is up parallel to forward, since the projection would then be zero and
// there would be no wanted up to compare with. The parallel case has its own test.
INSTANTIATE_TEST_SUITE_P(Table, LookRotationTest,
                         ::testing::Values(LookCase{Vector3::forward(), Vector3::up()},
                                           LookCase{Vector3::back(), Vector3::up()},
                                           LookCase{Vector3::right(), Vector3::up()},
                                           LookCase{{3, -4, 12}, Vector3::up()},
                                           LookCase{{-1, 0.5f, -2}, {0, 10, 0}},
                                           LookCase{Vector3::forward(), Vector3::right()},
                                           LookCase{{1, 1, 0}, {0, 0, 1}},
                                           LookCase{{0, -1, 1}, {1, 1, 0}}));

TEST(QuaternionLookRotation, MatchesEulerForPlainDirections) {
    EXPECT_TRUE(RotationNear(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(RotationNear(Quaternion::LookRotation(Vector3::back()), Quaternion::Euler(0, 180, 0)));
    // A roll of 90 takes right to up, so bringing up over to right is the opposite roll, -90 or
    // 270.
    EXPECT_TRUE(RotationNear(Quaternion::LookRotation(Vector3::forward(), Vector3::right()),
                             Quaternion::Euler(0, 0, 270)));
}

TEST(QuaternionLookRotation, UpParallelToForwardStillLooksThatWay) {
    // Straight down is a downward pitch, straight up an upward one.
    EXPECT_TRUE(RotationNear(Quaternion::LookRotation(Vector3::down()), Quaternion::Euler(90, 0, 0)));
    EXPECT_TRUE(RotationNear(Quaternion::LookRotation(Vector3::up()), Quaternion::Euler(270, 0, 0)));
    // An up vector along forward says nothing about roll, so only the viewing direction is
    // checked.
    EXPECT_TRUE(VectorNear(Quaternion::LookRotation({0, 2, 0}, {0, 3, 0}) * Vector3::forward(), Vector3::up()));
}

TEST(QuaternionLookRotation, ZeroForwardIsIdentity) {
    // With a tolerance of 0 the result must measure as exactly no turn. A forward of length 1e-7
    // is treated like zero, being too short to give a direction.
    EXPECT_TRUE(RotationNear(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity(), 0));
    EXPECT_TRUE(RotationNear(Quaternion::LookRotation({1e-7f, 0, 0}), Quaternion::identity(), 0));
}

struct FromToCase {
    Vector3 from;
    Vector3 to;
};

class FromToRotationTest : public ::testing::TestWithParam<FromToCase> {};

TEST_P(FromToRotationTest, TakesFromDirectionOntoToDirectionByTheShortestTurn) {
    const FromToCase& c = GetParam();
    const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    EXPECT_TRUE(VectorNear(q * c.from.Normalized(), c.to.Normalized())) << c.from << " -> " << c.to;
    // Many rotations take one direction onto another. The shortest has no twist about the target,
    // so its angle equals the angle between the vectors.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(c.from, c.to), 2e-3f);
}

// Opposite vectors have a zero cross product, so it can't supply the axis. {0.001f, 0, -1} is
// about 179.94 degrees from forward, where the cross product is tiny but still usable. The last
// pair has lengths of 100 and 0.01, which must not affect the turn.
INSTANTIATE_TEST_SUITE_P(Table, FromToRotationTest,
                         ::testing::Values(FromToCase{Vector3::forward(), Vector3::right()},
                                           FromToCase{Vector3::up(), {0, 0, 5}},
                                           FromToCase{{1, 2, 3}, {1, 2, 3}},
                                           FromToCase{{1, 2, 3}, {-4, 0.5f, 2}},
                                           // Opposite directions need an axis of their own choosing.
                                           FromToCase{Vector3::forward(), Vector3::back()},
                                           FromToCase{Vector3::up(), Vector3::down()},
                                           FromToCase{Vector3::right(), {-3, 0, 0}},
                                           FromToCase{{1, 2, 3}, {-1, -2, -3}},
                                           FromToCase{Vector3::forward(), {0.001f, 0, -1}},
                                           FromToCase{{100, 0, 0}, {0, 0.01f, 0}}));

TEST(QuaternionFromToRotation, ZeroVectorIsIdentity) {
    EXPECT_TRUE(RotationNear(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity(), 0));
    EXPECT_TRUE(RotationNear(Quaternion::FromToRotation(Vector3::up(), Vector3::zero()), Quaternion::identity(), 0));
}

// --- composition and inverse

class QuaternionSamples : public ::testing::Test {
protected:
    // The samples include no turn at all, a pitch at the vertical, a half turn, for which w is
    // about zero, and a turn of only 0.01 degrees.
    std::vector<Quaternion> samples{Quaternion::identity(),        Quaternion::Euler(90, 0, 0),
                                    Quaternion::Euler(10, 200, 30), Quaternion::Euler(-75, 33, 181),
                                    Quaternion::AngleAxis(180, {1, 2, 3}), Quaternion::AngleAxis(0.01f, Vector3::up())};
    Vector3 probe{0.3f, -2, 5};
};

TEST_F(QuaternionSamples, ProductAppliesRightOperandFirst) {
    for (const Quaternion& a : samples) {
        for (const Quaternion& b : samples) {
            EXPECT_TRUE(VectorNear((a * b) * probe, a * (b * probe), 1e-4f)) << a << " * " << b;
        }
    }
    // The yaw is on the right and acts first, taking forward to right, which the pitch about x
    // then leaves alone. In the other order forward would end up pointing down.
    const Quaternion yawThenPitch = Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(VectorNear(yawThenPitch * Vector3::forward(), Vector3::right()));
}

TEST_F(QuaternionSamples, InverseUndoesTheRotation) {
    for (const Quaternion& q : samples) {
        // Both orders are checked, since a quaternion product generally depends on the order of
        // its factors.
        EXPECT_TRUE(RotationNear(q * Quaternion::Inverse(q), Quaternion::identity())) << q;
        EXPECT_TRUE(RotationNear(Quaternion::Inverse(q) * q, Quaternion::identity())) << q;
        EXPECT_TRUE(VectorNear(Quaternion::Inverse(q) * (q * probe), probe, 1e-4f)) << q;
    }
}

TEST(QuaternionInverse, NonUnitQuaternionInvertsToItsReciprocal) {
    const Quaternion q = Quaternion::Euler(30, 60, 90);
    const Quaternion doubled{q.x * 2, q.y * 2, q.z * 2, q.w * 2};
    // The inverse of a quaternion of length 2 has length one half. Merely negating x, y and z
    // would leave a product with w = 4 instead of 1.
    const Quaternion product = doubled * Quaternion::Inverse(doubled);
    EXPECT_NEAR(product.x, 0.0f, 1e-6f);
    EXPECT_NEAR(product.y, 0.0f, 1e-6f);
    EXPECT_NEAR(product.z, 0.0f, 1e-6f);
    EXPECT_NEAR(product.w, 1.0f, 1e-6f);
}

// --- comparison and angle

TEST(QuaternionCompare, NegatedQuaternionIsTheSameRotation) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    // Equality has to treat both signs as one rotation, yet still tell apart a yaw of 20 from one
    // of 21 degrees.
    EXPECT_TRUE(q == Quaternion({-q.x, -q.y, -q.z, -q.w}));
    EXPECT_NEAR(Quaternion::Angle(q, {-q.x, -q.y, -q.z, -q.w}), 0.0f, 1e-4f);
    EXPECT_TRUE(q != Quaternion::Euler(10, 21, 30));
}

TEST(QuaternionCompare, AngleIsAccurateForSmallAndLargeTurns) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 180, 0)), 180.0f, 1e-4f);
    // A yaw of 270 is reached by 90 the other way, and Angle reports that shorter turn.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 270, 0)), 90.0f, 1e-4f);
    // For a turn this small w is within about 1e-7 of 1, where floats are too coarse: the
    // arccosine of w alone would be off by several thousandths of a degree and miss the tolerance.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(0.05f, Vector3::up())), 0.05f,
                1e-3f);
}

// --- interpolation

TEST(QuaternionSlerp, EndsAreTheInputsAndTIsClamped) {
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(-40, 170, 5);
    EXPECT_TRUE(RotationNear(Quaternion::Slerp(a, b, 0), a));
    EXPECT_TRUE(RotationNear(Quaternion::Slerp(a, b, 1), b));
    EXPECT_TRUE(RotationNear(Quaternion::Slerp(a, b, -3), a));
    EXPECT_TRUE(RotationNear(Quaternion::Slerp(a, b, 7), b));
}

TEST(QuaternionSlerp, MovesAtConstantAngularSpeed) {
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(-40, 170, 5);
    const float total = Quaternion::Angle(a, b);
    for (const float t : {0.1f, 0.25f, 0.5f, 0.8f}) {
        const Quaternion m = Quaternion::Slerp(a, b, t);
        // Checking the angle from both ends shows that the point lies on the arc and has covered
        // the fraction t of it. A normalised linear blend stays on the arc too, but moves along it
        // unevenly.
        EXPECT_NEAR(Quaternion::Angle(a, m), total * t, 2e-3f) << t;
        EXPECT_NEAR(Quaternion::Angle(m, b), total * (1 - t), 2e-3f) << t;
    }
    EXPECT_TRUE(RotationNear(Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f),
                             Quaternion::Euler(0, 45, 0)));
}

TEST(QuaternionSlerp, TakesTheShortWayRound) {
    const Quaternion quarter = Quaternion::Euler(0, 90, 0);
    // The same quarter turn with its signs flipped. Its dot product with identity is negative, so
    // the blend must flip one side; otherwise it would go the long way, 270 degrees, and reach
    // -135 at the middle instead of 45.
    const Quaternion negated{-quarter.x, -quarter.y, -quarter.z, -quarter.w};
    EXPECT_TRUE(RotationNear(Quaternion::Slerp(Quaternion::identity(), negated, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(RotationNear(Quaternion::Lerp(Quaternion::identity(), negated, 0.5f), Quaternion::Euler(0, 45, 0)));
    // From 350 to 10 degrees of yaw passes through 0, not 180.
    EXPECT_TRUE(RotationNear(Quaternion::Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f),
                             Quaternion::identity()));
}

TEST(QuaternionSlerp, UnclampedExtrapolatesAndNearlyEqualInputsStayFinite) {
    EXPECT_TRUE(RotationNear(Quaternion::SlerpUnclamped(Quaternion::identity(), Quaternion::Euler(0, 45, 0), 2),
                             Quaternion::Euler(0, 90, 0)));
    const Quaternion a = Quaternion::Euler(0, 30, 0);
    // The inputs are about 0.00001 degrees apart, so the sine that spherical blending divides by
    // is almost zero and may round to zero, which would give NaN.
    const Quaternion m = Quaternion::Slerp(a, Quaternion::Euler(0, 30.00001f, 0), 0.5f);
    EXPECT_FALSE(std::isnan(m.w));
    EXPECT_TRUE(RotationNear(m, a));
}

TEST(QuaternionLerp, EndsAndResultIsUnitLength) {
    const Quaternion a = Quaternion::Euler(0, 0, 0);
    const Quaternion b = Quaternion::Euler(80, 80, 80);
    EXPECT_TRUE(RotationNear(Quaternion::Lerp(a, b, -1), a));
    EXPECT_TRUE(RotationNear(Quaternion::Lerp(a, b, 2), b));
    const Quaternion m = Quaternion::Lerp(a, b, 0.3f);
    // A weighted sum of two different unit quaternions is shorter than 1, so Lerp has to normalise
    // its result.
    EXPECT_NEAR(Quaternion::Dot(m, m), 1.0f, 1e-6f);
}

TEST(QuaternionRotateTowards, StepsByAtMostTheLimitAndArrivesExactly) {
    const Quaternion target = Quaternion::Euler(0, 100, 0);
    Quaternion current = Quaternion::identity();
    // Three steps of 30 reach 30, 60 and 90 of the 100 degrees.
    for (int step = 1; step <= 3; ++step) {
        current = Quaternion::RotateTowards(current, target, 30);
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), current), 30.0f * step, 1e-3f);
    }
    // Only 10 degrees remain, so the step is cut short and lands on the target. The repeat call
    // then starts at the target, where there is no angle left to divide by, and must stay there.
    current = Quaternion::RotateTowards(current, target, 30);
    EXPECT_TRUE(RotationNear(current, target));
    EXPECT_TRUE(RotationNear(Quaternion::RotateTowards(current, target, 30), target));
}

}  // namespace
}  // namespace engine
