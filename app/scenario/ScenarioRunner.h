#pragma once
// Runs a parsed scenario against the live engine: each command in order, the
// first failed expectation (or impossible step) ends the run.
//
// Output (the stream given, stdout in the game binary):
//   pass:      "scenario passed: N commands", then "1 passed, 0 failed"
//   failure:   "FAIL line N: <command>", "  found: <what was found>", then "0 passed, 1 failed"
//   malformed: one "ERROR line N: <reason>: <line>" per bad line, then "0 passed, 1 failed"
//              (so is a `screenshot` in a run without a window: nothing runs)
//   killed:    "scenario killed at line N: ...", then the pass lines (every expectation
//              before `kill` held); the application is not asked to quit, so preferences
//              written without a save stay unsaved, as after a killed process. After
//              `kill after save N` the run ends with the command in which that save came
//              (nothing later reaches the file); a run that ends before it fails.
// The last line is the one CI reads.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/scenario/CommandGroups.h"
#include "app/scenario/ScenarioParser.h"
#include "engine/core/Log.h"

namespace app {

// Exit codes of a scenario run.
inline constexpr int kScenarioPassed = 0;
inline constexpr int kScenarioFailed = 1;
inline constexpr int kScenarioMalformed = 2;

class ScenarioRunner {
public:
    // defaultDt: real seconds per frame of `frames` and `seconds` without a DT.
    explicit ScenarioRunner(std::ostream& out, double defaultDt = 1.0 / 60.0);

    // --- a run in the window (CommandGroups.h)
    using Window = ScenarioWindow;
    // Without one the run is headless: frames are engine steps, and `screenshot` is refused.
    void UseWindow(Window window) { window_ = std::move(window); }
    bool HasWindow() const { return static_cast<bool>(window_.frame); }

    // --- running
    // Runs the commands, prints the result lines and quits the application
    // (flushing preferences). Returns kScenarioPassed or kScenarioFailed, or
    // kScenarioMalformed, before anything runs, for a `screenshot` without a window.
    // The engine must already be set up (scenes registered); `start` boots it.
    // `expect log` sees every line written since the runner was made, so a
    // driver makes it before its own start-up to check start-up messages too.
    int Run(const std::vector<Command>& commands);

private:
    std::ostream& out_;
    double defaultDt_;
    Window window_;
    engine::LogCapture log_;  // every line since the runner was made
    int killedAt_ = 0;        // line of the `kill` that ended the run, 0 otherwise
};

// --- whole scripts
// Parses all of `script` first: any malformed line exits kScenarioMalformed
// without running anything. Otherwise runs it as ScenarioRunner::Run.
int RunScenarioText(std::string_view script, std::ostream& out, double defaultDt = 1.0 / 60.0);
// The file's text; nullopt when it cannot be read (not there, not a regular file).
std::optional<std::string> ReadScenarioFile(const std::filesystem::path& file);
// Prints one ERROR line per malformed line and the summary; returns kScenarioMalformed.
int ReportMalformed(const ParseResult& parsed, std::ostream& out);
// Prints the error for a file that cannot be read and the summary; returns kScenarioMalformed.
int ReportUnreadable(const std::filesystem::path& file, std::ostream& out);

// --- helpers shared with the driver's output
// The stored value of a preference as `expect pref` compares it (int in
// decimal, float through FormatFloat, string verbatim); nullopt when absent.
std::optional<std::string> StoredPrefText(const std::string& key);
// "(x, y, z)" with each coordinate through FormatFloat.
std::string PositionText(const engine::Vector3& p);

}  // namespace app
