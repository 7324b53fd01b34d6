#pragma once
// The seven-day streak of daily coin rewards. Once per calendar day in
// universal time the reward of the current streak day can be claimed, plainly
// or multiplied; claims on consecutive UTC days move the streak on, a day
// without a claim sends it back to its first day. All state lives in three
// preference keys, so the streak survives restarts.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class DailyRewardsManager : public engine::Component {
public:
    enum class DayStatus { Locked = 0, Claimable = 1, Claimed = 2 };

    // --- fields (scene data)
    int daysInCycle = 7;  // raised to at least 1 on creation
    std::vector<float> rewardsForDay{100, 150, 200, 300, 400, 600, 1000};  // coins per streak day

    // The registered manager of the current scene (missing once it is destroyed).
    static DailyRewardsManager* Instance() { return instance_.get(); }

    // --- lifecycle
    void OnCreate() override;

    // --- operations
    // Brings the streak up to today; saves when that changed a stored value.
    void RefreshDailyAvailability();
    // Refreshes, then tells whether today's claim is still to be taken.
    bool IsClaimAvailable();
    int GetCurrentDayIndex() const { return currentStreakDayIndex; }
    // The status of one streak day as the panel shows it; no refresh.
    DayStatus GetDayStatus(int dayIndex) const;
    float GetTodayBaseReward() const;
    // Pays today's reward; false (and nothing paid) when it was already taken.
    bool TryClaimToday();
    // Pays today's reward times max(multiplier, 0); false when it was already taken.
    bool TryClaimTodayWithMultiplier(float multiplier);

    // --- dates (year * 10000 + month * 100 + day, UTC; 0 = no date)
    // Today's UTC date from the wall clock.
    static int GetTodayYMD();
    // Whole days from A to B, negative when B lies before A; the largest int
    // when either is 0. Only for valid dates (IsValidYMD).
    static int DaysBetween(int ymdA, int ymdB);
    static bool IsValidYMD(int ymd);
    // The coins a claim pays: value x multiplier truncated toward zero,
    // saturated at the ends of the int range; NaN pays 0.
    static int RewardCoins(float value, float multiplier);

private:
    static engine::Handle<DailyRewardsManager> instance_;
    static constexpr const char* KEY_LAST_CLAIM_YMD = "DR_LastClaimYMD";
    static constexpr const char* KEY_STREAK_INDEX = "DR_StreakIndex";
    static constexpr const char* KEY_CLAIMED_TODAY = "DR_ClaimedToday";

    int currentStreakDayIndex = 0;  // the streak day claimable (or claimed) today
    bool hasClaimedToday = false;
    int warnedClaimDate = 0;  // the stored claim date last warned about as not a date

    void LoadState();
    bool HasAlreadyClaimedToday() const;  // stored values only
    void SaveClaimDateAsToday();
    bool Claim(float multiplier);
    // Writes `value` unless the key already holds it; true when it wrote.
    static bool StoreInt(const char* key, int value);
    int ClampedIndex(int index) const;
};
