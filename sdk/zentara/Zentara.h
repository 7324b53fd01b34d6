#pragma once
// Stand-in for the ad mediation SDK: consent, key and start with its ready
// report, banners, the medium rectangle, interstitials, rewarded videos and
// app-open ads, each bound to an ad unit identifier, and every event with its
// arguments. Events are raised on the main thread through the main-thread
// queue (see sdk/Simulation.h), never inside the call that caused them.
//
// The stand-in's dashboard names each ad unit after the slot it serves
// (banner, banner2, mrec, interstitial, rewarded, appopen). Its journal and its
// scripts use these names, so neither the identifiers nor the key ever show.
// Before the SDK has been started, loads and creations are ignored (journalled
// as such) and nothing is ever ready.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace zentara {

// --- values the SDK passes to the game
enum class ErrorCode : int {
    Unspecified = -1,
    NoFill = 204,
    InternalError = -5001,
    NoNetwork = -1009,
    Timeout = -1001,
    AdNotReady = -24,
    AdAlreadyShowing = -23,
    DisplayFailed = -4205,
};
// The name of a code ("NoFill"), or its number when it has none ("-77").
std::string ErrorCodeText(ErrorCode code);
// A code written as its name or as a whole number; nullopt for anything else.
std::optional<ErrorCode> ParseErrorCode(std::string_view text);

enum class BannerPosition { TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight };
enum class AdViewPosition { TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight };
const char* PositionName(BannerPosition position);  // "top-center"
const char* PositionName(AdViewPosition position);

struct SdkConfiguration {
    bool hasUserConsent = false;
};

struct AdInfo {
    std::string networkName;  // the network that served the ad
    std::string adUnitIdentifier;
    std::string adFormat;     // "BANNER", "MREC", "INTER", "REWARDED", "APPOPEN"
    double revenue = 0;       // US dollars
};

struct ErrorInfo {
    ErrorCode code = ErrorCode::Unspecified;
    std::string message;
};

struct Reward {
    std::string label;
    int amount = 0;
};

// --- events, one set per kind of ad; the first argument is the ad unit
struct BannerEvents {  // shared by every banner ad unit
    static engine::Event<std::string, AdInfo> OnAdLoadedEvent;
    static engine::Event<std::string, ErrorInfo> OnAdLoadFailedEvent;
    static engine::Event<std::string, AdInfo> OnAdClickedEvent;
    static engine::Event<std::string, AdInfo> OnAdRevenuePaidEvent;
};
struct MRecEvents {
    static engine::Event<std::string, AdInfo> OnAdLoadedEvent;
    static engine::Event<std::string, ErrorInfo> OnAdLoadFailedEvent;
    static engine::Event<std::string, AdInfo> OnAdClickedEvent;
    static engine::Event<std::string, AdInfo> OnAdRevenuePaidEvent;
};
struct InterstitialEvents {
    static engine::Event<std::string, AdInfo> OnAdLoadedEvent;
    static engine::Event<std::string, ErrorInfo> OnAdLoadFailedEvent;
    static engine::Event<std::string, AdInfo> OnAdDisplayedEvent;
    static engine::Event<std::string, ErrorInfo, AdInfo> OnAdDisplayFailedEvent;
    static engine::Event<std::string, AdInfo> OnAdClickedEvent;
    static engine::Event<std::string, AdInfo> OnAdHiddenEvent;
    static engine::Event<std::string, AdInfo> OnAdRevenuePaidEvent;
};
struct RewardedEvents {
    static engine::Event<std::string, AdInfo> OnAdLoadedEvent;
    static engine::Event<std::string, ErrorInfo> OnAdLoadFailedEvent;
    static engine::Event<std::string, AdInfo> OnAdDisplayedEvent;
    static engine::Event<std::string, ErrorInfo, AdInfo> OnAdDisplayFailedEvent;
    static engine::Event<std::string, AdInfo> OnAdClickedEvent;
    static engine::Event<std::string, AdInfo> OnAdHiddenEvent;
    static engine::Event<std::string, Reward, AdInfo> OnAdReceivedRewardEvent;
    static engine::Event<std::string, AdInfo> OnAdRevenuePaidEvent;
};
struct AppOpenEvents {
    static engine::Event<std::string, AdInfo> OnAdLoadedEvent;
    static engine::Event<std::string, ErrorInfo> OnAdLoadFailedEvent;
    static engine::Event<std::string, AdInfo> OnAdDisplayedEvent;
    static engine::Event<std::string, ErrorInfo, AdInfo> OnAdDisplayFailedEvent;
    static engine::Event<std::string, AdInfo> OnAdClickedEvent;
    static engine::Event<std::string, AdInfo> OnAdHiddenEvent;
    static engine::Event<std::string, AdInfo> OnAdRevenuePaidEvent;
};

// --- the SDK's operations (main thread)
class Sdk {
public:
    // start-up
    static void SetHasUserConsent(bool consent);
    static void SetSdkKey(const std::string& key);
    // Every start is answered by a ready report (unless scripted otherwise).
    static void InitializeSdk();
    static bool IsInitialized();
    static engine::Event<SdkConfiguration> OnSdkInitializedEvent;

    // banners: creation starts loading; a created banner stays hidden until shown
    static void CreateBanner(const std::string& adUnit, BannerPosition position);
    static void SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value);
    static void SetBannerWidth(const std::string& adUnit, float width);
    static void ShowBanner(const std::string& adUnit);
    static void HideBanner(const std::string& adUnit);
    static void UpdateBannerPosition(const std::string& adUnit, BannerPosition position);

    // medium rectangle
    static void CreateMRec(const std::string& adUnit, AdViewPosition position);
    static void ShowMRec(const std::string& adUnit);
    static void HideMRec(const std::string& adUnit);
    static void UpdateMRecPosition(const std::string& adUnit, AdViewPosition position);

    // full-screen ads
    static void LoadInterstitial(const std::string& adUnit);
    static bool IsInterstitialReady(const std::string& adUnit);
    static void ShowInterstitial(const std::string& adUnit);
    static void LoadRewardedAd(const std::string& adUnit);
    static bool IsRewardedAdReady(const std::string& adUnit);
    static void ShowRewardedAd(const std::string& adUnit);
    static void LoadAppOpenAd(const std::string& adUnit);
    static bool IsAppOpenAdReady(const std::string& adUnit);
    static void ShowAppOpenAd(const std::string& adUnit);
};

// --- what a front end reads: the full-screen ad on screen, if any
struct ShowingAd {
    std::string slot;       // "rewarded", "interstitial", "appopen"
    double shownAt = 0;     // engine real time
    bool rewarded = false;  // a rewarded video that has earned its reward
};
std::optional<ShowingAd> Showing();
// The player closes the ad on screen: it is hidden now, and a rewarded video
// that has not yet earned pays nothing. Does nothing when no live ad is showing.
void CloseShowingAd();

// --- screen state of banners and the medium rectangle, by slot name
struct ViewState {
    bool created = false;
    bool loaded = false;
    bool visible = false;
    std::string position;  // "top-center"
    float width = 0;       // 0: the SDK's own width
    std::string adaptive;  // the "adaptive_banner" extra parameter as set, or empty
};
ViewState View(std::string_view slot);

// --- scripts (tests and scenarios)
struct LoadOutcome {
    enum Kind { Ok, Fail, Never } kind = Ok;
    ErrorCode code = ErrorCode::NoFill;
};
struct ShowOutcome {
    // Reward: reward, then hidden. RewardLate: hidden, then reward. Close: hidden
    // without a reward. Fail: the display fails with `code`.
    enum Kind { Reward, RewardLate, Close, Fail } kind = Reward;
    ErrorCode code = ErrorCode::DisplayFailed;
};
class Script {
public:
    // The six slot names, in order: banner, banner2, mrec, interstitial, rewarded, appopen.
    static bool IsSlot(std::string_view slot);
    // The dashboard: which ad unit serves which slot (also hides it from the journal).
    static void NameAdUnit(const std::string& adUnit, const std::string& slot);
    static std::string SlotOf(const std::string& adUnit);  // "unknown-unit" when not named

    // Outcome of the slot's loads until changed (default: they succeed).
    static void SetLoadOutcome(const std::string& slot, LoadOutcome outcome);
    // Outcome of the slot's next show only; shows without a script play like a
    // live ad (a rewarded video earns after a few seconds, the player may close it).
    static void SetNextShow(const std::string& slot, ShowOutcome outcome);
    // Whether a start is answered by the ready report (default true).
    static void SetReportsReady(bool ready);
    // Revenue of each paid impression of the slot, and the network said to serve it.
    static void SetRevenue(const std::string& slot, double revenue);
    static void SetNetworkName(const std::string& name);
    // Revenue of the slot's next paid event only, whatever SetRevenue says.
    static void SetNextRevenue(const std::string& slot, double revenue);
    // Whether an ad of the slot has been on screen since the last reset.
    static bool WasShown(const std::string& slot);

    // Raise one event, as the SDK would. Safe from any thread: the event is
    // handed to the main-thread queue and raised at its next drain.
    static void RaiseReady();
    static void RaiseLoaded(const std::string& slot);
    static void RaiseLoadFailed(const std::string& slot, ErrorCode code);
    static void RaiseClicked(const std::string& slot);
    static void RaiseRevenue(const std::string& slot, double revenue);
    static void RaiseHidden(const std::string& slot);
    static void RaiseReward(const std::string& slot);
    static void RaiseDisplayFailed(const std::string& slot, ErrorCode code);
};

}  // namespace zentara
