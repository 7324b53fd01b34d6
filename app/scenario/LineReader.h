#pragma once
// What the parse of one scenario line works with: its tokens, the readers of
// numbers, flags and text, and the error that makes the line malformed.

#include <cstddef>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "app/scenario/NumberToken.h"
#include "app/scenario/ScenarioParser.h"

namespace app {

// Thrown inside one line's parse; ParseScenario turns it into a ParseError.
struct Malformed {
    std::string reason;
};

// One line's tokens (ScenarioParser.h's lexical rules), comment and outer blanks removed.
class LineReader {
public:
    explicit LineReader(std::string_view line);

    size_t size() const { return tokens_.size(); }
    std::string_view operator[](size_t i) const { return tokens_[i].text; }

    // Everything after token `i - 1`, less the one blank that separates them.
    std::string Rest(size_t i) const;
    // Tokens first..last (inclusive) as written, inner spacing kept.
    std::string Span(size_t first, size_t last) const;

private:
    struct Token {
        std::string_view text;
        size_t begin = 0;
        size_t end = 0;
    };
    std::string_view line_;
    std::vector<Token> tokens_;
};

inline constexpr size_t kAnyCount = std::numeric_limits<size_t>::max();
inline constexpr long long kIntMin = std::numeric_limits<int>::min();
inline constexpr long long kIntMax = std::numeric_limits<int>::max();

// --- refusals quoting the command's usage ("expected 'seed N'")
// Between min and max tokens, the command's own words included.
void NeedCount(const LineReader& r, CommandKind kind, size_t min, size_t max);
void NeedRest(const std::string& rest, CommandKind kind);
// NAME or TEXT: the rest of the line after token `i - 1`, not empty.
std::string RestOf(const LineReader& r, size_t i, CommandKind kind);

// --- values
long long Whole(std::string_view token, long long min, long long max);
// The readers of NumberToken.h, refusing as a malformed line.
double Accepted(const NumberToken& read);
// A float the engine can hold: finite after narrowing to 32 bits.
double FloatNumber(std::string_view token);
bool TrueFalse(std::string_view token);
bool OneOf(std::string_view token, std::initializer_list<std::string_view> words);

}  // namespace app
