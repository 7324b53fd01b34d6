/*
 * Fixes the exact text that numbers and indexed patterns produce, since callers see these strings
 * directly. The default float format is tested first, then placeholders filled by index, then the
 * F and D format codes. Patterns that can't be filled come last: they must come back unchanged
 * with an error logged, which LogCapture records for the test to read.
 */
#include "engine/math/NumberText.h"

#include <climits>
#include <cstddef>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

// --- default float text

struct FloatCase {
    float value;
    const char* expected;
};

class FormatFloatTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FormatFloatTest, PrintsTheGamesDefaultText) {
    EXPECT_EQ(FormatFloat(GetParam().value), GetParam().expected);
}

// At most seven significant digits are kept and trailing zeros dropped, so 1.0000001f prints as
// "1". Exponent form starts at 1E+07 upwards and is used for 1E-05, while 9999999 and 0.0001 stay
// plain. 16777217 has no float of its own and becomes 16777216 before it is printed, hence
// 1.677722E+07.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatFloatTest,
    ::testing::Values(FloatCase{1.5f, "1.5"}, FloatCase{2.0f, "2"}, FloatCase{0.1f, "0.1"}, FloatCase{0.0f, "0"},
                      FloatCase{-0.0f, "-0"}, FloatCase{-1.25f, "-1.25"}, FloatCase{0.3f, "0.3"},
                      FloatCase{0.1f + 0.2f, "0.3"}, FloatCase{1.0f / 3.0f, "0.3333333"},
                      FloatCase{3.14159265f, "3.141593"}, FloatCase{123.456f, "123.456"},
                      FloatCase{1.0000001f, "1"}, FloatCase{100000.0f, "100000"}, FloatCase{1234567.0f, "1234567"},
                      FloatCase{9999999.0f, "9999999"}, FloatCase{10000000.0f, "1E+07"},
                      FloatCase{12345678.0f, "1.234568E+07"}, FloatCase{16777217.0f, "1.677722E+07"},
                      FloatCase{-2.5e9f, "-2.5E+09"}, FloatCase{0.0001f, "0.0001"}, FloatCase{1e-5f, "1E-05"},
                      FloatCase{0.00012345f, "0.00012345"}, FloatCase{-3.2e-7f, "-3.2E-07"},
                      FloatCase{Mathf::MaxValue, "3.402823E+38"}, FloatCase{Mathf::Epsilon, "1.401298E-45"},
                      FloatCase{std::numeric_limits<float>::quiet_NaN(), "NaN"},
                      FloatCase{Mathf::Infinity, "Infinity"}, FloatCase{-Mathf::Infinity, "-Infinity"}));

TEST(FormatInt, PrintsPlainDecimal) {
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(-42), "-42");
    EXPECT_EQ(FormatInt(1000000), "1000000");
    // The magnitude of LLONG_MIN does not fit in a long long, so negating it before printing would
    // overflow.
    EXPECT_EQ(FormatInt(LLONG_MIN), "-9223372036854775808");
}

// --- indexed patterns

TEST(FormatIndexed, FillsPlaceholdersByIndex) {
    EXPECT_EQ(FormatIndexed("{0}/{1}", 3, 10), "3/10");
    EXPECT_EQ(FormatIndexed("{1} before {0}", "a", std::string("b")), "b before a");
    EXPECT_EQ(FormatIndexed("{0}{0}{0}", 7), "777");
    EXPECT_EQ(FormatIndexed("x{0}", 2.5f), "x2.5");
    EXPECT_EQ(FormatIndexed("{0}", 1e8f), "1E+08");
    EXPECT_EQ(FormatIndexed("{0}", 0.1), "0.1");
    EXPECT_EQ(FormatIndexed("{0} items", std::size_t{12}), "12 items");
    EXPECT_EQ(FormatIndexed("{0}", std::string_view("view")), "view");
    EXPECT_EQ(FormatIndexed("{0}", LLONG_MIN), "-9223372036854775808");
    EXPECT_EQ(FormatIndexed("no placeholders"), "no placeholders");
    // Doubled braces stand for literal ones. In "{{{0}}}" the outer pairs become "{" and "}", and
    // the middle is a normal placeholder.
    EXPECT_EQ(FormatIndexed("{{0}} is {0}, {{{0}}}", 5), "{0} is 5, {5}");
    // The index is read as a whole number, 10, rather than as a 1 followed by a stray 0.
    EXPECT_EQ(FormatIndexed("{10}", 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "ten"), "ten");
}

struct CodeCase {
    const char* pattern;
    FormatArg arg;
    const char* expected;
};

class FormatIndexedCodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(FormatIndexedCodeTest, AppliesFixedAndPaddedFormats) {
    const CodeCase& c = GetParam();
    const FormatArg args[] = {c.arg};
    EXPECT_EQ(FormatIndexedList(c.pattern, args), c.expected) << c.pattern;
}

// F rounds exact halves away from zero, so 2.5 gives "3" and -0.5 gives "-1", unlike Mathf::Round,
// which goes to the even number. Rounding may add a digit, as in 9.96 to "10.0". D sets a minimum
// count of digits without the sign: -7 with D3 is "-007", while 1234 with d2 is not cut. LLONG_MIN
// has 19 digits, so D20 adds one zero.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatIndexedCodeTest,
    ::testing::Values(CodeCase{"{0:F1}", 2.25f, "2.3"}, CodeCase{"{0:F2}", 1.0f / 3.0f, "0.33"},
                      CodeCase{"{0:F0}", 0.5f, "1"}, CodeCase{"{0:F0}", 2.5f, "3"}, CodeCase{"{0:F0}", -0.5f, "-1"},
                      CodeCase{"{0:F1}", 9.96f, "10.0"}, CodeCase{"{0:F1}", 99.96f, "100.0"},
                      // 2.675f and 99.95f lie just below the half, so they round down.
                      CodeCase{"{0:F2}", 2.675f, "2.67"}, CodeCase{"{0:F1}", 99.95f, "99.9"},
                      CodeCase{"{0:F3}", 1e-5f, "0.000"},
                      CodeCase{"{0:f1}", 12.34f, "12.3"}, CodeCase{"{0:F2}", 5, "5.00"},
                      CodeCase{"{0:F0}", -7, "-7"}, CodeCase{"{0:F1}", Mathf::Infinity, "Infinity"},
                      CodeCase{"{0:D3}", 7, "007"}, CodeCase{"{0:D3}", -7, "-007"}, CodeCase{"{0:d2}", 1234, "1234"},
                      CodeCase{"{0:D0}", 0, "0"}, CodeCase{"{0:D5}", std::size_t{42}, "00042"},
                      CodeCase{"{0:D20}", LLONG_MIN, "-09223372036854775808"},
                      CodeCase{"Time {0:F1}s", 12.0f, "Time 12.0s"}));

class FormatIndexedRejectTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FormatIndexedRejectTest, ReturnsPatternUnchangedAndLogsOneError) {
    // The capture has to exist before the call so that the error is recorded.
    LogCapture log;
    const char* pattern = GetParam();
    EXPECT_EQ(FormatIndexed(pattern, 1.5f, "text"), pattern);
    // One bad pattern gives one line, whose text must contain the pattern so that the faulty
    // string can be found.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(pattern), std::string::npos) << log.Lines()[0].text;
}

// Two arguments are passed, 1.5f and "text", so indices from 2 upwards are out of range. In "ok
// {0} then {5}" the first placeholder is fine, yet its replacement must be dropped, because the
// whole pattern is returned as it was.
INSTANTIATE_TEST_SUITE_P(Table, FormatIndexedRejectTest,
                         ::testing::Values("{0", "0}", "{0}}", "{}", "{a}", "{ 0}", "{0 }", "{-1}", "{0,5}",
                                           "{0:}", "{0:X2}", "{0:F}", "{0:F123}", "{0:F1x}", "{2}", "{1234567}",
                                           // Formats that do not fit the value: padding a float, fixing text.
                                           "{0:D2}", "{1:F1}", "{1:D2}", "ok {0} then {5}"));

TEST(FormatIndexed, NoArgumentsMeansEveryPlaceholderIsOutOfRange) {
    LogCapture log;
    EXPECT_EQ(FormatIndexed("{0}"), "{0}");
    EXPECT_TRUE(log.Contains("out of range"));
}

}  // namespace
}  // namespace engine
