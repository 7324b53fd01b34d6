#pragma once
// What runs the scenario commands: one function a group, each taking any
// command of its group (CommandTable.cpp says which command is in which).
// A function returns the failure text ("found: ...") or nullopt, or throws
// CommandFailed (ObjectLookup.h).

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/scenario/ScenarioParser.h"
#include "engine/core/Log.h"

namespace app {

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

// --- the groups (DriveCommands.cpp)
std::optional<std::string> RunSetUpCommand(const Command& c, RunContext& run);  // seed, prefs, online, memory, clock
std::optional<std::string> RunTimeCommand(const Command& c, RunContext& run);   // start, load, frames, seconds, timescale
std::optional<std::string> RunInputCommand(const Command& c, RunContext& run);  // click, tap, axis, press, key, focus
std::optional<std::string> RunWorldCommand(const Command& c, RunContext& run);  // place, activate, kill
// --- (ExpectCommands.cpp)
std::optional<std::string> RunExpectCommand(const Command& c, RunContext& run);  // the log, preferences, coins, light
std::optional<std::string> RunExpectObjectCommand(const Command& c, RunContext& run);  // an object at a PATH
std::optional<std::string> RunOutputCommand(const Command& c, RunContext& run);  // print, screenshot
// --- the outside services (ServiceCommands.h) and what the player hears and sees (ObserveCommands.h)
std::optional<std::string> RunServiceCommand(const Command& c, RunContext& run);
std::optional<std::string> RunObserveCommand(const Command& c, RunContext& run);

}  // namespace app
