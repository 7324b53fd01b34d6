/*
 * Parses and runs the commands that check or print what the game did: sounds, log lines, scene
 * state, opened addresses. ParseObserveCommand stores a line's arguments in Command fields chosen
 * by kind, and ExecuteObserveCommand reads those fields back, so the two switches must agree on
 * them. A check returns nullopt when it holds and otherwise the text of what was found instead. A
 * missing object or component is thrown as CommandFailed. Sound checks share the engine's
 * AudioLog, so they see what was played since it was last cleared.
 */
#include "app/scenario/ObserveCommands.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include <fmt/format.h>

#include "app/scenario/CommandGroups.h"
#include "app/scenario/LineReader.h"
#include "app/scenario/ObjectLookup.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/NumberText.h"
#include "engine/platform/Application.h"
#include "engine/render/Lighting.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"

namespace app {
namespace {

constexpr double kVolumeTolerance = 0.001;
constexpr double kTimeScaleTolerance = 0.001;
constexpr size_t kNamesShown = 8;  // clip names a failed sound expectation lists

std::string Quoted(const std::string& text) { return fmt::format("\"{}\"", text); }

std::string Number(double value) { return engine::FormatFloat(static_cast<float>(value)); }

std::string Times(int n) { return n == 1 ? "played once" : fmt::format("played {} times", n); }

// --- the sound journal

// The plays since the last clear; a stop is no play.
std::vector<const engine::AudioEvent*> Plays() {
    // Holds pointers to journal entries, not copies, so use the result before the journal is
    // cleared or grows.
    std::vector<const engine::AudioEvent*> plays;
    for (const engine::AudioEvent& e : engine::AudioLog::Events())
        if (e.kind != engine::AudioEvent::Stop) plays.push_back(&e);
    return plays;
}

// The clip name must match exactly, and journal order is kept, so front() is the earliest play.
std::vector<const engine::AudioEvent*> PlaysOf(const std::string& clip) {
    std::vector<const engine::AudioEvent*> plays;
    for (const engine::AudioEvent* e : Plays())
        if (e->clip == clip) plays.push_back(e);
    return plays;
}

// "volume 0.15 on UIManager/TutorialManager", "volume 0.5 at a point"
std::string PlayText(const engine::AudioEvent& e) {
    if (e.kind == engine::AudioEvent::AtPoint) return fmt::format("volume {} at a point", Number(e.volume));
    return fmt::format("volume {} on {}", Number(e.volume), e.source);
}

// What was heard instead, for a sound that was not.
std::string NotPlayed() {
    // Covers plays of all clips. The number counts plays while the names are listed once each: A,
    // B, A gives "not played; 3 sounds were played: A, B".
    const auto plays = Plays();
    if (plays.empty()) return "no sound was played";
    std::vector<std::string> names;
    for (const engine::AudioEvent* e : plays) {
        if (std::find(names.begin(), names.end(), e->clip) == names.end()) names.push_back(e->clip);
    }
    // The min keeps the end iterator inside the vector when there are fewer than kNamesShown
    // names.
    std::string shown = fmt::format("{}", fmt::join(names.begin(), names.begin() + std::min(names.size(), kNamesShown), ", "));
    if (names.size() > kNamesShown) shown += ", ...";
    return fmt::format("not played; {} {} played: {}", plays.size(), plays.size() == 1 ? "sound was" : "sounds were",
                       shown);
}

std::optional<std::string> ExpectSounds(const Command& c) {
    const auto plays = PlaysOf(c.text);
    const int n = static_cast<int>(plays.size());
    switch (c.kind) {
        case CommandKind::ExpectSound:
            if (n == 0) return NotPlayed();
            break;
        case CommandKind::ExpectSoundCount:
            // With an expected count of 0 and no plays the two are equal, so NotPlayed is reached
            // here just for counts of 1 or more. Expecting 3 after two plays reports "played 2
            // times".
            if (n != c.count) return n == 0 ? NotPlayed() : Times(n);
            break;
        case CommandKind::ExpectNoSound:
            if (n > 0) return fmt::format("{}, the first at {}", Times(n), PlayText(*plays.front()));
            break;
        case CommandKind::ExpectSoundVolume:
            if (n == 0) return NotPlayed();
            // One play at the right volume is not enough: the first play outside the tolerance
            // fails the check.
            for (const engine::AudioEvent* e : plays)
                if (std::fabs(e->volume - c.number) > kVolumeTolerance + 1e-6)
                    return fmt::format("{}, one at {}", Times(n), PlayText(*e));
            break;
        default: break;
    }
    return std::nullopt;
}

void PrintSounds(std::ostream& out) {
    const auto plays = Plays();
    if (plays.empty()) out << "(no sounds)\n";
    for (const engine::AudioEvent* e : plays) out << "sound: " << e->clip << ' ' << PlayText(*e) << '\n';
}

// --- the log

std::string LineText(const engine::LogLine& line) {
    // The level prefix is for reports; the searches below compare the bare text.
    return fmt::format("[{}] {}", engine::ToString(line.level), line.text);
}

std::optional<std::string> ExpectLine(const Command& c, const engine::LogCapture& log) {
    const auto& lines = log.Lines();
    // Exact matches get a full pass of their own. In a single pass, an earlier line that merely
    // contains the text would fail the check before an exact one further down was seen.
    for (const auto& line : lines)
        if (line.text == c.text) return std::nullopt;
    for (const auto& line : lines)
        if (line.text.find(c.text) != std::string::npos)
            return fmt::format("no line is exactly it; {} {} it, the first: {}", log.Count(c.text),
                               log.Count(c.text) == 1 ? "line contains" : "lines contain", LineText(line));
    return fmt::format("none of the {} lines logged is it", lines.size());
}

// A line containing the first text, then a later one containing the second.
std::optional<std::string> ExpectOrder(const Command& c, const engine::LogCapture& log) {
    const auto& lines = log.Lines();
    // lines.size() stands for "not found", and it also ends the loop, since a hit changes the
    // value.
    size_t first = lines.size();
    for (size_t i = 0; i < lines.size() && first == lines.size(); ++i)
        if (lines[i].text.find(c.text) != std::string::npos) first = i;
    size_t last = lines.size();
    // The index is tested before it is decremented, so the body sees size - 1 down to 0, and an
    // empty log never enters it.
    for (size_t i = lines.size(); i-- > 0 && last == lines.size();)
        if (lines[i].text.find(c.target) != std::string::npos) last = i;
    if (first == lines.size()) return fmt::format("no line contains \"{}\"", c.text);
    if (last == lines.size()) return fmt::format("no line contains \"{}\"", c.target);
    // Comparing the earliest first text with the latest second text is enough: if any pair is in
    // order, this one is. With the first at index 5 and the second at 2 and 7, 7 > 5 passes. One
    // line holding both texts does not count as an order.
    if (last > first) return std::nullopt;
    return fmt::format("the first line with \"{}\" is line {} of the log ({}), the last with \"{}\" line {} ({})", c.text,
                       first + 1, LineText(lines[first]), c.target, last + 1, LineText(lines[last]));
}

// --- the world

std::optional<std::string> ExpectOnObject(const Command& c) {
    switch (c.kind) {
        case CommandKind::ExpectMaterial: {
            auto& renderer = OwnComponent<engine::Renderer>(c.path, "Renderer");
            // Must come before front(), which is undefined on an empty vector. Just the first
            // material is compared.
            if (renderer.materials.empty()) return "its Renderer has no material";
            if (renderer.materials.front().name != c.text) return Quoted(renderer.materials.front().name);
            return std::nullopt;
        }
        case CommandKind::ExpectSprite: {
            auto& image = OwnComponent<engine::Image>(c.path, "Image");
            // An image without a sprite compares as "(none)", so that text can be used to expect
            // an empty image. Reports leave it unquoted to set it apart from a real name.
            const std::string shown = image.sprite ? image.sprite->name : std::string("(none)");
            if (shown != c.text) return image.sprite ? Quoted(shown) : shown;
            return std::nullopt;
        }
        case CommandKind::ExpectPlaying: {
            auto& particles = OwnComponent<engine::ParticleSystem>(c.path, "ParticleSystem");
            if (particles.isPlaying() != c.flag) return particles.isPlaying() ? "playing" : "not playing";
            return std::nullopt;
        }
        default: return std::nullopt;
    }
}

std::string Addresses(const std::vector<std::string>& urls) {
    return fmt::format("{} opened: {}", urls.size() == 1 ? "1 address" : fmt::format("{} addresses", urls.size()),
                       fmt::join(urls, ", "));
}

}  // namespace

void ParseObserveCommand(const LineReader& r, Command& c) {
    switch (c.kind) {
        case CommandKind::SoundsClear:
            // The count is checked before r[1] is read, because LineReader's operator[] does no
            // bounds check.
            NeedCount(r, c.kind, 2, 2);
            if (r[1] != "clear") throw Malformed{fmt::format("unknown sounds command '{}' (only 'sounds clear')", r[1])};
            break;
        case CommandKind::PrintSounds:
        case CommandKind::ExpectNoOpened: NeedCount(r, c.kind, 2, 2); break;
        case CommandKind::ExpectSound:
        case CommandKind::ExpectNoSound:
        case CommandKind::ExpectSkybox:
        case CommandKind::ExpectOpened:
        case CommandKind::ExpectLine: c.text = RestOf(r, 2, c.kind); break;
        case CommandKind::ExpectSoundCount:
            // No upper limit, since the clip name may contain blanks. The minimum of 4 means a
            // token stands at index 3 for Rest to start from.
            NeedCount(r, c.kind, 4, kAnyCount);
            // The upper bound fits the int that ExpectSounds compares the count with.
            c.count = Whole(r[2], 0, kIntMax);
            c.text = r.Rest(3);
            break;
        case CommandKind::ExpectSoundVolume:
            NeedCount(r, c.kind, 4, kAnyCount);
            c.number = FloatNumber(r[2]);
            c.text = r.Rest(3);
            break;
        case CommandKind::ExpectMaterial:
        case CommandKind::ExpectSprite:
            NeedCount(r, c.kind, 4, kAnyCount);
            c.path = r[2];
            c.text = r.Rest(3);
            break;
        case CommandKind::ExpectPlaying:
            NeedCount(r, c.kind, 4, 4);
            c.path = r[2];
            c.flag = TrueFalse(r[3]);
            break;
        case CommandKind::ExpectScene:
            NeedCount(r, c.kind, 3, 3);
            c.name = r[2];
            break;
        case CommandKind::ExpectTimeScale:
            NeedCount(r, c.kind, 3, 3);
            c.number = FloatNumber(r[2]);
            break;
        case CommandKind::ExpectOrder: {
            const std::string both = RestOf(r, 2, c.kind);
            constexpr std::string_view kSplit = " || ";
            const size_t split = both.find(kSplit);
            // Refuses a missing separator or an empty side. The first separator splits: "saved ||
            // loaded" has it at 5, so the second text starts at 5 + 4 = 9, and in "a || b || c"
            // the second text is "b || c".
            if (split == std::string::npos || split == 0 || split + kSplit.size() == both.size())
                throw Malformed{"expected 'expect order TEXT1 || TEXT2'"};
            c.text = both.substr(0, split);
            c.target = both.substr(split + kSplit.size());
            break;
        }
        default: break;
    }
}

std::optional<std::string> ExecuteObserveCommand(const Command& c, const engine::LogCapture& log, std::ostream& out) {
    switch (c.kind) {
        case CommandKind::SoundsClear: engine::AudioLog::Clear(); break;
        case CommandKind::ExpectSound:
        case CommandKind::ExpectSoundCount:
        case CommandKind::ExpectNoSound:
        case CommandKind::ExpectSoundVolume: return ExpectSounds(c);
        case CommandKind::PrintSounds: PrintSounds(out); break;
        case CommandKind::ExpectSkybox: {
            auto skybox = engine::RenderSettings::skybox();
            const std::string shown = skybox ? skybox->name : std::string("(none)");
            if (shown != c.text) return shown;
            break;
        }
        case CommandKind::ExpectMaterial:
        case CommandKind::ExpectSprite:
        case CommandKind::ExpectPlaying: return ExpectOnObject(c);
        case CommandKind::ExpectOpened:
        case CommandKind::ExpectNoOpened: {
            const auto& urls = engine::Application::OpenedUrls();
            if (c.kind == CommandKind::ExpectNoOpened) {
                if (!urls.empty()) return Addresses(urls);
                break;
            }
            // A partial match on one opened address is enough, so the text need not be the full
            // address.
            for (const std::string& url : urls)
                if (url.find(c.text) != std::string::npos) return std::nullopt;
            return urls.empty() ? std::string("no address was opened") : Addresses(urls);
        }
        case CommandKind::ExpectScene: {
            const std::string active = engine::SceneManager::GetActiveScene().name;
            if (active != c.name) return active.empty() ? std::string("no active scene") : Quoted(active);
            break;
        }
        case CommandKind::ExpectTimeScale:
            if (std::fabs(engine::Time::timeScale() - c.number) > kTimeScaleTolerance + 1e-6)
                return Number(engine::Time::timeScale());
            break;
        case CommandKind::ExpectLine: return ExpectLine(c, log);
        case CommandKind::ExpectOrder: return ExpectOrder(c, log);
        // A kind without a case falls through to nullopt, which reads as success, so a new check
        // needs a case here as well as in ParseObserveCommand.
        default: break;
    }
    return std::nullopt;
}

// Unpacks the log and output stream from the run, which leaves ExecuteObserveCommand callable
// without a RunContext.
std::optional<std::string> RunObserveCommand(const Command& c, RunContext& run) {
    return ExecuteObserveCommand(c, run.log, run.out);
}

}  // namespace app
