// The wall clock: set, advanced, read back, parsed strictly, and following
// the machine again after a reset.

#include <chrono>
#include <string>

#include "engine/platform/WallClock.h"
#include "engine/render/Lighting.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::WallClock;
using namespace std::chrono;

using WallClockTest = enginetest::EngineTest;

// Two seconds on from 23:59:59 is 00:00:01 on the 29th, so the leap day must be honoured; at a
// local offset of -5 hours that reads 19:00:01 on the 28th.
TEST_F(WallClockTest, ASetClockStandsStillUntilAdvanced) {
    const auto t = WallClock::ParseUtc("2024-02-28T23:59:59Z");
    ASSERT_TRUE(t);
    WallClock::Set(*t);
    Frames(120);
    EXPECT_EQ(WallClock::UtcNow(), *t);
    WallClock::Advance(2);
    EXPECT_EQ(year_month_day{floor<days>(WallClock::UtcNow())}, 2024y / February / 29);
    WallClock::SetLocalOffset(hours{-5});
    EXPECT_EQ(WallClock::LocalNow(), WallClock::UtcNow() - hours{5});
}

TEST_F(WallClockTest, AResetFollowsTheMachineAgain) {
    // A time before the 2020 bound checked below, so the comparison after the reset fails if the
    // set value lingers.
    WallClock::Set(sys_days{2000y / January / 1});
    engine::RenderSettings::SetAmbientIntensity(0.3f);
    engine::Runtime::Reset();
    EXPECT_FALSE(WallClock::IsSet());
    EXPECT_GT(WallClock::UtcNow(), sys_days{2020y / January / 1});
    EXPECT_FLOAT_EQ(engine::RenderSettings::ambientIntensity(), 1.0f);
}

TEST_F(WallClockTest, ParsesOnlyValidUtcTimes) {
    // 2100 divides by 100 but not by 400, so it has no leap day: March 1 parses, while February 29
    // is the first of the refused strings.
    EXPECT_EQ(WallClock::ParseUtc("2100-03-01T00:00:00Z"), sys_days{2100y / March / 1});
    for (const char* bad : {"2100-02-29T00:00:00Z", "2024-13-01T00:00:00Z", "2024-01-01T23:60:00Z",
                            "2024-01-01T10:00:00", "2024-01-01T10:00:00+01", "24-01-01T10:00:00Z",
                            "2024-01-01t10:00:00Z", "2024-01-0xT10:00:00Z", ""})
        EXPECT_FALSE(WallClock::ParseUtc(bad)) << bad;
}

}  // namespace
