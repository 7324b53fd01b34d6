/*
 * Turns one token into a double or a quoted refusal. ReadNumber parses the whole token, and the
 * three narrower readers call it first and pass its refusal on, so their bound checks work on a
 * finite value.
 */
#include "app/scenario/NumberToken.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include <fmt/format.h>

namespace app {
namespace {

NumberToken Refused(std::string error) { return {std::nullopt, std::move(error)}; }

}  // namespace

NumberToken ReadNumber(std::string_view token) {
    double value = 0;
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    // from_chars stops at the first character it cannot use, so without the end check "1.5s" would
    // read as 1.5. It also accepts "nan" and "inf", which isfinite turns away.
    if (ec != std::errc() || end != token.data() + token.size() || !std::isfinite(value))
        return Refused(fmt::format("'{}' is not a number", token));
    return {value, {}};
}

NumberToken ReadFloatNumber(std::string_view token) {
    NumberToken read = ReadNumber(token);
    // Compared as a double, before any narrowing: "1e39" is finite here but above the float
    // maximum of about 3.4e38.
    if (read.value && std::fabs(*read.value) > std::numeric_limits<float>::max())
        return Refused(fmt::format("{} is too large", token));
    return read;
}

NumberToken ReadFrameTime(std::string_view token) {
    NumberToken read = ReadNumber(token);
    if (!read.value) return read;
    if (*read.value <= 0) return Refused(fmt::format("frame time {} must be above 0", token));
    if (*read.value < kShortestFrameTime || *read.value > kLongestFrameTime)
        return Refused(fmt::format("frame time {} is out of range ({} to {} s)", token, kShortestFrameTime,
                                   kLongestFrameTime));
    return read;
}

NumberToken ReadSeconds(std::string_view token) {
    NumberToken read = ReadNumber(token);
    if (!read.value) return read;
    if (*read.value < 0) return Refused(fmt::format("seconds {} must not be negative", token));
    if (*read.value > kLongestSeconds)
        return Refused(fmt::format("seconds {} is out of range (0 to {})", token, kLongestSeconds));
    return read;
}

}  // namespace app
