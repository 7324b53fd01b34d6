#pragma once
// The scenario commands, one row each: its kind, its name, how a line of it
// is written and the function of its group that runs it. The rows, with each
// command's rules, are in CommandTable.cpp; the README's command tables list
// the same commands (a test holds the two together).

#include <optional>
#include <span>
#include <string>

#include "app/scenario/ScenarioParser.h"

namespace app {

struct RunContext;

// Runs a command of its group; the failure text ("found: ...") or nullopt.
using CommandRun = std::optional<std::string> (*)(const Command& c, RunContext& run);

struct CommandSpec {
    CommandKind kind;
    const char* name;   // the scenario's own name ("expect logcount", "tap at")
    const char* usage;  // how a line is written ("expect logcount N TEXT"), as error messages quote it
    CommandRun run;
};

// Every row, grouped as a script uses them.
std::span<const CommandSpec> CommandTable();
// The row of a kind; every kind has one.
const CommandSpec& SpecOf(CommandKind kind);

}  // namespace app
