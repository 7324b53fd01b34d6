#pragma once
// The scenario commands that observe what the player hears and sees: the
// platform's journal of sounds, the skybox, materials, sprites, particles, the
// web addresses opened, the active scene, the time scale and exact log lines.
// They read state and change none of the game's.

#include <iosfwd>
#include <optional>
#include <string>

#include "app/scenario/ScenarioParser.h"
#include "engine/core/Log.h"

namespace app {

// Runs one such command (the table's rows of this group run it through
// RunObserveCommand); the failure text ("found: ...") or nullopt. `log` holds the lines that `expect line` and `expect order` read.
std::optional<std::string> ExecuteObserveCommand(const Command& c, const engine::LogCapture& log, std::ostream& out);

}  // namespace app
