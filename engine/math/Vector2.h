#pragma once
// 2D vector of 32-bit floats, for screen points, UI sizes and stick axes.

#include <iosfwd>

namespace engine {

struct Vector2 {
    float x = 0;
    float y = 0;

    // --- constants
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }

    // --- arithmetic
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }

    // --- comparison (exact, component by component)
    constexpr bool operator==(const Vector2&) const = default;

    // --- length
    float Magnitude() const;
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    // Unit vector in the same direction; zero when the length is 1e-5 or less.
    Vector2 Normalized() const;

    // --- between vectors
    static float Distance(Vector2 a, Vector2 b);
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // t is clamped to 0..1.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

// Prints "(x, y)" with two decimals.
std::ostream& operator<<(std::ostream& out, Vector2 v);

}  // namespace engine
