#pragma once
// Numbers as the game prints them: the default float text, integers, and
// "{0}/{1}" patterns filled from a list of values.

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// --- single values
// Up to 7 significant digits, trailing zeros dropped: 1.5 -> "1.5",
// 2 -> "2", 12345678 -> "1.234568E+07", 1e-5 -> "1E-05". Exponent form is
// used for decimal exponents below -4 or from 7 up. Also "NaN",
// "Infinity", "-Infinity" and "-0".
std::string FormatFloat(float v);
std::string FormatInt(long long v);

// --- indexed patterns
// One value for an indexed pattern. Integers print in decimal, floats (and
// doubles, which are narrowed to float) with FormatFloat, text as it is.
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Float, Text };

    FormatArg(int v) : kind_(Kind::Signed), signed_(v) {}
    FormatArg(long v) : kind_(Kind::Signed), signed_(v) {}
    FormatArg(long long v) : kind_(Kind::Signed), signed_(v) {}
    FormatArg(unsigned v) : kind_(Kind::Unsigned), unsigned_(v) {}
    FormatArg(unsigned long v) : kind_(Kind::Unsigned), unsigned_(v) {}
    FormatArg(unsigned long long v) : kind_(Kind::Unsigned), unsigned_(v) {}
    FormatArg(float v) : kind_(Kind::Float), float_(v) {}
    FormatArg(double v) : kind_(Kind::Float), float_(static_cast<float>(v)) {}
    FormatArg(const char* v) : kind_(Kind::Text), text_(v) {}
    FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}
    FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}
    // Would silently print as a number; convert explicitly.
    FormatArg(bool) = delete;
    FormatArg(char) = delete;

    Kind kind() const { return kind_; }
    long long signedValue() const { return signed_; }
    unsigned long long unsignedValue() const { return unsigned_; }
    float floatValue() const { return float_; }
    std::string_view textValue() const { return text_; }

private:
    Kind kind_;
    long long signed_ = 0;
    unsigned long long unsigned_ = 0;
    float float_ = 0;
    std::string_view text_;
};

// Replaces "{i}" with argument i. "{i:Fd}" prints a number with d fixed
// decimals (exact halves away from zero); "{i:Dd}" prints an integer
// zero-padded to d digits, sign in front. "{{" and "}}" stand for single
// braces. An index out of range or a malformed
// pattern logs an error and returns the pattern unchanged.
std::string FormatIndexedList(std::string_view pattern, std::span<const FormatArg> args);

template <typename... Args>
std::string FormatIndexed(std::string_view pattern, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatIndexedList(pattern, list);
}

}  // namespace engine
