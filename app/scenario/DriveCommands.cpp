#include "app/scenario/CommandGroups.h"

#include <chrono>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "app/Driver.h"
#include "app/scenario/ObjectLookup.h"
#include "app/scenario/ScenarioRunner.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Application.h"
#include "engine/platform/WallClock.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"

namespace app {
namespace {

using engine::Object;

// `seconds 1` at 1/60 is 60 frames, not 61, whatever the rounding of S/DT.
constexpr double kFrameCountTolerance = 1e-6;
// A frame count that converts to a 64-bit integer exactly.
constexpr double kMostFrames = 1e15;

}  // namespace

void RunContext::Step(long long frames, double dt) const {
    for (long long i = 0; i < frames; ++i) {
        if (engine::Application::isQuitRequested()) break;
        if (window.frame) window.frame(dt);
        else engine::Runtime::Step(static_cast<float>(dt));
    }
}

std::optional<std::string> RunSetUpCommand(const Command& c, RunContext& run) {
    switch (c.kind) {
        case CommandKind::Seed:
            engine::Random::InitState(static_cast<uint32_t>(c.count));
            return std::nullopt;
        case CommandKind::PrefsClear:
            engine::Preferences::DeleteAll();
            return std::nullopt;
        case CommandKind::PrefsSet: {
            const size_t logged = run.log.Lines().size();
            bool stored = false;
            switch (c.prefType) {
                case PrefType::Int: stored = engine::Preferences::SetInt(c.name, static_cast<int>(c.count)); break;
                case PrefType::Float:
                    stored = engine::Preferences::SetFloat(c.name, static_cast<float>(c.number));
                    break;
                case PrefType::String: stored = engine::Preferences::SetString(c.name, c.text); break;
            }
            if (!stored) {
                // The store says why in the log; the first line it wrote is the reason.
                if (run.log.Lines().size() > logged)
                    return "the preferences refused it: " + run.log.Lines()[logged].text;
                return "the preferences refused it";
            }
            return std::nullopt;
        }
        case CommandKind::PrefsDelete:
            engine::Preferences::DeleteKey(c.name);
            return std::nullopt;
        case CommandKind::Online:
            engine::Application::SetInternetReachable(c.flag);
            return std::nullopt;
        case CommandKind::Memory:
            engine::Application::SetSystemMemorySize(static_cast<int>(c.count));
            return std::nullopt;
        case CommandKind::ClockSet:
            engine::WallClock::Set(*engine::WallClock::ParseUtc(c.text));
            return std::nullopt;
        case CommandKind::ClockAdvance:
            engine::WallClock::Advance(c.count);
            return std::nullopt;
        case CommandKind::ClockZone:
            engine::WallClock::SetLocalOffset(std::chrono::seconds{c.count});
            return std::nullopt;
        default: break;
    }
    return std::nullopt;
}

std::optional<std::string> RunTimeCommand(const Command& c, RunContext& run) {
    switch (c.kind) {
        case CommandKind::Start:
            if (!Driver::Boot()) return "no scene is registered at build index 0";
            return std::nullopt;
        case CommandKind::Load:
            engine::SceneManager::LoadScene(c.name);
            engine::SceneManager::ApplyPendingLoad();
            if (engine::SceneManager::GetActiveScene().name != c.name)
                return fmt::format("no scene named '{}' is registered", c.name);
            return std::nullopt;
        case CommandKind::Frames:
            run.Step(c.count, c.dt.value_or(run.defaultDt));
            return std::nullopt;
        case CommandKind::Seconds: {
            double dt = c.dt.value_or(run.defaultDt);
            double frames = std::ceil(c.number / dt - kFrameCountTolerance);
            // The parser's limits keep this far below; a count that is not a number stops here.
            if (!(frames < kMostFrames)) return fmt::format("{} frames are too many to step", frames);
            run.Step(frames > 0 ? static_cast<long long>(frames) : 0, dt);
            return std::nullopt;
        }
        case CommandKind::TimeScale:
            engine::Time::SetTimeScale(static_cast<float>(c.number));
            return std::nullopt;
        default: break;
    }
    return std::nullopt;
}

std::optional<std::string> RunInputCommand(const Command& c, RunContext& /*run*/) {
    switch (c.kind) {
        case CommandKind::Click: {
            Object& o = ObjectAt(c.path);
            auto& button = OwnComponent<engine::Button>(o, c.path, "Button");
            if (!o.activeInHierarchy()) return fmt::format("'{}' is inactive", c.path);
            if (!button.IsClickable()) return fmt::format("the Button on '{}' is disabled or not interactable", c.path);
            if (!button.Click()) return fmt::format("the Button on '{}' ignored the click", c.path);
            return std::nullopt;
        }
        case CommandKind::Tap:
            engine::InputFeed::Tap({c.point.x, static_cast<float>(engine::Screen::height()) - c.point.y});
            return std::nullopt;
        case CommandKind::TapAt: {
            Object& o = ObjectAt(c.path);
            engine::Camera* camera = engine::Camera::main();
            if (!camera) return "no main camera";
            engine::Vector3 world = o.transform().position();
            engine::Vector3 screen = camera->WorldToScreenPoint(world);
            if (screen.z <= 0)
                return fmt::format("'{}' at {} is behind the main camera", c.path, PositionText(world));
            engine::InputFeed::Tap({screen.x, screen.y});
            return std::nullopt;
        }
        case CommandKind::Axis:
            engine::TouchControls::SetAxis(c.name, static_cast<float>(c.number));
            return std::nullopt;
        case CommandKind::Press:
        case CommandKind::Release:
            engine::TouchControls::SetButton(c.name, c.kind == CommandKind::Press);
            return std::nullopt;
        case CommandKind::Key:
            engine::InputFeed::KeyPress(c.key);
            return std::nullopt;
        case CommandKind::Focus:
            engine::Runtime::SetFocus(c.flag);
            return std::nullopt;
        default: break;
    }
    return std::nullopt;
}

std::optional<std::string> RunWorldCommand(const Command& c, RunContext& /*run*/) {
    switch (c.kind) {
        case CommandKind::Place:
        case CommandKind::PlaceAt: {
            Object& o = ObjectAt(c.path);
            engine::Vector3 to = c.point;
            if (c.kind == CommandKind::PlaceAt) to = ObjectAt(c.target).transform().position();
            o.transform().SetPosition(to);
            return std::nullopt;
        }
        case CommandKind::Activate: {
            ObjectAt(c.path).SetActive(c.flag);
            return std::nullopt;
        }
        case CommandKind::Kill:  // handled by Run before it gets here
        case CommandKind::KillAfterSave:
            return std::nullopt;
        default: break;
    }
    return std::nullopt;
}

}  // namespace app
