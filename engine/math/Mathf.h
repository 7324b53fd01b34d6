#pragma once
// Scalar maths for game code: the constants, rounding, interpolation, angle
// and damping helpers the game relies on, all in 32-bit floats.

#include <cmath>
#include <limits>

namespace engine::Mathf {

// --- constants
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = kPi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / kPi;
// Smallest positive (subnormal) float, 1.401298e-45.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
// Largest finite float, 3.402823e+38.
inline constexpr float MaxValue = std::numeric_limits<float>::max();
inline constexpr float MinValue = -std::numeric_limits<float>::max();

// --- basic functions
inline float Abs(float v) { return std::fabs(v); }
// INT_MIN has no positive counterpart and comes back unchanged.
inline int Abs(int v) { return v == std::numeric_limits<int>::min() ? v : (v < 0 ? -v : v); }
inline float Min(float a, float b) { return a < b ? a : b; }
inline int Min(int a, int b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
inline int Max(int a, int b) { return a > b ? a : b; }
// 1 for zero and positive values, -1 for negative ones.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline float Sqrt(float v) { return std::sqrt(v); }
inline float Pow(float v, float p) { return std::pow(v, p); }
inline float Exp(float v) { return std::exp(v); }
inline float Log(float v) { return std::log(v); }
inline float Sin(float radians) { return std::sin(radians); }
inline float Cos(float radians) { return std::cos(radians); }
inline float Tan(float radians) { return std::tan(radians); }
inline float Asin(float v) { return std::asin(v); }
inline float Acos(float v) { return std::acos(v); }
inline float Atan(float v) { return std::atan(v); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }
// Equal within a millionth of the larger magnitude (or a few subnormal steps near zero).
bool Approximately(float a, float b);

// --- rounding
inline float Floor(float v) { return std::floor(v); }
inline float Ceil(float v) { return std::ceil(v); }
// Nearest value; an exact half goes to the even neighbour (2.5 -> 2, -1.5 -> -2).
float Round(float v);
// The int conversions give INT_MIN for NaN and for values outside the int range.
int RoundToInt(float v);
int FloorToInt(float v);
int CeilToInt(float v);

// --- clamping
float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);

// --- interpolation
// t is clamped to 0..1.
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
// Where value lies between a and b, clamped to 0..1; 0 when a == b.
float InverseLerp(float a, float b, float value);
// Moves toward target by at most maxDelta; a negative maxDelta moves away.
float MoveTowards(float current, float target, float maxDelta);

// --- periodic values and angles (degrees)
// Wraps t into 0..length: t - floor(t / length) * length.
float Repeat(float t, float length);
// Goes 0 -> length -> 0 as t grows.
float PingPong(float t, float length);
// Shortest signed difference from current to target, in (-180, 180].
float DeltaAngle(float current, float target);
// Lerp that takes the short way round; t is clamped to 0..1.
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);

// --- damping
// Critically damped spring toward target. currentVelocity carries state
// between calls; the change per call is limited to maxSpeed * smoothTime and
// the result never passes the target. smoothTime is at least 0.0001.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime);
// Same with no speed limit.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime);
// SmoothDamp toward the nearest equivalent of target (current + DeltaAngle).
float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                      float deltaTime);
float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float deltaTime);

}  // namespace engine::Mathf
