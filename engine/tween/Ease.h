#pragma once
// Easing curves: map the normalised time of a tween (0..1) to its progress.

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    OutBack,     // overshoots past the end, then settles
    InBack,      // pulls back below the start, then leaves
    InElastic,   // winds up with growing oscillations
    OutElastic,  // overshoots with decaying oscillations
    InOutSine,
    OutBounce,
};

// Back curves overshoot by this much (about 10 % of the distance).
inline constexpr float kBackOvershoot = 1.70158f;
// Elastic curves: period as a fraction of the duration; the amplitude is 1.
inline constexpr float kElasticPeriod = 0.3f;

// Progress at normalised time t, clamped to 0..1. Exactly 0 at t = 0 and 1 at t = 1;
// back and elastic curves leave 0..1 in between.
float Evaluate(Ease ease, float t);

}  // namespace engine
