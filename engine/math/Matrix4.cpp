/*
 * Builds, combines, applies and inverts 4x4 float transforms. A new matrix starts as zeros, so the
 * builders write just the cells they need. TRS is the full builder, and Rotate goes through it.
 * Determinant and Inverse share one set of 2x2 minors, worked out in double and rounded to float
 * at the end. The operations return a new value and leave the matrix they are called on unchanged.
 */
#include "engine/math/Matrix4.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

Matrix4 Matrix4::identity() {
    Matrix4 r;
    r(0, 0) = r(1, 1) = r(2, 2) = r(3, 3) = 1.0f;
    return r;
}

Matrix4 Matrix4::Translate(Vector3 position) {
    Matrix4 r = identity();
    r(0, 3) = position.x;
    r(1, 3) = position.y;
    r(2, 3) = position.z;
    return r;
}

Matrix4 Matrix4::Rotate(const Quaternion& rotation) { return TRS(Vector3::zero(), rotation, Vector3::one()); }

Matrix4 Matrix4::Scale(Vector3 scale) {
    Matrix4 r;
    r(0, 0) = scale.x;
    r(1, 1) = scale.y;
    r(2, 2) = scale.z;
    // With the initial 0 left in this corner, a product with a translation on the left would lose
    // its offset.
    r(3, 3) = 1.0f;
    return r;
}

Matrix4 Matrix4::TRS(Vector3 position, const Quaternion& rotation, Vector3 scale) {
    // The formulas below need unit length; without it the quaternion's length would leak into the
    // scale. A zero quaternion normalizes to no rotation.
    const Quaternion q = rotation.Normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4 r;
    // Columns are the rotated axes, each stretched by its scale.
    r(0, 0) = (1.0f - 2.0f * (yy + zz)) * scale.x;
    // For 90 degrees about z, zz and wz are both 0.5: cell (0, 0) becomes 0 and cell (1, 0)
    // becomes scale.x, which sends the x axis to +y.
    r(1, 0) = 2.0f * (xy + wz) * scale.x;
    r(2, 0) = 2.0f * (xz - wy) * scale.x;
    r(0, 1) = 2.0f * (xy - wz) * scale.y;
    r(1, 1) = (1.0f - 2.0f * (xx + zz)) * scale.y;
    r(2, 1) = 2.0f * (yz + wx) * scale.y;
    r(0, 2) = 2.0f * (xz + wy) * scale.z;
    r(1, 2) = 2.0f * (yz - wx) * scale.z;
    r(2, 2) = (1.0f - 2.0f * (xx + yy)) * scale.z;
    r(0, 3) = position.x;
    r(1, 3) = position.y;
    r(2, 3) = position.z;
    r(3, 3) = 1.0f;
    return r;
}

Matrix4 Matrix4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    // A field of view of 90 degrees gives tan(45) = 1, so focal is 1.
    const float focal = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4 r;
    r(0, 0) = focal / aspect;
    r(1, 1) = focal;
    // This cell and the next make z / w run from -1 to 1. With near 1 and far 3 they are 2 and -3:
    // z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
    r(2, 2) = (zFar + zNear) / (zFar - zNear);
    r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    // Clip w is the distance in front of the camera.
    r(3, 2) = 1.0f;
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * o(k, column);
            r(row, column) = sum;
        }
    }
    return r;
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
    const Matrix4& a = *this;
    const Vector3 v{a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
                    a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
                    a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
    // An affine matrix gives w = 1, and the divide changes nothing. A Perspective matrix gives w =
    // p.z, so a point behind the camera has a negative w and comes out mirrored.
    const float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
    // A point on the camera plane has no projection; leave it undivided.
    if (w == 0.0f) return v;
    return v / w;
}

Vector3 Matrix4::MultiplyPoint3x4(Vector3 p) const {
    const Matrix4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

Vector3 Matrix4::MultiplyVector(Vector3 v) const {
    const Matrix4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

namespace {

// Cofactor expansion by 2x2 minors of the top and bottom row pairs, in double
// so that near-singular transforms still invert cleanly.
struct Minors {
    // Both arrays run over the column pairs 01, 02, 03, 12, 13, 23, so s[i] and c[5 - i] cover the
    // four columns between them.
    double s[6];  // 2x2 minors of rows 0 and 1
    double c[6];  // 2x2 minors of rows 2 and 3
};

Minors ComputeMinors(const Matrix4& a) {
    auto e = [&a](int row, int column) { return static_cast<double>(a(row, column)); };
    Minors n{};
    n.s[0] = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    n.s[1] = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    n.s[2] = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    n.s[3] = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    n.s[4] = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    n.s[5] = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    n.c[5] = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    n.c[4] = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    n.c[3] = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    n.c[2] = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    n.c[1] = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    n.c[0] = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    return n;
}

double DeterminantOf(const Minors& n) {
    // Each minor is multiplied by the one for the other two columns. Scale(2, 3, 4) has s[0] = 6
    // and c[5] = 4, giving 24.
    return n.s[0] * n.c[5] - n.s[1] * n.c[4] + n.s[2] * n.c[3] + n.s[3] * n.c[2] - n.s[4] * n.c[1] +
           n.s[5] * n.c[0];
}

}  // namespace

float Matrix4::Determinant() const { return static_cast<float>(DeterminantOf(ComputeMinors(*this))); }

Matrix4 Matrix4::Inverse() const {
    const Minors n = ComputeMinors(*this);
    const double det = DeterminantOf(n);
    // The test uses the double, so a determinant that rounds to 0 as a float can still be
    // inverted: a scale of 1e-16 on each axis gives about 1e-48. NaN or infinite entries fail the
    // finite test and give zeros.
    if (det == 0.0 || !std::isfinite(det)) return Matrix4{};
    const double k = 1.0 / det;
    auto e = [this](int row, int column) { return static_cast<double>((*this)(row, column)); };
    const double* s = n.s;
    const double* c = n.c;
    Matrix4 r;
    // Transposed cofactors over the determinant: result columns 0 and 1 draw on the minors in c,
    // columns 2 and 3 on those in s. For Scale(2, 3, 4), cell (0, 0) is 3 * 4 / 24 = 0.5.
    r(0, 0) = static_cast<float>((e(1, 1) * c[5] - e(1, 2) * c[4] + e(1, 3) * c[3]) * k);
    r(0, 1) = static_cast<float>((-e(0, 1) * c[5] + e(0, 2) * c[4] - e(0, 3) * c[3]) * k);
    r(0, 2) = static_cast<float>((e(3, 1) * s[5] - e(3, 2) * s[4] + e(3, 3) * s[3]) * k);
    r(0, 3) = static_cast<float>((-e(2, 1) * s[5] + e(2, 2) * s[4] - e(2, 3) * s[3]) * k);
    r(1, 0) = static_cast<float>((-e(1, 0) * c[5] + e(1, 2) * c[2] - e(1, 3) * c[1]) * k);
    r(1, 1) = static_cast<float>((e(0, 0) * c[5] - e(0, 2) * c[2] + e(0, 3) * c[1]) * k);
    r(1, 2) = static_cast<float>((-e(3, 0) * s[5] + e(3, 2) * s[2] - e(3, 3) * s[1]) * k);
    r(1, 3) = static_cast<float>((e(2, 0) * s[5] - e(2, 2) * s[2] + e(2, 3) * s[1]) * k);
    r(2, 0) = static_cast<float>((e(1, 0) * c[4] - e(1, 1) * c[2] + e(1, 3) * c[0]) * k);
    r(2, 1) = static_cast<float>((-e(0, 0) * c[4] + e(0, 1) * c[2] - e(0, 3) * c[0]) * k);
    r(2, 2) = static_cast<float>((e(3, 0) * s[4] - e(3, 1) * s[2] + e(3, 3) * s[0]) * k);
    r(2, 3) = static_cast<float>((-e(2, 0) * s[4] + e(2, 1) * s[2] - e(2, 3) * s[0]) * k);
    r(3, 0) = static_cast<float>((-e(1, 0) * c[3] + e(1, 1) * c[1] - e(1, 2) * c[0]) * k);
    r(3, 1) = static_cast<float>((e(0, 0) * c[3] - e(0, 1) * c[1] + e(0, 2) * c[0]) * k);
    r(3, 2) = static_cast<float>((-e(3, 0) * s[3] + e(3, 1) * s[1] - e(3, 2) * s[0]) * k);
    r(3, 3) = static_cast<float>((e(2, 0) * s[3] - e(2, 1) * s[1] + e(2, 2) * s[0]) * k);
    return r;
}

Matrix4 Matrix4::Transpose() const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) r(row, column) = (*this)(column, row);
    }
    return r;
}

bool Matrix4::operator==(const Matrix4& o) const {
    for (int i = 0; i < 16; ++i) {
        // 0 and -0 match here, and a matrix holding NaN is unequal even to itself.
        if (m[i] != o.m[i]) return false;
    }
    return true;
}

}  // namespace engine
