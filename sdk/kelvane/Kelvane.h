#pragma once
// Stand-in for the second ad network SDK: its start with a per-adapter status
// report, banner views, interstitials and app-open ads with their load
// callbacks and events. Every callback reaches the game through the
// main-thread queue (see sdk/Simulation.h), in the order it arose, never
// inside the call that caused it. Its journal lines begin "second ".
//
// The dashboard names its ad units after their slots (banner, interstitial,
// appopen), as the mediation stand-in does; the journal writes those names.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace kelvane {

// The SDK's entry class; its own adapter's class name contains this text.
inline constexpr const char* kEntryClassName = "KelvaneAds";
// The class name under which the SDK reports its own adapter.
inline constexpr const char* kOwnAdapter = "Kelvane.Mediation.KelvaneAdsAdapter";

// --- sizes and positions
// A banner size in density-independent pixels; a width of -1 spans the screen.
struct AdSize {
    int width = 0;
    int height = 0;
    bool adaptive = false;

    static AdSize Banner() { return {320, 50, false}; }
    static AdSize SmartBanner() { return {-1, 50, false}; }
    static AdSize Leaderboard() { return {728, 90, false}; }
    // An anchored adaptive banner for the current orientation at `width`.
    static AdSize AnchoredAdaptive(int width, bool landscape) { return {width, landscape ? 50 : 60, true}; }
    static constexpr int FullWidth = -1;

    bool operator==(const AdSize&) const = default;
};
std::string SizeName(const AdSize& size);  // "320x50", "adaptive 1080x60"

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
const char* PositionName(AdPosition position);  // "top-left"

// --- start-up
enum class AdapterState { NotReady, Ready, Other };
struct AdapterStatus {
    AdapterState InitializationState = AdapterState::NotReady;
    std::string Description;
};
// Adapter class name to status, in the SDK's order.
struct InitializationStatus {
    std::vector<std::pair<std::string, AdapterStatus>> adapters;
    const std::vector<std::pair<std::string, AdapterStatus>>& getAdapterStatusMap() const { return adapters; }
};

class MobileAds {
public:
    // Every call starts the SDK again and is answered by its own completion.
    static void Initialize(std::function<void(InitializationStatus)> onComplete);
};

// --- requests, errors, values
struct AdRequest {};
struct AdError {
    int code = 0;
    std::string message;
    const std::string& GetMessage() const { return message; }
};
using LoadAdError = AdError;
struct AdValue {
    std::string CurrencyCode;
    int64_t Value = 0;  // micros of the currency
};

// --- banner views
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::string adUnit, AdSize size, AdPosition position);
    ~BannerView();
    static std::shared_ptr<BannerView> Create(const std::string& adUnit, AdSize size, AdPosition position);

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void SetPosition(AdPosition position);
    void Destroy();

    bool IsVisible() const { return visible_; }
    bool IsDestroyed() const { return destroyed_; }
    AdPosition Position() const { return position_; }
    AdSize Size() const { return size_; }

    engine::Event<> OnBannerAdLoaded;
    engine::Event<LoadAdError> OnBannerAdLoadFailed;
    engine::Event<> OnAdImpressionRecorded;
    engine::Event<> OnAdClicked;
    engine::Event<> OnAdFullScreenContentOpened;
    engine::Event<> OnAdFullScreenContentClosed;
    engine::Event<AdValue> OnAdPaid;

private:
    std::string adUnit_;
    AdSize size_;
    AdPosition position_;
    friend class Script;

    bool visible_ = true;  // a new view shows itself
    bool loaded_ = false;
    bool destroyed_ = false;
};

// --- full-screen ads (interstitials and app-open ads share their shape)
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(std::string slot, std::string adUnit) : slot_(std::move(slot)), adUnit_(std::move(adUnit)) {}
    virtual ~FullScreenAd() = default;

    bool CanShowAd() const;
    void Show();
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

    engine::Event<> OnAdFullScreenContentOpened;
    engine::Event<> OnAdFullScreenContentClosed;
    engine::Event<AdError> OnAdFullScreenContentFailed;
    engine::Event<> OnAdImpressionRecorded;
    engine::Event<> OnAdClicked;
    engine::Event<AdValue> OnAdPaid;

protected:
    friend class Script;

    std::string slot_;
    std::string adUnit_;
    bool shown_ = false;
    bool destroyed_ = false;
};

class InterstitialAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    // The callback gets the ad, or an error, or (rarely) neither.
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>)>;
    static void Load(const std::string& adUnit, const AdRequest& request, LoadCallback callback);
};

class AppOpenAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)>;
    static void Load(const std::string& adUnit, const AdRequest& request, LoadCallback callback);
};

// --- scripts (tests and scenarios)
struct LoadOutcome {
    // Neither: the callback carries no ad and no error.
    enum Kind { Ok, Fail, Never, Neither } kind = Ok;
    int code = 3;  // no fill
};
struct ShowOutcome {
    enum Kind { Close, Fail } kind = Close;
    int code = 0;
};
class Script {
public:
    // The three slot names: banner, interstitial, appopen.
    static bool IsSlot(std::string_view slot);
    static void NameAdUnit(const std::string& adUnit, const std::string& slot);
    // The adapter status map of the next starts. By default it holds the
    // network's own adapter, ready. A name not yet in the map is added at its end.
    static void SetAdapter(const std::string& className, AdapterState state, const std::string& description = "");
    static void ClearAdapters();
    static void SetLoadOutcome(const std::string& slot, LoadOutcome outcome);
    static void SetNextShow(const std::string& slot, ShowOutcome outcome);
    // The value each paid event reports (micros) and its currency.
    static void SetPaidValue(int64_t micros, const std::string& currency = "USD");
    // The value of the slot's next paid event only (micros).
    static void SetNextPaidValue(const std::string& slot, int64_t micros);
    // A click on the slot's ad on screen (a loaded, visible banner view; the
    // full-screen ad opened and not yet closed); false when none is there.
    static bool RaiseClicked(const std::string& slot);
};

}  // namespace kelvane
