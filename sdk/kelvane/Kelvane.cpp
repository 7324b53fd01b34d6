/*
 * Simulates an ad SDK whose loads, shows and clicks are steered by scripts. An ad unit is looked
 * up to a slot name, and the slot's outcomes decide what a load or a show leads to; the resulting
 * events reach the ad through sdk::Deliver. The state here and the waiting events hold banner
 * views and full-screen ads weakly, so their lifetime is the caller's, and one that is gone or
 * destroyed when an event falls due does not get it.
 */
#include "sdk/kelvane/Kelvane.h"

#include <algorithm>
#include <map>
#include <utility>

#include <fmt/format.h>

#include "sdk/Simulation.h"

namespace kelvane {
namespace {

constexpr const char* kSlots[] = {"banner", "interstitial", "appopen"};

// The load outcome holds until a script replaces it, while nextShow and nextPaid are each used up
// by one event.
struct Slot {
    LoadOutcome load;
    std::optional<ShowOutcome> nextShow;
    std::optional<int64_t> nextPaid;  // micros of the next paid event only
};

struct State {
    std::vector<std::pair<std::string, AdapterStatus>> adapters{{kOwnAdapter, {AdapterState::Ready, "Ready"}}};
    std::map<std::string, std::string, std::less<>> slotOfUnit;
    std::map<std::string, Slot, std::less<>> slots;
    AdValue paid{"USD", 1200};
    std::vector<std::weak_ptr<BannerView>> views;  // every view created, for clicks
    std::weak_ptr<FullScreenAd> onScreen;          // the full-screen ad opened and not yet closed
};

State& S() {
    static State* state = [] {
        sdk::OnReset([] { S() = State{}; });
        return new State();
    }();
    return *state;
}

std::string SlotFor(const std::string& adUnit) {
    auto it = S().slotOfUnit.find(adUnit);
    // A unit without a slot gets this placeholder, which the load paths turn into a failure with
    // code 3 whatever the scripts say.
    return it == S().slotOfUnit.end() ? "unknown-unit" : it->second;
}

void Record(const std::string& line) { sdk::Journal::Record("second " + line); }

// The value of the slot's paid event now: the scripted next one, else the usual one.
AdValue PaidFor(const std::string& slot) {
    AdValue value = S().paid;
    // With 1200 micros as the usual value and 5000 scripted next, one event pays 5000 and the one
    // after it 1200; the currency stays the usual one.
    if (auto next = std::exchange(S().slots[slot].nextPaid, std::nullopt)) value.Value = *next;
    return value;
}

AdError LoadError(int code) { return {code, fmt::format("simulated load failure (code {})", code)}; }

// Answers a full-screen load by the slot's outcome.
template <class Ad>
void AnswerLoad(const std::string& slot, const std::string& adUnit,
                std::function<void(std::shared_ptr<Ad>, std::optional<LoadAdError>)> callback) {
    Record("load " + slot);
    // The outcome is copied, so a script that changes it during the load latency affects the next
    // load and not this one.
    LoadOutcome outcome = S().slots[slot].load;
    if (slot == "unknown-unit") outcome = {LoadOutcome::Fail, 3};
    // The load is already in the journal, so one that gets no answer still leaves its line.
    if (outcome.kind == LoadOutcome::Never || !callback) return;
    sdk::Deliver(
        [slot, adUnit, outcome, callback] {
            switch (outcome.kind) {
                case LoadOutcome::Ok: callback(std::make_shared<Ad>(slot, adUnit), std::nullopt); break;
                case LoadOutcome::Fail: callback(nullptr, LoadError(outcome.code)); break;
                case LoadOutcome::Neither: callback(nullptr, std::nullopt); break;
                case LoadOutcome::Never: break;
            }
        },
        sdk::CurrentTimings().loadLatency);
}

}  // namespace

// --- sizes and positions

std::string SizeName(const AdSize& size) {
    // A 320 by 50 size reads "320x50"; an adaptive full-width one of height 0 reads "adaptive
    // fullx0".
    std::string width = size.width == AdSize::FullWidth ? "full" : std::to_string(size.width);
    return fmt::format("{}{}x{}", size.adaptive ? "adaptive " : "", width, size.height);
}

const char* PositionName(AdPosition position) {
    switch (position) {
        case AdPosition::Top: return "top";
        case AdPosition::Bottom: return "bottom";
        case AdPosition::TopLeft: return "top-left";
        case AdPosition::TopRight: return "top-right";
        case AdPosition::BottomLeft: return "bottom-left";
        case AdPosition::BottomRight: return "bottom-right";
        case AdPosition::Center: return "center";
    }
    return "?";
}

// --- start-up

void MobileAds::Initialize(std::function<void(InitializationStatus)> onComplete) {
    Record("start");
    InitializationStatus status{S().adapters};
    if (!onComplete) return;
    sdk::Deliver([onComplete, status] { onComplete(status); }, sdk::CurrentTimings().startLatency);
}

// --- banner views

BannerView::BannerView(std::string adUnit, AdSize size, AdPosition position)
    : adUnit_(std::move(adUnit)), size_(size), position_(position) {}

BannerView::~BannerView() = default;

std::shared_ptr<BannerView> BannerView::Create(const std::string& adUnit, AdSize size, AdPosition position) {
    Record(fmt::format("create {} {} {}", SlotFor(adUnit), SizeName(size), PositionName(position)));
    auto view = std::make_shared<BannerView>(adUnit, size, position);
    // Dropping expired entries at each creation keeps the list from growing with every banner ever
    // made.
    std::erase_if(S().views, [](const std::weak_ptr<BannerView>& w) { return w.expired(); });
    S().views.push_back(view);
    return view;
}

void BannerView::LoadAd(const AdRequest&) {
    const std::string slot = SlotFor(adUnit_);
    Record("load " + slot);
    LoadOutcome outcome = S().slots[slot].load;
    if (slot == "unknown-unit") outcome = {LoadOutcome::Fail, 3};
    // For a full-screen load, Neither is a callback with no ad and no error. A banner has only its
    // loaded and failed events, so here it is as silent as Never.
    if (outcome.kind == LoadOutcome::Never || outcome.kind == LoadOutcome::Neither) return;
    // shared_from_this needs a view owned by a shared_ptr, as Create makes it. The weak pointer
    // keeps a waiting load from prolonging the view's life.
    std::weak_ptr<BannerView> weak = shared_from_this();
    sdk::Deliver(
        [weak, outcome, slot] {
            auto view = weak.lock();
            if (!view || view->destroyed_) return;
            if (outcome.kind == LoadOutcome::Fail) {
                view->OnBannerAdLoadFailed(LoadError(outcome.code));
                return;
            }
            view->loaded_ = true;
            view->OnBannerAdLoaded();
            // visible_ is read after the loaded handler has run, so a handler that hides or
            // destroys the view stops both events. A view shown later gets neither for this load.
            if (view->visible_) {
                view->OnAdImpressionRecorded();
                view->OnAdPaid(PaidFor(slot));
            }
        },
        sdk::CurrentTimings().loadLatency);
}

void BannerView::Show() {
    Record("show " + SlotFor(adUnit_));
    visible_ = true;
}

void BannerView::Hide() {
    Record("hide " + SlotFor(adUnit_));
    visible_ = false;
}

void BannerView::SetPosition(AdPosition position) {
    Record(fmt::format("move {} {}", SlotFor(adUnit_), PositionName(position)));
    position_ = position;
}

void BannerView::Destroy() {
    Record("destroy " + SlotFor(adUnit_));
    destroyed_ = true;
    visible_ = false;
}

// --- full-screen ads

bool FullScreenAd::CanShowAd() const { return !shown_ && !destroyed_; }

void FullScreenAd::Show() {
    Record("show " + slot_);
    const auto& t = sdk::CurrentTimings();
    std::weak_ptr<FullScreenAd> weak = shared_from_this();
    // Each event checks the ad again when it is raised, so a handler that destroys the ad cuts off
    // the events still to come.
    auto later = [weak](auto raise, float delay) {
        sdk::Deliver(
            [weak, raise] {
                if (auto ad = weak.lock(); ad && !ad->destroyed_) raise(*ad);
            },
            delay);
    };
    if (!CanShowAd()) {
        later([](FullScreenAd& ad) { ad.OnAdFullScreenContentFailed(AdError{1, "The ad has already been shown"}); },
              t.showLatency);
        return;
    }
    // Set before the outcome is known: even a scripted display failure leaves the ad unable to
    // show again.
    shown_ = true;
    // Taken only after the check above, so a refused show leaves the script for the next valid
    // one.
    std::optional<ShowOutcome> scripted = std::exchange(S().slots[slot_].nextShow, std::nullopt);
    if (scripted && scripted->kind == ShowOutcome::Fail) {
        const int code = scripted->code;
        later([code](FullScreenAd& ad) {
            ad.OnAdFullScreenContentFailed(AdError{code, fmt::format("simulated display failure (code {})", code)});
        }, t.showLatency);
        return;
    }
    // Opened, impression, paid and closed are queued in this order, and Deliver keeps it for
    // events with the same delay.
    later([](FullScreenAd& ad) {
        S().onScreen = ad.weak_from_this();
        ad.OnAdFullScreenContentOpened();
    }, t.showLatency);
    later([](FullScreenAd& ad) { ad.OnAdImpressionRecorded(); }, t.showLatency);
    later([](FullScreenAd& ad) { ad.OnAdPaid(PaidFor(ad.slot_)); }, t.showLatency);
    // An unscripted ad closes after its full length but not before it opens: with a length of 3.0
    // and a latency of 0.2 it closes at 3.0. A scripted one closes at the show latency, right
    // after its other events.
    later([](FullScreenAd& ad) {
        // Another ad may have opened since, so only this ad's own entry is cleared. That happens
        // before the closed handler, where RaiseClicked then finds no ad on screen.
        if (S().onScreen.lock().get() == &ad) S().onScreen.reset();
        ad.OnAdFullScreenContentClosed();
    },
          scripted ? t.showLatency : std::max(t.fullScreenLength, t.showLatency));
}

void FullScreenAd::Destroy() {
    Record("destroy " + slot_);
    destroyed_ = true;
}

void InterstitialAd::Load(const std::string& adUnit, const AdRequest&, LoadCallback callback) {
    AnswerLoad<InterstitialAd>(SlotFor(adUnit), adUnit, std::move(callback));
}

void AppOpenAd::Load(const std::string& adUnit, const AdRequest&, LoadCallback callback) {
    AnswerLoad<AppOpenAd>(SlotFor(adUnit), adUnit, std::move(callback));
}

// --- scripts

bool Script::IsSlot(std::string_view slot) {
    return std::any_of(std::begin(kSlots), std::end(kSlots), [&](const char* s) { return slot == s; });
}

void Script::NameAdUnit(const std::string& adUnit, const std::string& slot) {
    S().slotOfUnit[adUnit] = slot;
    // If the unit turns up in a later journal line, it reads for example "[second banner unit]".
    sdk::Journal::AddSecret(adUnit, "[second " + slot + " unit]");
}

void Script::SetAdapter(const std::string& className, AdapterState state, const std::string& description) {
    std::string text = description.empty()
                           ? (state == AdapterState::Ready ? "Ready" : state == AdapterState::NotReady ? "Timeout" : "Unknown")
                           : description;
    for (auto& [name, status] : S().adapters) {
        if (name == className) {
            // A known adapter is updated in place, which keeps its position and one entry per
            // name.
            status = {state, text};
            return;
        }
    }
    S().adapters.push_back({className, {state, text}});
}

// This removes the SDK's own entry as well; a reset brings it back.
void Script::ClearAdapters() { S().adapters.clear(); }

void Script::SetLoadOutcome(const std::string& slot, LoadOutcome outcome) { S().slots[slot].load = outcome; }

void Script::SetNextShow(const std::string& slot, ShowOutcome outcome) { S().slots[slot].nextShow = outcome; }

void Script::SetPaidValue(int64_t micros, const std::string& currency) { S().paid = {currency, micros}; }

void Script::SetNextPaidValue(const std::string& slot, int64_t micros) { S().slots[slot].nextPaid = micros; }

bool Script::RaiseClicked(const std::string& slot) {
    if (slot == "banner") {
        for (const auto& weak : S().views) {
            auto view = weak.lock();
            // The click goes to the first view in creation order that is loaded, visible and not
            // destroyed.
            if (!view || view->destroyed_ || !view->visible_ || !view->loaded_ || SlotFor(view->adUnit_) != slot) continue;
            sdk::Deliver([weak] {
                if (auto v = weak.lock(); v && !v->destroyed_) v->OnAdClicked();
            });
            return true;
        }
        return false;
    }
    auto ad = S().onScreen.lock();
    if (!ad || ad->destroyed_ || ad->slot_ != slot) return false;
    // The result true means that a click was queued; the ad is checked again at delivery, as it
    // may be destroyed in between.
    sdk::Deliver([weak = S().onScreen] {
        if (auto a = weak.lock(); a && !a->destroyed_) a->OnAdClicked();
    });
    return true;
}

}  // namespace kelvane
