/*
 * Gives the maths tests predicates that return a gtest AssertionResult, so a failed EXPECT_TRUE
 * prints the values and the tolerance or the size of the miss. Vectors are compared component by
 * component, rotations by the angle between them, and plain angles by their shortest difference.
 */
#pragma once
// Tolerant comparisons for the maths tests, reported with readable values.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::testing {

inline ::testing::AssertionResult VectorNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    // Each component has its own allowance, so the distance between the points may slightly exceed
    // the tolerance. A NaN component fails, since its comparison is false.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " (" << actual.x << ", " << actual.y
                                         << ", " << actual.z << ") is not within " << tolerance << " of "
                                         << ::testing::PrintToString(expected);
}

// Same rotation (q and -q alike) to within `degrees`.
inline ::testing::AssertionResult RotationNear(const Quaternion& actual, const Quaternion& expected,
                                               float degrees = 1e-3f) {
    const float angle = Quaternion::Angle(actual, expected);
    // The limit is inclusive, so passing 0 degrees accepts only a measured angle of exactly zero.
    if (angle <= degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is " << angle << " degrees from " << expected;
}

// Angles equal modulo 360.
inline ::testing::AssertionResult AngleNear(float actual, float expected, float tolerance = 1e-3f) {
    // The wrapped difference lets 359.9999 match 0, being 0.0001 away rather than nearly 360.
    const float delta = std::fabs(Mathf::DeltaAngle(actual, expected));
    if (delta <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is " << delta << " degrees from " << expected;
}

}  // namespace engine::testing
