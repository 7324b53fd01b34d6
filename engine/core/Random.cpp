#include "engine/core/Random.h"

#include <algorithm>

namespace engine {
namespace {

// xoshiro128**: 128 bits of state, period 2^128 - 1, plain 32-bit integer
// arithmetic only, so the sequence is the same everywhere.
struct Generator {
    uint32_t s[4];
};

constexpr uint32_t RotateLeft(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// SplitMix64 spreads a small seed over the whole state, so nearby seeds give
// unrelated sequences and the state is never all zero.
constexpr Generator Seeded(uint32_t seed) {
    uint64_t z = seed;
    Generator g{};
    for (int i = 0; i < 4; i += 2) {
        z += 0x9E3779B97F4A7C15ull;
        uint64_t x = z;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        x ^= x >> 31;
        g.s[i] = static_cast<uint32_t>(x);
        g.s[i + 1] = static_cast<uint32_t>(x >> 32);
    }
    if ((g.s[0] | g.s[1] | g.s[2] | g.s[3]) == 0) g.s[0] = 1;
    return g;
}

constinit Generator generator = Seeded(0);

uint32_t Next() {
    uint32_t* s = generator.s;
    const uint32_t result = RotateLeft(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 11);
    return result;
}

// Uniform in [0, span) without modulo bias (multiply, then reject the few
// low products that would favour some results).
uint32_t Below(uint32_t span) {
    uint64_t product = static_cast<uint64_t>(Next()) * span;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(Next()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

constexpr float kTopValue = 16777215.0f;  // 2^24 - 1: every step is exact in a float

}  // namespace

// --- seeding

void Random::InitState(uint32_t seed) { generator = Seeded(seed); }

uint32_t Random::State() {
    const uint32_t* s = generator.s;
    return s[0] ^ RotateLeft(s[1], 8) ^ RotateLeft(s[2], 16) ^ RotateLeft(s[3], 24);
}

// --- draws

float Random::Value() { return static_cast<float>(Next() >> 8) / kTopValue; }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<int64_t>(min) + Below(span));
}

float Random::Range(float min, float maxInclusive) {
    const float t = Value();
    if (t == 0.0f) return min;
    if (t == 1.0f) return maxInclusive;
    // Two products rather than min + (max - min) * t: the difference of two
    // large floats of opposite sign would overflow.
    const float result = min * (1.0f - t) + maxInclusive * t;
    return std::clamp(result, std::min(min, maxInclusive), std::max(min, maxInclusive));
}

}  // namespace engine
