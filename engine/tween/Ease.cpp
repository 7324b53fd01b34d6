/*
 * Maps a tween's normalised time to progress with one closed formula per curve, keeping no state
 * between calls. Evaluate settles the end points first, so the formulas only see times strictly
 * between 0 and 1.
 */
#include "engine/tween/Ease.h"

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Four parabolas of equal curvature that meet at 1. Since n = d * d, the first reaches 1 at t = 1
// / d; the second, 0.5 / d from its centre, gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

// A NaN time fails the first test and yields 0.
float Evaluate(Ease ease, float t) {
    // Every curve meets its end points exactly; the formulas alone miss them by rounding.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float s = kBackOvershoot;
    constexpr float p = kElasticPeriod;
    // A quarter period, 0.075: at t = 0 OutElastic's sine is -1, so the curve starts at -1 + 1 =
    // 0.
    constexpr float shift = p / 4.0f;  // phase that puts the amplitude-1 wave through the end points
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2.0f * t * t;
            return 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InBack:
            // OutBack turned half round; at t = 0.5 it gives about -0.088, below the start.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::InElastic: {
            const float u = t - 1.0f;
            return -(Mathf::Pow(2.0f, 10.0f * u) * Mathf::Sin((u - shift) * 2.0f * Mathf::kPi / p));
        }
        case Ease::OutElastic:
            return Mathf::Pow(2.0f, -10.0f * t) * Mathf::Sin((t - shift) * 2.0f * Mathf::kPi / p) + 1.0f;
        case Ease::InOutSine:
            return 0.5f * (1.0f - Mathf::Cos(Mathf::kPi * t));
        case Ease::OutBounce:
            return OutBounce(t);
    }
    // Reached only by a value outside the enumerators, which then runs linearly.
    return t;
}

}  // namespace engine
