/*
 * Supplies UTC and local time, either from the system or from values set by the caller. A set time
 * stands still until Set or Advance changes it, and local time is derived from UtcNow, so it
 * follows. Both overrides share one state, which UseSystemClock clears, also as the reset hook
 * that Install registers.
 */
#include "engine/platform/WallClock.h"

#include <cctype>
#include <ctime>
#include <string>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

// The two are independent, and an empty one means the system is asked.
struct ClockState {
    std::optional<WallClock::TimePoint> set;
    std::optional<std::chrono::seconds> localOffset;
};

ClockState& S() {
    static ClockState s;
    return s;
}

WallClock::TimePoint SystemNow() {
    // floor rounds toward the past even before 1970, where a plain cast would round toward zero:
    // -0.5 s becomes -1 s.
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

// The machine zone's offset at that moment.
std::chrono::seconds SystemOffset(WallClock::TimePoint utc) {
    std::time_t t = static_cast<std::time_t>(utc.time_since_epoch().count());
    std::tm local{};
    if (!localtime_r(&t, &local)) return std::chrono::seconds{0};
    // Seconds east of UTC, daylight saving included: 3600 for one hour ahead.
    return std::chrono::seconds{local.tm_gmtoff};
}

// Reads exactly `digits` decimal digits at `at`.
std::optional<int> Digits(std::string_view text, size_t at, size_t digits) {
    if (at + digits > text.size()) return std::nullopt;
    int value = 0;
    for (size_t i = at; i < at + digits; ++i) {
        // Signs and spaces are refused too, so the value is never negative and ParseUtc can cast
        // it to unsigned.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

WallClock::TimePoint WallClock::UtcNow() { return S().set ? *S().set : SystemNow(); }

WallClock::TimePoint WallClock::LocalNow() {
    TimePoint utc = UtcNow();
    // The offset is looked up for the time being returned, so a set summer date gets the summer
    // offset even in winter.
    return utc + (S().localOffset ? *S().localOffset : SystemOffset(utc));
}

void WallClock::Set(TimePoint utc) { S().set = utc; }

// With no time set, this starts from the system time and freezes the clock there: even Advance(0)
// stops it.
void WallClock::Advance(long long seconds) { S().set = UtcNow() + std::chrono::seconds{seconds}; }

void WallClock::SetLocalOffset(std::chrono::seconds offset) { S().localOffset = offset; }

void WallClock::UseSystemClock() { S() = ClockState{}; }

bool WallClock::IsSet() { return S().set.has_value(); }

std::optional<WallClock::TimePoint> WallClock::ParseUtc(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SSZ
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    auto y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
    auto h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
    if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
    std::chrono::year_month_day date{std::chrono::year{*y}, std::chrono::month{static_cast<unsigned>(*mo)},
                                     std::chrono::day{static_cast<unsigned>(*d)}};
    // ok() refuses dates such as 2023-02-29 or month 00; a leap second written as 60 is refused as
    // well.
    if (!date.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
    // 1970-01-02T00:01:05Z gives 86400 + 60 + 5 = 86465 seconds since the epoch.
    return std::chrono::sys_days{date} + std::chrono::hours{*h} + std::chrono::minutes{*mi} +
           std::chrono::seconds{*s};
}

void WallClock::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Runtime::AddResetHook(&WallClock::UseSystemClock);
}

}  // namespace engine
