#pragma once
// The scenario commands, one row each: its kind, its name, how a line of it
// is written, and the functions of its group that parse and run it. The rows,
// with each command's rules, are in CommandTable.cpp; the README's command
// tables list the same commands (a test holds the two together).

#include <optional>
#include <span>
#include <string>

#include "app/scenario/ScenarioParser.h"

namespace app {

class LineReader;
struct RunContext;

// Reads a line of the command's kind (already set in `c`) into `c`; throws Malformed.
using CommandParse = void (*)(const LineReader& line, Command& c);
// Runs a command of its group; the failure text ("found: ...") or nullopt.
using CommandRun = std::optional<std::string> (*)(const Command& c, RunContext& run);

struct CommandSpec {
    CommandKind kind;
    const char* name;   // the scenario's own name ("expect logcount", "tap at")
    const char* usage;  // how a line is written ("expect logcount N TEXT"), as error messages quote it
    CommandParse parse;
    CommandRun run;
    // The words that pick the row for a line, when they are not its name: `_` takes any
    // token ("ads _ _ load"). Of the rows whose words begin a line, the closest fits: word by
    // word, a word of its own before `_`, and `_` before a row that has ended.
    const char* select = nullptr;
};

// Every row, grouped as a script uses them.
std::span<const CommandSpec> CommandTable();
// The row of a kind; every kind has one.
const CommandSpec& SpecOf(CommandKind kind);

}  // namespace app
