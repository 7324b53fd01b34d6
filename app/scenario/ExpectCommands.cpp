/*
 * Checks the state of the game against what a script expects, and prints that state on request.
 * Parse functions reject badly written lines with Malformed; the matching Run functions return
 * nullopt when an expectation holds and otherwise a text saying what was found. Checks are split
 * between run-wide state, such as the log, preferences, coins and light, and the state of one
 * object found by its path. Checking saves also moves the mark in the RunContext from which the
 * next such check counts, so the order of those commands matters. The print commands write to the
 * run's output and report a missing object there instead of failing, while a screenshot can fail
 * the run.
 */
#include "app/scenario/CommandGroups.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "app/scenario/LineReader.h"
#include "app/scenario/ObjectLookup.h"
#include "app/scenario/ObjectPath.h"
#include "app/scenario/ScenarioRunner.h"
#include "app/scenario/ScreenChecks.h"
#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/NumberText.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Lighting.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace app {
namespace {

using engine::Object;

// A TYPE of `expect enabled`: the class name, also written with its namespace
// ("Velkor::ThirdPersonController", "Velkor.ThirdPersonController");
// "Collider" stands for any kind of 3D collider.
bool IsOfType(engine::Component& component, std::string_view name) {
    // Cuts at the last dot or colon: in "Game::Door" that is index 5, which leaves "Door". The
    // namespace itself is not compared, so "Other.Door" finds the same component.
    size_t qualifier = name.find_last_of(".:");
    std::string_view bare = qualifier == std::string_view::npos ? name : name.substr(qualifier + 1);
    // The cast accepts every class derived from Collider. Any other name has to equal the
    // component's own type name, so naming a base class does not match a class derived from it.
    if (bare == "Collider") return dynamic_cast<engine::Collider*>(&component) != nullptr;
    return component.TypeName() == bare;
}

// Adds quotation marks without escaping anything, so quotes and line breaks inside the text appear
// as they are. JsonText is the one that escapes.
std::string Quoted(const std::string& text) { return fmt::format("\"{}\"", text); }

// The level in brackets is for display only; the searches in this file look at line.text without
// it.
std::string LineText(const engine::LogLine& line) {
    return fmt::format("[{}] {}", engine::ToString(line.level), line.text);
}

// Gives null when there is no label, which callers have to test. The two text checks and the text
// print all come through here, so they look at the same label.
engine::TextLabel* FirstLabel(engine::Object& o) { return o.GetComponentInChildren<engine::TextLabel>(true); }

// name [inactive] (Component, Component), children indented below.
void WriteTree(std::ostream& out, const engine::Object& o, int depth) {
    // Two spaces per level: the object the walk starts from is at depth 0 and has no indent, its
    // grandchildren have four spaces.
    std::string line(static_cast<size_t>(depth) * 2, ' ');
    line += o.name;
    // Marks the object's own flag, so a child that is off only because its parent is off carries
    // no mark.
    if (!o.activeSelf()) line += " [inactive]";
    std::vector<std::string> types;
    // The transform is left out because each object has one and it would tell nothing. An object
    // with no other component gets no brackets.
    for (engine::Component* c : o.GetComponents<engine::Component>())
        if (c != &o.transform()) types.push_back(c->TypeName());
    if (!types.empty()) line += fmt::format(" ({})", fmt::join(types, ", "));
    out << line << '\n';
    // Children that are destroyed but still attached are skipped together with everything below
    // them.
    for (engine::Transform* child : o.transform().Children())
        if (!child->object().IsDestroyed()) WriteTree(out, child->object(), depth + 1);
}

// How far apart two angles in degrees are, the short way round (0..180).
double AngleApart(double a, double b) {
    // The remainder removes full turns: 370 and 10 differ by 360, which becomes 0. For 350 and 10
    // the difference is 340, more than half a turn, so the result is 20.
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

// The largest of the three axes' differences, each the short way round.
double EulerApart(const engine::Vector3& a, const engine::Vector3& b) {
    // Compares the numbers axis by axis, not the rotations they describe. (0, 180, 0) and (180, 0,
    // 180) are the same orientation, yet they come out 180 apart.
    return std::max({AngleApart(a.x, b.x), AngleApart(a.y, b.y), AngleApart(a.z, b.z)});
}

// JSON string text, as `expect quoted` writes it: line breaks and outer spaces show.
std::string JsonText(const std::string& text) { return nlohmann::json(text).dump(); }

// Formats a number for a failure text and compares nothing. Going back to float means that a float
// widened for a comparison prints as the float it was.
std::string Within(double value) { return engine::FormatFloat(static_cast<float>(value)); }

// Zero takes the plural form, so an empty log reads "0 lines".
std::string CountedLines(int n) { return n == 1 ? "1 line" : fmt::format("{} lines", n); }

std::string Containing(int n) { return n == 1 ? "1 line contains it" : fmt::format("{} lines contain it", n); }

// Checks one Animator parameter in three steps: that it exists, that the expected word suits its
// kind, and that the value agrees. A mismatch of kind is reported as such and never compared as a
// number.
std::optional<std::string> ExpectAnimator(const Command& c) {
    auto& animator = OwnComponent<engine::Animator>(c.path, "Animator");
    std::optional<engine::AnimatorParameterType> type = animator.ParameterType(c.name);
    if (!type) return fmt::format("its Animator has no parameter '{}'", c.name);
    float value = animator.ParameterValue(c.name).value_or(0.0f);
    // Bool and Trigger values are read as floats here, with anything other than zero counting as
    // true.
    const bool isFlag = *type == engine::AnimatorParameterType::Bool || *type == engine::AnimatorParameterType::Trigger;
    std::string shown = isFlag ? (value != 0.0f ? "true" : "false") : engine::FormatFloat(value);
    // The spelling of the expected value decides how it is compared, so a number parameter holding
    // 1 does not satisfy "true".
    if (c.text == "true" || c.text == "false") {
        if (!isFlag) return fmt::format("'{}' is a number: {}", c.name, shown);
        if ((value != 0.0f) != (c.text == "true")) return shown;
        return std::nullopt;
    }
    if (isFlag) return fmt::format("'{}' is true or false: {}", c.name, shown);
    // No error check is needed on the conversion, because ParseExpectObjectCommand has already put
    // this word through FloatNumber.
    double expected = std::strtod(c.text.c_str(), nullptr);
    // The tolerance is 0.0001 up to a size of 1 and grows in proportion above that: for an
    // expected 200 it is 0.02.
    if (std::fabs(value - expected) > 1e-4 * std::max(1.0, std::fabs(expected))) return shown;
    return std::nullopt;
}

// Prints never fail the run: a missing object is reported in the output instead.
void Print(const Command& c, RunContext& run) {
    // Each case writes its findings to run.out and returns nothing, so the caller has no failure
    // to pass on.
    switch (c.kind) {
        case CommandKind::PrintCoins: {
            std::optional<int> coins = Driver::ReadCoins();
            // A build without a coin reader is told apart from a reader that has no balance to
            // give. This test has to come first, or both would print as a missing balance.
            if (!Driver::HasCoinReader()) run.out << "coins: no coin service in this build\n";
            else if (!coins) run.out << "coins: (no balance)\n";
            else run.out << "coins: " << *coins << '\n';
            break;
        }
        case CommandKind::PrintPrefs: {
            std::string text = engine::Preferences::Describe();
            // The description is written as it comes, with no line break added after it.
            run.out << (text.empty() ? "(no preferences)\n" : text);
            break;
        }
        case CommandKind::PrintLog:
            if (run.log.Lines().empty()) run.out << "(no log lines)\n";
            for (const auto& line : run.log.Lines()) run.out << LineText(line) << '\n';
            break;
        case CommandKind::PrintTree: {
            // With a path, just that object and what lies below it are written. Without one, the
            // skybox line comes first and then each root object with its tree.
            if (!c.path.empty()) {
                Object* o = FindObjectByPath(c.path);
                if (o) WriteTree(run.out, *o, 0);
                else run.out << "(" << NoObject(c.path) << ")\n";
                break;
            }
            auto skybox = engine::RenderSettings::skybox();
            run.out << "skybox: " << (skybox ? skybox->name : std::string("(none)")) << '\n';
            auto roots = engine::SceneManager::RootObjects();
            if (roots.empty()) run.out << "(no objects)\n";
            for (Object* root : roots) WriteTree(run.out, *root, 0);
            break;
        }
        case CommandKind::PrintText: {
            Object* o = FindObjectByPath(c.path);
            // The label is looked up only when the object was found; the branches below can then
            // tell a missing object from one without a label.
            engine::TextLabel* label = o ? FirstLabel(*o) : nullptr;
            if (!o) run.out << "text " << c.path << ": (" << NoObject(c.path) << ")\n";
            else if (!label) run.out << "text " << c.path << ": (no text label)\n";
            else run.out << "text " << c.path << ": " << Quoted(label->text) << '\n';
            break;
        }
        case CommandKind::PrintPos: {
            Object* o = FindObjectByPath(c.path);
            if (!o) run.out << "pos " << c.path << ": (" << NoObject(c.path) << ")\n";
            else run.out << "pos " << c.path << ": " << PositionText(o->transform().position()) << '\n';
            break;
        }
        default:
            break;
    }
}

}  // namespace

// --- parsing

void ParseExpectCommand(const LineReader& r, Command& c) {
    // Token 0 is "expect" and token 1 the kind of check, so arguments start at token 2. Free text
    // comes last on the line because it may contain spaces.
    switch (c.kind) {
        case CommandKind::ExpectLog:
        case CommandKind::ExpectNoLog: c.text = RestOf(r, 2, c.kind); break;
        case CommandKind::ExpectLogCount:
            // Four tokens at least, so there is some text after the number. "expect logcount 2
            // level up" gives the count 2 and the text "level up".
            NeedCount(r, c.kind, 4, kAnyCount);
            c.count = Whole(r[2], 0, kIntMax);
            c.text = r.Rest(3);
            break;
        case CommandKind::ExpectPref:
            NeedCount(r, c.kind, 4, kAnyCount);
            c.name = r[2];
            c.text = r.Rest(3);
            break;
        case CommandKind::ExpectCoins:
            NeedCount(r, c.kind, 3, 3);
            // Negative numbers are accepted, unlike the counts of log lines and saves, which start
            // at 0.
            c.count = Whole(r[2], kIntMin, kIntMax);
            break;
        case CommandKind::ExpectSaves:
            NeedCount(r, c.kind, 3, 3);
            c.count = Whole(r[2], 0, kIntMax);
            break;
        case CommandKind::ExpectLight:
            NeedCount(r, c.kind, 4, 4);
            c.name = r[2];
            // RunExpectCommand treats whatever is not sun or ambient as reflection, so other names
            // have to be refused here.
            if (c.name != "sun" && c.name != "ambient" && c.name != "reflection")
                throw Malformed{fmt::format("light '{}' is not sun, ambient or reflection", r[2])};
            c.number = FloatNumber(r[3]);
            break;
        default: break;
    }
}

// The object's path is token 2 for each kind in this group. It is stored but not looked up, since
// the object may not exist until the script has run further.
void ParseExpectObjectCommand(const LineReader& r, Command& c) {
    switch (c.kind) {
        case CommandKind::ExpectText:
            NeedCount(r, c.kind, 4, kAnyCount);
            c.path = r[2];
            c.text = r.Rest(3);
            break;
        case CommandKind::ExpectActive:
        case CommandKind::ExpectExists:
        case CommandKind::ExpectInteractable:
            NeedCount(r, c.kind, 4, 4);
            c.path = r[2];
            c.flag = TrueFalse(r[3]);
            break;
        case CommandKind::ExpectNear:
        case CommandKind::ExpectRot:
        case CommandKind::ExpectScale:
            // Two command words, the path, three coordinates and the tolerance make seven.
            NeedCount(r, c.kind, 7, 7);
            c.path = r[2];
            c.point = {static_cast<float>(FloatNumber(r[3])), static_cast<float>(FloatNumber(r[4])),
                       static_cast<float>(FloatNumber(r[5]))};
            c.number = FloatNumber(r[6]);
            // Zero is allowed; the comparison in RunExpectObjectCommand adds a small slack that
            // absorbs rounding.
            if (c.number < 0) throw Malformed{fmt::format("radius {} must not be negative", r[6])};
            break;
        case CommandKind::ExpectChildren:
            NeedCount(r, c.kind, 4, 4);
            c.path = r[2];
            c.count = Whole(r[3], 0, kIntMax);
            break;
        case CommandKind::ExpectAnim:
            NeedCount(r, c.kind, 5, 5);
            c.path = r[2];
            c.name = r[3];
            c.text = r[4];
            // Called only to reject a word that is not a number; the result is dropped. The text
            // is kept because ExpectAnimator chooses its comparison by the spelling.
            if (c.text != "true" && c.text != "false") FloatNumber(r[4]);
            break;
        case CommandKind::ExpectFill:
            NeedCount(r, c.kind, 4, 4);
            c.path = r[2];
            c.number = FloatNumber(r[3]);
            break;
        case CommandKind::ExpectHit:
            NeedCount(r, c.kind, 3, 3);
            c.path = r[2];
            break;
        case CommandKind::ExpectEnabled:
            NeedCount(r, c.kind, 5, 5);
            c.path = r[2];
            c.name = r[3];
            c.flag = TrueFalse(r[4]);
            break;
        case CommandKind::ExpectQuoted: {
            NeedCount(r, c.kind, 4, kAnyCount);
            c.path = r[2];
            std::string json = r.Rest(3);
            // The last argument turns exceptions off, so bad JSON comes back as a discarded value
            // and is reported as Malformed below. Anything left over after the closing quote also
            // makes the parse fail.
            nlohmann::json value = nlohmann::json::parse(json, nullptr, false);
            if (value.is_discarded() || !value.is_string())
                throw Malformed{fmt::format("{} is not one JSON string", json)};
            // Stores the decoded text, in which an escaped line break has become a real one, so it
            // can be compared with a label's text directly.
            c.text = value.get<std::string>();
            break;
        }
        default: break;
    }
}

// Fills in the print commands and the screenshot. For a screenshot the path field holds a file
// name, not the path of an object.
void ParseOutputCommand(const LineReader& r, Command& c) {
    switch (c.kind) {
        case CommandKind::PrintCoins:
        case CommandKind::PrintPrefs:
        case CommandKind::PrintLog: NeedCount(r, c.kind, 2, 2); break;
        case CommandKind::PrintTree:
            NeedCount(r, c.kind, 2, 3);
            // When the third token is left out the path remains empty, which Print takes as a
            // request for the whole scene.
            if (r.size() == 3) c.path = r[2];
            break;
        case CommandKind::PrintText:
        case CommandKind::PrintPos:
            NeedCount(r, c.kind, 3, 3);
            c.path = r[2];
            break;
        case CommandKind::Screenshot:
            NeedCount(r, c.kind, 2, 2);
            c.path = r[1];
            break;
        default: break;
    }
}

// --- running

std::optional<std::string> RunExpectCommand(const Command& c, RunContext& run) {
    // Covers checks on state that belongs to the run as a whole. A returned text says what was
    // found, not what was expected.
    switch (c.kind) {
        case CommandKind::ExpectLog:
        case CommandKind::ExpectNoLog:
        case CommandKind::ExpectLogCount: {
            // One count serves all three kinds: at least one, none, or exactly N lines containing
            // the text.
            int n = run.log.Count(c.text);
            if (c.kind == CommandKind::ExpectLog && n == 0)
                return fmt::format("none of the {} logged contains it",
                                   CountedLines(static_cast<int>(run.log.Lines().size())));
            if (c.kind == CommandKind::ExpectNoLog && n > 0) {
                // The count alone cannot say which line is unwanted, so the log is searched again
                // with the same kind of match to quote the first one.
                for (const auto& line : run.log.Lines())
                    if (line.text.find(c.text) != std::string::npos)
                        return fmt::format("{}, the first: {}", Containing(n), LineText(line));
            }
            if (c.kind == CommandKind::ExpectLogCount && n != c.count) return Containing(n);
            return std::nullopt;
        }
        case CommandKind::ExpectPref: {
            std::optional<std::string> stored = StoredPrefText(c.name);
            std::string shown = stored.value_or("(none)");
            // The word "(none)" expects the preference to be absent. With any other text an absent
            // preference never matches, not even an empty text, because an empty optional is not
            // equal to a string.
            bool same = c.text == "(none)" ? !stored.has_value() : stored == c.text;
            if (!same) return shown;
            return std::nullopt;
        }
        case CommandKind::ExpectLight: {
            double found = 0;
            if (c.name == "sun") {
                // The light the window lights the scene with.
                const engine::Light* sun = engine::Light::Sun();
                // A missing sun is a failure of its own, so expecting an intensity of 0 does not
                // pass when there is no light.
                if (!sun) return std::string("no enabled light on an active object");
                found = sun->intensity;
            } else if (c.name == "ambient") {
                found = engine::RenderSettings::ambientIntensity();
            } else {
                found = engine::RenderSettings::reflectionIntensity();
            }
            // The added 0.000001 keeps a difference of exactly 0.01 from failing through rounding.
            if (std::fabs(found - c.number) > 0.01 + 1e-6) return Within(static_cast<float>(found));
            return std::nullopt;
        }
        case CommandKind::ExpectCoins: {
            // Three failures are kept apart: a build without a coin service, a service without a
            // balance, and a balance that differs.
            if (!Driver::HasCoinReader()) return "expect coins: no coin service in this build";
            std::optional<int> coins = Driver::ReadCoins();
            if (!coins) return "no coin balance (the coin service is not running)";
            if (*coins != c.count) return std::to_string(*coins);
            return std::nullopt;
        }
        case CommandKind::ExpectSaves: {
            const int total = engine::Preferences::SaveCount();
            // Counts the saves since the last check: with 3 seen and a total of 5, the result is
            // 2.
            const int saves = total - std::min(run.savesSeen, total);  // a new store counts from 0
            // The mark moves before the comparison, so a check that fails also starts a new count.
            run.savesSeen = total;
            if (saves != c.count) return saves == 1 ? "1 save" : fmt::format("{} saves", saves);
            return std::nullopt;
        }
        default: break;
    }
    return std::nullopt;
}

// Covers checks on one object. Nothing here uses the RunContext, so these checks leave no trace
// for later commands.
std::optional<std::string> RunExpectObjectCommand(const Command& c, RunContext& /*run*/) {
    switch (c.kind) {
        case CommandKind::ExpectText: {
            engine::TextLabel* label = FirstLabel(ObjectAt(c.path));
            if (!label) return fmt::format("no text label on '{}' or below it", c.path);
            if (label->text != c.text) return Quoted(label->text);
            return std::nullopt;
        }
        case CommandKind::ExpectQuoted: {
            engine::TextLabel* label = FirstLabel(ObjectAt(c.path));
            if (!label) return fmt::format("no text label on '{}' or below it", c.path);
            // The comparison is the same as for `expect text`; the difference is that the found
            // text is shown as JSON, where line breaks and outer spaces can be seen.
            if (label->text != c.text) return JsonText(label->text);
            return std::nullopt;
        }
        case CommandKind::ExpectActive: {
            Object& o = ObjectAt(c.path);
            // Takes the parents into account. An object whose own flag was set by `activate` still
            // counts as inactive under an inactive parent.
            if (o.activeInHierarchy() != c.flag) return o.activeInHierarchy() ? "active" : "inactive";
            return std::nullopt;
        }
        case CommandKind::ExpectExists: {
            // Uses the lookup that gives null for a missing object, since absence may be just what
            // the script expects.
            bool exists = FindObjectByPath(c.path) != nullptr;
            if (exists != c.flag) return exists ? "it exists" : "it does not exist";
            return std::nullopt;
        }
        case CommandKind::ExpectNear:
        case CommandKind::ExpectRot:
        case CommandKind::ExpectScale: {
            engine::Transform& t = ObjectAt(c.path).transform();
            // Position and angles are taken in the world, the scale relative to the parent; the
            // same point and tolerance then serve all three.
            engine::Vector3 value = c.kind == CommandKind::ExpectNear  ? t.position()
                                    : c.kind == CommandKind::ExpectRot ? t.eulerAngles()
                                                                       : t.localScale();
            // Rotation takes the worst single axis, while position and scale take the
            // straight-line distance. A scale of (1.1, 1.1, 1) is about 0.141 from (1, 1, 1), so a
            // tolerance of 0.12 fails although no axis is off by more than 0.1.
            double apart = c.kind == CommandKind::ExpectRot ? EulerApart(value, c.point)
                                                            : engine::Vector3::Distance(value, c.point);
            if (apart > c.number + 1e-5)
                return fmt::format("{}, {} away", PositionText(value), Within(apart));
            return std::nullopt;
        }
        case CommandKind::ExpectChildren: {
            long long active = 0;
            // Looks at direct children only and at their own flags, so they count even when the
            // parent is inactive. Destroyed children that are still attached are left out.
            for (engine::Transform* child : ObjectAt(c.path).transform().Children())
                if (!child->object().IsDestroyed() && child->object().activeSelf()) ++active;
            if (active != c.count) return fmt::format("{} active children", active);
            return std::nullopt;
        }
        case CommandKind::ExpectAnim:
            return ExpectAnimator(c);
        case CommandKind::ExpectFill: {
            auto& image = OwnComponent<engine::Image>(c.path, "Image");
            if (std::fabs(image.fillAmount() - c.number) > 0.01 + 1e-6) return Within(image.fillAmount());
            return std::nullopt;
        }
        case CommandKind::ExpectHit: {
            // The result already has the form this function returns: nullopt for a press that
            // arrives, otherwise the problem.
            return PressProblem(ObjectAt(c.path));
        }
        case CommandKind::ExpectInteractable: {
            auto& button = OwnComponent<engine::Button>(c.path, "Button");
            // Reads the Button's own setting alone. It can be true while `click` still refuses,
            // since that also asks whether the object is active and the Button clickable.
            if (button.interactable != c.flag) return button.interactable ? "interactable" : "not interactable";
            return std::nullopt;
        }
        case CommandKind::ExpectEnabled: {
            for (engine::Component* component : ObjectAt(c.path).GetComponents<engine::Component>()) {
                // The first component that matches decides, and later ones of the same type are
                // not looked at. If none matches, the check fails even when the script expected
                // false.
                if (!IsOfType(*component, c.name)) continue;
                if (component->enabled() != c.flag) return component->enabled() ? "enabled" : "disabled";
                return std::nullopt;
            }
            return fmt::format("'{}' has no {}", c.path, c.name);
        }
        default: break;
    }
    return std::nullopt;
}

// The print kinds share one call and succeed in each case; the screenshot is the one that can
// return a failure.
std::optional<std::string> RunOutputCommand(const Command& c, RunContext& run) {
    switch (c.kind) {
        case CommandKind::PrintCoins:
        case CommandKind::PrintPrefs:
        case CommandKind::PrintLog:
        case CommandKind::PrintTree:
        case CommandKind::PrintText:
        case CommandKind::PrintPos:
            Print(c, run);
            return std::nullopt;
        case CommandKind::Screenshot: {
            if (!run.window.screenshot) return std::string("screenshot needs the window");  // refused before the run
            // The window hands back an error text when it fails, so a value here means that no
            // file was written. The line saying it was written is printed only after this test.
            if (auto error = run.window.screenshot(c.path)) return "no screenshot written: " + *error;
            run.out << "screenshot written: " << c.path << '\n';
            return std::nullopt;
        }
        default: break;
    }
    return std::nullopt;
}

}  // namespace app
