/*
 * Turns numbers into text and fills patterns such as "{0}/{1:F2}" from a list of values.
 * FormatIndexedList walks the pattern once; for each placeholder ParsePlaceholder reads the index
 * and format code, then FormatOne picks the text by the kind of value. The first failure ends the
 * walk through Rejected, which logs the reason and hands back the whole pattern, so a partly
 * filled result is never returned.
 */
#include "engine/math/NumberText.h"

#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// What follows the index inside braces: nothing, or a letter and a count.
struct FormatCode {
    char letter = 0;  // 0, 'F' or 'D'
    int digits = 0;
};

struct Placeholder {
    std::size_t index = 0;
    FormatCode code;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Parses the text between the braces; nullopt when it is not "i", "i:Fd" or "i:Dd".
std::optional<Placeholder> ParsePlaceholder(std::string_view body) {
    // Bounded so that an index or digit count can never overflow.
    constexpr std::size_t kMaxIndexDigits = 6;
    // Two digits cap the count at 99, which keeps FixedDecimals inside its 160 exact places; a
    // third digit would let it read past them.
    constexpr std::size_t kMaxCountDigits = 2;
    Placeholder result;
    std::size_t i = 0;
    while (i < body.size() && IsDigit(body[i])) {
        // The limit counts digits, not size, so "0000001" is refused as well.
        if (i >= kMaxIndexDigits) return std::nullopt;
        result.index = result.index * 10 + static_cast<std::size_t>(body[i] - '0');
        ++i;
    }
    if (i == 0) return std::nullopt;
    if (i == body.size()) return result;
    // A colon needs something after it, so "0:" fails here. "0:F" gets further and fails at the
    // last check, for lack of a count.
    if (body[i] != ':' || i + 1 >= body.size()) return std::nullopt;
    ++i;
    const char letter = body[i];
    if (letter == 'F' || letter == 'f') {
        result.code.letter = 'F';
    } else if (letter == 'D' || letter == 'd') {
        result.code.letter = 'D';
    } else {
        return std::nullopt;
    }
    ++i;
    const std::size_t countStart = i;
    while (i < body.size() && IsDigit(body[i])) {
        if (i - countStart >= kMaxCountDigits) return std::nullopt;
        result.code.digits = result.code.digits * 10 + (body[i] - '0');
        ++i;
    }
    if (i == countStart || i != body.size()) return std::nullopt;
    return result;
}

std::string NonFiniteText(float v) {
    if (std::isnan(v)) return "NaN";
    return v > 0 ? "Infinity" : "-Infinity";
}

std::string ZeroPadded(unsigned long long magnitude, bool negative, int digits) {
    std::string text = fmt::format("{}", magnitude);
    // Padding goes in before the sign, so -5 with 3 digits gives "-005". Longer numbers are not
    // cut: 12345 stays whole.
    if (static_cast<int>(text.size()) < digits) text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    if (negative) text.insert(0, 1, '-');
    return text;
}

// Fixed decimals from the float's exact decimal value, an exact half rounded
// away from zero (2.25 -> "2.3", 0.5 -> "1"), as a reader rounds by hand.
std::string FixedDecimals(float v, int decimals) {
    if (!std::isfinite(v)) return NonFiniteText(v);
    // 160 places hold every float exactly (the smallest needs 149).
    constexpr int kExactPlaces = 160;
    const std::string exact = fmt::format("{:.{}f}", std::fabs(static_cast<double>(v)), kExactPlaces);
    const std::size_t point = exact.find('.');
    const auto places = static_cast<std::size_t>(decimals);
    // This cuts without rounding; the next digit alone then settles the rounding. 2.25 to one
    // place gives "22" followed by a '5', which becomes "23" and then "2.3".
    std::string digits = exact.substr(0, point) + exact.substr(point + 1, places);
    if (exact[point + 1 + places] >= '5') {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        // The carry ran past the front: 9.96875 to one place goes from "99" to "00" to "100", and
        // the point then makes it "10.0".
        if (i == 0) {
            digits.insert(0, 1, '1');
        } else {
            ++digits[i - 1];
        }
    }
    if (places > 0) digits.insert(digits.size() - places, 1, '.');
    // The sign comes from v, not from the rounded digits, so -0.001 to two places prints "-0.00".
    if (std::signbit(v)) digits.insert(0, 1, '-');
    return digits;
}

std::string WithZeroDecimals(std::string integral, int decimals) {
    if (decimals > 0) integral += "." + std::string(static_cast<std::size_t>(decimals), '0');
    return integral;
}

// The text for one argument, or nullopt when the code does not apply to it.
std::optional<std::string> FormatOne(const FormatArg& arg, const FormatCode& code) {
    switch (arg.kind()) {
        case FormatArg::Kind::Signed: {
            const long long v = arg.signedValue();
            // Zeros are appended to the integer's own text; a trip through float would turn
            // 16777217 into 16777216.
            if (code.letter == 'F') return WithZeroDecimals(FormatInt(v), code.digits);
            if (code.letter == 'D') {
                // Through unsigned so that the most negative value has a magnitude.
                const unsigned long long magnitude =
                    v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
                return ZeroPadded(magnitude, v < 0, code.digits);
            }
            return FormatInt(v);
        }
        case FormatArg::Kind::Unsigned: {
            const unsigned long long v = arg.unsignedValue();
            if (code.letter == 'F') return WithZeroDecimals(fmt::format("{}", v), code.digits);
            if (code.letter == 'D') return ZeroPadded(v, false, code.digits);
            return fmt::format("{}", v);
        }
        case FormatArg::Kind::Float: {
            const float v = arg.floatValue();
            if (code.letter == 'D') return std::nullopt;
            if (code.letter == 'F') {
                return FixedDecimals(v, code.digits);
            }
            return FormatFloat(v);
        }
        case FormatArg::Kind::Text:
            if (code.letter != 0) return std::nullopt;
            return std::string(arg.textValue());
    }
    return std::nullopt;
}

std::string Rejected(std::string_view pattern, std::string_view reason) {
    Log::Error(fmt::format("FormatIndexed: {} in \"{}\"", reason, pattern));
    return std::string(pattern);
}

}  // namespace

std::string FormatFloat(float v) {
    // The G form of fmt would print "INF" and "NAN", so these values take their own path.
    if (!std::isfinite(v)) return NonFiniteText(v);
    // %G keeps at most 7 significant digits, drops trailing zeros and picks
    // the exponent form below 1e-4 and from 1e7, with a two-digit exponent.
    return fmt::format("{:.7G}", static_cast<double>(v));
}

std::string FormatInt(long long v) { return fmt::format("{}", v); }

std::string FormatIndexedList(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size());
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // True for a pair of the same character, but acted on only for braces. "{{{0}}}" with the
        // value 7 is read as "{{", "{0}" and "}}", and gives "{7}".
        const bool doubled = i + 1 < pattern.size() && pattern[i + 1] == c;
        if (c == '}') {
            if (!doubled) return Rejected(pattern, "unmatched '}'");
            out += '}';
            i += 2;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (doubled) {
            out += '{';
            i += 2;
            continue;
        }
        const std::size_t close = pattern.find('}', i + 1);
        if (close == std::string_view::npos) return Rejected(pattern, "unmatched '{'");
        const std::string_view body = pattern.substr(i + 1, close - i - 1);
        const std::optional<Placeholder> placeholder = ParsePlaceholder(body);
        if (!placeholder) return Rejected(pattern, fmt::format("malformed placeholder \"{{{}}}\"", body));
        // An empty list makes each index fail here. Values that the pattern does not mention are
        // ignored without an error.
        if (placeholder->index >= args.size()) {
            return Rejected(pattern,
                            fmt::format("index {} out of range for {} values", placeholder->index, args.size()));
        }
        const std::optional<std::string> text = FormatOne(args[placeholder->index], placeholder->code);
        if (!text) {
            // FormatOne declines one of the four kinds only when a letter was given, so body has a
            // colon here.
            const std::string_view format = body.substr(body.find(':') + 1);
            return Rejected(pattern,
                            fmt::format("format \"{}\" does not apply to value {}", format, placeholder->index));
        }
        // The inserted text is not scanned again, so braces inside a text value come out as they
        // are.
        out += *text;
        i = close + 1;
    }
    return out;
}

}  // namespace engine
