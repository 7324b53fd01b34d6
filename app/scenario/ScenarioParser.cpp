/*
 * Turns script text into Command values and error records without running anything. ParseScenario
 * cuts the text into lines, CommandPart strips each one, LineReader splits what is left into
 * tokens, and ParseCommand picks the table row whose words fit best and lets that row's parse
 * function fill the Command. Helpers such as NeedCount, Whole and RestOf report bad input by
 * throwing Malformed, which ParseScenario catches per line, so one bad line does not hide the
 * next. CommandName and Describe go the other way, from a Command back to text.
 */
#include "app/scenario/ScenarioParser.h"

#include <charconv>
#include <system_error>

#include <fmt/format.h>

#include "app/scenario/CommandTable.h"
#include "app/scenario/LineReader.h"
#include "app/scenario/ServiceCommands.h"

namespace app {
namespace {

const char* Usage(CommandKind kind) { return SpecOf(kind).usage; }

// '\r' counts as blank, so the end of a CRLF line is trimmed like a trailing space. '\n' is absent
// because ParseScenario has already cut the text there.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Whether the line is an `expect quoted` command, whose JSON string may hold a '#'.
bool IsQuotedExpect(std::string_view raw) {
    // Returns the next token and leaves `at` just past it, so successive calls walk along the
    // line; at the end of the line it returns an empty view.
    auto word = [&](size_t& at) {
        while (at < raw.size() && IsBlank(raw[at])) ++at;
        size_t begin = at;
        while (at < raw.size() && !IsBlank(raw[at])) ++at;
        return raw.substr(begin, at - begin);
    };
    size_t at = 0;
    // The order matters: && runs the left call first, and the second call goes on from where the
    // first one stopped.
    return word(at) == "expect" && word(at) == "quoted";
}

// The command part of a raw line: comment, trailing and leading blanks removed.
std::string_view CommandPart(std::string_view raw) {
    const bool quoted = IsQuotedExpect(raw);
    bool inString = false;
    // Looks for the '#' that starts a comment. In `expect quoted P "a # b" # note` the first '#'
    // lies inside the string and is passed over; the second follows a blank outside it, so the cut
    // comes there. In other commands a '"' is ordinary text and hides nothing.
    for (size_t i = 0; i < raw.size(); ++i) {
        // Without this skip, the quote in \" would flip inString and a later '#' in the same
        // string would be taken for a comment.
        if (quoted && inString && raw[i] == '\\') {
            ++i;  // an escaped character never ends the string
            continue;
        }
        if (quoted && raw[i] == '"') inString = !inString;
        if (inString) continue;
        if (raw[i] == '#' && (i == 0 || IsBlank(raw[i - 1]))) {
            raw = raw.substr(0, i);
            break;
        }
    }
    while (!raw.empty() && IsBlank(raw.back())) raw.remove_suffix(1);
    while (!raw.empty() && IsBlank(raw.front())) raw.remove_prefix(1);
    return raw;
}

}  // namespace

// Records each token with its start and its end (one past the last character), so that Rest and
// Span can cut the original line with its inner blanks intact.
LineReader::LineReader(std::string_view line) : line_(line) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i == line.size()) break;
        size_t begin = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        tokens_.push_back({line.substr(begin, i - begin), begin, i});
    }
}

// Text from token i to the end of the line, or empty when there is no such token. `i` must be at
// least 1, since the cut starts one character after token i - 1. With two spaces before the text,
// the second one is kept as part of it.
std::string LineReader::Rest(size_t i) const {
    if (i >= tokens_.size()) return {};
    size_t from = tokens_[i - 1].end + 1;
    return std::string(line_.substr(from));
}

// Both indexes must name existing tokens, with `first` not after `last`; the blanks between them
// are kept as written.
std::string LineReader::Span(size_t first, size_t last) const {
    return std::string(line_.substr(tokens_[first].begin, tokens_[last].end - tokens_[first].begin));
}

// The count covers the command's own words too: `tap at 10 20` has four tokens.
void NeedCount(const LineReader& r, CommandKind kind, size_t min, size_t max) {
    if (r.size() < min || r.size() > max) throw Malformed{fmt::format("expected '{}'", Usage(kind))};
}

void NeedRest(const std::string& rest, CommandKind kind) {
    if (rest.empty()) throw Malformed{fmt::format("expected '{}'", Usage(kind))};
}

// The whole token must be digits with an optional leading minus: "12x" stops early and is refused,
// and so is "+5", which from_chars does not accept. A value too large for long long also fails
// here, before the range test. Both bounds are inclusive.
long long Whole(std::string_view token, long long min, long long max) {
    long long value = 0;
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec != std::errc() || end != token.data() + token.size())
        throw Malformed{fmt::format("'{}' is not a whole number", token)};
    if (value < min || value > max)
        throw Malformed{fmt::format("{} is out of range ({} to {})", token, min, max)};
    return value;
}

double Accepted(const NumberToken& read) {
    if (!read.value) throw Malformed{read.error};
    return *read.value;
}

double FloatNumber(std::string_view token) { return Accepted(ReadFloatNumber(token)); }

bool TrueFalse(std::string_view token) {
    if (token == "true") return true;
    if (token == "false") return false;
    throw Malformed{fmt::format("'{}' is not true or false", token)};
}

bool OneOf(std::string_view token, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words)
        if (token == w) return true;
    return false;
}

std::string RestOf(const LineReader& r, size_t i, CommandKind kind) {
    std::string rest = r.Rest(i);
    NeedRest(rest, kind);
    return rest;
}

namespace {

// How closely a row's words fit the line, word by word: a word of its own (3) before a
// `_` that takes any token (2) before the end of the row (1); 0 when it does not fit.
std::vector<int> Fit(const CommandSpec& spec, const LineReader& r) {
    // Vectors compare word by word from the left, so an earlier exact word outweighs whatever
    // follows. For `tap at 1 2`, a row `tap at` scores {3, 3, 1} and beats a row `tap` with {3,
    // 1}.
    std::vector<int> fit;
    // A row's `select` pattern, when it has one, replaces its name for matching. Its words must be
    // parted by single spaces, as a doubled space yields an empty word that no token equals.
    std::string_view words = spec.select ? spec.select : spec.name;
    size_t at = 0;
    while (!words.empty()) {
        const size_t space = words.find(' ');
        const std::string_view word = words.substr(0, space);
        words = space == std::string_view::npos ? std::string_view() : words.substr(space + 1);
        // The line may have more tokens than the row has words, but not fewer; surplus tokens are
        // left for the row's parse function to judge.
        if (at >= r.size() || (word != "_" && word != r[at])) return {0};
        fit.push_back(word == "_" ? 2 : 3);
        ++at;
    }
    fit.push_back(1);
    return fit;
}

// A line that no row fits: a first word of no command, or one whose commands all want other words after it.
[[noreturn]] void NoneFits(const LineReader& r) {
    // A first token exists because ParseScenario passes on only lines that are not empty after
    // trimming.
    const std::string_view word = r[0];
    const bool second = r.size() >= 2;
    if (word == "prefs")
        throw Malformed{second ? fmt::format("unknown prefs command '{}'", r[1])
                               : "expected 'prefs clear', 'prefs set ...' or 'prefs delete KEY'"};
    if (word == "clock") throw Malformed{"clock needs set, advance or zone"};
    if (word == "expect" && !second)
        throw Malformed{"expected 'expect log|nolog|logcount|line|order|text|quoted|active|exists|pref|coins|near|"
                        "rot|scale|children|anim|fill|hit|interactable|enabled|light|sdk|sdkcount|sound|soundcount|"
                        "nosound|soundvolume|skybox|material|sprite|playing|opened|noopened|scene|timescale ...'"};
    if (word == "expect") throw Malformed{fmt::format("unknown expectation '{}'", r[1])};
    if (word == "print" && !second)
        throw Malformed{"expected 'print coins|prefs|log|sdk|sounds|tree [PATH]|text PATH|pos PATH'"};
    if (word == "print") throw Malformed{fmt::format("unknown print '{}'", r[1])};
    if (word == "ads") NoAdFits(r);
    throw Malformed{fmt::format("unknown command '{}'", word)};
}

// The row that fits the line most closely, parsed.
Command ParseCommand(const LineReader& r) {
    const CommandSpec* best = nullptr;
    // {0} is the score of a row that does not fit, and a fitting row scores higher, so `best`
    // stays null exactly when no row fits.
    std::vector<int> bestFit{0};
    for (const CommandSpec& spec : CommandTable()) {
        std::vector<int> fit = Fit(spec, r);
        // Strictly greater, so of two rows with equal scores the one earlier in the table wins.
        if (fit > bestFit) {
            best = &spec;
            bestFit = std::move(fit);
        }
    }
    if (!best) NoneFits(r);
    Command c;
    c.kind = best->kind;
    // Runs after the kind is set and may throw Malformed, in which case the half-filled Command is
    // dropped.
    best->parse(r, c);
    return c;
}

}  // namespace

std::string ParseError::Message() const { return fmt::format("ERROR line {}: {}: {}", line, reason, source); }

// Good commands are kept even when other lines fail, so a caller must check ok() before running
// them.
ParseResult ParseScenario(std::string_view script) {
    ParseResult result;
    int number = 0;
    size_t at = 0;
    for (;;) {
        // Blank and comment lines are counted too, so reported numbers match the file: in
        // "start\n\nfoo" the last line is 3.
        ++number;
        size_t newline = script.find('\n', at);
        std::string_view raw = script.substr(at, newline == std::string_view::npos ? std::string_view::npos
                                                                                     : newline - at);
        std::string_view line = CommandPart(raw);
        if (!line.empty()) {
            try {
                Command c = ParseCommand(LineReader(line));
                c.line = number;
                c.source = std::string(line);
                result.commands.push_back(std::move(c));
            } catch (const Malformed& m) {
                // The error shows the line with its comment and indentation; only the '\r' of a
                // CRLF ending is taken off.
                if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
                result.errors.push_back({number, m.reason, std::string(raw)});
            }
        }
        // Text that ends in a newline gives one last empty line, which adds no command and no
        // error.
        if (newline == std::string_view::npos) break;
        at = newline + 1;
    }
    return result;
}

const char* CommandName(CommandKind kind) { return SpecOf(kind).name; }

// Fields at their default are left out, so a count of 0 or a false flag looks the same as one
// never set.
std::string Describe(const Command& c) {
    // Indexed by PrefType, so the order must follow that enum.
    static const char* const kPrefTypes[] = {"int", "float", "string"};
    std::string out = fmt::format("{{{} line={}", CommandName(c.kind), c.line);
    if (!c.path.empty()) out += fmt::format(" path='{}'", c.path);
    if (!c.target.empty()) out += fmt::format(" target='{}'", c.target);
    if (!c.name.empty()) out += fmt::format(" name='{}'", c.name);
    if (!c.text.empty()) out += fmt::format(" text='{}'", c.text);
    if (c.kind == CommandKind::PrefsSet) out += fmt::format(" type={}", kPrefTypes[static_cast<int>(c.prefType)]);
    if (c.count != 0) out += fmt::format(" count={}", c.count);
    if (c.number != 0) out += fmt::format(" number={}", c.number);
    if (c.dt) out += fmt::format(" dt={}", *c.dt);
    if (c.flag) out += " flag=true";
    if (c.point != engine::Vector3{}) out += fmt::format(" point=({}, {}, {})", c.point.x, c.point.y, c.point.z);
    if (c.key != engine::KeyCode::None) out += fmt::format(" key={}", engine::ToString(c.key));
    out += "}";
    return out;
}

}  // namespace app
