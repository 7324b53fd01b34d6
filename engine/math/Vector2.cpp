/*
 * Lengths here come from the square root of SqrMagnitude, and the remaining functions work
 * component by component.
 */
#include "engine/math/Vector2.h"

#include <cmath>
#include <ostream>

#include <fmt/format.h>

#include "engine/math/Mathf.h"

namespace engine {

float Vector2::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector2 Vector2::Normalized() const {
    const float length = Magnitude();
    // Guards the division; a NaN length fails this test as well and gives zero.
    if (length > 1e-5f) return *this / length;
    return zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

std::ostream& operator<<(std::ostream& out, Vector2 v) {
    return out << fmt::format("({:.2f}, {:.2f})", v.x, v.y);
}

}  // namespace engine
