#include "app/scenario/ServiceCommands.h"

#include "app/scenario/CommandGroups.h"
#include <cmath>
#include <ostream>

#include <fmt/format.h>

#include "sdk/Simulation.h"
#include "sdk/corvane/Corvane.h"
#include "sdk/kelvane/Kelvane.h"
#include "sdk/zentara/Zentara.h"

namespace app {
namespace {

zentara::LoadOutcome LoadOutcomeOf(const Command& c) {
    zentara::LoadOutcome outcome;
    if (c.text == "fail") outcome = {zentara::LoadOutcome::Fail, static_cast<zentara::ErrorCode>(c.count)};
    else if (c.text == "never") outcome.kind = zentara::LoadOutcome::Never;
    return outcome;
}

zentara::ShowOutcome ShowOutcomeOf(const Command& c) {
    zentara::ShowOutcome outcome;
    if (c.text == "reward-late") outcome.kind = zentara::ShowOutcome::RewardLate;
    else if (c.text == "close") outcome.kind = zentara::ShowOutcome::Close;
    else if (c.text == "fail") outcome = {zentara::ShowOutcome::Fail, static_cast<zentara::ErrorCode>(c.count)};
    return outcome;
}

kelvane::LoadOutcome SecondLoadOutcomeOf(const Command& c) {
    kelvane::LoadOutcome outcome;
    if (c.text == "fail") outcome = {kelvane::LoadOutcome::Fail, static_cast<int>(c.count)};
    else if (c.text == "never") outcome.kind = kelvane::LoadOutcome::Never;
    return outcome;
}

corvane::ConfigOrigin OriginOf(const std::string& text) {
    if (text == "default") return corvane::ConfigOrigin::Default;
    if (text == "cached") return corvane::ConfigOrigin::Cached;
    return corvane::ConfigOrigin::Remote;
}

// The mediation ad of that format on screen: a created, loaded, visible
// banner or medium rectangle; the full-screen ad showing.
bool OnScreen(const std::string& format) {
    if (format == "banner" || format == "banner2" || format == "mrec") {
        zentara::ViewState view = zentara::View(format);
        return view.created && view.loaded && view.visible;
    }
    auto showing = zentara::Showing();
    return showing && showing->slot == format;
}

std::optional<std::string> RaiseClick(const Command& c) {
    if (c.name == "second") {
        if (!kelvane::Script::RaiseClicked(c.target)) return fmt::format("no {} of the second network on screen", c.target);
        return std::nullopt;
    }
    if (!OnScreen(c.target)) return fmt::format("no {} on screen", c.target);
    zentara::Script::RaiseClicked(c.target);
    return std::nullopt;
}

std::string Containing(int n) { return n == 1 ? "1 journal line contains it" : fmt::format("{} journal lines contain it", n); }

}  // namespace

std::optional<std::string> ExecuteServiceCommand(const Command& c, std::ostream& out) {
    switch (c.kind) {
        case CommandKind::AdsLoad:
            if (c.name == "second") kelvane::Script::SetLoadOutcome(c.target, SecondLoadOutcomeOf(c));
            else zentara::Script::SetLoadOutcome(c.target, LoadOutcomeOf(c));
            break;
        case CommandKind::AdsShow:
            if (c.name == "second")
                kelvane::Script::SetNextShow(c.target, c.text == "fail" ? kelvane::ShowOutcome{kelvane::ShowOutcome::Fail, static_cast<int>(c.count)}
                                                                        : kelvane::ShowOutcome{});
            else zentara::Script::SetNextShow(c.target, ShowOutcomeOf(c));
            break;
        case CommandKind::Adapter:
            kelvane::Script::SetAdapter(c.name, c.text == "ready"      ? kelvane::AdapterState::Ready
                                                : c.text == "notready" ? kelvane::AdapterState::NotReady
                                                                       : kelvane::AdapterState::Other);
            break;
        case CommandKind::AdsReady: zentara::Script::SetReportsReady(c.flag); break;
        case CommandKind::AdsEvent:
            // The video on screen, or the one shown last: the same ad unit either way.
            if (!zentara::Script::WasShown("rewarded")) return std::string("no rewarded video has been shown");
            zentara::Script::RaiseReward("rewarded");
            break;
        case CommandKind::AdsRevenue:
            if (c.name == "second") kelvane::Script::SetNextPaidValue(c.target, std::llround(c.number * 1e6));
            else zentara::Script::SetNextRevenue(c.target, c.number);
            break;
        case CommandKind::AdsClick: return RaiseClick(c);
        case CommandKind::RemoteValue: corvane::Script::SetValue(c.name, c.text); break;
        case CommandKind::RemoteOrigin: corvane::Script::SetOrigin(OriginOf(c.text)); break;
        case CommandKind::RemoteFail: corvane::Script::FailCoreStart(c.text); break;
        case CommandKind::ExpectSdk:
        case CommandKind::ExpectSdkCount: {
            const int n = sdk::Journal::Count(c.text);
            if (c.kind == CommandKind::ExpectSdk && n == 0)
                return fmt::format("none of the {} journal lines contains it", sdk::Journal::Lines().size());
            if (c.kind == CommandKind::ExpectSdkCount && n != c.count) return Containing(n);
            break;
        }
        case CommandKind::PrintSdk:
            if (sdk::Journal::Lines().empty()) out << "(no journal lines)\n";
            for (const auto& line : sdk::Journal::Lines()) out << "sdk: " << line << '\n';
            break;
        default: break;
    }
    return std::nullopt;
}

std::optional<std::string> RunServiceCommand(const Command& c, RunContext& run) { return ExecuteServiceCommand(c, run.out); }

}  // namespace app
