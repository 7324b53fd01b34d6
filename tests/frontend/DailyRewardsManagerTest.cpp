// The daily streak over an injected UTC clock: one table of histories, each
// step at a set moment, the manager re-created to stand for a restart.

#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/prefs/Preferences.h"
#include "frontend/DailyRewardsManager.h"
#include "tests/frontend/FrontendTest.h"

namespace {

using engine::Preferences;
using Status = DailyRewardsManager::DayStatus;

// Plays histories of daily claims against a clock set by the test and checks the coins paid, the
// streak index and the stored keys. Each history is a list of steps; a step may move the clock,
// then performs one of these operations, and the change in balance is compared with the expected
// pay. Restart replaces the manager while the preferences stay, so what follows depends on what
// was stored. Further tests count the saves, read the status of each day and check the date
// arithmetic directly.
enum class Op { Claim, ClaimTimes, Refresh, Restart };

// The helpers below fill this by position, so the order of the fields matters to them.
struct Step {
    const char* at;  // UTC moment of the step; nullptr keeps the clock where it is
    Op op;
    bool claimed = true;       // what a claim returns
    long long paid = 0;        // coins paid by the step
    int index = -1;            // streak index after the step; -1 = not checked
    float multiplier = 3.0f;   // ClaimTimes only
};

// Empty optionals leave the manager's own cycle length and reward table in place.
struct StreakCase {
    const char* name;
    std::vector<Step> steps;
    std::map<std::string, int> stored{};      // preferences before the first start
    std::optional<int> daysInCycle{};
    std::optional<std::vector<float>> table{};
};
// GoogleTest calls this to print a parameter, so a failure shows the case's name and not its raw
// bytes.
void PrintTo(const StreakCase& c, std::ostream* os) { *os << c.name; }

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

Step Claim(const char* at, long long paid, int index = -1) { return {at, Op::Claim, true, paid, index}; }
// A refusal must also pay nothing, hence the 0.
Step Refused(const char* at) { return {at, Op::Claim, false, 0, -1}; }
Step Times(const char* at, float m, long long paid) { return {at, Op::ClaimTimes, true, paid, -1, m}; }
Step TimesRefused(const char* at, float m) { return {at, Op::ClaimTimes, false, 0, -1, m}; }
// Refresh and Restart steps expect no pay, and their claimed flag is not looked at.
Step Refresh(const char* at, int index) { return {at, Op::Refresh, true, 0, index}; }
Step Restart(const char* at, int index = -1) { return {at, Op::Restart, true, 0, index}; }

// The default table pays 100, 150, 200, 300, 400, 600 and 1000, then starts again at 100. A
// multiplier applies to the day's value: 150 times 3 pays 450. Fractions are cut toward zero, so
// 100.9 pays 100 and -5.5 takes 5 coins, while values beyond the int range stop at its ends. Dates
// decide the streak: 28 February to 1 March is a missed day in 2024, but consecutive days in 2023
// and 2100.
const StreakCase kStreakCases[] = {
    {"FreshInstallPaysTheFirstDayOnce",
     {Claim("2024-05-10T09:00:00Z", 100, 0), Refused("2024-05-10T20:00:00Z"), Restart(nullptr, 0),
      Refused(nullptr)}},
    {"SevenConsecutiveDaysThenTheWrap",
     {Claim("2024-05-01T12:00:00Z", 100), Claim("2024-05-02T12:00:00Z", 150), Claim("2024-05-03T12:00:00Z", 200),
      Claim("2024-05-04T12:00:00Z", 300), Claim("2024-05-05T12:00:00Z", 400), Claim("2024-05-06T12:00:00Z", 600),
      Claim("2024-05-07T12:00:00Z", 1000, 6), Claim("2024-05-08T12:00:00Z", 100, 0),
      Claim("2024-05-09T12:00:00Z", 150, 1)}},
    {"AMissedDayStartsAgain",
     {Claim("2024-05-01T12:00:00Z", 100), Claim("2024-05-02T12:00:00Z", 150), Restart("2024-05-04T08:00:00Z", 0),
      Claim(nullptr, 100, 0)}},
    {"OpenedWithoutClaimingThenTheNextDayCountsAsMissed",
     {Claim("2024-05-01T12:00:00Z", 100), Restart("2024-05-02T12:00:00Z", 1), Restart("2024-05-03T12:00:00Z", 0),
      Claim(nullptr, 100)}},
    {"TwoRefreshesOnOneDayMoveTheStreakOnce",
     {Claim("2024-05-01T12:00:00Z", 100), Refresh("2024-05-02T07:00:00Z", 1), Refresh(nullptr, 1),
      Restart(nullptr, 1), Claim(nullptr, 150, 1)}},
    {"MidnightUtcIsTheDayBoundary",
     {Claim("2024-05-01T23:59:59Z", 100), Claim("2024-05-02T00:00:00Z", 150), Refused("2024-05-02T23:59:59Z")}},
    {"NewYear", {Claim("2023-12-31T18:00:00Z", 100), Claim("2024-01-01T06:00:00Z", 150)}},
    {"EndOfFebruary2023IsOneDayFromMarch",
     {Claim("2023-02-27T12:00:00Z", 100), Claim("2023-02-28T12:00:00Z", 150), Claim("2023-03-01T12:00:00Z", 200)}},
    {"LeapDay2024IsMissed",
     {Claim("2024-02-27T12:00:00Z", 100), Claim("2024-02-28T12:00:00Z", 150), Claim("2024-03-01T12:00:00Z", 100)}},
    {"NoLeapDayIn2100",
     {Claim("2100-02-27T12:00:00Z", 100), Claim("2100-02-28T12:00:00Z", 150), Claim("2100-03-01T12:00:00Z", 200)}},
    {"ClockSetBackWithinOneRunChangesNothing",
     {Claim("2024-05-02T12:00:00Z", 100), Claim("2024-05-03T12:00:00Z", 150, 1), Refresh("2024-05-01T12:00:00Z", 1),
      Refused(nullptr)}},
    {"ClockSetBackThenRestartedClaimsTheSameDayAgain",
     {Claim("2024-05-02T12:00:00Z", 100), Claim("2024-05-03T12:00:00Z", 150, 1), Restart("2024-05-01T12:00:00Z", 1),
      Claim(nullptr, 150, 1), Refused(nullptr)}},
    {"StoredIndexAboveTheCycleIsClamped", {Claim("2024-05-01T12:00:00Z", 1000, 6)}, {{"DR_StreakIndex", 12}}},
    {"StoredIndexBelowZeroIsClamped", {Claim("2024-05-01T12:00:00Z", 100, 0)}, {{"DR_StreakIndex", -3}}},
    {"StoredFlag2IsNotAClaim",
     {Claim("2024-05-01T12:00:00Z", 200, 2)},
     {{"DR_LastClaimYMD", 20240501}, {"DR_StreakIndex", 2}, {"DR_ClaimedToday", 2}}},
    {"StoredFlag2YesterdayDoesNotMoveTheStreak",
     {Claim("2024-05-02T12:00:00Z", 200, 2)},
     {{"DR_LastClaimYMD", 20240501}, {"DR_StreakIndex", 2}, {"DR_ClaimedToday", 2}}},
    {"InvalidStoredDateCountsAsAMissedDay",
     {Claim("2024-05-01T12:00:00Z", 100, 0)},
     {{"DR_LastClaimYMD", 20231345}, {"DR_StreakIndex", 4}, {"DR_ClaimedToday", 1}}},
    {"NegativeStoredDateCountsAsAMissedDay",
     {Claim("2024-05-01T12:00:00Z", 100, 0)},
     {{"DR_LastClaimYMD", -20240430}, {"DR_StreakIndex", 4}, {"DR_ClaimedToday", 1}}},
    {"TripledClaim",
     {Claim("2024-05-01T12:00:00Z", 100), Times("2024-05-02T12:00:00Z", 3, 450), Refused(nullptr),
      TimesRefused(nullptr, 3)}},
    {"TripledClaimAfterAPlainOneIsRefused", {Claim("2024-05-01T12:00:00Z", 100), TimesRefused(nullptr, 3)}},
    {"MultiplierZeroPaysNothingAndUsesTheDay", {Times("2024-05-01T12:00:00Z", 0, 0), Refused(nullptr)}},
    {"NegativeMultiplierPaysNothingAndUsesTheDay", {Times("2024-05-01T12:00:00Z", -1, 0), Refused(nullptr)}},
    {"NaNMultiplierPaysNothing", {Times("2024-05-01T12:00:00Z", kNaN, 0)}},
    {"FractionsAreCutTowardZero",
     {Claim("2024-05-01T12:00:00Z", 100), Claim("2024-05-02T12:00:00Z", -5)},
     {},
     2,
     std::vector<float>{100.9f, -5.5f}},
    {"HugeValuesSaturate",
     {Times("2024-05-01T12:00:00Z", 3, INT_MAX), Claim("2024-05-02T12:00:00Z", INT_MIN)},
     {},
     2,
     std::vector<float>{3e9f, -1e20f}},
    {"NaNInTheTablePaysNothing", {Claim("2024-05-01T12:00:00Z", 0)}, {}, 1, std::vector<float>{kNaN}},
    {"CycleOfZeroIsACycleOfOne",
     {Claim("2024-05-01T12:00:00Z", 100, 0), Claim("2024-05-02T12:00:00Z", 100, 0)},
     {},
     0},
    {"CycleOfThreeKeepsTheFirstThreeValues",
     {Claim("2024-05-01T12:00:00Z", 100), Claim("2024-05-02T12:00:00Z", 150), Claim("2024-05-03T12:00:00Z", 200),
      Claim("2024-05-04T12:00:00Z", 100, 0)},
     {},
     3},
    {"CycleOfFiveRepeatsTheLastOfThreeValues",
     {Claim("2024-05-01T12:00:00Z", 10), Claim("2024-05-02T12:00:00Z", 20), Claim("2024-05-03T12:00:00Z", 30),
      Claim("2024-05-04T12:00:00Z", 30), Claim("2024-05-05T12:00:00Z", 30), Claim("2024-05-06T12:00:00Z", 10)},
     {},
     5,
     std::vector<float>{10, 20, 30}},
    {"CycleOfTenPaysNothingAfterTheSeventhDay",
     {Claim("2024-05-01T12:00:00Z", 100), Claim("2024-05-02T12:00:00Z", 150), Claim("2024-05-03T12:00:00Z", 200),
      Claim("2024-05-04T12:00:00Z", 300), Claim("2024-05-05T12:00:00Z", 400), Claim("2024-05-06T12:00:00Z", 600),
      Claim("2024-05-07T12:00:00Z", 1000), Claim("2024-05-08T12:00:00Z", 0), Claim("2024-05-09T12:00:00Z", 0),
      Claim("2024-05-10T12:00:00Z", 0, 9), Claim("2024-05-11T12:00:00Z", 100, 0)},
     {},
     10},
    {"EmptyTablePaysNothing", {Claim("2024-05-01T12:00:00Z", 0)}, {}, 3, std::vector<float>{}},
};

class DailyStreakTest : public frontendtest::FrontendTest, public ::testing::WithParamInterface<StreakCase> {
protected:
    DailyRewardsManager* Start(const StreakCase& c) {
        // Creating a manager runs its first refresh. The scope holds that back until the cycle
        // length and table are set, so the refresh already uses the case's values.
        engine::BuildScope scope;
        auto* manager = engine::Object::Create("DailyRewardsManager")->AddComponent<DailyRewardsManager>();
        if (c.daysInCycle) manager->daysInCycle = *c.daysInCycle;
        if (c.table) manager->rewardsForDay = *c.table;
        return manager;
    }
};

TEST_P(DailyStreakTest, PaysAndMovesAsTheCalendarSays) {
    const StreakCase& c = GetParam();
    // Stored before Start, because the manager reads these keys at its first refresh.
    for (const auto& [key, value] : c.stored) Preferences::SetInt(key, value);
    auto* coins = MakeCoins(0);
    // The clock must stand at the first step's moment before the manager is created, or its first
    // refresh would judge the stored date against another day. Each case therefore needs at least
    // one step.
    if (c.steps.front().at) SetClock(c.steps.front().at);
    DailyRewardsManager* manager = Start(c);
    long long balance = 0;
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const Step& s = c.steps[i];
        // Adds the step's number to failures below, since one case runs many steps through the
        // same checks.
        SCOPED_TRACE(::testing::Message() << "step " << i);
        if (s.at) SetClock(s.at);
        switch (s.op) {
            case Op::Claim: EXPECT_EQ(manager->TryClaimToday(), s.claimed); break;
            case Op::ClaimTimes: EXPECT_EQ(manager->TryClaimTodayWithMultiplier(s.multiplier), s.claimed); break;
            case Op::Refresh: manager->RefreshDailyAvailability(); break;
            case Op::Restart:
                // The old manager must be gone before the new one starts, because a second manager
                // beside a live one removes itself. The frame lets the destruction finish.
                engine::Object::Destroy(&manager->object());
                Frames(1);
                // The case's stored values are not written again, so the new manager finds what
                // the old one left behind.
                manager = Start(c);
                break;
        }
        // Only the step's own change in balance counts. The difference is taken in long long so
        // that extreme balances can't overflow: in the saturating case the balance goes from
        // INT_MAX to -1, a change of exactly INT_MIN.
        const long long paid = static_cast<long long>(coins->Coins()) - balance;
        EXPECT_EQ(paid, s.paid);
        balance = coins->Coins();
        if (s.index >= 0) {
            // The index is compared both in the manager and in the preferences, so a streak that
            // moves without being stored fails.
            EXPECT_EQ(manager->GetCurrentDayIndex(), s.index);
            EXPECT_EQ(Preferences::GetInt("DR_StreakIndex", -1), s.index);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Histories, DailyStreakTest, ::testing::ValuesIn(kStreakCases),
                         [](const auto& info) { return std::string(info.param.name); });

using DailyRewardsManagerTest = frontendtest::FrontendTest;

TEST_F(DailyRewardsManagerTest, AClaimStoresTodayTheIndexAndTheFlagAndSaves) {
    MakeCoins(0);
    SetClock("2024-03-01T10:00:00Z");
    auto* manager = engine::Object::Create("DailyRewardsManager")->AddComponent<DailyRewardsManager>();
    ASSERT_TRUE(manager->TryClaimToday());
    // No unsaved change is left, so the claim itself did the saving.
    EXPECT_FALSE(Preferences::Dirty());
    // The date is stored as one number, year, month and day: 2024 * 10000 + 3 * 100 + 1 =
    // 20240301.
    EXPECT_EQ(Preferences::GetInt("DR_LastClaimYMD", 0), 20240301);
    EXPECT_EQ(Preferences::GetInt("DR_StreakIndex", -1), 0);
    EXPECT_EQ(Preferences::GetInt("DR_ClaimedToday", 0), 1);
}

// What a manager's creation (its first refresh) and then one operation save, with the clock on
// 2 May 2024: one save for each change, a claim's coins and record in the same one.
struct SavesCase {
    const char* name;
    std::map<std::string, int> stored;
    int createSaves;  // saves of the creation's refresh
    Op op;
    int opSaves;      // saves of the operation; a refresh after it saves nothing
};
void PrintTo(const SavesCase& c, std::ostream* os) { *os << c.name; }

// With the clock on 2 May 2024, a claim stored for 1 May or 20 April makes the first refresh
// change the record, which costs one save. A claim already made today, or a date ahead such as 1
// June, changes nothing and saves nothing. 20230230 is no real date and is handled as a missed
// day, with one save.
const SavesCase kSavesCases[] = {
    {"FreshInstallClaim", {}, 1, Op::Claim, 1},
    {"FreshInstallTripledClaim", {}, 1, Op::ClaimTimes, 1},
    {"FreshInstallRefresh", {}, 1, Op::Refresh, 0},
    {"ClaimedTodayRefusesAndSavesNothing",
     {{"DR_LastClaimYMD", 20240502}, {"DR_StreakIndex", 2}, {"DR_ClaimedToday", 1}}, 0, Op::Claim, 0},
    {"ClaimTheDayAfterAClaim", {{"DR_LastClaimYMD", 20240501}, {"DR_StreakIndex", 2}, {"DR_ClaimedToday", 1}}, 1,
     Op::Claim, 1},
    {"ClaimAfterAMissedDay", {{"DR_LastClaimYMD", 20240420}, {"DR_StreakIndex", 3}, {"DR_ClaimedToday", 1}}, 1,
     Op::Claim, 1},
    {"ADateAheadSavesNothing", {{"DR_LastClaimYMD", 20240601}, {"DR_StreakIndex", 3}, {"DR_ClaimedToday", 1}}, 0,
     Op::Refresh, 0},
    {"AnInvalidDateIsStoredOnceAsAMissedDay",
     {{"DR_LastClaimYMD", 20230230}, {"DR_StreakIndex", 4}, {"DR_ClaimedToday", 1}}, 1, Op::Refresh, 0},
};

class DailySavesTest : public frontendtest::FrontendTest, public ::testing::WithParamInterface<SavesCase> {};

TEST_P(DailySavesTest, EachChangeIsSavedOnce) {
    const SavesCase& c = GetParam();
    MakeCoins(0);
    for (const auto& [key, value] : c.stored) Preferences::SetInt(key, value);
    // Saves the prepared keys now, so they neither count as the manager's saves nor leave the
    // preferences dirty.
    Preferences::Save();
    SetClock("2024-05-02T10:00:00Z");
    // Read just before the creation, so the difference below holds only the saves of the manager's
    // first refresh.
    int saves = Preferences::SaveCount();
    auto* manager = engine::Object::Create("DailyRewardsManager")->AddComponent<DailyRewardsManager>();
    EXPECT_EQ(Preferences::SaveCount() - saves, c.createSaves) << "creation";
    saves = Preferences::SaveCount();
    switch (c.op) {
        case Op::Claim: manager->TryClaimToday(); break;
        case Op::ClaimTimes: manager->TryClaimTodayWithMultiplier(3.0f); break;
        // Of the operations in the table only Refresh comes here; none of the cases uses Restart.
        default: manager->RefreshDailyAvailability(); break;
    }
    EXPECT_EQ(Preferences::SaveCount() - saves, c.opSaves) << "operation";
    EXPECT_FALSE(Preferences::Dirty());
    // A third baseline: once the operation is done, refreshing again on the same day must not
    // save.
    saves = Preferences::SaveCount();
    manager->RefreshDailyAvailability();
    (void)manager->IsClaimAvailable();  // refreshes too
    EXPECT_EQ(Preferences::SaveCount() - saves, 0) << "later refreshes";
}

INSTANTIATE_TEST_SUITE_P(Situations, DailySavesTest, ::testing::ValuesIn(kSavesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyRewardsManagerTest, DayStatusBeforeAndAfterAClaim) {
    MakeCoins(0);
    SetClock("2024-05-01T10:00:00Z");
    auto* manager = engine::Object::Create("DailyRewardsManager")->AddComponent<DailyRewardsManager>();
    auto statuses = [&] {
        std::vector<Status> s;
        for (int i = -1; i <= 8; ++i) s.push_back(manager->GetDayStatus(i));  // clamped at both ends
        return s;
    };
    using enum DailyRewardsManager::DayStatus;
    // Ten answers for seven days: -1 is clamped to day 0, and 7 and 8 to day 6. The first two
    // entries are therefore both day 0, and the last three all day 6.
    EXPECT_EQ(statuses(), (std::vector<Status>{Claimable, Claimable, Locked, Locked, Locked, Locked, Locked, Locked,
                                               Locked, Locked}));
    ASSERT_TRUE(manager->TryClaimToday());
    // The claimed day changes its status, but the next one stays locked until the date moves on.
    EXPECT_EQ(statuses(), (std::vector<Status>{Claimed, Claimed, Locked, Locked, Locked, Locked, Locked, Locked,
                                               Locked, Locked}));
    SetClock("2024-05-02T10:00:00Z");
    // The refresh on the next day moves the streak from day 0 to day 1, so day 0 stays claimed and
    // day 1 opens.
    manager->RefreshDailyAvailability();
    EXPECT_EQ(statuses(), (std::vector<Status>{Claimed, Claimed, Claimable, Locked, Locked, Locked, Locked, Locked,
                                               Locked, Locked}));
    EXPECT_TRUE(manager->IsClaimAvailable());
}

TEST_F(DailyRewardsManagerTest, TheSecondManagerRemovesItself) {
    MakeCoins(0);
    auto* first = engine::Object::Create("First")->AddComponent<DailyRewardsManager>();
    auto* second = engine::Object::Create("Second");
    second->AddComponent<DailyRewardsManager>();
    EXPECT_EQ(DailyRewardsManager::Instance(), first);
    // The whole object goes, not just the extra component, and the first manager stays the shared
    // instance.
    EXPECT_TRUE(second->IsDestroyed());
}

TEST_F(DailyRewardsManagerTest, WithoutACoinServiceTheClaimStaysOpen) {
    SetClock("2024-05-01T10:00:00Z");
    auto* manager = engine::Object::Create("DailyRewardsManager")->AddComponent<DailyRewardsManager>();
    // With no service to take the coins the claim fails before the date is written, so the day
    // isn't used up and can still be claimed.
    EXPECT_FALSE(manager->TryClaimToday());
    EXPECT_FALSE(Preferences::HasKey("DR_LastClaimYMD"));
    EXPECT_TRUE(manager->IsClaimAvailable());
}

TEST_F(DailyRewardsManagerTest, AnInvalidStoredDateIsLoggedOncePerValue) {
    MakeCoins(0);
    // 30 February 2023 has the right number of digits but isn't in the calendar.
    Preferences::SetInt("DR_LastClaimYMD", 20230230);
    auto* manager = engine::Object::Create("DailyRewardsManager")->AddComponent<DailyRewardsManager>();
    manager->RefreshDailyAvailability();
    EXPECT_TRUE(manager->IsClaimAvailable());
    // The value has been looked at three times by now, at the creation, the refresh and the
    // availability check, but is logged once.
    EXPECT_EQ(log->Count("stored claim date is not a date: 20230230"), 1);
    // A different invalid value is reported again, also once, however many refreshes follow.
    Preferences::SetInt("DR_LastClaimYMD", 99999999);
    manager->RefreshDailyAvailability();
    manager->RefreshDailyAvailability();
    EXPECT_EQ(log->Count("stored claim date is not a date: 99999999"), 1);
    // The shorter text matches the messages for both values, so one message each makes 2.
    EXPECT_EQ(log->Count("stored claim date is not a date"), 2);
}

// The days run from a to b and are negative when b is the earlier date.
struct DaysCase {
    int a, b, days;
};

// 28 February to 1 March is 2 days in 2024, because of the 29th, but 1 in 2023 and 2100. INT_MAX
// is the answer when either side is 0, which is no date, so it can't pass for the next day.
TEST(DailyRewardsDates, DaysBetween) {
    const DaysCase cases[] = {
        {20231231, 20240101, 1}, {20240228, 20240301, 2}, {20240301, 20240228, -2}, {20230228, 20230301, 1},
        {21000228, 21000301, 1}, {20240101, 20240101, 0}, {0, 20240101, INT_MAX},   {20240101, 0, INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DailyRewardsManager::DaysBetween(c.a, c.b), c.days) << c.a << " -> " << c.b;
}

TEST(DailyRewardsDates, ValidDates) {
    // 10101 is the first day of year 1, written without leading zeros, and 99991231 is the last
    // date accepted.
    for (int ymd : {20240229, 20231231, 10101, 99991231}) EXPECT_TRUE(DailyRewardsManager::IsValidYMD(ymd)) << ymd;
    // The refused values cover 29 February in years without one, including 2100, month 13, month
    // 0, day 0, 31 April, zero, a negative number, and the year 10000.
    for (int ymd : {20230229, 21000229, 20241301, 20240100, 20240431, 0, -20240101, 100000101, 20240001})
        EXPECT_FALSE(DailyRewardsManager::IsValidYMD(ymd)) << ymd;
}

}  // namespace
