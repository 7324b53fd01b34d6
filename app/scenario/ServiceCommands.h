#pragma once
// The scenario commands that script the simulated outside services (the ad
// networks, the remote configuration) and read their journal.

#include <iosfwd>
#include <optional>
#include <string>

#include "app/scenario/ScenarioParser.h"

namespace app {

// True for the kinds handled here.
bool IsServiceCommand(CommandKind kind);
// Runs one such command; the failure text as ScenarioRunner::Execute returns it.
std::optional<std::string> ExecuteServiceCommand(const Command& c, std::ostream& out);

}  // namespace app
