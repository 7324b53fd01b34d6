// Scenario runs on the real scenes with the preferences in memory: whatever a
// script does (boot, load, click, tap, step, print), the game neither crashes
// nor trips a sanitizer. Scripts that would step too long are skipped.

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string_view>

#include "app/Driver.h"
#include "app/scenario/ScenarioParser.h"
#include "app/scenario/ScenarioRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Preferences.h"
#include "foundation/CoinManager.h"
#include "fuzz/FuzzCheck.h"
#include "scenes/Scenes.h"

namespace {

constexpr double kDefaultDt = 1.0 / 60.0;
constexpr double kMostFrames = 1200;  // per input, so one input takes milliseconds

double FramesStepped(const std::vector<app::Command>& commands) {
    double frames = 0;
    for (const app::Command& c : commands) {
        if (c.kind == app::CommandKind::Frames) frames += static_cast<double>(c.count);
        if (c.kind == app::CommandKind::Seconds) frames += std::ceil(c.number / c.dt.value_or(kDefaultDt));
    }
    return frames;
}

// What Driver::SetUp does, with the preferences in memory instead of a file.
void FreshGame() {
    engine::Log::SetEcho(false);
    engine::Runtime::Reset();
    scenes::RegisterScenes();
    engine::Preferences::UseMemory();
    engine::Random::InitState(0);
    app::Driver::SetCoinReader([]() -> std::optional<int> {
        if (!CoinManager::Instance) return std::nullopt;
        return CoinManager::Instance->Coins();
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    const app::ParseResult parsed = app::ParseScenario(script);
    if (!parsed.ok() || FramesStepped(parsed.commands) > kMostFrames) return 0;

    FreshGame();
    std::ostringstream out;
    app::ScenarioRunner runner(out, kDefaultDt);
    const int result = runner.Run(parsed.commands);
    // A screenshot needs the window: a headless run refuses the script before it runs.
    const bool refused = std::any_of(parsed.commands.begin(), parsed.commands.end(),
                                     [](const app::Command& c) { return c.kind == app::CommandKind::Screenshot; });
    FUZZ_CHECK(refused ? result == app::kScenarioMalformed
                       : result == app::kScenarioPassed || result == app::kScenarioFailed);
    FUZZ_CHECK(out.str().ends_with(result == app::kScenarioPassed ? "1 passed, 0 failed\n" : "0 passed, 1 failed\n"));
    engine::Runtime::Reset();
    return 0;
}
