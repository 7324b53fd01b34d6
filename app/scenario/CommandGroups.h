#pragma once
// What parses and runs the scenario commands: two functions a group, each taking
// any command of its group (CommandTable.cpp says which command is in which).
// A parse function reads the line into the command, whose kind is set, or throws
// Malformed (LineReader.h). A run function returns the failure text ("found: ...")
// or nullopt, or throws CommandFailed (ObjectLookup.h).

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/scenario/ScenarioParser.h"
#include "engine/core/Log.h"

namespace app {

class LineReader;

// A run in the window: without `frame`, frames are engine steps, and `screenshot` is refused.
struct ScenarioWindow {
    std::function<void(double dt)> frame;  // one frame stepped, drawn and shown
    // Writes the frame as drawn to a PNG file; the reason when it cannot.
    std::function<std::optional<std::string>(const std::string& file)> screenshot;
};

// What the commands of one run share.
struct RunContext {
    std::ostream& out;               // the run's output (prints, "screenshot written")
    const engine::LogCapture& log;   // every line since the runner was made
    const ScenarioWindow& window;
    double defaultDt;                // real seconds per frame of `frames` and `seconds` without a DT
    int savesSeen = 0;               // preference saves counted by the last `expect saves`

    // `frames` frames of `dt`, in the window when there is one; stops early once the
    // application is asked to quit.
    void Step(long long frames, double dt) const;
};

// --- the groups
// set-up: seed, prefs, online, memory, clock (DriveCommands.cpp)
void ParseSetUpCommand(const LineReader& r, Command& c);
std::optional<std::string> RunSetUpCommand(const Command& c, RunContext& run);
// scenes and time: start, load, frames, seconds, timescale
void ParseTimeCommand(const LineReader& r, Command& c);
std::optional<std::string> RunTimeCommand(const Command& c, RunContext& run);
// input: click, tap, axis, press, release, key, focus
void ParseInputCommand(const LineReader& r, Command& c);
std::optional<std::string> RunInputCommand(const Command& c, RunContext& run);
// the world: place, activate, kill
void ParseWorldCommand(const LineReader& r, Command& c);
std::optional<std::string> RunWorldCommand(const Command& c, RunContext& run);
// expectations on the log, the preferences, the coins, the light (ExpectCommands.cpp)
void ParseExpectCommand(const LineReader& r, Command& c);
std::optional<std::string> RunExpectCommand(const Command& c, RunContext& run);
// expectations on an object at a PATH
void ParseExpectObjectCommand(const LineReader& r, Command& c);
std::optional<std::string> RunExpectObjectCommand(const Command& c, RunContext& run);
// output: print, screenshot
void ParseOutputCommand(const LineReader& r, Command& c);
std::optional<std::string> RunOutputCommand(const Command& c, RunContext& run);
// the simulated outside services (ServiceCommands.cpp)
void ParseServiceCommand(const LineReader& r, Command& c);
std::optional<std::string> RunServiceCommand(const Command& c, RunContext& run);
// what the player hears and sees (ObserveCommands.cpp)
void ParseObserveCommand(const LineReader& r, Command& c);
std::optional<std::string> RunObserveCommand(const Command& c, RunContext& run);

}  // namespace app
