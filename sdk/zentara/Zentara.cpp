#include "sdk/zentara/Zentara.h"

#include <charconv>

#include <fmt/format.h>

#include "sdk/Simulation.h"
#include "sdk/zentara/ZentaraState.h"

namespace zentara {

namespace detail {

// --- the state and its slots

namespace {

const char* FormatOf(Kind kind) {
    switch (kind) {
        case Kind::Banner: return "BANNER";
        case Kind::MRec: return "MREC";
        case Kind::Interstitial: return "INTER";
        case Kind::Rewarded: return "REWARDED";
        case Kind::AppOpen: return "APPOPEN";
    }
    return "?";
}

double DefaultRevenue(Kind kind) {
    switch (kind) {
        case Kind::Banner: return 0.0004;
        case Kind::MRec: return 0.0008;
        case Kind::Interstitial: return 0.006;
        case Kind::Rewarded: return 0.012;
        case Kind::AppOpen: return 0.004;
    }
    return 0;
}

// Assigns over the existing object instead of making a new one, so the pointer held by S() stays
// valid.
void ResetState() {
    S() = State{};
    ClearEvents();
}

}  // namespace

// Names not listed, the unknown unit's slot among them, count as interstitials and so get that
// format's label and default revenue.
Kind KindOf(const std::string& slot) {
    if (slot == "banner" || slot == "banner2") return Kind::Banner;
    if (slot == "mrec") return Kind::MRec;
    if (slot == "interstitial") return Kind::Interstitial;
    if (slot == "rewarded") return Kind::Rewarded;
    if (slot == "appopen") return Kind::AppOpen;
    return Kind::Interstitial;
}

// Built on first use, which also registers the reset hook exactly once. The object is never
// deleted, so it outlives other statics at exit.
State& S() {
    static State* state = [] {
        sdk::OnReset(ResetState);
        return new State();
    }();
    return *state;
}

// Indexing creates a default slot on first mention, so even a plain query adds an entry and no
// lookup fails.
Slot& SlotNamed(const std::string& slot) { return S().slots[slot]; }

// All ad units that were never named share the one unknown slot and therefore its flags.
std::string SlotFor(const std::string& adUnit) {
    auto& map = S().slotOfUnit;
    auto it = map.find(adUnit);
    return it == map.end() ? kUnknownUnit : it->second;
}

// A revenue set for the slot wins, even 0; without one, a rewarded slot reports 0.012.
AdInfo InfoFor(const std::string& slot) {
    Slot& s = SlotNamed(slot);
    Kind kind = KindOf(slot);
    return {S().networkName, s.unit, FormatOf(kind), s.revenue.value_or(DefaultRevenue(kind))};
}

void Record(const std::string& line) { sdk::Journal::Record("mediation " + line); }

// --- the simulated service

void AnswerLoad(const std::string& slot) {
    // The outcome is copied when the load begins, so a script changed later affects the next load,
    // not the one under way.
    LoadOutcome outcome = SlotNamed(slot).load;
    if (slot == kUnknownUnit) outcome = {LoadOutcome::Fail, ErrorCode::NoFill};  // nothing fills an unknown unit
    const float delay = sdk::CurrentTimings().loadLatency;
    switch (outcome.kind) {
        case LoadOutcome::Ok: sdk::Deliver([slot] { RaiseLoadedNow(slot); }, delay); break;
        case LoadOutcome::Fail: sdk::Deliver([slot, code = outcome.code] { RaiseLoadFailedNow(slot, code); }, delay); break;
        case LoadOutcome::Never: break;
    }
}

// Tests started, not initialized: calls are accepted from the moment of the start, before the
// ready report arrives.
bool Accepts(const std::string& call) {
    if (S().started) return true;
    Record(call + " ignored: not started");
    return false;
}

}  // namespace detail

using namespace detail;

// --- values

std::string ErrorCodeText(ErrorCode code) {
    switch (code) {
        case ErrorCode::Unspecified: return "Unspecified";
        case ErrorCode::NoFill: return "NoFill";
        case ErrorCode::InternalError: return "InternalError";
        case ErrorCode::NoNetwork: return "NoNetwork";
        case ErrorCode::Timeout: return "Timeout";
        case ErrorCode::AdNotReady: return "AdNotReady";
        case ErrorCode::AdAlreadyShowing: return "AdAlreadyShowing";
        case ErrorCode::DisplayFailed: return "DisplayFailed";
    }
    return std::to_string(static_cast<int>(code));
}

std::optional<ErrorCode> ParseErrorCode(std::string_view text) {
    static constexpr ErrorCode kNamed[] = {ErrorCode::Unspecified, ErrorCode::NoFill,      ErrorCode::InternalError,
                                           ErrorCode::NoNetwork,   ErrorCode::Timeout,     ErrorCode::AdNotReady,
                                           ErrorCode::AdAlreadyShowing, ErrorCode::DisplayFailed};
    for (ErrorCode code : kNamed)
        if (ErrorCodeText(code) == text) return code;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must consume the whole text, so "12x" is refused. "-77" passes and gives a code
    // without a name, which ErrorCodeText writes as "-77" again.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return static_cast<ErrorCode>(value);
}

const char* PositionName(BannerPosition position) {
    static constexpr const char* kNames[] = {"top-left",    "top-center",  "top-right",    "centered",    "center-left",
                                             "center-right", "bottom-left", "bottom-center", "bottom-right"};
    // Indexed by the enumerator's value, so the names must keep the order of BannerPosition.
    return kNames[static_cast<int>(position)];
}

const char* PositionName(AdViewPosition position) {
    // Converts by number, which holds only while both position enumerations list the same places
    // in the same order.
    return PositionName(static_cast<BannerPosition>(static_cast<int>(position)));
}

// --- start-up

void Sdk::SetHasUserConsent(bool consent) {
    S().consent = consent;
    Record(fmt::format("consent {}", consent ? "true" : "false"));
}

void Sdk::SetSdkKey(const std::string& key) { Record(key.empty() ? "key set (empty)" : "key set"); }

void Sdk::InitializeSdk() {
    Record("start");
    S().started = true;
    if (!S().reportsReady) return;
    sdk::Deliver(
        [] {
            // Set before the event so that handlers already see IsInitialized() return true.
            // Consent is read here too, so a change made between start and report is the one
            // reported.
            S().initialized = true;
            OnSdkInitializedEvent(SdkConfiguration{S().consent});
        },
        sdk::CurrentTimings().startLatency);
}

bool Sdk::IsInitialized() { return S().initialized; }

}  // namespace zentara
