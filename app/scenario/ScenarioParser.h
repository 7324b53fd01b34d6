#pragma once
// Scenario scripts: one command a line, parsed in full before anything runs,
// so a malformed line anywhere stops the run before its first step.
//
// Lexical rules:
// - `#` at the start of a line, or after whitespace, starts a comment; a `#`
//   glued to a word ("Score#1") is text. The comment and the whitespace
//   before it go, and so does trailing whitespace (a CRLF file reads the same).
// - Tokens are separated by spaces or tabs; a PATH is one token.
// - TEXT (and a string VALUE, a button NAME) runs to the end of the line: the
//   single space after the previous token is dropped, the rest kept as it is.
//   It may not be empty.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector3.h"

namespace app {

enum class CommandKind {
    // --- set-up
    Seed,          // seed N
    PrefsClear,    // prefs clear
    PrefsSet,      // prefs set KEY int|float|string VALUE
    PrefsDelete,   // prefs delete KEY
    Online,        // online true|false
    Memory,        // memory MB
    // --- scenes and time
    Start,         // start
    Load,          // load SCENE
    Frames,        // frames N [DT]
    Seconds,       // seconds S [DT]
    // --- input
    Click,         // click PATH
    Tap,           // tap X Y
    TapAt,         // tap at PATH
    Axis,          // axis NAME VALUE
    Press,         // press NAME
    Release,       // release NAME
    Key,           // key CODE
    Focus,         // focus gained|lost
    // --- the world
    Place,         // place PATH X Y Z
    PlaceAt,       // place PATH at PATH2
    // --- expectations
    ExpectLog,       // expect log TEXT
    ExpectNoLog,     // expect nolog TEXT
    ExpectLogCount,  // expect logcount N TEXT
    ExpectText,      // expect text PATH TEXT
    ExpectActive,    // expect active PATH true|false
    ExpectExists,    // expect exists PATH true|false
    ExpectPref,      // expect pref KEY VALUE
    ExpectCoins,     // expect coins N
    // --- output
    PrintCoins,    // print coins
    PrintPrefs,    // print prefs
    PrintLog,      // print log
    PrintTree,     // print tree [PATH]
    PrintText,     // print text PATH
    PrintPos,      // print pos PATH
};

enum class PrefType { Int, Float, String };

// One parsed line. Only the fields its kind uses are set; the rest keep their defaults.
struct Command {
    CommandKind kind = CommandKind::Start;
    int line = 0;                // 1-based line in the file
    std::string source{};        // the command as written, comment and outer blanks removed

    std::string path{};          // PATH (click, tap at, place, expect text/active/exists, print tree/text/pos)
    std::string target{};        // PATH2 of `place PATH at PATH2`
    std::string name{};          // SCENE, pref KEY, axis or button NAME
    std::string text{};          // TEXT, or a pref VALUE as written
    PrefType prefType = PrefType::Int;
    long long count = 0;         // seed, MB, frames N, logcount N, coins N, int pref value
    double number = 0;           // seconds S, axis VALUE, float pref value
    std::optional<double> dt{};  // DT of frames and seconds when given
    bool flag = false;           // online, focus gained, expect active/exists
    engine::Vector3 point{};     // tap X Y (z = 0), place X Y Z
    engine::KeyCode key = engine::KeyCode::None;

    bool operator==(const Command&) const = default;
};

struct ParseError {
    int line = 0;
    std::string reason;
    std::string source;  // the line as written
    // "ERROR line N: <reason>: <line>"
    std::string Message() const;
};

struct ParseResult {
    std::vector<Command> commands;
    std::vector<ParseError> errors;  // every malformed line, in file order
    bool ok() const { return errors.empty(); }
};

// --- parsing
// The whole script; blank and comment-only lines produce nothing.
ParseResult ParseScenario(std::string_view script);
// The scenario's own name for a command kind ("expect logcount", "tap at").
const char* CommandName(CommandKind kind);
// A readable dump of every field, for test failures and debugging.
std::string Describe(const Command& command);

}  // namespace app
