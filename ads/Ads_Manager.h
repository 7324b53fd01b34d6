#pragma once
// The game's single ad service. It lives for the whole run on the first
// scene's persistent object, beside the remote configuration, and drives the
// mediation SDK (banners, a second banner, a medium rectangle, interstitials,
// rewarded videos, app-open ads) and the second ad network. Callers ask for
// ads and forget: nothing returns a result, and a rewarded video pays through
// a callback that runs only when the SDK reports the reward earned.
//
// Every gate reads the remote switches at the moment of the call; the device
// is online when the internet is reachable by mobile data or a local network.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "ads/AdTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "sdk/kelvane/Kelvane.h"
#include "sdk/zentara/Zentara.h"

class RemoteConfigurationSetting;

// The second network's identifiers, filled in scene data from the configuration.
struct KelvaneId {
    std::string KELVANE_APP_ID;
    std::string KELVANE_BANNER_AD_ID;
    std::string KELVANE_INTERTITIAL_AD_ID;
    std::string KELVANE_AppOpen_AD_ID;
};

class Ads_Manager : public engine::Component {
public:
    // The reward callback: no arguments, no result. Made from any callable; made
    // with an owner (a scene object or component) it never runs once that owner
    // is gone, so a stored callback cannot reach into a scene that was left.
    class RewardUserDelegate {
    public:
        RewardUserDelegate() = default;
        template <class F, class = std::enable_if_t<std::is_invocable_r_v<void, F&> &&
                                                    !std::is_same_v<std::decay_t<F>, RewardUserDelegate>>>
        RewardUserDelegate(F&& fn) : fn_(std::forward<F>(fn)) {}
        template <class F>
        RewardUserDelegate(const engine::Lifetime* owner, F&& fn)
            : fn_(std::forward<F>(fn)), owner_(owner ? owner->LifeTokenRef() : nullptr), hasOwner_(true) {}
        template <class T>
        RewardUserDelegate(T* owner, void (T::*method)())
            : RewardUserDelegate(owner, [owner, method] { (owner->*method)(); }) {}

        // Set, and its owner (when it has one) still alive.
        explicit operator bool() const { return fn_ && (!hasOwner_ || (owner_ && owner_->alive)); }
        void operator()() const {
            if (*this) fn_();
        }

    private:
        std::function<void()> fn_;
        engine::LifeRef owner_;
        bool hasOwner_ = false;
    };

    // --- fields, in declaration order (scene data may override every default)
    engine::Handle<RemoteConfigurationSetting> remoteSetting;  // the remote configuration on the same object
    static engine::Handle<Ads_Manager> instance;
    bool isShowBanner = false;          // show each mediation banner as soon as it has loaded
    bool isDoubleBannerBanner = false;  // register the second mediation banner's handlers
    static RewardUserDelegate NotifyReward;  // the callback of the rewarded video last shown
    static engine::WallClock::TimePoint TimeForAppOpenAds;  // app-open spacing stamp (universal time)
    static bool firstOpen;              // the first app-open ad of the run is still to be shown
    std::string ZentaraSdkKey;          // configuration
    std::string ZentaraBanner, ZentaraBanner2, ZentaraMRec, ZentaraInterstitial, ZentaraRewarded, ZentaraAppOpen;
    zentara::BannerPosition _BannerPosition = zentara::BannerPosition::TopCenter;
    zentara::BannerPosition _BannerPosition2 = zentara::BannerPosition::TopCenter;
    zentara::AdViewPosition _MRecPosition = zentara::AdViewPosition::BottomLeft;

private:
    bool isBannerShowing = false, isBanner2Showing = false, isMRecShowing = false;  // has loaded
    int interstitialRetryAttempt = 0, rewardedRetryAttempt = 0;  // consecutive failed loads

public:
    bool isKelvaneBanner = false;   // banners come from the second network
    bool isKelvaneAppOpen = false;  // app-open ads come from the second network
    static AdType adsStatus;        // memory gate of the second network
    static AdLoadingStatus smallBannerStatus, iAdStatus;

private:
    kelvane::AdPosition KelvaneBannerPos = kelvane::AdPosition::Top;

public:
    BannerPos _KelvaneBannerPos = BannerPos::Top;
    BannerSize _KelvaneBannerSize = BannerSize::Small;

private:
    std::optional<kelvane::AdSize> bannerSize;

public:
    KelvaneId KELVANE_ID;
    bool isKelvaneInitialized = false, isKelvaneBannerInitialized = false;
    std::shared_ptr<kelvane::BannerView> banner;  // the second network's banner view
    static bool isSmallBannerLoaded;
    bool notShowad = false;  // no app-open ad when the application regains focus
    std::shared_ptr<kelvane::InterstitialAd> interstitialAd;  // held second-network interstitial
    std::shared_ptr<kelvane::AppOpenAd> appOpenAd;            // held second-network app-open ad
    const std::chrono::hours APPOPEN_TIMEOUT{4};
    engine::WallClock::TimePoint appOpenExpireTime{};  // local time
    static engine::WallClock::TimePoint TimeForInterAds;  // nothing reads it
    engine::Handle<engine::Object> adBreakPanel;
    float adBreakDuration = 0;  // seconds of real time
    engine::Handle<engine::Image> fillerImage;
    engine::Handle<engine::Image> countdownImage;
    std::vector<engine::Asset<engine::Sprite>> countdownSprites;  // one per whole second, first second first
    engine::Handle<engine::Object> noInterntPanal;

private:
    bool adInitialized = false;  // the ready handler ran while online and registered the handlers

public:
    engine::Handle<engine::Object> adPanel;  // the one-second ad panel

public:
    // Unset when the ads configuration could not be read: neither network is
    // ever started or asked for an ad, and ads stay off (the reason was logged
    // when the scene was built).
    bool adsConfigured = true;

    // --- lifecycle
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focus) override;

    // --- requests from the game (fire and forget)
    void ShowInterstitial();
    void ShowRewardedVideo(RewardUserDelegate callback);
    void ShowSmallBanner();
    void ShowSmallBanner2();
    void HideSmallBanner();
    void HideSmallBanner2();
    void ShowMediumBanner();
    void HideMediumBanner();
    void LoadAllAds();
    void InitializeZentara();
    void SetBannerPos(BannerPos position);
    // Tells the mediation SDK the player's stored consent answer again; the
    // consent panel calls it once the player has accepted.
    void UpdateConsent();

    // --- mediation formats: handler registration, creation and requests
    void InitializeSmallBanner();
    void InitializeSmallBanner2();
    void InitializeMediumBanner();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void LoadSmallBanner();
    void LoadSmallBanner2();
    void LoadMediumBanner();
    void LoadInterstitial();
    void LoadRewardedVideo();
    void LoadAppOpen();
    void ResetBannerPos(zentara::BannerPosition position);
    void ResetBanner2Pos(zentara::BannerPosition position);
    void ResetMediumBannerPos(zentara::AdViewPosition position);

    // --- the second ad network
    void InitializeKelvane();
    void MediationAdapterConsent(std::string AdapterClassname);
    void LoadKelvaneSmallBanner();
    void LoadKelvaneBannerAd(std::string ID);
    void ShowKelvaneSmallBanner(BannerPos position);
    void ShowKelvaneSmallBanner();
    void HideKelvaneSmallBanner();
    void DestroyBannerAd();
    bool IsBannerAdAvailable() const;
    bool IsKelvaneSmallBannerReady() const;
    void LoadKelvaneInterstitial();
    void LoadInterAd(std::string ID);
    void DestroyInterstitialAd();
    void ShowKelvaneInterstitial();
    bool IsInterstitialAdAvailable() const;
    bool IsInterstitialAdReady() const;
    kelvane::AdRequest CreateAdRequest();

    // --- app-open ads of both networks
    void InitializeAppOppen();
    void ShowAppOpen();
    void LoadKelvaneAppOpenAd();
    void LoadKelvaneOpenAd(std::string ID);
    void DestroyAppOpenAd();
    void ShowKelvaneAppOpenAd();
    bool IsAppOpenAdAvailable() const;
    // More than 30 s since the stamp: takes a new stamp and answers true.
    bool isDealayCompleteForAppOpenAds();
    void setTime1ForAds();
    void setTime1ForInterAds();
    bool isDealayCompleteForInterAds() const { return true; }

    // --- ad panels and reconnect (for buttons and events in scene data)
    void ShowInterstitialWithAdBreak();
    void ShowPlayerInterstital();
    void RefreshInternet();
    void ShowAdBreakPanel();
    engine::Routine ShowAdAfterDelay();
    engine::Routine showAdPanel();

    // --- revenue: every paid impression goes to analytics and attribution
    void OnAdRevenuePaidEvent(std::string adUnit, zentara::AdInfo info);

    // --- read by tests and the scene probes
    bool IsOnline() const;
    bool IsAdInitialized() const { return adInitialized; }
    bool BannerLoaded() const { return isBannerShowing; }
    bool Banner2Loaded() const { return isBanner2Showing; }
    bool MRecLoaded() const { return isMRecShowing; }
    int InterstitialRetryAttempt() const { return interstitialRetryAttempt; }
    int RewardedRetryAttempt() const { return rewardedRetryAttempt; }
    std::optional<kelvane::AdSize> KelvaneBannerSize() const { return bannerSize; }
    kelvane::AdPosition KelvaneBannerPosition() const { return KelvaneBannerPos; }

    // Run-wide state back to its start (a new run in the same process).
    static void ResetStatics();

private:
    // --- the SDK-ready handler
    void OnSdkInitialized(zentara::SdkConfiguration configuration);

    // --- event handlers of the formats
    void OnBannerAdLoadedEvent(std::string adUnit, zentara::AdInfo info);
    void OnBannerAdFailedEvent(std::string adUnit, zentara::ErrorInfo error);
    void OnBannerAdClickedEvent(std::string adUnit, zentara::AdInfo info);
    void OnBannerAdLoadedEvent2(std::string adUnit, zentara::AdInfo info);
    void OnBannerAdFailedEvent2(std::string adUnit, zentara::ErrorInfo error);
    void OnBannerAdClickedEvent2(std::string adUnit, zentara::AdInfo info);
    void OnMRecAdLoadedEvent(std::string adUnit, zentara::AdInfo info);
    void OnMRecAdFailedEvent(std::string adUnit, zentara::ErrorInfo error);
    void OnMRecAdClickedEvent(std::string adUnit, zentara::AdInfo info);
    void OnInterstitialLoadedEvent(std::string adUnit, zentara::AdInfo info);
    void OnInterstitialFailedEvent(std::string adUnit, zentara::ErrorInfo error);
    void InterstitialFailedToDisplayEvent(std::string adUnit, zentara::ErrorInfo error, zentara::AdInfo info);
    void OnInterstitialDismissedEvent(std::string adUnit, zentara::AdInfo info);
    void OnInterstitialAdClickedEvent(std::string adUnit, zentara::AdInfo info);
    void OnRewardedAdLoadedEvent(std::string adUnit, zentara::AdInfo info);
    void OnRewardedAdFailedEvent(std::string adUnit, zentara::ErrorInfo error);
    void OnRewardedAdFailedToDisplayEvent(std::string adUnit, zentara::ErrorInfo error, zentara::AdInfo info);
    void OnRewardedAdClickedEvent(std::string adUnit, zentara::AdInfo info);
    void OnRewardedAdDismissedEvent(std::string adUnit, zentara::AdInfo info);
    void OnRewardedAdReceivedRewardEvent(std::string adUnit, zentara::Reward reward, zentara::AdInfo info);

    // --- app-open events of the mediation SDK
    void OnAppOpenLoadedEvent(std::string adUnit, zentara::AdInfo info);
    void OnAppOpenDismissedEvent(std::string adUnit, zentara::AdInfo info);
    void OnAppOpenClickedEvent(std::string adUnit, zentara::AdInfo info);

    // --- helpers
    // The remote configuration, or null (logged once) when the scene data lacks it.
    const RemoteConfigurationSetting* Remote();
    // Seconds before the next try of a load that failed `attempt` times in a row.
    static float RetryDelay(int attempt);
    // The second network's position for a `BannerPos`; `current` for a value outside 0 to 5.
    static kelvane::AdPosition TranslatePos(BannerPos position, kelvane::AdPosition current);
    bool KelvaneBannerShowAllowed();
    void ShowKelvaneBannerView();
    bool AppOpenSwitchesOn();
    // The paid-event line of the second network's formats.
    static void LogPaidEvent(const char* text, const kelvane::AdValue& value);

    // The handler steps of a ready report while online: every allowed format's handlers, the first video.
    void RegisterFormats();
    // Ready while offline: once the connection is back, what the no-internet retry would do.
    engine::Routine RegisterOnceOnline();

    bool readyHandlerSubscribed = false;  // one subscription, however often the SDK starts
    bool waitingForConnection = false;    // RegisterOnceOnline is running
    // A rewarded video this service showed is on screen: neither hidden nor failed to display.
    bool rewardedOnScreen = false;
    // Shows asked while it plays; the SDK refuses each ("already showing") and the video plays on.
    int refusedRewardedShows = 0;
    struct Registered {
        bool banner = false, banner2 = false, mrec = false, interstitial = false, rewarded = false, appOpen = false;
    } registered;  // each format's handlers are registered once per service
    bool missingRemoteLogged = false;
};
