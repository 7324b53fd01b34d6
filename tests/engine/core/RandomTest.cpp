/*
 * Checks the static random generator: that a seed fixes its sequence, that int ranges exclude
 * their maximum and are evenly spread, and that float ranges include both bounds. All draws share
 * one global state, so a test whose result depends on the sequence seeds it first. Fixed seeds
 * also make the statistical checks give the same result on each run.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// Reseeds the shared generator, then mixes all three kinds of draw, so a count of 500 yields 1500
// entries. Floats are kept as raw bits to make the comparison exact.
std::vector<uint32_t> Draw(uint32_t seed, int count) {
    Random::InitState(seed);
    std::vector<uint32_t> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(std::bit_cast<uint32_t>(Random::Value()));
        values.push_back(static_cast<uint32_t>(Random::Range(-1000, 1000)));
        values.push_back(std::bit_cast<uint32_t>(Random::Range(-2.5f, 7.0f)));
    }
    return values;
}

// --- seeding

TEST(RandomTest, SameSeedGivesSameSequence) {
    EXPECT_EQ(Draw(42, 500), Draw(42, 500));
    EXPECT_NE(Draw(42, 50), Draw(43, 50));

    Random::InitState(7);
    const uint32_t start = Random::State();
    Random::Value();
    EXPECT_NE(Random::State(), start);
    Random::InitState(7);
    EXPECT_EQ(Random::State(), start);
}

// Pins the generator and the float mapping: replays and tuned levels depend
// on these exact numbers on every machine.
TEST(RandomTest, KnownSequenceForFixedSeeds) {
    struct Case {
        uint32_t seed;
        uint32_t state;
        uint32_t firstValues[4];  // bits of the first four Value() draws
    };
    const Case cases[] = {
        {0, 0x542f2d6a, {0x3f5ec905, 0x3f1a089e, 0x3f2b77d4, 0x3f43e165}},
        {12345, 0xa58ad04d, {0x3f09f4bf, 0x3f14e95b, 0x3ef50527, 0x3f70f3cd}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        Random::InitState(c.seed);
        // Has to come before the first draw, because drawing changes the state.
        EXPECT_EQ(Random::State(), c.state);
        for (uint32_t expected : c.firstValues) EXPECT_EQ(std::bit_cast<uint32_t>(Random::Value()), expected);
    }
}

// --- ranges

TEST(RandomTest, IntRangeExcludesMaxAndReachesBothEnds) {
    struct Case {
        int min;
        int maxExclusive;
    };
    // {7, 8} holds a single value, which is both lowest and highest. The last two ranges touch the
    // limits of int, where careless arithmetic would overflow.
    const Case cases[] = {{0, 10}, {-5, 5}, {7, 8}, {-3, -1}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 3}};
    Random::InitState(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.maxExclusive);
        bool sawMin = false;
        bool sawTop = false;
        // The widest range has ten values, so 2000 draws leave practically no chance of missing an
        // end.
        for (int i = 0; i < 2000; ++i) {
            int v = Random::Range(c.min, c.maxExclusive);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.maxExclusive);
            sawMin |= v == c.min;
            sawTop |= v == c.maxExclusive - 1;
        }
        EXPECT_TRUE(sawMin);
        EXPECT_TRUE(sawTop);
    }
}

TEST(RandomTest, EmptyOrReversedIntRangeGivesMin) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 3), 5);
    // The difference of these bounds does not fit in an int, so the order has to be tested without
    // subtracting them as ints.
    EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomTest, FullIntRangeStaysInBounds) {
    Random::InitState(3);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(INT_MIN, INT_MAX);
        // INT_MAX is the one int this range leaves out; the lower bound holds by type.
        ASSERT_NE(v, INT_MAX);
        sawNegative |= v < 0;
        sawPositive |= v > 0;
    }
    EXPECT_TRUE(sawNegative);
    EXPECT_TRUE(sawPositive);
}

TEST(RandomTest, IntRangeHasNoModuloBias) {
    // With a span of 3 * 2^30, reducing a 32-bit draw by remainder would put
    // half of all results into the first third.
    const int min = INT_MIN;
    // Summed in 64 bits because 3 * 2^30 exceeds INT_MAX. The result, 2^30, fits again, and the
    // first third ends at -2^30.
    const int max = static_cast<int>(INT_MIN + (int64_t{3} << 30));
    const int firstThirdEnd = static_cast<int>(INT_MIN + (int64_t{1} << 30));
    Random::InitState(9);
    const int draws = 30000;
    int firstThird = 0;
    for (int i = 0; i < draws; ++i) {
        if (Random::Range(min, max) < firstThirdEnd) ++firstThird;
    }
    // A remainder would give about 0.5, far outside the tolerance, while chance alone moves the
    // share by only about 0.003.
    EXPECT_NEAR(static_cast<double>(firstThird) / draws, 1.0 / 3.0, 0.02);
}

TEST(RandomTest, SmallIntRangeIsEven) {
    Random::InitState(11);
    int counts[10] = {};
    const int draws = 100000;
    for (int i = 0; i < draws; ++i) ++counts[Random::Range(0, 10)];
    // Each digit is expected 10000 times, give or take 1000.
    for (int c : counts) EXPECT_NEAR(c, draws / 10, draws / 100);
}

TEST(RandomTest, FloatDrawsStayWithinInclusiveBounds) {
    Random::InitState(5);
    for (int i = 0; i < 10000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float r = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 3.0f);
        // Reversed float bounds still span the interval, unlike reversed int bounds, which give
        // min.
        float reversed = Random::Range(3.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 3.0f);
        // The width, 6.8e38, is beyond the largest float, so computing max - min in float would
        // give infinity.
        float huge = Random::Range(-3.4e38f, 3.4e38f);
        ASSERT_GE(huge, -3.4e38f);
        ASSERT_LE(huge, 3.4e38f);
    }
    EXPECT_EQ(Random::Range(5.0f, 5.0f), 5.0f);
}

TEST(RandomTest, FloatBoundsAreReachable) {
    // Seeds whose first draw is the top or the bottom of the 2^24 steps.
    const uint32_t topSeed = 19333426;
    const uint32_t bottomSeed = 3054910;
    Random::InitState(topSeed);
    EXPECT_EQ(Random::Value(), 1.0f);
    // Only the first draw after seeding hits the extreme, so the seed is set again before each
    // check.
    Random::InitState(topSeed);
    // Compared exactly: scaling the top step must land on 0.7f itself, not on a neighbouring
    // float.
    EXPECT_EQ(Random::Range(0.1f, 0.7f), 0.7f);
    Random::InitState(bottomSeed);
    EXPECT_EQ(Random::Value(), 0.0f);
    Random::InitState(bottomSeed);
    EXPECT_EQ(Random::Range(0.1f, 0.7f), 0.1f);
}

}  // namespace
}  // namespace engine
