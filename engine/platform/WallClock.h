#pragma once
// The calendar clock: the date and time of day, apart from game and real time.
// It follows the machine's clock until a test or scenario sets it; a set clock
// stands still until it is set again or advanced, so runs repeat themselves.

#include <chrono>
#include <optional>
#include <string_view>

namespace engine {

class WallClock {
public:
    using TimePoint = std::chrono::sys_seconds;

    // --- reading
    // Now in universal time (UTC).
    static TimePoint UtcNow();
    // Now in the local time of the machine (or of the offset set), as a UTC-like point.
    static TimePoint LocalNow();

    // --- setting (tests and scenarios)
    static void Set(TimePoint utc);
    // Moves a set clock on by whole seconds (negative moves it back); a clock
    // that follows the machine is first set to the machine's time.
    static void Advance(long long seconds);
    // Local time = UTC + offset once set; the machine's own zone until then.
    static void SetLocalOffset(std::chrono::seconds offset);
    // Back to the machine's clock and zone.
    static void UseSystemClock();
    static bool IsSet();

    // --- text
    // "YYYY-MM-DDTHH:MM:SSZ" (a valid calendar date, 24-hour time); nullopt otherwise.
    static std::optional<TimePoint> ParseUtc(std::string_view text);

    // --- lifetime
    // Registers UseSystemClock as a runtime reset hook; later calls do nothing.
    static void Install();
};

}  // namespace engine
