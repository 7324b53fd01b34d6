// The stand-in's events, and their raising on the main thread (from the queue):
// each by the kind of ad of its slot, with the slot's ad unit and ad info.

#include <utility>

#include <fmt/format.h>

#include "sdk/zentara/Zentara.h"
#include "sdk/zentara/ZentaraState.h"

namespace zentara {

// --- events
engine::Event<SdkConfiguration> Sdk::OnSdkInitializedEvent;
// Each event is a static member defined once here. Its type arguments are what a handler receives:
// the ad unit first, then the ad info or the error. They also decide which loop of ClearEvents the
// event belongs to.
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
// A display failure carries the error and the ad info together, because the failure concerns an ad
// that can be described. A load failure carries the error alone.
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
// The only event with a Reward between unit and info. No other event shares its type, so
// ClearEvents clears it in a statement of its own.
engine::Event<std::string, Reward, AdInfo> RewardedEvents::OnAdReceivedRewardEvent;
engine::Event<std::string, AdInfo> RewardedEvents::OnAdRevenuePaidEvent;
engine::Event<std::string, AdInfo> AppOpenEvents::OnAdLoadedEvent;
engine::Event<std::string, ErrorInfo> AppOpenEvents::OnAdLoadFailedEvent;
engine::Event<std::string, AdInfo> AppOpenEvents::OnAdDisplayedEvent;
engine::Event<std::string, ErrorInfo, AdInfo> AppOpenEvents::OnAdDisplayFailedEvent;
engine::Event<std::string, AdInfo> AppOpenEvents::OnAdClickedEvent;
engine::Event<std::string, AdInfo> AppOpenEvents::OnAdHiddenEvent;
engine::Event<std::string, AdInfo> AppOpenEvents::OnAdRevenuePaidEvent;

namespace detail {

// Drops the handlers of the events defined above, grouped by signature. An event added to this
// file must also be added here, in the loop of its own type, or its handlers stay registered after
// a clear and may run with captures that are gone.
void ClearEvents() {
    Sdk::OnSdkInitializedEvent.Clear();
    // A braced list in a range-for needs one element type, so this loop can hold only pointers to
    // events of unit and AdInfo. Putting an event with an ErrorInfo in it would not compile, hence
    // the separate loops below.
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

// Marks the slot loaded and then tells the handlers of its format. The flag is set before InfoFor
// and before the event, so a handler that looks at the slot's state already finds the ad loaded.
void RaiseLoadedNow(const std::string& slot) {
    // A copy, not a reference into the slot: the text passed to the handlers stays the same even
    // if one of them gives the slot another unit through Script::NameAdUnit.
    const std::string unit = SlotNamed(slot).unit;
    SlotNamed(slot).loaded = true;
    AdInfo info = InfoFor(slot);
    // There is a case for each Kind and no default, so a compiler that checks switches over enums
    // can point here when a Kind is added. The display events further down do have a default, for
    // the kinds that lack such an event.
    switch (KindOf(slot)) {
        case Kind::Banner: BannerEvents::OnAdLoadedEvent(unit, info); break;
        case Kind::MRec: MRecEvents::OnAdLoadedEvent(unit, info); break;
        case Kind::Interstitial: InterstitialEvents::OnAdLoadedEvent(unit, info); break;
        case Kind::Rewarded: RewardedEvents::OnAdLoadedEvent(unit, info); break;
        case Kind::AppOpen: AppOpenEvents::OnAdLoadedEvent(unit, info); break;
    }
}

// Clears the loaded flag before the handlers run, whatever it was. A slot that had loaded and then
// gets a failure, as banner2 does in AdBannersTest, ends up not loaded.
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

// Picks the amount in three steps: the caller's revenue, else the slot's one-off nextRevenue, else
// what InfoFor put in the info. The amount must be settled before the switch, since the handlers
// receive the finished info.
void RaiseRevenueNow(const std::string& slot, std::optional<double> revenue) {
    const std::string unit = SlotNamed(slot).unit;
    AdInfo info = InfoFor(slot);
    // Tests whether a value is present, not its size, so an explicit 0 is reported as 0. An
    // explicit amount also leaves nextRevenue waiting. With nextRevenue at 0.5, a raise with 0.2
    // reports 0.2, the next raise without an amount reports 0.5 and empties it through
    // std::exchange, and the one after that uses InfoFor's figure.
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

// Changes no slot state and does not ask whether an ad is loaded or on screen, so a script can
// raise a click at any moment.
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

// Only raises the event. It does not set S().showing or the slot's shown flag, so a caller that
// needs them set has to do that itself.
void RaiseDisplayedNow(const std::string& slot) {
    const std::string unit = SlotNamed(slot).unit;
    AdInfo info = InfoFor(slot);
    switch (KindOf(slot)) {
        case Kind::Interstitial: InterstitialEvents::OnAdDisplayedEvent(unit, info); break;
        case Kind::Rewarded: RewardedEvents::OnAdDisplayedEvent(unit, info); break;
        case Kind::AppOpen: AppOpenEvents::OnAdDisplayedEvent(unit, info); break;
        // Banner and MRec have no displayed event, so for them the call ends here without a sound.
        default: break;
    }
}

// Frees the screen first and raises the event second, so a handler that reacts by asking for
// another show no longer finds this ad in S().showing.
void RaiseHiddenNow(const std::string& slot) {
    const std::string unit = SlotNamed(slot).unit;
    // Only the slot that is on screen may clear it. If the interstitial is reported hidden while
    // the rewarded video plays, the video stays in S().showing, yet the interstitial's hidden
    // event still goes out. The first test guards the access to an empty optional.
    if (S().showing && S().showing->slot == slot) S().showing.reset();
    AdInfo info = InfoFor(slot);
    switch (KindOf(slot)) {
        case Kind::Interstitial: InterstitialEvents::OnAdHiddenEvent(unit, info); break;
        case Kind::Rewarded: RewardedEvents::OnAdHiddenEvent(unit, info); break;
        case Kind::AppOpen: AppOpenEvents::OnAdHiddenEvent(unit, info); break;
        default: break;
    }
}

// Does nothing for a slot of another kind. It checks neither that a video is playing nor that its
// reward was already given: two calls raise two events, and paying only once is up to the handler.
// The close path tests rely on this to send stray rewards.
void RaiseRewardNow(const std::string& slot) {
    if (KindOf(slot) != Kind::Rewarded) return;
    RewardedEvents::OnAdReceivedRewardEvent(SlotNamed(slot).unit, Reward{"coins", 1}, InfoFor(slot));
}

// Raises the failure in any case, but frees the screen only when the failure belongs to the show
// now on it. The loaded flag is left alone, unlike in RaiseLoadFailedNow, so a refused show does
// not use up a loaded video.
void RaiseDisplayFailedNow(const std::string& slot, ErrorCode code, std::optional<uint64_t> ofShow) {
    const std::string unit = SlotNamed(slot).unit;
    // With showId at 7 and this slot on screen, ofShow 7 clears the screen. An ofShow of 6 is a
    // report about an earlier show and clears nothing, and an empty ofShow, from a refused show,
    // clears nothing either. Without the id, a late failure could end a newer show of the same
    // slot.
    if (ofShow && *ofShow == S().showId && S().showing && S().showing->slot == slot) S().showing.reset();
    // The code travels both as a value and inside the message; AdAlreadyShowing gives "simulated
    // display failure (AdAlreadyShowing)".
    ErrorInfo error{code, fmt::format("simulated display failure ({})", ErrorCodeText(code))};
    AdInfo info = InfoFor(slot);
    switch (KindOf(slot)) {
        case Kind::Interstitial: InterstitialEvents::OnAdDisplayFailedEvent(unit, error, info); break;
        case Kind::Rewarded: RewardedEvents::OnAdDisplayFailedEvent(unit, error, info); break;
        case Kind::AppOpen: AppOpenEvents::OnAdDisplayFailedEvent(unit, error, info); break;
        default: break;
    }
}

}  // namespace detail

}  // namespace zentara
