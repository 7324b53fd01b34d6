// The stand-in's ads of each format: loads and shows of the full-screen ads
// (interstitials, rewarded videos, app-open ads), the banners and the medium
// rectangle on screen, and what a front end reads of them.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "sdk/Simulation.h"
#include "sdk/zentara/Zentara.h"
#include "sdk/zentara/ZentaraState.h"

namespace zentara {

using namespace detail;

namespace {

// --- full-screen ads

void Load(const std::string& adUnit) {
    // Everything after this works on the slot name, which also keeps the identifier out of the
    // journal.
    const std::string slot = SlotFor(adUnit);
    if (!Accepts("load " + slot)) return;
    Record("load " + slot);
    AnswerLoad(slot);
}

// Turns false as soon as a show is accepted, because Show clears the loaded flag before any event
// is raised.
bool Ready(const std::string& adUnit) {
    Slot& s = SlotNamed(SlotFor(adUnit));
    return S().started && s.loaded;
}

// Plays one full-screen ad at a time. A show is first refused or accepted; an accepted one claims
// the screen at once, and its events are queued from a script or on the timings of a live ad.
void Show(const std::string& adUnit) {
    const std::string slot = SlotFor(adUnit);
    Record("show " + slot);
    const auto& t = sdk::CurrentTimings();
    Slot& s = SlotNamed(slot);
    // Checked before anything is consumed, so a refused show keeps both the loaded ad and the
    // scripted outcome for a later one. With an ad on screen and nothing loaded, the code is
    // AdAlreadyShowing.
    if (!s.loaded || S().showing) {
        // Refused: the ad on screen, if any, plays on with its own events.
        ErrorCode code = S().showing ? ErrorCode::AdAlreadyShowing : ErrorCode::AdNotReady;
        // Passes no show id, since this failure belongs to no accepted show.
        sdk::Deliver([slot, code] { RaiseDisplayFailedNow(slot, code, std::nullopt); }, t.showLatency);
        return;
    }
    // The ad is used up here, even if its display then fails; the slot needs a new load before the
    // next show.
    s.loaded = false;
    // Takes the script and clears it in one step, so it applies to this show only.
    std::optional<ShowOutcome> scripted = std::exchange(s.nextShow, std::nullopt);
    const uint64_t id = ++S().showId;
    // Set now rather than with the displayed event, so a second show during the latency is already
    // refused.
    S().showing = ShowingAd{slot, engine::Time::unscaledTimePrecise(), false};

    if (scripted && scripted->kind == ShowOutcome::Fail) {
        sdk::Deliver([slot, id, code = scripted->code] { RaiseDisplayFailedNow(slot, code, id); }, t.showLatency);
        return;
    }
    s.shown = true;
    sdk::Deliver([slot] { RaiseDisplayedNow(slot); }, t.showLatency);
    // Has the same delay as the displayed event, as do the scripted events below. Their sequence
    // therefore rests on the order of these calls, which must not be swapped.
    sdk::Deliver([slot] { RaiseRevenueNow(slot, std::nullopt); }, t.showLatency);
    const bool rewarded = KindOf(slot) == Kind::Rewarded;
    if (scripted) {
        // Reward kinds matter only for rewarded slots; an interstitial scripted with either one is
        // simply hidden.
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
        // The later of the two delays is used, so a very short reward time cannot end the video
        // before it has been displayed.
        sdk::Deliver(
            [slot, id] {
                // The id ties this closure to its own show. If show 4 is closed by the player, the
                // counter goes to 5 and the next show gets 6; the closure holding 4 then does
                // nothing instead of ending the new ad.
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

// --- banners and the medium rectangle

void Create(const std::string& adUnit, const std::string& position) {
    const std::string slot = SlotFor(adUnit);
    if (!Accepts(fmt::format("create {} {}", slot, position))) return;
    Record(fmt::format("create {} {}", slot, position));
    Slot& s = SlotNamed(slot);
    // Creating a slot again starts a fresh load, which may pay once more. Width and the adaptive
    // setting are left alone, so they can be set before or after creation.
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
    // The call is journalled but not remembered: showing a slot before its creation does not make
    // it visible later.
    if (!s.created) return;
    s.visible = visible;
    // One paid impression per loaded banner once it is on screen.
    if (visible && s.loaded && !s.paidThisLoad) {
        // Marked when the payment is queued, not when it is raised, so show, hide and show in
        // quick succession pay once.
        s.paidThisLoad = true;
        sdk::Deliver([slot] { RaiseRevenueNow(slot, std::nullopt); }, sdk::CurrentTimings().showLatency);
    }
}

// Stores the position even for a slot not yet created, but Create then replaces it with its own.
void Move(const std::string& adUnit, const std::string& position) {
    const std::string slot = SlotFor(adUnit);
    Record(fmt::format("move {} {}", slot, position));
    SlotNamed(slot).position = position;
}

}  // namespace

// --- banners

void Sdk::CreateBanner(const std::string& adUnit, BannerPosition position) { Create(adUnit, PositionName(position)); }

void Sdk::SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) {
    const std::string slot = SlotFor(adUnit);
    Record(fmt::format("{} extra {}={}", slot, key, value));
    // Other keys are journalled and have no further effect.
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
// The full-screen wrappers differ in name only. Behaviour follows the slot of the ad unit, so a
// rewarded unit passed to ShowInterstitial still plays as a rewarded video.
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
    // Copied before the reset below, which destroys the string it comes from.
    const std::string slot = S().showing->slot;
    Record("closed by the player " + slot);
    S().showing.reset();
    ++S().showId;  // the ad's own timed events no longer apply
    // Showing() is already empty when the call returns, while the hidden event still goes through
    // the queue and reaches handlers later.
    sdk::Deliver([slot] { RaiseHiddenNow(slot); });
}

// Returns a copy, so the result does not follow later changes. A slot never used before reads as
// not created.
ViewState View(std::string_view slot) {
    const Slot& s = SlotNamed(std::string(slot));
    return {s.created, s.loaded, s.visible, s.position, s.width, s.adaptive};
}

}  // namespace zentara
