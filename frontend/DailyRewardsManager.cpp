/*
 * Turns three stored integers and the current UTC date into a streak day and its claim state, and
 * pays claims through CoinManager. OnCreate fits the reward table to the cycle and loads the
 * state; from then on RefreshDailyAvailability is the step that advances or resets the streak, and
 * IsClaimAvailable and Claim both run it before they decide. GetDayStatus and GetTodayBaseReward
 * do not refresh, so a caller that may have crossed midnight has to refresh first.
 */
#include "frontend/DailyRewardsManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/WallClock.h"
#include "engine/prefs/Preferences.h"
#include "foundation/CoinManager.h"

using engine::Preferences;

engine::Handle<DailyRewardsManager> DailyRewardsManager::instance_;

namespace {

constexpr size_t kDefaultTableDays = 7;  // at most this many table values are carried over

std::chrono::sys_days ToDays(int ymd) {
    return std::chrono::sys_days{std::chrono::year{ymd / 10000} /
                                 std::chrono::month{static_cast<unsigned>((ymd / 100) % 100)} /
                                 std::chrono::day{static_cast<unsigned>(ymd % 100)}};
}

}  // namespace

// --- lifecycle

void DailyRewardsManager::OnCreate() {
    // A second manager destroys its own object and leaves before it touches the stored streak, so
    // the registered one stays in charge.
    if (instance_ && instance_.get() != this) {
        engine::Object::Destroy(&object());
        return;
    }
    instance_ = this;
    // ClampedIndex uses daysInCycle - 1 as an upper bound and the streak step takes a modulo by
    // daysInCycle, so both need at least 1.
    daysInCycle = std::max(daysInCycle, 1);
    if (rewardsForDay.size() != static_cast<size_t>(daysInCycle)) {
        std::vector<float> old = rewardsForDay;
        rewardsForDay.assign(static_cast<size_t>(daysInCycle), 0.0f);
        if (old.empty()) {
            engine::Log::Warning("Daily rewards: the reward table is empty; every day pays 0");
        } else {
            const size_t copied = std::min(static_cast<size_t>(daysInCycle), kDefaultTableDays);
            // A short table repeats its last value: {100, 150} in a 7-day cycle pays 100, 150, 150
            // and so on. In a 10-day cycle the last three days keep the 0 from assign.
            for (size_t i = 0; i < copied; ++i) rewardsForDay[i] = old[std::min(i, old.size() - 1)];
        }
    }
    // Loading has to come first: the refresh writes currentStreakDayIndex back, and before the
    // load that would replace the stored streak with 0.
    LoadState();
    RefreshDailyAvailability();
}

// --- operations

void DailyRewardsManager::RefreshDailyAvailability() {
    const int last = Preferences::GetInt(KEY_LAST_CLAIM_YMD, 0);
    const int today = GetTodayYMD();
    bool changed = false;
    if (last == 0) {
        hasClaimedToday = false;
    } else if (!IsValidYMD(last)) {
        // Not a date this manager wrote: counted as a missed day, and said once per stored value.
        if (last != warnedClaimDate) {
            engine::Log::Warning(fmt::format("Daily rewards: stored claim date is not a date: {}", last));
            warnedClaimDate = last;
        }
        currentStreakDayIndex = 0;
        hasClaimedToday = false;
        changed |= StoreInt(KEY_CLAIMED_TODAY, 0);
    } else {
        const int d = DaysBetween(last, today);
        if (d == 0) {
            hasClaimedToday = Preferences::GetInt(KEY_CLAIMED_TODAY, 0) == 1;
        } else if (d == 1) {
            // The index moves only while the old claim flag is set. Clearing the flag below keeps
            // later refreshes on the same day from moving it again, since the stored date stays
            // yesterday's until a claim. With 7 days, index 6 wraps to 0.
            if (Preferences::GetInt(KEY_CLAIMED_TODAY, 0) == 1)
                currentStreakDayIndex = (currentStreakDayIndex + 1) % daysInCycle;
            hasClaimedToday = false;
            changed |= StoreInt(KEY_CLAIMED_TODAY, 0);
        } else if (d >= 2) {
            currentStreakDayIndex = 0;
            hasClaimedToday = false;
            changed |= StoreInt(KEY_CLAIMED_TODAY, 0);
        }
        // d < 0: the device date lies before the last claim; nothing changes.
    }
    changed |= StoreInt(KEY_STREAK_INDEX, currentStreakDayIndex);
    // A refresh that finds the stored streak up to date (every panel refresh on most days) writes nothing.
    if (changed) Preferences::Save();
}

bool DailyRewardsManager::IsClaimAvailable() {
    RefreshDailyAvailability();
    return !hasClaimedToday;
}

DailyRewardsManager::DayStatus DailyRewardsManager::GetDayStatus(int dayIndex) const {
    const int i = ClampedIndex(dayIndex);
    // With index 2, days 0 and 1 are Claimed and day 2 is Claimable before the claim; after it
    // days 0 to 2 are Claimed. Higher days are Locked in both cases.
    if (HasAlreadyClaimedToday()) return i <= currentStreakDayIndex ? DayStatus::Claimed : DayStatus::Locked;
    if (i < currentStreakDayIndex) return DayStatus::Claimed;
    return i == currentStreakDayIndex ? DayStatus::Claimable : DayStatus::Locked;
}

float DailyRewardsManager::GetTodayBaseReward() const {
    if (rewardsForDay.empty()) return 0.0f;
    return rewardsForDay[static_cast<size_t>(std::clamp(currentStreakDayIndex, 0,
                                                        static_cast<int>(rewardsForDay.size()) - 1))];
}

bool DailyRewardsManager::TryClaimToday() { return Claim(1.0f); }

bool DailyRewardsManager::TryClaimTodayWithMultiplier(float multiplier) { return Claim(multiplier); }

// --- dates

int DailyRewardsManager::GetTodayYMD() {
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(engine::WallClock::UtcNow())};
    // 5 March 2024 becomes 20240000 + 300 + 5 = 20240305.
    return static_cast<int>(date.year()) * 10000 + static_cast<int>(static_cast<unsigned>(date.month())) * 100 +
           static_cast<int>(static_cast<unsigned>(date.day()));
}

int DailyRewardsManager::DaysBetween(int ymdA, int ymdB) {
    if (ymdA == 0 || ymdB == 0) return std::numeric_limits<int>::max();
    // Going through calendar days accounts for month lengths and leap years: 20240228 to 20240301
    // gives 2, where subtracting the plain numbers would give 73.
    return static_cast<int>((ToDays(ymdB) - ToDays(ymdA)).count());
}

bool DailyRewardsManager::IsValidYMD(int ymd) {
    if (ymd < 10101 || ymd > 99991231) return false;  // years 1 to 9999
    const std::chrono::year_month_day date{std::chrono::year{ymd / 10000},
                                           std::chrono::month{static_cast<unsigned>((ymd / 100) % 100)},
                                           std::chrono::day{static_cast<unsigned>(ymd % 100)}};
    // Catches dates that pass the range test but do not exist, such as 20230229.
    return date.ok();
}

int DailyRewardsManager::RewardCoins(float value, float multiplier) {
    const double m = std::isnan(multiplier) ? 0.0 : std::max(static_cast<double>(multiplier), 0.0);
    const double coins = std::trunc(m * static_cast<double>(value));
    // NaN compares false with both limits below and would reach the cast, which is undefined for
    // it. A zero value times an infinite multiplier ends up here.
    if (std::isnan(coins)) return 0;
    if (coins >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (coins <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(coins);
}

// --- helpers

void DailyRewardsManager::LoadState() {
    const int stored = Preferences::GetInt(KEY_STREAK_INDEX, 0);
    // A stored 9 in a 7-day cycle becomes 6, and the refresh that follows in OnCreate writes the
    // corrected index back.
    currentStreakDayIndex = ClampedIndex(stored);
    if (stored != currentStreakDayIndex)
        engine::Log::Warning(fmt::format("Daily rewards: stored streak index out of range: {}", stored));
    hasClaimedToday = HasAlreadyClaimedToday();
}

bool DailyRewardsManager::HasAlreadyClaimedToday() const {
    // The flag alone is not enough: it stays 1 past midnight until a refresh clears it, so the
    // date must match too.
    return Preferences::GetInt(KEY_CLAIMED_TODAY, 0) == 1 && Preferences::GetInt(KEY_LAST_CLAIM_YMD, 0) == GetTodayYMD();
}

// Only sets the values; Claim adds the claimed flag and then saves.
void DailyRewardsManager::SaveClaimDateAsToday() {
    Preferences::SetInt(KEY_LAST_CLAIM_YMD, GetTodayYMD());
    Preferences::SetInt(KEY_STREAK_INDEX, currentStreakDayIndex);
}

bool DailyRewardsManager::Claim(float multiplier) {
    // The refresh, the coins and the claim record reach the file in one save: a kill
    // between the coins and the record would pay the claim again after a restart.
    Preferences::SaveScope oneSave;
    RefreshDailyAvailability();
    if (hasClaimedToday) return false;
    if (!CoinManager::Instance) {
        // Nowhere to pay: the claim stays open rather than being used up for nothing.
        engine::Log::Warning("Daily rewards: no coin service; the claim stays open");
        return false;
    }
    // The index stays on the day just paid, so the panel can show it as Claimed; the next day's
    // refresh moves it on.
    CoinManager::Instance->AddCoins(RewardCoins(GetTodayBaseReward(), multiplier));
    hasClaimedToday = true;
    SaveClaimDateAsToday();
    Preferences::SetInt(KEY_CLAIMED_TODAY, 1);
    Preferences::Save();
    return true;
}

bool DailyRewardsManager::StoreInt(const char* key, int value) {
    // The type is compared as well as the number, so a key held as another type is rewritten as an
    // int.
    if (Preferences::StoredType(key) == Preferences::Type::Int && Preferences::GetInt(key) == value) return false;
    Preferences::SetInt(key, value);
    return true;
}

int DailyRewardsManager::ClampedIndex(int index) const { return std::clamp(index, 0, daysInCycle - 1); }
