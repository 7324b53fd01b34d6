#pragma once
// Rotation as a unit quaternion. Euler angles are degrees applied z first,
// then x, then y (q = qy * qx * qz); positive x pitches forward down and
// positive y turns forward toward +x.

#include <iosfwd>

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    // --- construction
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees);
    // Rotation of `degrees` about axis (any length); identity for a zero axis.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Rotation whose forward is `forward` and whose up lies toward `up`.
    // Zero forward gives identity; an up parallel to forward is replaced by
    // the shortest turn from world forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    // Shortest rotation taking the direction of `from` to that of `to`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    // --- reading back
    // Euler angles in degrees, each in [0, 360). At straight up or down the
    // z angle is reported as 0 and y carries the whole turn.
    Vector3 EulerAngles() const;
    // The axis and angle (degrees, 0..360) of this rotation.
    void ToAngleAxis(float& degrees, Vector3& axis) const;

    // --- composition
    // (a * b) applies b first, then a.
    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;
    static Quaternion Inverse(const Quaternion& q);
    Quaternion Normalized() const;
    static Quaternion Normalize(const Quaternion& q) { return q.Normalized(); }

    // --- comparison
    // Same rotation, to within float noise (|dot| > 1 - 1e-6); q and -q match.
    bool operator==(const Quaternion& o) const;
    bool operator!=(const Quaternion& o) const { return !(*this == o); }
    static float Dot(const Quaternion& a, const Quaternion& b);
    // Angle in degrees (0..180) of the rotation from a to b.
    static float Angle(const Quaternion& a, const Quaternion& b);

    // --- interpolation (always the short way round)
    // t is clamped to 0..1.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised component blend: cheaper than Slerp, not constant speed.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    // Turns from toward to by at most maxDegreesDelta, never past it.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
};

// Prints "(x, y, z, w)" with five decimals.
std::ostream& operator<<(std::ostream& out, const Quaternion& q);

}  // namespace engine
