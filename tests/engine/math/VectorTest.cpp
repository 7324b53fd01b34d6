/*
 * Pins the arithmetic of the 3D and 2D vectors with small worked inputs whose results can be
 * checked by hand. Results that come out of roots or divisions are mostly compared through
 * VectorNear or a float tolerance, the rest with the types' own equality. The tests share no state
 * and can run in any order. The edge cases matter most here: zero vectors, steps that reach their
 * target and factors outside 0 to 1.
 */
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "tests/engine/math/MathAssertions.h"

namespace engine {
namespace {

using testing::VectorNear;

// Goes through the type's own operator<<, so the expected strings pin that operator's format.
template <typename T>
std::string Printed(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// --- length and normalising

TEST(Vector3Length, NormalizedIsUnitOrZeroAtTinyLengths) {
    EXPECT_EQ(Vector3(3, 0, 4).Normalized(), Vector3(0.6f, 0, 0.8f));
    EXPECT_EQ(Vector3::Normalize({0, -7, 0}), Vector3::down());
    EXPECT_EQ(Vector3(1e-5f, 0, 0).Normalized(), Vector3::zero());
    // The cutoff applies to the length, not to one component: 6e-6 and 8e-6 give exactly the limit
    // of 1e-5, which still counts as zero.
    EXPECT_EQ(Vector3(6e-6f, 0, 8e-6f).Normalized(), Vector3::zero());
    EXPECT_TRUE(VectorNear(Vector3(2e-5f, 0, 0).Normalized(), Vector3::right()));
    EXPECT_EQ(Vector3::zero().Normalized(), Vector3::zero());
}

TEST(Vector3Length, ClampMagnitudeKeepsDirection) {
    // The length is 50, so the vector is scaled by 5 / 50 = 0.1.
    EXPECT_TRUE(VectorNear(Vector3::ClampMagnitude({0, 30, 40}, 5), {0, 3, 4}));
    EXPECT_EQ(Vector3::ClampMagnitude({1, 1, 0}, 5), Vector3(1, 1, 0));
}

// --- products and angles

TEST(Vector3Products, CrossFollowsTheLeftHandedAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    // Component by component: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6, 1*5 - 2*4 = -3.
    EXPECT_EQ(Vector3::Cross({1, 2, 3}, {4, 5, 6}), Vector3(-3, 6, -3));
}

TEST(Vector3Products, AngleInDegrees) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), {0, 0, 5}), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle({2, 0, 0}, {-3, 0, 0}), 180.0f);
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {1, 1, 0}), 45.0f, 1e-4f);
    // Rounding can push the cosine of equal vectors just above 1, where acos gives NaN; the result
    // must still be 0.
    EXPECT_EQ(Vector3::Angle({1, 2, 3}, {1, 2, 3}), 0.0f);
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
}

TEST(Vector3Products, ProjectOnPlaneRemovesTheNormalPart) {
    // The normal need not be unit length: 15 / 9 times (0, 3, 0) takes 5 off y.
    EXPECT_TRUE(VectorNear(Vector3::ProjectOnPlane({1, 5, 2}, {0, 3, 0}), {1, 0, 2}));
    const Vector3 n{1, 1, 0};
    const Vector3 flat = Vector3::ProjectOnPlane({2, 0, 7}, n);
    EXPECT_NEAR(Vector3::Dot(flat, n), 0.0f, 1e-5f);
    EXPECT_TRUE(VectorNear(flat, {1, -1, 7}));
    // A zero normal defines no plane and would divide by zero, so the vector comes back unchanged.
    EXPECT_EQ(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::zero()), Vector3(1, 2, 3));
}

// --- between points

TEST(Vector3Points, LerpClampsUnlessUnclamped) {
    const Vector3 a{0, 0, 0};
    const Vector3 b{10, -20, 4};
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(5, -10, 2));
    EXPECT_EQ(Vector3::Lerp(a, b, 1.5f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 1.5f), Vector3(15, -30, 6));
}

TEST(Vector3Points, MoveTowardsNeverPassesTheTarget) {
    EXPECT_TRUE(VectorNear(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 3), {0, 0, 3}));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 5), Vector3(3, 4, 0));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 50), Vector3(3, 4, 0));
    // The distance is zero here, so there is no direction to divide out.
    EXPECT_EQ(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 0), Vector3(1, 1, 1));
}

TEST(Vector3Points, DistanceMinMaxScale) {
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 2, 3}, {4, 6, 3}), 5.0f);
    EXPECT_EQ(Vector3::Min({1, 5, -2}, {3, -1, 0}), Vector3(1, -1, -2));
    EXPECT_EQ(Vector3::Max({1, 5, -2}, {3, -1, 0}), Vector3(3, 5, 0));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {-1, 0.5f, 2}), Vector3(-1, 1, 6));
}

// --- text

TEST(Vector3Text, PrintsTwoDecimals) {
    EXPECT_EQ(Printed(Vector3(1, 2, 3)), "(1.00, 2.00, 3.00)");
    // 0.125 is exact in binary, a true tie between 0.12 and 0.13, and the even digit is expected.
    EXPECT_EQ(Printed(Vector3(-1.5f, 0.125f, 1234.5678f)), "(-1.50, 0.12, 1234.57)");
    EXPECT_EQ(Printed(Vector2(0.5f, -2)), "(0.50, -2.00)");
}

// --- Vector2

TEST(Vector2Basics, LengthLerpAndDistance) {
    EXPECT_FLOAT_EQ(Vector2(3, 4).Magnitude(), 5.0f);
    EXPECT_EQ(Vector2(0, -5).Normalized(), Vector2(0, -1));
    EXPECT_EQ(Vector2(1e-5f, 0).Normalized(), Vector2::zero());
    EXPECT_EQ(Vector2::Lerp({0, 0}, {4, 8}, 0.25f), Vector2(1, 2));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {4, 8}, 3), Vector2(4, 8));
    EXPECT_FLOAT_EQ(Vector2::Distance({1, 1}, {4, 5}), 5.0f);
    EXPECT_FLOAT_EQ(Vector2::Dot({1, 2}, {3, -4}), -5.0f);
    // The minus binds first: (-1, 2), doubled to (-2, 4), plus (1, 1).
    EXPECT_EQ(-Vector2(1, -2) * 2 + Vector2::one(), Vector2(-1, 5));
}

}  // namespace
}  // namespace engine
