/*
 * Checks the 4x4 matrix type against independent arithmetic: storage layout, product order,
 * transforms built from position, rotation and scale, inverses and the perspective projection. The
 * TRS cases run through two tests, one comparing the matrix with scaling, rotating and moving by
 * hand, the other undoing it with Inverse. Points are column vectors, so in a product the
 * right-hand matrix acts first. Tolerances widen where several rounded operations follow one
 * another.
 */
#include "engine/math/Matrix4.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/engine/math/MathAssertions.h"

namespace engine {
namespace {

using testing::VectorNear;

::testing::AssertionResult MatrixNear(const Matrix4& actual, const Matrix4& expected, float tolerance) {
    // Elements run down the columns, so index i is row i % 4 and column i / 4; 13 is row 1, column
    // 3.
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(actual.m[i] - expected.m[i]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "element (" << i % 4 << ", " << i / 4 << ") is " << actual.m[i] << ", expected " << expected.m[i];
        }
    }
    return ::testing::AssertionSuccess();
}

// --- layout and composition

TEST(Matrix4Layout, StorageIsColumnMajor) {
    const Matrix4 t = Matrix4::Translate({1, 2, 3});
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    // The call operator takes row then column, so (0, 3) is the same element as m[12]. m[3] is the
    // bottom of the first column and stays 0 in a translation.
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_EQ(t.m[3], 0.0f);
}

TEST(Matrix4Product, AppliesRightOperandFirst) {
    const Matrix4 move = Matrix4::Translate({1, 0, 0});
    const Matrix4 turn = Matrix4::Rotate(Quaternion::Euler(0, 90, 0));
    // Turn forward to right, then move right: (2, 0, 0).
    EXPECT_TRUE(VectorNear((move * turn).MultiplyPoint(Vector3::forward()), {2, 0, 0}));
    // Move first, then turn (1, 0, 1) about y: (1, 0, -1).
    EXPECT_TRUE(VectorNear((turn * move).MultiplyPoint(Vector3::forward()), {1, 0, -1}));
}

struct TrsCase {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

class Matrix4TrsTest : public ::testing::TestWithParam<TrsCase> {
protected:
    // The origin shows the translation alone, since neither scale nor rotation moves it.
    Vector3 points[4] = {Vector3::zero(), {1, 2, 3}, {-0.5f, 0, 4}, {10, -10, 0.25f}};
};

TEST_P(Matrix4TrsTest, TransformsLikeScaleThenRotateThenMove) {
    const TrsCase& c = GetParam();
    const Quaternion rotation = Quaternion::Euler(c.euler);
    const Matrix4 trs = Matrix4::TRS(c.position, rotation, c.scale);
    for (const Vector3 p : points) {
        const Vector3 expected = c.position + rotation * Vector3::Scale(c.scale, p);
        EXPECT_TRUE(VectorNear(trs.MultiplyPoint(p), expected, 1e-4f)) << p;
        // The bottom row of a TRS matrix is 0, 0, 0, 1, so dividing by w changes nothing and the
        // 3x4 shortcut must agree with MultiplyPoint. MultiplyVector leaves the position out.
        EXPECT_TRUE(VectorNear(trs.MultiplyPoint3x4(p), expected, 1e-4f)) << p;
        EXPECT_TRUE(VectorNear(trs.MultiplyVector(p), rotation * Vector3::Scale(c.scale, p), 1e-4f)) << p;
    }
}

TEST_P(Matrix4TrsTest, InverseUndoesTheTransform) {
    const TrsCase& c = GetParam();
    const Matrix4 trs = Matrix4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
    const Matrix4 inverse = trs.Inverse();
    EXPECT_TRUE(MatrixNear(inverse * trs, Matrix4::identity(), 1e-5f));
    EXPECT_TRUE(MatrixNear(trs * inverse, Matrix4::identity(), 1e-5f));
    for (const Vector3 p : points) EXPECT_TRUE(VectorNear(inverse.MultiplyPoint(trs.MultiplyPoint(p)), p, 1e-4f));
}

// The fourth case has unequal scales together with a rotation, so a wrong order of the two shows
// up. The last one mirrors x, giving a negative determinant that Inverse must still handle.
INSTANTIATE_TEST_SUITE_P(Table, Matrix4TrsTest,
                         ::testing::Values(TrsCase{Vector3::zero(), Vector3::zero(), Vector3::one()},
                                           TrsCase{{5, -2, 7}, Vector3::zero(), Vector3::one()},
                                           TrsCase{Vector3::zero(), {30, 60, 90}, Vector3::one()},
                                           TrsCase{{1, 2, 3}, {-20, 135, 10}, {2, 0.5f, 3}},
                                           TrsCase{{0, 1, 0}, {0, 45, 0}, {-1, 1, 1}}));

// --- general inverse

TEST(Matrix4Inverse, InvertsNonAffineMatrices) {
    Matrix4 dense;
    // The values fill columns, so the bottom row is 3, 2, -2, 5. An inverse that assumes a bottom
    // row of 0, 0, 0, 1 would fail here.
    const float values[16] = {2, 0, 1, 3, -1, 4, 0, 2, 0.5f, 1, 3, -2, 1, -1, 2, 5};
    for (int i = 0; i < 16; ++i) dense.m[i] = values[i];
    EXPECT_TRUE(MatrixNear(dense * dense.Inverse(), Matrix4::identity(), 1e-5f));

    const Matrix4 projection = Matrix4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000);
    const Vector3 viewPoint{1.5f, -2, 40};
    const Vector3 clip = projection.MultiplyPoint(viewPoint);
    // MultiplyPoint divides by w both ways, which is what brings the point back. The tolerance is
    // wide because distant depths are squeezed together: with these planes a depth of 40 already
    // maps to about 0.986, so a tiny rounding error there grows on the way back.
    EXPECT_TRUE(VectorNear(projection.Inverse().MultiplyPoint(clip), viewPoint, 1e-2f));
}

TEST(Matrix4Inverse, SingularMatrixGivesZero) {
    const Matrix4 flat = Matrix4::Scale({1, 0, 1});
    EXPECT_EQ(flat.Determinant(), 0.0f);
    // With y scaled to 0 no inverse exists, and the result equals a default-constructed matrix
    // instead of holding infinities from a division by zero.
    EXPECT_EQ(flat.Inverse(), Matrix4{});
}

TEST(Matrix4Inverse, DeterminantAndTranspose) {
    // Moving and rotating leave volume alone, so only the scales count: 2 * 3 * 4 = 24.
    EXPECT_NEAR(Matrix4::TRS({4, 5, 6}, Quaternion::Euler(10, 20, 30), {2, 3, 4}).Determinant(), 24.0f, 1e-4f);
    const Matrix4 t = Matrix4::Translate({1, 2, 3}).Transpose();
    // Transposing carries the translation from the last column to the bottom row.
    EXPECT_EQ(t(3, 0), 1.0f);
    EXPECT_EQ(t(3, 2), 3.0f);
}

// --- projection

TEST(Matrix4Perspective, MapsTheFrustumOntoTheClipCube) {
    const float fov = 60;
    const float aspect = 2;
    const float zNear = 0.5f;
    const float zFar = 100;
    const Matrix4 p = Matrix4::Perspective(fov, aspect, zNear, zFar);
    // Half the view height at depth 1, about 0.577 for 60 degrees; at depth 10 the top edge is
    // therefore at 5.77.
    const float halfHeight = std::tan(fov * 0.5f * Mathf::Deg2Rad);

    EXPECT_TRUE(VectorNear(p.MultiplyPoint({0, 0, zNear}), {0, 0, -1}));
    EXPECT_TRUE(VectorNear(p.MultiplyPoint({0, 0, zFar}), {0, 0, 1}, 1e-4f));
    // Edges of the view at a depth of 10 land on the clip edges.
    EXPECT_TRUE(VectorNear(p.MultiplyPoint({0, halfHeight * 10, 10}), {0, 1, p.MultiplyPoint({0, 0, 10}).z}));
    // The field of view is vertical, and the aspect widens x: the right edge at depth 10 is 2 *
    // 5.77, about 11.5.
    EXPECT_NEAR(p.MultiplyPoint({aspect * halfHeight * 10, 0, 10}).x, 1.0f, 1e-5f);
    // Nearer points have smaller depth: +z is in front.
    EXPECT_LT(p.MultiplyPoint({0, 0, 5}).z, p.MultiplyPoint({0, 0, 50}).z);
}

}  // namespace
}  // namespace engine
