/*
 * Turns the script lines that drive the game into Command values and carries them out on the
 * engine: preferences and clock, scenes and time, input, and changes to objects. Each group has a
 * Parse function, which checks token counts and ranges and throws Malformed, and a Run function,
 * which returns nullopt on success or the reason for a failure. A Run case reads the fields its
 * Parse case filled and relies on the ranges checked there, so the two have to change together.
 * Frames pass through RunContext::Step, which the frames and seconds commands call and which stops
 * early once the game has asked to quit.
 */
#include "app/scenario/CommandGroups.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "app/Driver.h"
#include "app/scenario/LineReader.h"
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
#include "engine/input/KeyCode.h"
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

// Counts every year as 366 days, which gives 3162240000 seconds. That is more than a 32-bit int
// holds, so the product has to start from a long long.
constexpr long long kClockSecondsMax = 100LL * 366 * 24 * 3600;  // a clock moved by at most a century
constexpr long long kZoneSecondsMax = 18LL * 3600;  // the widest offset a time zone may have

// "+HH:MM" or "-HH:MM" as seconds east of UTC, at most kZoneSecondsMax either way.
long long ZoneOffset(std::string_view token) {
    // Built before any check so that the digit reader and both shape checks throw the same
    // message.
    const Malformed bad{fmt::format("'{}' is not a zone offset +HH:MM or -HH:MM", token)};
    // Reads token[i] without a bounds check, so the length has to be checked before the first
    // call. The cast to unsigned char is needed because isdigit is undefined for negative char
    // values.
    auto digit = [&](size_t i) {
        if (!std::isdigit(static_cast<unsigned char>(token[i]))) throw bad;
        return token[i] - '0';
    };
    // The length comes first in the condition, so the indexed tests after it never read past a
    // short token.
    if (token.size() != 6 || (token[0] != '+' && token[0] != '-') || token[3] != ':') throw bad;
    // For "+05:30" this gives 5 hours and 30 minutes, which become 19800 seconds below.
    const long long hours = digit(1) * 10 + digit(2), minutes = digit(4) * 10 + digit(5);
    if (minutes > 59) throw bad;
    const long long seconds = hours * 3600 + minutes * 60;
    // The limit applies to the whole offset, not to the hours alone: "+18:00" is 64800 and passes,
    // "+18:01" is 64860 and is refused.
    if (seconds > kZoneSecondsMax)
        throw Malformed{fmt::format("zone offset {} is out of range (-18:00 to +18:00)", token)};
    // The sign is applied last, so the range check above covers both directions with one
    // comparison.
    return token[0] == '-' ? -seconds : seconds;
}

}  // namespace

// --- parsing

void ParseSetUpCommand(const LineReader& r, Command& c) {
    // The counts given to NeedCount include the command's own words: "seed N" is 2 tokens, "prefs
    // delete KEY" is 3. The check stands before the tokens are read, so the indexes that follow
    // exist.
    switch (c.kind) {
        case CommandKind::Seed:
            NeedCount(r, c.kind, 2, 2);
            // The upper bound is the largest 32-bit unsigned value, so the cast in RunSetUpCommand
            // keeps the seed unchanged.
            c.count = Whole(r[1], 0, std::numeric_limits<uint32_t>::max());
            break;
        case CommandKind::PrefsClear: NeedCount(r, c.kind, 2, 2); break;
        case CommandKind::PrefsDelete:
            NeedCount(r, c.kind, 3, 3);
            c.name = r[2];
            break;
        case CommandKind::PrefsSet: {
            // Five tokens are the minimum for any type. The int and float branches then insist on
            // exactly five, while a string value may run on over several words.
            NeedCount(r, c.kind, 5, kAnyCount);
            c.name = r[2];
            std::string_view type = r[3];
            if (type == "int") {
                NeedCount(r, c.kind, 5, 5);
                c.prefType = PrefType::Int;
                // Held to the range of int because RunSetUpCommand narrows the count to int before
                // storing it.
                c.count = Whole(r[4], kIntMin, kIntMax);
            } else if (type == "float") {
                NeedCount(r, c.kind, 5, 5);
                c.prefType = PrefType::Float;
                c.number = FloatNumber(r[4]);
            } else if (type == "string") {
                c.prefType = PrefType::String;
                // Takes the line from the fifth token on, so "prefs set TITLE string two words"
                // keeps both words.
                c.text = r.Rest(4);
            } else {
                throw Malformed{fmt::format("unknown preference type '{}' (int, float or string)", type)};
            }
            // Number types also keep the value as it was written. A string must be left out here,
            // or its text would be cut to the first word.
            if (c.prefType != PrefType::String) c.text = std::string(r[4]);
            break;
        }
        case CommandKind::Online:
            NeedCount(r, c.kind, 2, 2);
            c.flag = TrueFalse(r[1]);
            break;
        case CommandKind::Memory:
            NeedCount(r, c.kind, 2, 2);
            c.count = Whole(r[1], 0, kIntMax);
            break;
        case CommandKind::ClockSet:
            NeedCount(r, c.kind, 3, 3);
            c.text = r[2];
            // The result is used as a check only. RunSetUpCommand parses the same text again and
            // dereferences the result without testing it, so a bad time has to be stopped here.
            if (!engine::WallClock::ParseUtc(c.text))
                throw Malformed{fmt::format("'{}' is not a UTC time YYYY-MM-DDTHH:MM:SSZ", r[2])};
            break;
        case CommandKind::ClockAdvance:
            NeedCount(r, c.kind, 3, 3);
            c.count = Whole(r[2], -kClockSecondsMax, kClockSecondsMax);
            break;
        case CommandKind::ClockZone:
            NeedCount(r, c.kind, 3, 3);
            c.text = r[2];
            // The text keeps the offset as written, while the count holds the signed seconds that
            // RunSetUpCommand uses.
            c.count = ZoneOffset(r[2]);
            break;
        default: break;
    }
}

// Fills in scene loads, stepping and the time scale. A duration in seconds is not turned into
// frames here, because the default frame time belongs to the RunContext and is known only when the
// command runs.
void ParseTimeCommand(const LineReader& r, Command& c) {
    switch (c.kind) {
        case CommandKind::Start: NeedCount(r, c.kind, 1, 1); break;
        case CommandKind::Load:
            NeedCount(r, c.kind, 2, 2);
            c.name = r[1];
            break;
        case CommandKind::Frames:
        case CommandKind::Seconds:
            NeedCount(r, c.kind, 2, 3);
            if (c.kind == CommandKind::Frames) c.count = Whole(r[1], 0, kIntMax);
            else c.number = Accepted(ReadSeconds(r[1]));
            // Without a third token dt is not set, and RunTimeCommand falls back to the run's
            // default frame time.
            if (r.size() == 3) c.dt = Accepted(ReadFrameTime(r[2]));
            break;
        case CommandKind::TimeScale:
            NeedCount(r, c.kind, 2, 2);
            c.number = FloatNumber(r[1]);
            // Both limits are themselves allowed: 0 passes this test and the largest scale passes
            // the next one.
            if (c.number < 0) throw Malformed{fmt::format("time scale {} must not be negative", r[1])};
            if (c.number > engine::Time::kMaxTimeScale)
                throw Malformed{fmt::format("time scale {} is above the largest, {}", r[1], engine::Time::kMaxTimeScale)};
            break;
        default: break;
    }
}

// Fills in clicks, taps, axes, buttons, keys and focus. Names of axes and buttons may contain
// spaces, while object paths and key codes are single tokens.
void ParseInputCommand(const LineReader& r, Command& c) {
    switch (c.kind) {
        case CommandKind::Click:
            NeedCount(r, c.kind, 2, 2);
            c.path = r[1];
            break;
        case CommandKind::TapAt:
            NeedCount(r, c.kind, 3, 3);
            c.path = r[2];
            break;
        case CommandKind::Tap:
            NeedCount(r, c.kind, 3, 3);
            // Keeps X and Y as the script gives them; RunInputCommand turns Y round when it knows
            // the screen height. The third component is not used for a tap.
            c.point = {static_cast<float>(FloatNumber(r[1])), static_cast<float>(FloatNumber(r[2])), 0};
            break;
        case CommandKind::Axis:
            NeedCount(r, c.kind, 3, kAnyCount);
            // The last token is the value and everything between it and the command word is the
            // name. "axis Mouse X 0.5" has four tokens and gives the name "Mouse X" and the value
            // 0.5.
            c.name = r.Span(1, r.size() - 2);
            c.number = FloatNumber(r[r.size() - 1]);
            break;
        case CommandKind::Press:
        case CommandKind::Release: c.name = RestOf(r, 1, c.kind); break;
        case CommandKind::Key: {
            NeedCount(r, c.kind, 2, 2);
            // Resolved while parsing, so an unknown key is reported as a malformed line and
            // RunInputCommand receives a ready code.
            auto code = engine::ParseKeyCode(r[1]);
            if (!code) throw Malformed{fmt::format("unknown key code '{}'", r[1])};
            c.key = *code;
            break;
        }
        case CommandKind::Focus:
            NeedCount(r, c.kind, 2, 2);
            // Has to come before the flag is set, since the comparison below would take any other
            // word for "lost".
            if (r[1] != "gained" && r[1] != "lost") throw Malformed{fmt::format("'{}' is not gained or lost", r[1])};
            c.flag = r[1] == "gained";
            break;
        default: break;
    }
}

// Fills in the commands that move or switch objects and those that end the run. For "place PATH at
// PATH2" the word "at" is token 2, so the second path is token 3.
void ParseWorldCommand(const LineReader& r, Command& c) {
    switch (c.kind) {
        case CommandKind::Place:
            NeedCount(r, c.kind, 5, 5);
            c.path = r[1];
            c.point = {static_cast<float>(FloatNumber(r[2])), static_cast<float>(FloatNumber(r[3])),
                       static_cast<float>(FloatNumber(r[4]))};
            break;
        case CommandKind::PlaceAt:
            NeedCount(r, c.kind, 4, 4);
            c.path = r[1];
            c.target = r[3];
            break;
        case CommandKind::Activate:
            NeedCount(r, c.kind, 3, 3);
            c.path = r[1];
            c.flag = TrueFalse(r[2]);
            break;
        case CommandKind::Kill: NeedCount(r, c.kind, 1, 1); break;
        case CommandKind::KillAfterSave:
            NeedCount(r, c.kind, 4, 4);
            // The table picks this row by the words "kill after" alone, so the third word still
            // has to be checked here.
            if (r[2] != "save") throw Malformed{"kill after needs save N"};
            c.count = Whole(r[3], 1, kIntMax);
            break;
        default: break;
    }
}

// --- running

void RunContext::Step(long long frames, double dt) const {
    // The quit request is tested before each frame. A quit raised in one frame drops the rest, and
    // one left from an earlier command means that no frame runs at all.
    for (long long i = 0; i < frames; ++i) {
        if (engine::Application::isQuitRequested()) break;
        // A frame function supplied by the window replaces the direct engine step; calling both
        // would advance the game twice for one frame.
        if (window.frame) window.frame(dt);
        else engine::Runtime::Step(static_cast<float>(dt));
    }
}

// Applies the set-up straight to the engine. Storing a preference is the one case here that can
// return a failure.
std::optional<std::string> RunSetUpCommand(const Command& c, RunContext& run) {
    switch (c.kind) {
        case CommandKind::Seed:
            engine::Random::InitState(static_cast<uint32_t>(c.count));
            return std::nullopt;
        case CommandKind::PrefsClear:
            engine::Preferences::DeleteAll();
            return std::nullopt;
        case CommandKind::PrefsSet: {
            // Taken before the store is called, so that it is the index of the first line the
            // store adds: with 12 lines logged before, the reason is Lines()[12].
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
            // Dereferenced without a test because ParseSetUpCommand has already accepted this same
            // text.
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

// Boots or loads scenes, steps frames and sets the time scale. Stepping returns success even when
// a quit request cut it short.
std::optional<std::string> RunTimeCommand(const Command& c, RunContext& run) {
    switch (c.kind) {
        case CommandKind::Start:
            if (!Driver::Boot()) return "no scene is registered at build index 0";
            return std::nullopt;
        case CommandKind::Load:
            engine::SceneManager::LoadScene(c.name);
            // Applies the requested load at once, so the check below sees its outcome. The name of
            // the active scene is what tells whether the load worked.
            engine::SceneManager::ApplyPendingLoad();
            if (engine::SceneManager::GetActiveScene().name != c.name)
                return fmt::format("no scene named '{}' is registered", c.name);
            return std::nullopt;
        case CommandKind::Frames:
            run.Step(c.count, c.dt.value_or(run.defaultDt));
            return std::nullopt;
        case CommandKind::Seconds: {
            double dt = c.dt.value_or(run.defaultDt);
            // Rounds a part frame up but forgives rounding noise. One second at a frame time of
            // 0.3 is 3.33 and becomes 4 frames, while a quotient of 60.0000000001 stays at 60.
            double frames = std::ceil(c.number / dt - kFrameCountTolerance);
            // The parser's limits keep this far below; a count that is not a number stops here.
            if (!(frames < kMostFrames)) return fmt::format("{} frames are too many to step", frames);
            // For 0 seconds the ceiling of -0.000001 is zero, so the test fails and no frame is
            // stepped.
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

// Delivers input at different levels: a click calls the Button directly, a tap goes in as a screen
// position, and axes and buttons are set by name.
std::optional<std::string> RunInputCommand(const Command& c, RunContext& /*run*/) {
    switch (c.kind) {
        case CommandKind::Click: {
            Object& o = ObjectAt(c.path);
            auto& button = OwnComponent<engine::Button>(o, c.path, "Button");
            // The checks run from the general cause to the particular one, so the message names
            // the inactive object before it blames the Button. Click itself may still refuse,
            // which is reported separately.
            if (!o.activeInHierarchy()) return fmt::format("'{}' is inactive", c.path);
            if (!button.IsClickable()) return fmt::format("the Button on '{}' is disabled or not interactable", c.path);
            if (!button.Click()) return fmt::format("the Button on '{}' ignored the click", c.path);
            return std::nullopt;
        }
        case CommandKind::Tap:
            // The script counts Y from the top and the input feed from the bottom. On a screen 720
            // high, a Y of 20 becomes 700.
            engine::InputFeed::Tap({c.point.x, static_cast<float>(engine::Screen::height()) - c.point.y});
            return std::nullopt;
        case CommandKind::TapAt: {
            Object& o = ObjectAt(c.path);
            engine::Camera* camera = engine::Camera::main();
            if (!camera) return "no main camera";
            engine::Vector3 world = o.transform().position();
            engine::Vector3 screen = camera->WorldToScreenPoint(world);
            // Depth zero or less means the point is not in front of the camera, so its x and y are
            // no place to tap. The screen point is passed on without turning Y round, unlike a
            // plain tap.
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

// Changes objects at once, without stepping a frame.
std::optional<std::string> RunWorldCommand(const Command& c, RunContext& /*run*/) {
    switch (c.kind) {
        case CommandKind::Place:
        case CommandKind::PlaceAt: {
            Object& o = ObjectAt(c.path);
            engine::Vector3 to = c.point;
            // Copies the target's position at this moment; the placed object does not follow if
            // the target moves later.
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
