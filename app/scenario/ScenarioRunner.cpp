#include "app/scenario/ScenarioRunner.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "app/scenario/ObjectLookup.h"
#include "app/scenario/ObjectPath.h"
#include "app/scenario/ObserveCommands.h"
#include "app/scenario/ScreenChecks.h"
#include "app/scenario/ServiceCommands.h"
#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/input/TouchControls.h"
#include "engine/math/NumberText.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Application.h"
#include "engine/platform/WallClock.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Lighting.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace app {
namespace {

// A TYPE of `expect enabled`: the class name, also written with its namespace
// ("Velkor::ThirdPersonController", "Velkor.ThirdPersonController");
// "Collider" stands for any kind of 3D collider.
bool IsOfType(engine::Component& component, std::string_view name) {
    size_t qualifier = name.find_last_of(".:");
    std::string_view bare = qualifier == std::string_view::npos ? name : name.substr(qualifier + 1);
    if (bare == "Collider") return dynamic_cast<engine::Collider*>(&component) != nullptr;
    return component.TypeName() == bare;
}

// `seconds 1` at 1/60 is 60 frames, not 61, whatever the rounding of S/DT.
constexpr double kFrameCountTolerance = 1e-6;
// A frame count that converts to a 64-bit integer exactly.
constexpr double kMostFrames = 1e15;

std::string Quoted(const std::string& text) { return fmt::format("\"{}\"", text); }

std::string LineText(const engine::LogLine& line) {
    return fmt::format("[{}] {}", engine::ToString(line.level), line.text);
}

engine::TextLabel* FirstLabel(engine::Object& o) { return o.GetComponentInChildren<engine::TextLabel>(true); }

// name [inactive] (Component, Component), children indented below.
void WriteTree(std::ostream& out, const engine::Object& o, int depth) {
    std::string line(static_cast<size_t>(depth) * 2, ' ');
    line += o.name;
    if (!o.activeSelf()) line += " [inactive]";
    std::vector<std::string> types;
    for (engine::Component* c : o.GetComponents<engine::Component>())
        if (c != &o.transform()) types.push_back(c->TypeName());
    if (!types.empty()) line += fmt::format(" ({})", fmt::join(types, ", "));
    out << line << '\n';
    for (engine::Transform* child : o.transform().Children())
        if (!child->object().IsDestroyed()) WriteTree(out, child->object(), depth + 1);
}

// How far apart two angles in degrees are, the short way round (0..180).
double AngleApart(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

// The largest of the three axes' differences, each the short way round.
double EulerApart(const engine::Vector3& a, const engine::Vector3& b) {
    return std::max({AngleApart(a.x, b.x), AngleApart(a.y, b.y), AngleApart(a.z, b.z)});
}

// JSON string text, as `expect quoted` writes it: line breaks and outer spaces show.
std::string JsonText(const std::string& text) { return nlohmann::json(text).dump(); }

std::string Within(double value) { return engine::FormatFloat(static_cast<float>(value)); }

std::string CountedLines(int n) { return n == 1 ? "1 line" : fmt::format("{} lines", n); }

std::string Containing(int n) { return n == 1 ? "1 line contains it" : fmt::format("{} lines contain it", n); }

}  // namespace

std::optional<std::string> StoredPrefText(const std::string& key) {
    using engine::Preferences;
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
    killedAt_ = 0;
    savesSeen_ = Preferences::SaveCount();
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
        std::optional<std::string> found;
        try {
            found = Execute(c);
        } catch (const CommandFailed& failed) {
            found = failed.found;
        }
        if (found) {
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
    if (armed && killedAt_ == 0 && result == kScenarioPassed) {
        const int saves = Preferences::SaveCount() - savesWhenArmed;
        out_ << "FAIL line " << armed->line << ": " << armed->source << '\n';
        out_ << "  found: the run ended after " << (saves == 1 ? "1 save" : fmt::format("{} saves", saves))
             << " of the preferences\n";
        result = kScenarioFailed;
    }
    out_.flush();
    if (killedAt_ == 0) engine::Application::Quit();
    else if (armed) out_ << "scenario killed at line " << killedAt_ << ", right after save " << armed->count
                         << " of line " << armed->line << ": nothing after it reached the preferences file\n";
    else out_ << "scenario killed at line " << killedAt_ << ": no quit, the preferences were not flushed\n";
    if (result == kScenarioPassed) {
        out_ << "scenario passed: " << commands.size() << (commands.size() == 1 ? " command\n" : " commands\n");
        out_ << "1 passed, 0 failed\n";
    } else {
        out_ << "0 passed, 1 failed\n";
    }
    out_.flush();
    return result;
}

void ScenarioRunner::Step(long long frames, double dt) {
    for (long long i = 0; i < frames; ++i) {
        if (engine::Application::isQuitRequested()) break;
        if (window_.frame) window_.frame(dt);
        else engine::Runtime::Step(static_cast<float>(dt));
    }
}

std::optional<std::string> ScenarioRunner::Execute(const Command& c) {
    using engine::Object;
    if (IsServiceCommand(c.kind)) return ExecuteServiceCommand(c, out_);
    if (IsObserveCommand(c.kind)) return ExecuteObserveCommand(c, log_, out_);
    switch (c.kind) {
        // --- set-up
        case CommandKind::Seed:
            engine::Random::InitState(static_cast<uint32_t>(c.count));
            return std::nullopt;
        case CommandKind::PrefsClear:
            engine::Preferences::DeleteAll();
            return std::nullopt;
        case CommandKind::PrefsSet: {
            const size_t logged = log_.Lines().size();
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
                if (log_.Lines().size() > logged)
                    return "the preferences refused it: " + log_.Lines()[logged].text;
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

        // --- scenes and time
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
            Step(c.count, c.dt.value_or(defaultDt_));
            return std::nullopt;
        case CommandKind::Seconds: {
            double dt = c.dt.value_or(defaultDt_);
            double frames = std::ceil(c.number / dt - kFrameCountTolerance);
            // The parser's limits keep this far below; a count that is not a number stops here.
            if (!(frames < kMostFrames)) return fmt::format("{} frames are too many to step", frames);
            Step(frames > 0 ? static_cast<long long>(frames) : 0, dt);
            return std::nullopt;
        }

        // --- input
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
        case CommandKind::TimeScale:
            engine::Time::SetTimeScale(static_cast<float>(c.number));
            return std::nullopt;

        // --- the world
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

        // --- expectations
        case CommandKind::ExpectLog:
        case CommandKind::ExpectNoLog:
        case CommandKind::ExpectLogCount: {
            int n = log_.Count(c.text);
            if (c.kind == CommandKind::ExpectLog && n == 0)
                return fmt::format("none of the {} logged contains it",
                                   CountedLines(static_cast<int>(log_.Lines().size())));
            if (c.kind == CommandKind::ExpectNoLog && n > 0) {
                for (const auto& line : log_.Lines())
                    if (line.text.find(c.text) != std::string::npos)
                        return fmt::format("{}, the first: {}", Containing(n), LineText(line));
            }
            if (c.kind == CommandKind::ExpectLogCount && n != c.count) return Containing(n);
            return std::nullopt;
        }
        case CommandKind::ExpectText: {
            engine::TextLabel* label = FirstLabel(ObjectAt(c.path));
            if (!label) return fmt::format("no text label on '{}' or below it", c.path);
            if (label->text != c.text) return Quoted(label->text);
            return std::nullopt;
        }
        case CommandKind::ExpectActive: {
            Object& o = ObjectAt(c.path);
            if (o.activeInHierarchy() != c.flag) return o.activeInHierarchy() ? "active" : "inactive";
            return std::nullopt;
        }
        case CommandKind::ExpectExists: {
            bool exists = FindObjectByPath(c.path) != nullptr;
            if (exists != c.flag) return exists ? "it exists" : "it does not exist";
            return std::nullopt;
        }
        case CommandKind::ExpectPref: {
            std::optional<std::string> stored = StoredPrefText(c.name);
            std::string shown = stored.value_or("(none)");
            bool same = c.text == "(none)" ? !stored.has_value() : stored == c.text;
            if (!same) return shown;
            return std::nullopt;
        }
        case CommandKind::ExpectQuoted: {
            engine::TextLabel* label = FirstLabel(ObjectAt(c.path));
            if (!label) return fmt::format("no text label on '{}' or below it", c.path);
            if (label->text != c.text) return JsonText(label->text);
            return std::nullopt;
        }
        case CommandKind::ExpectNear:
        case CommandKind::ExpectRot:
        case CommandKind::ExpectScale: {
            engine::Transform& t = ObjectAt(c.path).transform();
            engine::Vector3 value = c.kind == CommandKind::ExpectNear  ? t.position()
                                    : c.kind == CommandKind::ExpectRot ? t.eulerAngles()
                                                                       : t.localScale();
            double apart = c.kind == CommandKind::ExpectRot ? EulerApart(value, c.point)
                                                            : engine::Vector3::Distance(value, c.point);
            if (apart > c.number + 1e-5)
                return fmt::format("{}, {} away", PositionText(value), Within(apart));
            return std::nullopt;
        }
        case CommandKind::ExpectChildren: {
            long long active = 0;
            for (engine::Transform* child : ObjectAt(c.path).transform().Children())
                if (!child->object().IsDestroyed() && child->object().activeSelf()) ++active;
            if (active != c.count) return fmt::format("{} active children", active);
            return std::nullopt;
        }
        case CommandKind::ExpectAnim:
            return ExpectAnimator(c);
        case CommandKind::ExpectLight: {
            double found = 0;
            if (c.name == "sun") {
                // The light the window lights the scene with.
                const engine::Light* sun = engine::Light::Sun();
                if (!sun) return std::string("no enabled light on an active object");
                found = sun->intensity;
            } else if (c.name == "ambient") {
                found = engine::RenderSettings::ambientIntensity();
            } else {
                found = engine::RenderSettings::reflectionIntensity();
            }
            if (std::fabs(found - c.number) > 0.01 + 1e-6) return Within(static_cast<float>(found));
            return std::nullopt;
        }
        case CommandKind::ClockSet:
            engine::WallClock::Set(*engine::WallClock::ParseUtc(c.text));
            return std::nullopt;
        case CommandKind::ClockAdvance:
            engine::WallClock::Advance(c.count);
            return std::nullopt;
        case CommandKind::ClockZone:
            engine::WallClock::SetLocalOffset(std::chrono::seconds{c.count});
            return std::nullopt;
        case CommandKind::ExpectFill: {
            auto& image = OwnComponent<engine::Image>(c.path, "Image");
            if (std::fabs(image.fillAmount() - c.number) > 0.01 + 1e-6) return Within(image.fillAmount());
            return std::nullopt;
        }
        case CommandKind::ExpectHit: {
            return PressProblem(ObjectAt(c.path));
        }
        case CommandKind::Screenshot: {
            if (!window_.screenshot) return std::string("screenshot needs the window");  // refused before the run
            if (auto error = window_.screenshot(c.path)) return "no screenshot written: " + *error;
            out_ << "screenshot written: " << c.path << '\n';
            return std::nullopt;
        }
        case CommandKind::ExpectInteractable: {
            auto& button = OwnComponent<engine::Button>(c.path, "Button");
            if (button.interactable != c.flag) return button.interactable ? "interactable" : "not interactable";
            return std::nullopt;
        }
        case CommandKind::ExpectEnabled: {
            for (engine::Component* component : ObjectAt(c.path).GetComponents<engine::Component>()) {
                if (!IsOfType(*component, c.name)) continue;
                if (component->enabled() != c.flag) return component->enabled() ? "enabled" : "disabled";
                return std::nullopt;
            }
            return fmt::format("'{}' has no {}", c.path, c.name);
        }
        case CommandKind::ExpectCoins: {
            if (!Driver::HasCoinReader()) return "expect coins: no coin service in this build";
            std::optional<int> coins = Driver::ReadCoins();
            if (!coins) return "no coin balance (the coin service is not running)";
            if (*coins != c.count) return std::to_string(*coins);
            return std::nullopt;
        }
        case CommandKind::ExpectSaves: {
            const int total = engine::Preferences::SaveCount();
            const int saves = total - std::min(savesSeen_, total);  // a new store counts from 0
            savesSeen_ = total;
            if (saves != c.count) return saves == 1 ? "1 save" : fmt::format("{} saves", saves);
            return std::nullopt;
        }

        // --- output
        case CommandKind::PrintCoins:
        case CommandKind::PrintPrefs:
        case CommandKind::PrintLog:
        case CommandKind::PrintTree:
        case CommandKind::PrintText:
        case CommandKind::PrintPos:
            Print(c);
            return std::nullopt;
        case CommandKind::AdsLoad:  // the outside services, above
        case CommandKind::AdsShow:
        case CommandKind::AdsReady:
        case CommandKind::Adapter:
        case CommandKind::RemoteValue:
        case CommandKind::RemoteOrigin:
        case CommandKind::RemoteFail:
        case CommandKind::ExpectSdk:
        case CommandKind::ExpectSdkCount:
        case CommandKind::PrintSdk:
        case CommandKind::AdsEvent:
        case CommandKind::AdsRevenue:
        case CommandKind::AdsClick:
            return ExecuteServiceCommand(c, out_);
        case CommandKind::SoundsClear:  // what the player hears and sees, above
        case CommandKind::ExpectSound:
        case CommandKind::ExpectSoundCount:
        case CommandKind::ExpectNoSound:
        case CommandKind::ExpectSoundVolume:
        case CommandKind::PrintSounds:
        case CommandKind::ExpectSkybox:
        case CommandKind::ExpectMaterial:
        case CommandKind::ExpectSprite:
        case CommandKind::ExpectPlaying:
        case CommandKind::ExpectOpened:
        case CommandKind::ExpectNoOpened:
        case CommandKind::ExpectScene:
        case CommandKind::ExpectTimeScale:
        case CommandKind::ExpectLine:
        case CommandKind::ExpectOrder:
            return ExecuteObserveCommand(c, log_, out_);
    }
    return std::nullopt;
}

std::optional<std::string> ScenarioRunner::ExpectAnimator(const Command& c) {
    auto& animator = OwnComponent<engine::Animator>(c.path, "Animator");
    std::optional<engine::AnimatorParameterType> type = animator.ParameterType(c.name);
    if (!type) return fmt::format("its Animator has no parameter '{}'", c.name);
    float value = animator.ParameterValue(c.name).value_or(0.0f);
    const bool isFlag = *type == engine::AnimatorParameterType::Bool || *type == engine::AnimatorParameterType::Trigger;
    std::string shown = isFlag ? (value != 0.0f ? "true" : "false") : engine::FormatFloat(value);
    if (c.text == "true" || c.text == "false") {
        if (!isFlag) return fmt::format("'{}' is a number: {}", c.name, shown);
        if ((value != 0.0f) != (c.text == "true")) return shown;
        return std::nullopt;
    }
    if (isFlag) return fmt::format("'{}' is true or false: {}", c.name, shown);
    double expected = std::strtod(c.text.c_str(), nullptr);
    if (std::fabs(value - expected) > 1e-4 * std::max(1.0, std::fabs(expected))) return shown;
    return std::nullopt;
}

// Prints never fail the run: a missing object is reported in the output instead.
void ScenarioRunner::Print(const Command& c) {
    using engine::Object;
    switch (c.kind) {
        case CommandKind::PrintCoins: {
            std::optional<int> coins = Driver::ReadCoins();
            if (!Driver::HasCoinReader()) out_ << "coins: no coin service in this build\n";
            else if (!coins) out_ << "coins: (no balance)\n";
            else out_ << "coins: " << *coins << '\n';
            break;
        }
        case CommandKind::PrintPrefs: {
            std::string text = engine::Preferences::Describe();
            out_ << (text.empty() ? "(no preferences)\n" : text);
            break;
        }
        case CommandKind::PrintLog:
            if (log_.Lines().empty()) out_ << "(no log lines)\n";
            for (const auto& line : log_.Lines()) out_ << LineText(line) << '\n';
            break;
        case CommandKind::PrintTree: {
            if (!c.path.empty()) {
                Object* o = FindObjectByPath(c.path);
                if (o) WriteTree(out_, *o, 0);
                else out_ << "(" << NoObject(c.path) << ")\n";
                break;
            }
            auto skybox = engine::RenderSettings::skybox();
            out_ << "skybox: " << (skybox ? skybox->name : std::string("(none)")) << '\n';
            auto roots = engine::SceneManager::RootObjects();
            if (roots.empty()) out_ << "(no objects)\n";
            for (Object* root : roots) WriteTree(out_, *root, 0);
            break;
        }
        case CommandKind::PrintText: {
            Object* o = FindObjectByPath(c.path);
            engine::TextLabel* label = o ? FirstLabel(*o) : nullptr;
            if (!o) out_ << "text " << c.path << ": (" << NoObject(c.path) << ")\n";
            else if (!label) out_ << "text " << c.path << ": (no text label)\n";
            else out_ << "text " << c.path << ": " << Quoted(label->text) << '\n';
            break;
        }
        case CommandKind::PrintPos: {
            Object* o = FindObjectByPath(c.path);
            if (!o) out_ << "pos " << c.path << ": (" << NoObject(c.path) << ")\n";
            else out_ << "pos " << c.path << ": " << PositionText(o->transform().position()) << '\n';
            break;
        }
        default:
            break;
    }
}

int RunScenarioText(std::string_view script, std::ostream& out, double defaultDt) {
    ParseResult parsed = ParseScenario(script);
    if (!parsed.ok()) return ReportMalformed(parsed, out);
    ScenarioRunner runner(out, defaultDt);
    return runner.Run(parsed.commands);
}

std::optional<std::string> ReadScenarioFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

int ReportMalformed(const ParseResult& parsed, std::ostream& out) {
    for (const ParseError& e : parsed.errors) out << e.Message() << '\n';
    out << "0 passed, 1 failed\n";
    out.flush();
    return kScenarioMalformed;
}

int ReportUnreadable(const std::filesystem::path& file, std::ostream& out) {
    out << "ERROR: cannot read scenario file " << file.string() << '\n';
    out << "0 passed, 1 failed\n";
    out.flush();
    return kScenarioMalformed;
}

}  // namespace app
