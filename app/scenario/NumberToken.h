#pragma once
// Numbers written by hand, in scenario lines and on the command line, read one
// way: a plain decimal number that is finite and inside the range the caller
// can use, or a reason it is refused. "nan", "inf", "1e400" and friends never
// get through, so no later conversion sees a value it cannot hold.

#include <optional>
#include <string>
#include <string_view>

namespace app {

// Real seconds of one frame (`--dt`, the DT of `frames` and `seconds`). Below
// the shortest, `seconds` would run more frames than a 64-bit count holds.
inline constexpr double kShortestFrameTime = 1e-6;
inline constexpr double kLongestFrameTime = 1000;
// Longest `seconds S` (about eleven and a half days of play).
inline constexpr double kLongestSeconds = 1e6;

struct NumberToken {
    std::optional<double> value;  // set when the token is accepted
    std::string error;            // why it was refused, quoting the token
};

// A finite number written in decimal; "'x' is not a number" otherwise.
NumberToken ReadNumber(std::string_view token);
// A number a 32-bit float holds without overflow ("... is too large").
NumberToken ReadFloatNumber(std::string_view token);
// A frame time in kShortestFrameTime..kLongestFrameTime.
NumberToken ReadFrameTime(std::string_view token);
// A number of seconds in 0..kLongestSeconds.
NumberToken ReadSeconds(std::string_view token);

}  // namespace app
