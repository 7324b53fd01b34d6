/*
 * Builds rotations from angles, axes and directions, reads angles back, and composes and blends
 * them. The trigonometry runs on QuatD and is rounded to float at the end, while the plain
 * products, Inverse, Dot and the blend in Lerp stay in float. NormalizedD is the common guard that
 * turns a quaternion too short to use into no rotation. Since q and -q are the same rotation,
 * comparison, Angle and the blends allow for a negative dot product.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>

#include <fmt/format.h>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Intermediate work is done in double so that angles read back from a float
// quaternion keep float precision even near the poles.
struct QuatD {
    // The default must stay the identity: NormalizedD returns an empty QuatD to mean no rotation.
    double x = 0, y = 0, z = 0, w = 1;
};

constexpr double kDegToRadD = std::numbers::pi / 180.0;
constexpr double kRadToDegD = 180.0 / std::numbers::pi;

QuatD ToDouble(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

Quaternion ToFloat(const QuatD& q) {
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z), static_cast<float>(q.w)};
}

QuatD Multiply(const QuatD& a, const QuatD& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

double DotD(const QuatD& a, const QuatD& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// A quaternion too short to carry a direction stands for no rotation.
QuatD NormalizedD(const QuatD& q) {
    const double length = std::sqrt(DotD(q, q));
    if (length < 1e-20) return {};
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

QuatD AxisTurn(double degrees, double ax, double ay, double az) {
    // The axis must already have unit length. 90 degrees about y gives (0, 0.7071, 0, 0.7071).
    const double half = degrees * kDegToRadD * 0.5;
    const double s = std::sin(half);
    return {ax * s, ay * s, az * s, std::cos(half)};
}

// Degrees folded into [0, 360); rounding to float must not yield 360.
float WrapDegrees(double radians) {
    // fmod keeps the sign, so one added turn is enough: -90 becomes 270. A tiny -1e-9 becomes
    // 359.999999999, which rounds to 360 as a float and is returned as 0.
    double degrees = std::fmod(radians * kRadToDegD, 360.0);
    if (degrees < 0.0) degrees += 360.0;
    const float result = static_cast<float>(degrees);
    return result >= 360.0f ? 0.0f : result;
}

// Rotation with the given orthonormal basis as its right, up and forward.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    const double m00 = r.x, m10 = r.y, m20 = r.z;
    const double m01 = u.x, m11 = u.y, m21 = u.z;
    const double m02 = f.x, m12 = f.y, m22 = f.z;
    const double trace = m00 + m11 + m22;
    QuatD q;
    // Each branch first solves for a component of size 0.5 or more, with s four times that
    // component, so no division is by a tiny number. A half turn about x has trace -1 and takes
    // the next branch, where s = 4 and x = 1.
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
    }
    return ToFloat(NormalizedD(q));
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    const QuatD qx = AxisTurn(x, 1, 0, 0);
    const QuatD qy = AxisTurn(y, 0, 1, 0);
    const QuatD qz = AxisTurn(z, 0, 0, 1);
    // EulerAngles takes its matrix terms from this same order, so the two must change together.
    return ToFloat(Multiply(Multiply(qy, qx), qz));
}

Quaternion Quaternion::Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const double length =
        std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y + double(axis.z) * axis.z);
    if (length <= 1e-5) return identity();
    return ToFloat(AxisTurn(degrees, axis.x / length, axis.y / length, axis.z / length));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::zero()) return identity();
    const Vector3 right = Vector3::Cross(up.Normalized(), f);
    if (right.Magnitude() < 1e-6f) return FromToRotation(Vector3::forward(), f);
    const Vector3 r = right.Normalized();
    // The given up is just a hint: crossing forward with right gives an up at right angles to
    // both, already of unit length.
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    // Lengths in double too: a float-rounded length would leave 1 + dot wrong
    // by more than its own size for nearly opposite directions.
    const double fromLength = std::sqrt(double(from.x) * from.x + double(from.y) * from.y + double(from.z) * from.z);
    const double toLength = std::sqrt(double(to.x) * to.x + double(to.y) * to.y + double(to.z) * to.z);
    if (fromLength <= 1e-5 || toLength <= 1e-5) return identity();
    const double ax = from.x / fromLength, ay = from.y / fromLength, az = from.z / fromLength;
    const double bx = to.x / toLength, by = to.y / toLength, bz = to.z / toLength;
    const double d = ax * bx + ay * by + az * bz;
    // Near this limit the cross product and 1 + d both shrink towards zero, so the formula at the
    // end has no axis to work with.
    if (d < -1.0 + 1e-12) {
        // Opposite directions: any axis at right angles to them will do.
        Vector3 axis = Vector3::Cross(from, Vector3::right());
        if (axis.Magnitude() < 1e-6f * fromLength) axis = Vector3::Cross(from, Vector3::up());
        return AngleAxis(180.0f, axis);
    }
    // The cross product has length sin and w is 1 + cos, whose ratio is the tangent of half the
    // turn, so normalizing is enough. From x to y, (0, 0, 1, 1) becomes (0, 0, 0.7071, 0.7071), 90
    // degrees about z.
    const QuatD q{ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx, 1.0 + d};
    return ToFloat(NormalizedD(q));
}

Vector3 Quaternion::EulerAngles() const {
    const QuatD q = NormalizedD(ToDouble(*this));
    // The rotation matrix is Ry(y) * Rx(x) * Rz(z); rows and columns below.
    const double r00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
    const double r02 = 2.0 * (q.x * q.z + q.w * q.y);
    const double r10 = 2.0 * (q.x * q.y + q.w * q.z);
    const double r11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
    const double r12 = 2.0 * (q.y * q.z - q.w * q.x);
    const double r20 = 2.0 * (q.x * q.z - q.w * q.y);
    const double r22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);

    // r12 is -sin(pitch) and this is the size of cos(pitch), so pitch lies in -90..90 before
    // wrapping, and -30 is reported as 330.
    const double cosPitch = std::hypot(r02, r22);
    const double pitch = std::atan2(-r12, cosPitch);
    double yaw = 0.0;
    double roll = 0.0;
    // Straight up or down, yaw and roll turn about the same axis; give it all to yaw.
    if (cosPitch > 1e-5) {
        yaw = std::atan2(r02, r22);
        roll = std::atan2(r10, r11);
    } else {
        // Here just the difference or sum of yaw and roll can be recovered: Euler(90, 50, 20)
        // reads back as about (90, 30, 0).
        yaw = std::atan2(-r20, r00);
    }
    return {WrapDegrees(pitch), WrapDegrees(yaw), WrapDegrees(roll)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const QuatD q = NormalizedD(ToDouble(*this));
    const double w = std::clamp(q.w, -1.0, 1.0);
    const double s = std::sqrt(std::max(0.0, 1.0 - q.w * q.w));
    degrees = static_cast<float>(2.0 * std::acos(w) * kRadToDegD);
    // A w near 1 or -1 leaves no axis to recover, so a full 360 degrees is reported as 0.
    if (s < 1e-9) {
        degrees = 0.0f;
        axis = Vector3::right();
        return;
    }
    axis = {static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 axis{x, y, z};
    // Needs a unit quaternion. For 90 degrees about z and v = (1, 0, 0), t is (0, 1.414, 0), t * w
    // is (0, 1, 0) and the last cross product is (-1, 0, 0), so the sum is (0, 1, 0).
    const Vector3 t = Vector3::Cross(axis, v) * 2.0f;
    return v + t * w + Vector3::Cross(axis, t);
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float norm = Dot(q, q);
    if (norm <= 0.0f) return identity();
    // Dividing by the squared length also inverts a quaternion that is not unit: (0, 0, 0, 2)
    // gives a w of 0.5.
    return {-q.x / norm, -q.y / norm, -q.z / norm, q.w / norm};
}

Quaternion Quaternion::Normalized() const { return ToFloat(NormalizedD(ToDouble(*this))); }

// Expects unit quaternions; a zero one is unequal even to itself. The margin accepts rotations up
// to about 0.16 degrees apart.
bool Quaternion::operator==(const Quaternion& o) const { return std::fabs(Dot(*this, o)) > 1.0f - 1e-6f; }

float Quaternion::Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const QuatD qa = NormalizedD(ToDouble(a));
    const QuatD qb = NormalizedD(ToDouble(b));
    const double d = std::min(std::fabs(DotD(qa, qb)), 1.0);
    return static_cast<float>(2.0 * std::acos(d) * kRadToDegD);
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const QuatD qa = NormalizedD(ToDouble(a));
    QuatD qb = NormalizedD(ToDouble(b));
    double d = DotD(qa, qb);
    if (d < 0.0) {
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
        d = -d;
    }
    double wa = 1.0 - t;
    double wb = t;
    // Nearly the same rotation: the sine ratio is 0/0, and a blend is exact enough.
    if (d < 1.0 - 1e-9) {
        // theta is half the turn between the rotations: for 90 degrees and t = 0.5 it is 45, and
        // both weights are 0.3827 / 0.7071 = 0.541. A d rounded above 1 skips this branch, where
        // acos would give NaN.
        const double theta = std::acos(d);
        const double s = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    const QuatD r{qa.x * wa + qb.x * wb, qa.y * wa + qb.y * wb, qa.z * wa + qb.z * wb, qa.w * wa + qb.w * wb};
    return ToFloat(NormalizedD(r));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    // Flipping the weight does the work of negating b. The inputs are not normalized first, so a
    // longer one would weigh more.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t;
    const float wb = t * sign;
    const Quaternion r{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    return r.Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees left and a limit of 30, t is 1/3; a limit of 100 gives 1 and lands on `to`.
    // A negative limit gives a negative t and turns away from it.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

std::ostream& operator<<(std::ostream& out, const Quaternion& q) {
    // The text is built before it reaches the stream, so the stream's precision setting has no
    // effect.
    return out << fmt::format("({:.5f}, {:.5f}, {:.5f}, {:.5f})", q.x, q.y, q.z, q.w);
}

}  // namespace engine
