#pragma once
// 4x4 float matrix for transforms and the camera projection. Storage is
// column-major: element (row r, column c) is m[c * 4 + r]. Points are column
// vectors, so (a * b) applies b first.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Matrix4 {
    float m[16] = {};

    // --- construction
    static Matrix4 identity();
    static Matrix4 Translate(Vector3 position);
    static Matrix4 Rotate(const Quaternion& rotation);
    static Matrix4 Scale(Vector3 scale);
    // Scale first, then rotation, then translation.
    static Matrix4 TRS(Vector3 position, const Quaternion& rotation, Vector3 scale);
    // Left-handed camera looking down +z; near maps to clip z -1 and far to +1.
    static Matrix4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);

    // --- elements
    float& operator()(int row, int column) { return m[column * 4 + row]; }
    float operator()(int row, int column) const { return m[column * 4 + row]; }

    // --- products
    Matrix4 operator*(const Matrix4& o) const;
    // Full transform with the divide by w (projections included).
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform: the bottom row is taken as (0, 0, 0, 1).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Direction: rotation and scale only, no translation.
    Vector3 MultiplyVector(Vector3 v) const;

    // --- inverse and friends
    // General inverse; a singular matrix gives the zero matrix.
    Matrix4 Inverse() const;
    Matrix4 Transpose() const;
    float Determinant() const;

    // --- comparison (exact)
    bool operator==(const Matrix4& o) const;
    bool operator!=(const Matrix4& o) const { return !(*this == o); }
};

}  // namespace engine
