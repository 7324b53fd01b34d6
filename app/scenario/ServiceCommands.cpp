/*
 * Parses and runs the scenario commands that script the simulated ad networks and remote
 * configuration. ParseServiceCommand validates a line and packs it into the general fields of a
 * Command, throwing Malformed on bad input; ExecuteServiceCommand switches on the same kind and
 * reads those fields back, so the two must agree on what each field holds. The network name
 * "mediation" leads to zentara and "second" to kelvane, while the remote commands go to corvane.
 * Scripted outcomes and the journal live in those SDKs, not here. A run returns nullopt on success
 * or a text saying what was found.
 */
#include "app/scenario/ServiceCommands.h"

#include <cmath>
#include <ostream>

#include <fmt/format.h>

#include "app/scenario/CommandGroups.h"
#include "app/scenario/CommandTable.h"
#include "app/scenario/LineReader.h"

#include "sdk/Simulation.h"
#include "sdk/corvane/Corvane.h"
#include "sdk/kelvane/Kelvane.h"
#include "sdk/zentara/Zentara.h"

namespace app {
namespace {

// "ok" matches no branch and leaves the outcome as default-constructed. The code travels through
// Command as a plain number and is cast back here.
zentara::LoadOutcome LoadOutcomeOf(const Command& c) {
    zentara::LoadOutcome outcome;
    if (c.text == "fail") outcome = {zentara::LoadOutcome::Fail, static_cast<zentara::ErrorCode>(c.count)};
    else if (c.text == "never") outcome.kind = zentara::LoadOutcome::Never;
    return outcome;
}

// "reward" has no branch of its own: it is the default outcome.
zentara::ShowOutcome ShowOutcomeOf(const Command& c) {
    zentara::ShowOutcome outcome;
    if (c.text == "reward-late") outcome.kind = zentara::ShowOutcome::RewardLate;
    else if (c.text == "close") outcome.kind = zentara::ShowOutcome::Close;
    else if (c.text == "fail") outcome = {zentara::ShowOutcome::Fail, static_cast<zentara::ErrorCode>(c.count)};
    return outcome;
}

// Same words as for the mediation, but this network takes its error code as a plain int.
kelvane::LoadOutcome SecondLoadOutcomeOf(const Command& c) {
    kelvane::LoadOutcome outcome;
    if (c.text == "fail") outcome = {kelvane::LoadOutcome::Fail, static_cast<int>(c.count)};
    else if (c.text == "never") outcome.kind = kelvane::LoadOutcome::Never;
    return outcome;
}

// Any other word means Remote; the parser has already limited the text to the three known words.
corvane::ConfigOrigin OriginOf(const std::string& text) {
    if (text == "default") return corvane::ConfigOrigin::Default;
    if (text == "cached") return corvane::ConfigOrigin::Cached;
    return corvane::ConfigOrigin::Remote;
}

// The mediation ad of that format on screen: a created, loaded, visible
// banner or medium rectangle; the full-screen ad showing.
bool OnScreen(const std::string& format) {
    // These formats are views that can exist unseen, so each state has to be checked. Other
    // formats are compared with the slot of the ad now showing, if there is one.
    if (format == "banner" || format == "banner2" || format == "mrec") {
        zentara::ViewState view = zentara::View(format);
        return view.created && view.loaded && view.visible;
    }
    auto showing = zentara::Showing();
    return showing && showing->slot == format;
}

// The second network's RaiseClicked itself reports whether there was an ad to click. For the
// mediation that must be asked beforehand through OnScreen.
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

// --- parsing

constexpr double kRevenueMax = 1e6;  // US dollars of one paid event

// Tests the index before reading the token, so "ads mediation banner load fail" without a code
// gets the usage text. Codes for both networks are parsed with zentara's names and numbers.
long long ErrorCodeToken(const LineReader& r, size_t i, CommandKind kind) {
    if (i >= r.size()) throw Malformed{fmt::format("expected '{}'", SpecOf(kind).usage)};
    auto code = zentara::ParseErrorCode(r[i]);
    if (!code) throw Malformed{fmt::format("'{}' is not an error code (a name such as NoFill, or a number)", r[i])};
    return static_cast<long long>(*code);
}

// NETWORK and FORMAT of an `ads` line into name and target, checked in that order
// (`ads NETWORK ready` has no FORMAT).
void ParseAdTarget(const LineReader& r, Command& c) {
    // Guards the reads of r[1] and r[2] below, so callers can check their exact token count
    // afterwards.
    if (r.size() < 3) throw Malformed{"expected 'ads NETWORK FORMAT load|show ...' or 'ads mediation ready true|false'"};
    if (r[1] != "mediation" && r[1] != "second")
        throw Malformed{fmt::format("unknown ad network '{}' (mediation or second)", r[1])};
    c.name = r[1];
    // The target stays unset here, as readiness concerns the network and not one format.
    if (r[2] == "ready") return;
    const bool second = c.name == "second";
    // Each network has its own set of slots, so a format valid for one may be refused for the
    // other.
    if (second ? !kelvane::Script::IsSlot(r[2]) : !zentara::Script::IsSlot(r[2]))
        throw Malformed{second ? fmt::format("unknown ad format '{}' of the second network (banner, interstitial, appopen)", r[2])
                               : fmt::format("unknown ad format '{}' (banner, banner2, mrec, interstitial, rewarded, appopen)", r[2])};
    c.target = r[2];
}

}  // namespace

// The Command is a throwaway: ParseAdTarget is called for its exceptions, which name a bad network
// or format. The general message is left for lines where both are fine but the rest fits nothing.
void NoAdFits(const LineReader& r) {
    Command c;
    ParseAdTarget(r, c);
    throw Malformed{"expected 'ads NETWORK FORMAT load|show|revenue|click ...'"};
}

// `c.kind` must be set before the call, since it selects the checks and the fields to fill.
// Commands of other groups pass through untouched.
void ParseServiceCommand(const LineReader& r, Command& c) {
    switch (c.kind) {
        case CommandKind::AdsReady:
            ParseAdTarget(r, c);
            // Comes before the count check, so a line for the second network is pointed to
            // `adapter` whatever follows.
            if (c.name == "second")
                throw Malformed{"the second network reports its adapters: use 'adapter NAME ready|notready|other'"};
            NeedCount(r, c.kind, 4, 4);
            c.flag = TrueFalse(r[3]);
            break;
        case CommandKind::AdsLoad:
        case CommandKind::AdsShow:
            ParseAdTarget(r, c);
            // The sixth token exists only for the error code of "fail"; the outcome itself is
            // r[4].
            NeedCount(r, c.kind, 5, 6);
            c.text = r[4];
            if (c.kind == CommandKind::AdsLoad && !OneOf(c.text, {"ok", "fail", "never"}))
                throw Malformed{fmt::format("'{}' is not ok, fail or never", c.text)};
            if (c.kind == CommandKind::AdsShow && !OneOf(c.text, {"reward", "reward-late", "close", "fail"}))
                throw Malformed{fmt::format("'{}' is not reward, reward-late, close or fail", c.text)};
            // Load and show share this case, so the rules for show alone repeat the kind test.
            if (c.kind == CommandKind::AdsShow && OneOf(c.target, {"banner", "banner2", "mrec"}))
                throw Malformed{fmt::format("a {} has no show outcome (only full-screen ads do)", c.target)};
            if (c.kind == CommandKind::AdsShow && c.name == "second" && c.text != "close" && c.text != "fail")
                throw Malformed{"a second-network ad has no reward: its show is 'close' or 'fail CODE'"};
            // The range of 5 to 6 above would let "load ok NoFill" through; the stricter count
            // here refuses a code after any outcome but "fail".
            if (c.text == "fail") c.count = ErrorCodeToken(r, 5, c.kind);
            else NeedCount(r, c.kind, 5, 5);
            break;
        case CommandKind::AdsEvent:
            ParseAdTarget(r, c);
            NeedCount(r, c.kind, 5, 5);
            if (c.name != "mediation" || c.target != "rewarded" || r[4] != "reward")
                throw Malformed{"the only event raised on its own is 'ads mediation rewarded event reward'"};
            c.text = r[4];
            break;
        case CommandKind::AdsRevenue:
            ParseAdTarget(r, c);
            NeedCount(r, c.kind, 5, 5);
            c.number = Accepted(ReadNumber(r[4]));
            // Both ends are accepted, so an ad can be scripted to pay nothing.
            if (c.number < 0 || c.number > kRevenueMax)
                throw Malformed{fmt::format("revenue {} is out of range (0 to {})", r[4], kRevenueMax)};
            break;
        case CommandKind::AdsClick:
            // Only the form is checked here. Whether the ad is on screen is known when the command
            // runs, and RaiseClick tests it then.
            ParseAdTarget(r, c);
            NeedCount(r, c.kind, 4, 4);
            break;
        case CommandKind::Adapter:
            NeedCount(r, c.kind, 3, 3);
            c.name = r[1];
            if (!OneOf(r[2], {"ready", "notready", "other"}))
                throw Malformed{fmt::format("'{}' is not ready, notready or other", r[2])};
            c.text = r[2];
            break;
        case CommandKind::RemoteValue:
            NeedCount(r, c.kind, 3, kAnyCount);
            c.name = r[1];
            // The value is everything from the third token on, so it may consist of several words.
            c.text = r.Rest(2);
            break;
        case CommandKind::RemoteOrigin:
            NeedCount(r, c.kind, 3, 3);
            if (!OneOf(r[2], {"default", "cached", "remote"}))
                throw Malformed{fmt::format("'{}' is not default, cached or remote", r[2])};
            c.text = r[2];
            break;
        case CommandKind::RemoteFail:
        case CommandKind::ExpectSdk: c.text = RestOf(r, 2, c.kind); break;
        case CommandKind::ExpectSdkCount:
            NeedCount(r, c.kind, 4, kAnyCount);
            // Zero is allowed and asserts that no journal line contains the text. The upper bound
            // keeps the number within the int that Journal::Count yields.
            c.count = Whole(r[2], 0, kIntMax);
            c.text = r.Rest(3);
            break;
        case CommandKind::PrintSdk: NeedCount(r, c.kind, 2, 2); break;
        default: break;
    }
}

// --- running


std::optional<std::string> ExecuteServiceCommand(const Command& c, std::ostream& out) {
    switch (c.kind) {
        case CommandKind::AdsLoad:
            if (c.name == "second") kelvane::Script::SetLoadOutcome(c.target, SecondLoadOutcomeOf(c));
            else zentara::Script::SetLoadOutcome(c.target, LoadOutcomeOf(c));
            break;
        case CommandKind::AdsShow:
            // The parser lets only "close" and "fail" through for this network, so whatever is not
            // "fail" is a plain close, the default outcome.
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
            // The second network takes whole millionths: 0.0125 becomes 12500. Rounding matters
            // because the floating-point product can fall just short of the whole number, and
            // truncation would lose a unit. The parser's limit keeps the result at 1e12 or less,
            // well within long long.
            if (c.name == "second") kelvane::Script::SetNextPaidValue(c.target, std::llround(c.number * 1e6));
            else zentara::Script::SetNextRevenue(c.target, c.number);
            break;
        // Returns directly, as a click can fail with its own text; cases that break out of the
        // switch end in success.
        case CommandKind::AdsClick: return RaiseClick(c);
        case CommandKind::RemoteValue: corvane::Script::SetValue(c.name, c.text); break;
        case CommandKind::RemoteOrigin: corvane::Script::SetOrigin(OriginOf(c.text)); break;
        case CommandKind::RemoteFail: corvane::Script::FailCoreStart(c.text); break;
        case CommandKind::ExpectSdk:
        case CommandKind::ExpectSdkCount: {
            const int n = sdk::Journal::Count(c.text);
            // A plain expectation is met by one or more lines, the counted one only by the exact
            // number: asking for 2 where 3 match returns "3 journal lines contain it".
            if (c.kind == CommandKind::ExpectSdk && n == 0)
                return fmt::format("none of the {} journal lines contains it", sdk::Journal::Lines().size());
            if (c.kind == CommandKind::ExpectSdkCount && n != c.count) return Containing(n);
            break;
        }
        case CommandKind::PrintSdk:
            // Prints a marker for an empty journal, so that the output shows the command ran.
            if (sdk::Journal::Lines().empty()) out << "(no journal lines)\n";
            for (const auto& line : sdk::Journal::Lines()) out << "sdk: " << line << '\n';
            break;
        default: break;
    }
    return std::nullopt;
}

// Adapts the command to the table's signature; of the run context only the output stream is used.
std::optional<std::string> RunServiceCommand(const Command& c, RunContext& run) { return ExecuteServiceCommand(c, run.out); }

}  // namespace app
