#pragma once
// The scenario commands that script the simulated outside services (the ad
// networks, the remote configuration) and read their journal.

#include <iosfwd>
#include <optional>
#include <string>

#include "app/scenario/ScenarioParser.h"

namespace app {

class LineReader;

// Refuses an `ads` line that fits none of the ad commands, naming what is wrong
// with its NETWORK or FORMAT first.
[[noreturn]] void NoAdFits(const LineReader& r);

// Runs one such command (the table's rows of this group run it through
// RunServiceCommand); the failure text ("found: ...") or nullopt.
std::optional<std::string> ExecuteServiceCommand(const Command& c, std::ostream& out);

}  // namespace app
