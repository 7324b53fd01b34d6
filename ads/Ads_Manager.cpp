#include "ads/Ads_Manager.h"

#include <utility>

#include "ads/RemoteConfigurationSetting.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Cursor.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Preferences.h"

using engine::Log;
using zentara::Sdk;

engine::Handle<Ads_Manager> Ads_Manager::instance;
Ads_Manager::RewardUserDelegate Ads_Manager::NotifyReward;
// The epoch, not the clock's minimum: the first spacing check must pass, and
// "now minus the stamp" must not overflow.
engine::WallClock::TimePoint Ads_Manager::TimeForAppOpenAds{};
engine::WallClock::TimePoint Ads_Manager::TimeForInterAds{};
bool Ads_Manager::firstOpen = true;
AdType Ads_Manager::adsStatus = AdType::NoAds;
AdLoadingStatus Ads_Manager::smallBannerStatus = AdLoadingStatus::NotLoaded;
AdLoadingStatus Ads_Manager::iAdStatus = AdLoadingStatus::NotLoaded;
bool Ads_Manager::isSmallBannerLoaded = false;

namespace {

constexpr const char* kConsentKey = "ConsentAd";  // written by the consent panel; 0 or missing: not given

}  // namespace

kelvane::AdPosition Ads_Manager::TranslatePos(BannerPos position, kelvane::AdPosition current) {
    switch (position) {
        case BannerPos::Top: return kelvane::AdPosition::Top;
        case BannerPos::TopLeft: return kelvane::AdPosition::TopLeft;
        case BannerPos::TopRight: return kelvane::AdPosition::TopRight;
        case BannerPos::Bottom: return kelvane::AdPosition::Bottom;
        case BannerPos::BottomLeft: return kelvane::AdPosition::BottomLeft;
        case BannerPos::BottomRight: return kelvane::AdPosition::BottomRight;
    }
    return current;  // a value outside 0 to 5
}

// --- lifecycle

void Ads_Manager::OnCreate() {
    static const bool resetHooked = (engine::Runtime::AddResetHook(ResetStatics), true);
    (void)resetHooked;
    engine::WallClock::Install();  // the app-open timing reads the calendar clock

    engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
    engine::Cursor::SetVisible(true);

    if (instance) {
        engine::Object::Destroy(&object());
        // A duplicate's removal resets the second network's shared banner status, as a disabled
        // service does (it may go before it was ever enabled).
        smallBannerStatus = AdLoadingStatus::NotLoaded;
        isSmallBannerLoaded = false;
    } else {
        instance = this;
        engine::Object::DontDestroyOnLoad(&object());
    }

    // The memory gate concerns the second network only.
    if (engine::Application::systemMemorySize() > 1024) {
        adsStatus = AdType::Ads;
        Log::Info("QZ >> System Memory is greater than 1024, Showing Ads");
    } else {
        adsStatus = AdType::NoAds;
        Log::Info("QZ >> System Memory is less than or equal to 1024, Not Showing Ads");
    }

    switch (_KelvaneBannerSize) {
        case BannerSize::Small: bannerSize = kelvane::AdSize::Banner(); break;
        case BannerSize::Smart: bannerSize = kelvane::AdSize::SmartBanner(); break;
        case BannerSize::LeaderBoard: bannerSize = kelvane::AdSize::Leaderboard(); break;
        case BannerSize::Adaptive: {
            const auto o = engine::Screen::orientation();
            const bool landscape = o == engine::ScreenOrientation::LandscapeLeft ||
                                   o == engine::ScreenOrientation::LandscapeRight;
            bannerSize = kelvane::AdSize::AnchoredAdaptive(engine::Screen::width(), landscape);
            break;
        }
    }
    KelvaneBannerPos = TranslatePos(_KelvaneBannerPos, KelvaneBannerPos);

    RegisterMessage("LoadInterstitial", [this](const std::any&) { LoadInterstitial(); });
    RegisterMessage("LoadRewardedVideo", [this](const std::any&) { LoadRewardedVideo(); });
}

void Ads_Manager::OnStart() {
    engine::Object::DontDestroyOnLoad(&object());
    instance = this;
    InitializeZentara();
}

void Ads_Manager::OnDisable() {
    // The second network's banner view goes with the service; its status is shared.
    DestroyBannerAd();
    smallBannerStatus = AdLoadingStatus::NotLoaded;
    isSmallBannerLoaded = false;
}

void Ads_Manager::ResetStatics() {
    instance.Reset();
    NotifyReward = {};
    TimeForAppOpenAds = {};
    TimeForInterAds = {};
    firstOpen = true;
    adsStatus = AdType::NoAds;
    smallBannerStatus = AdLoadingStatus::NotLoaded;
    iAdStatus = AdLoadingStatus::NotLoaded;
    isSmallBannerLoaded = false;
}

// --- start of the mediation SDK

void Ads_Manager::InitializeZentara() {
    if (!adsConfigured) {
        Log::Warning("Ads are off: the ads configuration could not be read");
        return;
    }
    // The player's own answer, never a yes given on their behalf.
    UpdateConsent();
    Log::Info("Zentara Initialize Call");
    if (!readyHandlerSubscribed) {
        Sdk::OnSdkInitializedEvent.Add(this, &Ads_Manager::OnSdkInitialized);
        readyHandlerSubscribed = true;
    }
    Sdk::SetSdkKey(ZentaraSdkKey);
    Sdk::InitializeSdk();
}

void Ads_Manager::UpdateConsent() { Sdk::SetHasUserConsent(engine::Preferences::GetInt(kConsentKey, 0) != 0); }

void Ads_Manager::OnSdkInitialized(zentara::SdkConfiguration) {
    Log::Info("InitSuccess");
    if (!IsOnline()) {
        // Nothing that the game shows opens the no-internet panel, so the service itself waits
        // for the connection: otherwise rewarded videos would never work again in this run.
        if (!adInitialized && !waitingForConnection) StartRoutine(RegisterOnceOnline());
        return;
    }
    RegisterFormats();
}

engine::Routine Ads_Manager::RegisterOnceOnline() {
    waitingForConnection = true;
    co_await engine::WaitUntil([this] { return IsOnline(); });
    waitingForConnection = false;
    if (adInitialized) co_return;  // a ready report came while online meanwhile
    Log::Info("Zentara online again: registering the ad handlers");
    RegisterFormats();
    const RemoteConfigurationSetting* remote = Remote();
    if (remote && remote->adInitializattion) LoadAllAds();
}

void Ads_Manager::RegisterFormats() {
    if (!isKelvaneBanner) {
        InitializeSmallBanner();
        if (isDoubleBannerBanner) InitializeSmallBanner2();
    }
    if (!isKelvaneAppOpen) InitializeAppOppen();
    InitializeMediumBanner();
    InitializeInterstitialAds();
    InitializeRewardedAds();
    adInitialized = true;
}

void Ads_Manager::LoadAllAds() {
    if (!adsConfigured) return;  // no ad units: neither network starts or loads (said at the start)
    const RemoteConfigurationSetting* remote = Remote();
    if (!isKelvaneBanner) {
        LoadSmallBanner();
        if (remote && remote->banner2) LoadSmallBanner2();
    }
    if (!isKelvaneAppOpen) LoadAppOpen();
    LoadMediumBanner();
    LoadInterstitial();
    InitializeKelvane();
}

// --- requests

void Ads_Manager::ShowInterstitial() {
    if (!IsOnline()) return;
    const RemoteConfigurationSetting* remote = Remote();
    if (!remote || !remote->interstialupdate || !remote->adInitializattion) return;
    Log::Info("Inters Zentara Show Call");
    if (Sdk::IsInterstitialReady(ZentaraInterstitial)) {
        Log::Info("Inters Zentara Will Display");
        Sdk::ShowInterstitial(ZentaraInterstitial);
    } else {
        Log::Info("Inters Zentara Not Loaded");
        LoadInterstitial();
    }
}

void Ads_Manager::ShowRewardedVideo(RewardUserDelegate callback) {
    if (!IsOnline()) return;
    Log::Info("Reward Zentara Show Call");
    // A video whose reward event would find no handler could never pay: not ready.
    if (registered.rewarded && Sdk::IsRewardedAdReady(ZentaraRewarded)) {
        Log::Info("Reward Zentara Will Display");
        if (rewardedOnScreen) {
            // The SDK refuses it; the video playing keeps its callback and pays when watched.
            ++refusedRewardedShows;
        } else {
            NotifyReward = std::move(callback);
            rewardedOnScreen = true;
        }
        Sdk::ShowRewardedAd(ZentaraRewarded);
    } else {
        Log::Info("Reward Zentara Not Loaded");
        LoadRewardedVideo();
    }
}

void Ads_Manager::ShowSmallBanner() {
    if (!IsOnline()) return;
    const RemoteConfigurationSetting* remote = Remote();
    if (remote && remote->bannerad && remote->adInitializattion && isBannerShowing) {
        Sdk::ShowBanner(ZentaraBanner);
        Log::Info("Show Banner");
    }
}

void Ads_Manager::ShowSmallBanner2() {
    if (!IsOnline()) return;
    const RemoteConfigurationSetting* remote = Remote();
    if (remote && remote->banner2 && remote->adInitializattion && isBanner2Showing) {
        Sdk::ShowBanner(ZentaraBanner2);
        Log::Info("Show Banner2");
    }
}

void Ads_Manager::HideSmallBanner() {
    Sdk::HideBanner(ZentaraBanner);
    Log::Info("Hide Banner");
}

void Ads_Manager::HideSmallBanner2() {
    Sdk::HideBanner(ZentaraBanner2);
    Log::Info("Hide Banner2");
}

void Ads_Manager::ShowMediumBanner() {
    if (!IsOnline()) return;
    const RemoteConfigurationSetting* remote = Remote();
    if (remote && remote->mediumad && remote->adInitializattion && isMRecShowing) {
        Log::Info("Show MRec Zentara");
        Sdk::ShowMRec(ZentaraMRec);
    }
}

void Ads_Manager::HideMediumBanner() {
    Log::Info("Hide MRec Zentara");
    Sdk::HideMRec(ZentaraMRec);
}

void Ads_Manager::SetBannerPos(BannerPos position) { KelvaneBannerPos = TranslatePos(position, KelvaneBannerPos); }

// --- helpers

bool Ads_Manager::IsOnline() const {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

const RemoteConfigurationSetting* Ads_Manager::Remote() {
    if (const RemoteConfigurationSetting* remote = remoteSetting.get()) return remote;
    if (!missingRemoteLogged) {
        missingRemoteLogged = true;
        Log::Error("Ads_Manager: remoteSetting is not set; every remote switch reads as off");
    }
    return nullptr;
}
