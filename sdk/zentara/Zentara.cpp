#include "sdk/zentara/Zentara.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <map>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "sdk/Simulation.h"

namespace zentara {

// --- events
engine::Event<SdkConfiguration> Sdk::OnSdkInitializedEvent;
engine::Event<std::string, AdInfo> BannerEvents::OnAdLoadedEvent;
engine::Event<std::string, ErrorInfo> BannerEvents::OnAdLoadFailedEvent;
engine::Event<std::string, AdInfo> BannerEvents::OnAdClickedEvent;
engine::Event<std::string, AdInfo> BannerEvents::OnAdRevenuePaidEvent;
engine::Event<std::string, AdInfo> MRecEvents::OnAdLoadedEvent;
engine::Event<std::string, ErrorInfo> MRecEvents::OnAdLoadFailedEvent;
engine::Event<std::string, AdInfo> MRecEvents::OnAdClickedEvent;
engine::Event<std::string, AdInfo> MRecEvents::OnAdRevenuePaidEvent;
engine::Event<std::string, AdInfo> InterstitialEvents::OnAdLoadedEvent;
engine::Event<std::string, ErrorInfo> InterstitialEvents::OnAdLoadFailedEvent;
engine::Event<std::string, AdInfo> InterstitialEvents::OnAdDisplayedEvent;
engine::Event<std::string, ErrorInfo, AdInfo> InterstitialEvents::OnAdDisplayFailedEvent;
engine::Event<std::string, AdInfo> InterstitialEvents::OnAdClickedEvent;
engine::Event<std::string, AdInfo> InterstitialEvents::OnAdHiddenEvent;
engine::Event<std::string, AdInfo> InterstitialEvents::OnAdRevenuePaidEvent;
engine::Event<std::string, AdInfo> RewardedEvents::OnAdLoadedEvent;
engine::Event<std::string, ErrorInfo> RewardedEvents::OnAdLoadFailedEvent;
engine::Event<std::string, AdInfo> RewardedEvents::OnAdDisplayedEvent;
engine::Event<std::string, ErrorInfo, AdInfo> RewardedEvents::OnAdDisplayFailedEvent;
engine::Event<std::string, AdInfo> RewardedEvents::OnAdClickedEvent;
engine::Event<std::string, AdInfo> RewardedEvents::OnAdHiddenEvent;
engine::Event<std::string, Reward, AdInfo> RewardedEvents::OnAdReceivedRewardEvent;
engine::Event<std::string, AdInfo> RewardedEvents::OnAdRevenuePaidEvent;
engine::Event<std::string, AdInfo> AppOpenEvents::OnAdLoadedEvent;
engine::Event<std::string, ErrorInfo> AppOpenEvents::OnAdLoadFailedEvent;
engine::Event<std::string, AdInfo> AppOpenEvents::OnAdDisplayedEvent;
engine::Event<std::string, ErrorInfo, AdInfo> AppOpenEvents::OnAdDisplayFailedEvent;
engine::Event<std::string, AdInfo> AppOpenEvents::OnAdClickedEvent;
engine::Event<std::string, AdInfo> AppOpenEvents::OnAdHiddenEvent;
engine::Event<std::string, AdInfo> AppOpenEvents::OnAdRevenuePaidEvent;

namespace {

constexpr std::array<const char*, 6> kSlots = {"banner", "banner2", "mrec", "interstitial", "rewarded", "appopen"};
constexpr const char* kUnknownUnit = "unknown-unit";

enum class Kind { Banner, MRec, Interstitial, Rewarded, AppOpen };

Kind KindOf(const std::string& slot) {
    if (slot == "banner" || slot == "banner2") return Kind::Banner;
    if (slot == "mrec") return Kind::MRec;
    if (slot == "interstitial") return Kind::Interstitial;
    if (slot == "rewarded") return Kind::Rewarded;
    if (slot == "appopen") return Kind::AppOpen;
    return Kind::Interstitial;
}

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

struct Slot {
    std::string unit;  // from the dashboard
    bool created = false, loaded = false, visible = false, paidThisLoad = false;
    std::string position;
    float width = 0;
    std::string adaptive;
    LoadOutcome load;
    std::optional<ShowOutcome> nextShow;
    std::optional<double> revenue;
    std::optional<double> nextRevenue;  // of the next paid event only
    bool shown = false;                 // an ad of the slot has been on screen
};

struct State {
    std::map<std::string, Slot, std::less<>> slots;
    std::map<std::string, std::string, std::less<>> slotOfUnit;
    bool started = false, initialized = false, reportsReady = true, consent = false;
    std::string networkName = "Simulated Exchange";
    std::optional<ShowingAd> showing;
    uint64_t showId = 0;  // the live show that timed events belong to
};

void ResetState();

State& S() {
    static State* state = [] {
        sdk::OnReset(ResetState);
        return new State();
    }();
    return *state;
}

void ResetState() {
    S() = State{};
    Sdk::OnSdkInitializedEvent.Clear();
    for (auto* e : {&BannerEvents::OnAdLoadedEvent, &BannerEvents::OnAdClickedEvent, &BannerEvents::OnAdRevenuePaidEvent,
                    &MRecEvents::OnAdLoadedEvent, &MRecEvents::OnAdClickedEvent, &MRecEvents::OnAdRevenuePaidEvent,
                    &InterstitialEvents::OnAdLoadedEvent, &InterstitialEvents::OnAdDisplayedEvent,
                    &InterstitialEvents::OnAdClickedEvent, &InterstitialEvents::OnAdHiddenEvent,
                    &InterstitialEvents::OnAdRevenuePaidEvent, &RewardedEvents::OnAdLoadedEvent,
                    &RewardedEvents::OnAdDisplayedEvent, &RewardedEvents::OnAdClickedEvent,
                    &RewardedEvents::OnAdHiddenEvent, &RewardedEvents::OnAdRevenuePaidEvent,
                    &AppOpenEvents::OnAdLoadedEvent, &AppOpenEvents::OnAdDisplayedEvent,
                    &AppOpenEvents::OnAdClickedEvent, &AppOpenEvents::OnAdHiddenEvent,
                    &AppOpenEvents::OnAdRevenuePaidEvent})
        e->Clear();
    for (auto* e : {&BannerEvents::OnAdLoadFailedEvent, &MRecEvents::OnAdLoadFailedEvent,
                    &InterstitialEvents::OnAdLoadFailedEvent, &RewardedEvents::OnAdLoadFailedEvent,
                    &AppOpenEvents::OnAdLoadFailedEvent})
        e->Clear();
    for (auto* e : {&InterstitialEvents::OnAdDisplayFailedEvent, &RewardedEvents::OnAdDisplayFailedEvent,
                    &AppOpenEvents::OnAdDisplayFailedEvent})
        e->Clear();
    RewardedEvents::OnAdReceivedRewardEvent.Clear();
}

Slot& SlotNamed(const std::string& slot) { return S().slots[slot]; }

std::string SlotFor(const std::string& adUnit) {
    auto& map = S().slotOfUnit;
    auto it = map.find(adUnit);
    return it == map.end() ? kUnknownUnit : it->second;
}

AdInfo InfoFor(const std::string& slot) {
    Slot& s = SlotNamed(slot);
    Kind kind = KindOf(slot);
    return {S().networkName, s.unit, FormatOf(kind), s.revenue.value_or(DefaultRevenue(kind))};
}

void Record(const std::string& line) { sdk::Journal::Record("mediation " + line); }

// --- raising events (main thread, from the queue)

void RaiseLoadedNow(const std::string& slot) {
    const std::string unit = SlotNamed(slot).unit;
    SlotNamed(slot).loaded = true;
    AdInfo info = InfoFor(slot);
    switch (KindOf(slot)) {
        case Kind::Banner: BannerEvents::OnAdLoadedEvent(unit, info); break;
        case Kind::MRec: MRecEvents::OnAdLoadedEvent(unit, info); break;
        case Kind::Interstitial: InterstitialEvents::OnAdLoadedEvent(unit, info); break;
        case Kind::Rewarded: RewardedEvents::OnAdLoadedEvent(unit, info); break;
        case Kind::AppOpen: AppOpenEvents::OnAdLoadedEvent(unit, info); break;
    }
}

void RaiseLoadFailedNow(const std::string& slot, ErrorCode code) {
    const std::string unit = SlotNamed(slot).unit;
    SlotNamed(slot).loaded = false;
    ErrorInfo error{code, fmt::format("simulated load failure ({})", ErrorCodeText(code))};
    switch (KindOf(slot)) {
        case Kind::Banner: BannerEvents::OnAdLoadFailedEvent(unit, error); break;
        case Kind::MRec: MRecEvents::OnAdLoadFailedEvent(unit, error); break;
        case Kind::Interstitial: InterstitialEvents::OnAdLoadFailedEvent(unit, error); break;
        case Kind::Rewarded: RewardedEvents::OnAdLoadFailedEvent(unit, error); break;
        case Kind::AppOpen: AppOpenEvents::OnAdLoadFailedEvent(unit, error); break;
    }
}

void RaiseRevenueNow(const std::string& slot, std::optional<double> revenue) {
    const std::string unit = SlotNamed(slot).unit;
    AdInfo info = InfoFor(slot);
    if (revenue) info.revenue = *revenue;
    else if (auto next = std::exchange(SlotNamed(slot).nextRevenue, std::nullopt)) info.revenue = *next;
    switch (KindOf(slot)) {
        case Kind::Banner: BannerEvents::OnAdRevenuePaidEvent(unit, info); break;
        case Kind::MRec: MRecEvents::OnAdRevenuePaidEvent(unit, info); break;
        case Kind::Interstitial: InterstitialEvents::OnAdRevenuePaidEvent(unit, info); break;
        case Kind::Rewarded: RewardedEvents::OnAdRevenuePaidEvent(unit, info); break;
        case Kind::AppOpen: AppOpenEvents::OnAdRevenuePaidEvent(unit, info); break;
    }
}

void RaiseClickedNow(const std::string& slot) {
    const std::string unit = SlotNamed(slot).unit;
    AdInfo info = InfoFor(slot);
    switch (KindOf(slot)) {
        case Kind::Banner: BannerEvents::OnAdClickedEvent(unit, info); break;
        case Kind::MRec: MRecEvents::OnAdClickedEvent(unit, info); break;
        case Kind::Interstitial: InterstitialEvents::OnAdClickedEvent(unit, info); break;
        case Kind::Rewarded: RewardedEvents::OnAdClickedEvent(unit, info); break;
        case Kind::AppOpen: AppOpenEvents::OnAdClickedEvent(unit, info); break;
    }
}

void RaiseDisplayedNow(const std::string& slot) {
    const std::string unit = SlotNamed(slot).unit;
    AdInfo info = InfoFor(slot);
    switch (KindOf(slot)) {
        case Kind::Interstitial: InterstitialEvents::OnAdDisplayedEvent(unit, info); break;
        case Kind::Rewarded: RewardedEvents::OnAdDisplayedEvent(unit, info); break;
        case Kind::AppOpen: AppOpenEvents::OnAdDisplayedEvent(unit, info); break;
        default: break;
    }
}

void RaiseHiddenNow(const std::string& slot) {
    const std::string unit = SlotNamed(slot).unit;
    if (S().showing && S().showing->slot == slot) S().showing.reset();
    AdInfo info = InfoFor(slot);
    switch (KindOf(slot)) {
        case Kind::Interstitial: InterstitialEvents::OnAdHiddenEvent(unit, info); break;
        case Kind::Rewarded: RewardedEvents::OnAdHiddenEvent(unit, info); break;
        case Kind::AppOpen: AppOpenEvents::OnAdHiddenEvent(unit, info); break;
        default: break;
    }
}

void RaiseRewardNow(const std::string& slot) {
    if (KindOf(slot) != Kind::Rewarded) return;
    RewardedEvents::OnAdReceivedRewardEvent(SlotNamed(slot).unit, Reward{"coins", 1}, InfoFor(slot));
}

// `ofShow` names the show whose display failed; a refused show has none and
// leaves the ad on screen alone.
void RaiseDisplayFailedNow(const std::string& slot, ErrorCode code, std::optional<uint64_t> ofShow) {
    const std::string unit = SlotNamed(slot).unit;
    if (ofShow && *ofShow == S().showId && S().showing && S().showing->slot == slot) S().showing.reset();
    ErrorInfo error{code, fmt::format("simulated display failure ({})", ErrorCodeText(code))};
    AdInfo info = InfoFor(slot);
    switch (KindOf(slot)) {
        case Kind::Interstitial: InterstitialEvents::OnAdDisplayFailedEvent(unit, error, info); break;
        case Kind::Rewarded: RewardedEvents::OnAdDisplayFailedEvent(unit, error, info); break;
        case Kind::AppOpen: AppOpenEvents::OnAdDisplayFailedEvent(unit, error, info); break;
        default: break;
    }
}

// --- the simulated service

// Answers a load (or a banner's creation) by the slot's scripted outcome.
void AnswerLoad(const std::string& slot) {
    LoadOutcome outcome = SlotNamed(slot).load;
    if (slot == kUnknownUnit) outcome = {LoadOutcome::Fail, ErrorCode::NoFill};  // nothing fills an unknown unit
    const float delay = sdk::CurrentTimings().loadLatency;
    switch (outcome.kind) {
        case LoadOutcome::Ok: sdk::Deliver([slot] { RaiseLoadedNow(slot); }, delay); break;
        case LoadOutcome::Fail: sdk::Deliver([slot, code = outcome.code] { RaiseLoadFailedNow(slot, code); }, delay); break;
        case LoadOutcome::Never: break;
    }
}

// A load or creation before the SDK was started is dropped.
bool Accepts(const std::string& call) {
    if (S().started) return true;
    Record(call + " ignored: not started");
    return false;
}

void Load(const std::string& adUnit) {
    const std::string slot = SlotFor(adUnit);
    if (!Accepts("load " + slot)) return;
    Record("load " + slot);
    AnswerLoad(slot);
}

bool Ready(const std::string& adUnit) {
    Slot& s = SlotNamed(SlotFor(adUnit));
    return S().started && s.loaded;
}

void Show(const std::string& adUnit) {
    const std::string slot = SlotFor(adUnit);
    Record("show " + slot);
    const auto& t = sdk::CurrentTimings();
    Slot& s = SlotNamed(slot);
    if (!s.loaded || S().showing) {
        // Refused: the ad on screen, if any, plays on with its own events.
        ErrorCode code = S().showing ? ErrorCode::AdAlreadyShowing : ErrorCode::AdNotReady;
        sdk::Deliver([slot, code] { RaiseDisplayFailedNow(slot, code, std::nullopt); }, t.showLatency);
        return;
    }
    s.loaded = false;
    std::optional<ShowOutcome> scripted = std::exchange(s.nextShow, std::nullopt);
    const uint64_t id = ++S().showId;
    S().showing = ShowingAd{slot, engine::Time::unscaledTimePrecise(), false};

    if (scripted && scripted->kind == ShowOutcome::Fail) {
        sdk::Deliver([slot, id, code = scripted->code] { RaiseDisplayFailedNow(slot, code, id); }, t.showLatency);
        return;
    }
    s.shown = true;
    sdk::Deliver([slot] { RaiseDisplayedNow(slot); }, t.showLatency);
    sdk::Deliver([slot] { RaiseRevenueNow(slot, std::nullopt); }, t.showLatency);
    const bool rewarded = KindOf(slot) == Kind::Rewarded;
    if (scripted) {
        if (scripted->kind == ShowOutcome::RewardLate) {
            sdk::Deliver([slot] { RaiseHiddenNow(slot); }, t.showLatency);
            if (rewarded) sdk::Deliver([slot] { RaiseRewardNow(slot); }, t.showLatency);
        } else {
            if (rewarded && scripted->kind == ShowOutcome::Reward)
                sdk::Deliver([slot] { RaiseRewardNow(slot); }, t.showLatency);
            sdk::Deliver([slot] { RaiseHiddenNow(slot); }, t.showLatency);
        }
        return;
    }
    // A live ad: a rewarded video earns after a while of watching, then ends;
    // other full-screen ads end by themselves. The player may close either first.
    if (rewarded) {
        sdk::Deliver(
            [slot, id] {
                if (S().showId != id || !S().showing) return;
                S().showing->rewarded = true;
                RaiseRewardNow(slot);
                RaiseHiddenNow(slot);
            },
            std::max(t.rewardAfter, t.showLatency));
    } else {
        sdk::Deliver(
            [slot, id] {
                if (S().showId != id || !S().showing) return;
                RaiseHiddenNow(slot);
            },
            std::max(t.fullScreenLength, t.showLatency));
    }
}

void Create(const std::string& adUnit, const std::string& position) {
    const std::string slot = SlotFor(adUnit);
    if (!Accepts(fmt::format("create {} {}", slot, position))) return;
    Record(fmt::format("create {} {}", slot, position));
    Slot& s = SlotNamed(slot);
    s.created = true;
    s.loaded = false;
    s.paidThisLoad = false;
    s.position = position;
    AnswerLoad(slot);
}

void SetVisible(const std::string& adUnit, bool visible) {
    const std::string slot = SlotFor(adUnit);
    Record(fmt::format("{} {}", visible ? "show" : "hide", slot));
    Slot& s = SlotNamed(slot);
    if (!s.created) return;
    s.visible = visible;
    // One paid impression per loaded banner once it is on screen.
    if (visible && s.loaded && !s.paidThisLoad) {
        s.paidThisLoad = true;
        sdk::Deliver([slot] { RaiseRevenueNow(slot, std::nullopt); }, sdk::CurrentTimings().showLatency);
    }
}

void Move(const std::string& adUnit, const std::string& position) {
    const std::string slot = SlotFor(adUnit);
    Record(fmt::format("move {} {}", slot, position));
    SlotNamed(slot).position = position;
}

// Posts `raise` for the slot to the main-thread queue; safe from any thread.
template <class F>
void Post(const std::string& slot, F raise) {
    sdk::Deliver([slot, raise] { raise(slot); });
}

}  // namespace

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
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return static_cast<ErrorCode>(value);
}

const char* PositionName(BannerPosition position) {
    static constexpr const char* kNames[] = {"top-left",    "top-center",  "top-right",    "centered",    "center-left",
                                             "center-right", "bottom-left", "bottom-center", "bottom-right"};
    return kNames[static_cast<int>(position)];
}

const char* PositionName(AdViewPosition position) {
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
            S().initialized = true;
            OnSdkInitializedEvent(SdkConfiguration{S().consent});
        },
        sdk::CurrentTimings().startLatency);
}

bool Sdk::IsInitialized() { return S().initialized; }

// --- banners

void Sdk::CreateBanner(const std::string& adUnit, BannerPosition position) { Create(adUnit, PositionName(position)); }

void Sdk::SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) {
    const std::string slot = SlotFor(adUnit);
    Record(fmt::format("{} extra {}={}", slot, key, value));
    if (key == "adaptive_banner") SlotNamed(slot).adaptive = value;
}

void Sdk::SetBannerWidth(const std::string& adUnit, float width) {
    const std::string slot = SlotFor(adUnit);
    Record(fmt::format("{} width {}", slot, width));
    SlotNamed(slot).width = width;
}

void Sdk::ShowBanner(const std::string& adUnit) { SetVisible(adUnit, true); }
void Sdk::HideBanner(const std::string& adUnit) { SetVisible(adUnit, false); }
void Sdk::UpdateBannerPosition(const std::string& adUnit, BannerPosition position) { Move(adUnit, PositionName(position)); }

// --- medium rectangle

void Sdk::CreateMRec(const std::string& adUnit, AdViewPosition position) { Create(adUnit, PositionName(position)); }
void Sdk::ShowMRec(const std::string& adUnit) { SetVisible(adUnit, true); }
void Sdk::HideMRec(const std::string& adUnit) { SetVisible(adUnit, false); }
void Sdk::UpdateMRecPosition(const std::string& adUnit, AdViewPosition position) { Move(adUnit, PositionName(position)); }

// --- full-screen ads

void Sdk::LoadInterstitial(const std::string& adUnit) { Load(adUnit); }
bool Sdk::IsInterstitialReady(const std::string& adUnit) { return Ready(adUnit); }
void Sdk::ShowInterstitial(const std::string& adUnit) { Show(adUnit); }
void Sdk::LoadRewardedAd(const std::string& adUnit) { Load(adUnit); }
bool Sdk::IsRewardedAdReady(const std::string& adUnit) { return Ready(adUnit); }
void Sdk::ShowRewardedAd(const std::string& adUnit) { Show(adUnit); }
void Sdk::LoadAppOpenAd(const std::string& adUnit) { Load(adUnit); }
bool Sdk::IsAppOpenAdReady(const std::string& adUnit) { return Ready(adUnit); }
void Sdk::ShowAppOpenAd(const std::string& adUnit) { Show(adUnit); }

// --- front end

std::optional<ShowingAd> Showing() { return S().showing; }

void CloseShowingAd() {
    if (!S().showing) return;
    const std::string slot = S().showing->slot;
    Record("closed by the player " + slot);
    S().showing.reset();
    ++S().showId;  // the ad's own timed events no longer apply
    sdk::Deliver([slot] { RaiseHiddenNow(slot); });
}

ViewState View(std::string_view slot) {
    const Slot& s = SlotNamed(std::string(slot));
    return {s.created, s.loaded, s.visible, s.position, s.width, s.adaptive};
}

// --- scripts

bool Script::IsSlot(std::string_view slot) {
    for (const char* s : kSlots)
        if (slot == s) return true;
    return false;
}

void Script::NameAdUnit(const std::string& adUnit, const std::string& slot) {
    S().slotOfUnit[adUnit] = slot;
    SlotNamed(slot).unit = adUnit;
    sdk::Journal::AddSecret(adUnit, "[" + slot + " unit]");
}

std::string Script::SlotOf(const std::string& adUnit) { return SlotFor(adUnit); }

void Script::SetLoadOutcome(const std::string& slot, LoadOutcome outcome) { SlotNamed(slot).load = outcome; }
void Script::SetNextShow(const std::string& slot, ShowOutcome outcome) { SlotNamed(slot).nextShow = outcome; }
void Script::SetReportsReady(bool ready) { S().reportsReady = ready; }
void Script::SetRevenue(const std::string& slot, double revenue) { SlotNamed(slot).revenue = revenue; }
void Script::SetNetworkName(const std::string& name) { S().networkName = name; }
void Script::SetNextRevenue(const std::string& slot, double revenue) { SlotNamed(slot).nextRevenue = revenue; }
bool Script::WasShown(const std::string& slot) { return SlotNamed(slot).shown; }

void Script::RaiseReady() {
    sdk::Deliver([] {
        S().initialized = true;
        Sdk::OnSdkInitializedEvent(SdkConfiguration{S().consent});
    });
}
void Script::RaiseLoaded(const std::string& slot) { Post(slot, RaiseLoadedNow); }
void Script::RaiseLoadFailed(const std::string& slot, ErrorCode code) {
    sdk::Deliver([slot, code] { RaiseLoadFailedNow(slot, code); });
}
void Script::RaiseClicked(const std::string& slot) { Post(slot, RaiseClickedNow); }
void Script::RaiseRevenue(const std::string& slot, double revenue) {
    sdk::Deliver([slot, revenue] { RaiseRevenueNow(slot, revenue); });
}
void Script::RaiseHidden(const std::string& slot) { Post(slot, RaiseHiddenNow); }
void Script::RaiseReward(const std::string& slot) { Post(slot, RaiseRewardNow); }
void Script::RaiseDisplayFailed(const std::string& slot, ErrorCode code) {
    // Raised as the failure of whatever the slot has on screen.
    sdk::Deliver([slot, code] { RaiseDisplayFailedNow(slot, code, S().showId); });
}

}  // namespace zentara
