/*
 * Carries out parsed commands in order and turns the outcome into result lines and an exit code.
 * RunScenarioText parses first and builds a ScenarioRunner only for a script without errors; Run
 * then sends each command through Execute to its table row, while the two kill commands are
 * handled in the loop itself. A run ends at the first failure, at a kill or after the last
 * command, and only a run that was not killed asks the application to quit. The Report functions
 * print the same closing summary for scripts that never start.
 */
#include "app/scenario/ScenarioRunner.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include <fmt/format.h>

#include "app/scenario/CommandGroups.h"
#include "app/scenario/CommandTable.h"
#include "app/scenario/ObjectLookup.h"
#include "engine/math/NumberText.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Preferences.h"

namespace app {
namespace {

// The failure text ("found: ..."), or nullopt when the command succeeded.
std::optional<std::string> Execute(const Command& c, RunContext& run) {
    // Both ways of failing, a returned text and a thrown CommandFailed, become one result here;
    // other exceptions pass through to the caller of Run.
    try {
        return SpecOf(c.kind).run(c, run);
    } catch (const CommandFailed& failed) {
        return failed.found;
    }
}

}  // namespace

std::optional<std::string> StoredPrefText(const std::string& key) {
    using engine::Preferences;
    // The type is looked up first, so that the value is read with the getter of the type it was
    // stored under.
    std::optional<Preferences::Type> type = Preferences::StoredType(key);
    if (!type) return std::nullopt;
    switch (*type) {
        case Preferences::Type::Int: return std::to_string(Preferences::GetInt(key));
        case Preferences::Type::Float: return engine::FormatFloat(Preferences::GetFloat(key));
        case Preferences::Type::String: return Preferences::GetString(key);
    }
    return std::nullopt;
}

std::string PositionText(const engine::Vector3& p) {
    return fmt::format("({}, {}, {})", engine::FormatFloat(p.x), engine::FormatFloat(p.y), engine::FormatFloat(p.z));
}

ScenarioRunner::ScenarioRunner(std::ostream& out, double defaultDt) : out_(out), defaultDt_(defaultDt) {}

int ScenarioRunner::Run(const std::vector<Command>& commands) {
    using engine::Preferences;
    // Checked before the loop so that no command has taken effect when the run is refused. The
    // scan goes on after the first hit, so each `screenshot` line gets its own error.
    if (!window_.screenshot) {
        bool refused = false;
        for (const Command& c : commands)
            if (c.kind == CommandKind::Screenshot) {
                const char* reason =
                    "screenshot needs the window; this run is headless (run without --headless, under a display)";
                out_ << ParseError{c.line, reason, c.source}.Message() << '\n';
                refused = true;
            }
        if (refused) {
            out_ << "0 passed, 1 failed\n";
            out_.flush();
            return kScenarioMalformed;
        }
    }
    int result = kScenarioPassed;
    // Cleared for each Run; log_ is not, so a second Run on the same runner still holds the
    // earlier lines.
    killedAt_ = 0;
    RunContext run{out_, log_, window_, defaultDt_, Preferences::SaveCount()};
    // Points into `commands`, which outlives the loop. A later `kill after save` replaces an
    // earlier one, along with its save count.
    const Command* armed = nullptr;  // the `kill after save` waiting for its save
    int savesWhenArmed = 0;
    for (const Command& c : commands) {
        if (c.kind == CommandKind::Kill) {
            // As a killed process: no quit, so nothing unsaved reaches the preferences file.
            killedAt_ = c.line;
            break;
        }
        if (c.kind == CommandKind::KillAfterSave) {
            armed = &c;
            savesWhenArmed = Preferences::SaveCount();
            Preferences::SetKillAfterSavesForTesting(static_cast<int>(c.count));
            continue;
        }
        // A failure is handled before the kill test below, so a command that fails while its save
        // triggers the kill is reported as a failure.
        if (auto found = Execute(c, run)) {
            out_ << "FAIL line " << c.line << ": " << c.source << '\n';
            out_ << "  found: " << *found << '\n';
            result = kScenarioFailed;
            break;
        }
        if (armed && Preferences::KilledForTesting()) {
            // The process died inside this command, right after the save: the rest of it
            // ran on in memory only, and nothing after it runs.
            killedAt_ = c.line;
            break;
        }
    }
    // An armed kill that never came fails the run, unless a failure or a kill has already ended
    // it. With 4 saves when armed and 6 at the end, the text says "2 saves".
    if (armed && killedAt_ == 0 && result == kScenarioPassed) {
        const int saves = Preferences::SaveCount() - savesWhenArmed;
        out_ << "FAIL line " << armed->line << ": " << armed->source << '\n';
        out_ << "  found: the run ended after " << (saves == 1 ? "1 save" : fmt::format("{} saves", saves))
             << " of the preferences\n";
        result = kScenarioFailed;
    }
    // Puts the lines written so far through before Quit runs.
    out_.flush();
    if (killedAt_ == 0) engine::Application::Quit();
    else if (armed) out_ << "scenario killed at line " << killedAt_ << ", right after save " << armed->count
                         << " of line " << armed->line << ": nothing after it reached the preferences file\n";
    else out_ << "scenario killed at line " << killedAt_ << ": no quit, the preferences were not flushed\n";
    if (result == kScenarioPassed) {
        // Counts the whole list given to Run, including commands after a kill.
        out_ << "scenario passed: " << commands.size() << (commands.size() == 1 ? " command\n" : " commands\n");
        out_ << "1 passed, 0 failed\n";
    } else {
        out_ << "0 passed, 1 failed\n";
    }
    out_.flush();
    return result;
}

int RunScenarioText(std::string_view script, std::ostream& out, double defaultDt) {
    ParseResult parsed = ParseScenario(script);
    if (!parsed.ok()) return ReportMalformed(parsed, out);
    // Made only after a clean parse, so its log capture starts here and `expect log` sees nothing
    // written earlier.
    ScenarioRunner runner(out, defaultDt);
    return runner.Run(parsed.commands);
}

std::optional<std::string> ReadScenarioFile(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload reports a missing or inaccessible path as false instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    // Binary mode keeps the bytes as they are on every platform; the parser deals with '\r'
    // itself.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    // An empty file gives an empty string, which is distinct from nullopt and parses to no
    // commands.
    return text.str();
}

int ReportMalformed(const ParseResult& parsed, std::ostream& out) {
    for (const ParseError& e : parsed.errors) out << e.Message() << '\n';
    out << "0 passed, 1 failed\n";
    out.flush();
    return kScenarioMalformed;
}

// Returns the same code as a malformed script, so the exit code alone does not tell the two apart;
// the ERROR line does.
int ReportUnreadable(const std::filesystem::path& file, std::ostream& out) {
    out << "ERROR: cannot read scenario file " << file.string() << '\n';
    out << "0 passed, 1 failed\n";
    out.flush();
    return kScenarioMalformed;
}

}  // namespace app
