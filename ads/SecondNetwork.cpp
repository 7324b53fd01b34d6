// The second ad network inside the ad service: its start and adapter
// readiness, the banner view and the interstitial, with their load states,
// events and log lines. Every load and show needs the memory gate (`Ads`).

#include <fmt/format.h>

#include "ads/Ads_Manager.h"
#include "ads/RemoteConfigurationSetting.h"
#include "engine/core/Log.h"

using engine::Log;

// The paid-event line of the network's formats, as the game has always written it
// (without a closing parenthesis, and without the "QZ >> " prefix).
void Ads_Manager::LogPaidEvent(const char* text, const kelvane::AdValue& value) {
    // Currency USD and value 5 after the text "Banner ad received a paid event." give "Banner ad
    // received a paid event. (currency: USD, value: 5".
    Log::Info(fmt::format("{} (currency: {}, value: {}", text, value.CurrencyCode, value.Value));
}

// --- start and adapter readiness

void Ads_Manager::InitializeKelvane() {
    // The answer may come after this object is gone, so the callback holds a handle and tests it
    // before any use.
    engine::Handle<Ads_Manager> self(this);
    kelvane::MobileAds::Initialize([self](kelvane::InitializationStatus status) {
        if (!self) return;
        Log::Info("QZ >> Kelvane:Initialized");
        for (const auto& [className, adapter] : status.getAdapterStatusMap()) {
            if (adapter.InitializationState == kelvane::AdapterState::NotReady) {
                Log::Info("QZ >> Adapter: " + adapter.Description + " not ready.Name=" + className);
            } else if (adapter.InitializationState == kelvane::AdapterState::Ready) {
                Log::Info("QZ >> Adapter: " + className + " is initialized.");
                self->MediationAdapterConsent(className);
            }
        }
    });
}

void Ads_Manager::MediationAdapterConsent(std::string AdapterClassname) {
    // A substring match: a longer class name that contains kEntryClassName passes as well. For
    // other adapters nothing changes, so the network counts as initialized only once the matching
    // adapter is ready.
    if (AdapterClassname.find(kelvane::kEntryClassName) == std::string::npos) return;
    Log::Info("QZ >> Kelvane consent is send");
    // Both flags go up before the loads, because the banner and interstitial loads return at once
    // while isKelvaneInitialized is false.
    isKelvaneInitialized = true;
    isKelvaneBannerInitialized = true;
    if (isKelvaneBanner) LoadKelvaneSmallBanner();
    if (isKelvaneAppOpen) LoadKelvaneAppOpenAd();
    LoadKelvaneInterstitial();
}

kelvane::AdRequest Ads_Manager::CreateAdRequest() { return kelvane::AdRequest{}; }

// --- banner view

void Ads_Manager::LoadKelvaneSmallBanner() {
    // Loading blocks a second request until an event changes the status. After NoInventory a new
    // call gets through, since isSmallBannerLoaded is false then.
    if (!isKelvaneInitialized || isSmallBannerLoaded || smallBannerStatus == AdLoadingStatus::Loading ||
        adsStatus != AdType::Ads) {
        Log::Info("QZ >> Kelvane:smallBanner: No Request Generated");
        return;
    }
    const RemoteConfigurationSetting* remote = Remote();
    // These checks come before the status changes. A call refused here must not leave Loading
    // behind, which would block later requests.
    if (!IsOnline() || !remote || !remote->adInitializattion || !remote->bannerad) return;
    Log::Info("QZ >> Kelvane:smallBanner:LoadRequest");
    // Set ahead of the request, so the loaded or failed event has the last word on the status.
    smallBannerStatus = AdLoadingStatus::Loading;
    LoadKelvaneBannerAd(KELVANE_ID.KELVANE_BANNER_AD_ID);
}

void Ads_Manager::LoadKelvaneBannerAd(std::string ID) {
    // One view at a time: the old one is destroyed before `banner` is overwritten with the new
    // one.
    if (banner) DestroyBannerAd();
    kelvane::AdSize size = bannerSize.value_or(kelvane::AdSize::Banner());
    banner = kelvane::BannerView::Create(ID, size, KelvaneBannerPos);
    engine::Handle<Ads_Manager> self(this);
    // The handlers are added before LoadAd so that no event is missed. They capture nothing, which
    // works because the status they write has static storage.
    banner->OnBannerAdLoaded.Add([] {
        Log::Info("QZ >> Kelvane:smallBanner:Loaded.");
        smallBannerStatus = AdLoadingStatus::Loaded;
        isSmallBannerLoaded = true;
    });
    banner->OnBannerAdLoadFailed.Add([](kelvane::LoadAdError error) {
        Log::Info("QZ >> Kelvane:smallBanner:NoInventory :: " + error.GetMessage());
        smallBannerStatus = AdLoadingStatus::NoInventory;
        isSmallBannerLoaded = false;
    });
    banner->OnAdImpressionRecorded.Add([] {
        Log::Info("QZ >> Kelvane:smallBanner:Displayed");
        Log::Info("QZ >> Kelvane:smallBanner:Displayed recorded an impression");
    });
    banner->OnAdClicked.Add([] { Log::Info("QZ >> Kelvane:smallBanner : Click."); });
    banner->OnAdFullScreenContentOpened.Add([] { Log::Info("QZ >> Kelvane:smallBanner : Opening."); });
    banner->OnAdFullScreenContentClosed.Add([] { Log::Info("QZ >> Kelvane:smallBanner : Closed."); });
    banner->OnAdPaid.Add([](kelvane::AdValue value) { LogPaidEvent("Banner ad received a paid event.", value); });
    banner->LoadAd(CreateAdRequest());
    // With isShowBanner off the banner is only preloaded: the view exists but stays hidden until
    // ShowKelvaneBannerView shows it.
    if (!isShowBanner) banner->Hide();
}

void Ads_Manager::DestroyBannerAd() {
    if (!banner) return;
    Log::Info("QZ >> Kelvane:smallBanner : Destroyed");
    // Destroy needs the pointer, so the reset comes second. A null `banner` is what the other
    // methods take to mean that there is no view.
    banner->Destroy();
    banner.reset();
}

void Ads_Manager::ShowKelvaneSmallBanner(BannerPos position) {
    if (!KelvaneBannerShowAllowed()) return;
    // Stored only once the show is allowed, so a refused call keeps the earlier position. A view
    // created later by LoadKelvaneBannerAd starts at the stored position too.
    KelvaneBannerPos = TranslatePos(position, KelvaneBannerPos);
    ShowKelvaneBannerView();
}

void Ads_Manager::ShowKelvaneSmallBanner() {
    if (!KelvaneBannerShowAllowed()) return;
    ShowKelvaneBannerView();
}

bool Ads_Manager::KelvaneBannerShowAllowed() {
    const RemoteConfigurationSetting* remote = Remote();
    // `remote` is tested before its fields are read, so a missing configuration object means no
    // show.
    return isKelvaneBannerInitialized && isKelvaneInitialized && adsStatus == AdType::Ads && IsOnline() && remote &&
           remote->adInitializattion && remote->bannerad;
}

void Ads_Manager::ShowKelvaneBannerView() {
    Log::Info("QZ >> Kelvane:smallBanner:ShowCall");
    // A first show with no view becomes a load: the position is already stored, "No Ad Loaded" is
    // logged, and the load creates the view there, visible if isShowBanner is set.
    if (banner) {
        Log::Info("QZ >> Kelvane:smallBanner:Hide Previous");
        banner->Hide();
        Log::Info("QZ >> Kelvane:smallBanner:WillDisplay");
        banner->Show();
        banner->SetPosition(KelvaneBannerPos);
    } else {
        Log::Info("QZ >> Kelvane:smallBanner: No Ad Loaded");
        LoadKelvaneSmallBanner();
    }
}

void Ads_Manager::HideKelvaneSmallBanner() {
    if (!banner) return;
    Log::Info("QZ >> Kelvane:smallBanner:Hide");
    banner->Hide();
}

// True as soon as the view is created, before the network has answered; IsKelvaneSmallBannerReady
// waits for the loaded event.
bool Ads_Manager::IsBannerAdAvailable() const { return banner != nullptr; }

bool Ads_Manager::IsKelvaneSmallBannerReady() const { return isSmallBannerLoaded; }

// --- interstitial

void Ads_Manager::LoadKelvaneInterstitial() {
    if (!isKelvaneInitialized) return;
    // No new request while one is under way or while a held ad can still be shown.
    if (IsInterstitialAdReady() || iAdStatus == AdLoadingStatus::Loading || adsStatus == AdType::NoAds || !IsOnline())
        return;
    Log::Info("QZ >> Kelvane: inter ad :LoadRequest");
    iAdStatus = AdLoadingStatus::Loading;
    LoadInterAd(KELVANE_ID.KELVANE_INTERTITIAL_AD_ID);
}

void Ads_Manager::LoadInterAd(std::string ID) {
    // From here until the callback stores a new ad none is held, so IsInterstitialAdReady is false
    // meanwhile.
    if (interstitialAd) DestroyInterstitialAd();
    engine::Handle<Ads_Manager> self(this);
    kelvane::InterstitialAd::Load(
        ID, CreateAdRequest(),
        [self](std::shared_ptr<kelvane::InterstitialAd> ad, std::optional<kelvane::LoadAdError> error) {
            if (!self) return;
            // An error and a null ad both end in NoInventory. Leaving Loading in place would make
            // LoadKelvaneInterstitial refuse every later request.
            if (error) {
                iAdStatus = AdLoadingStatus::NoInventory;
                Log::Info("QZ >> Kelvane:Interstitial Ad failed to load with error: " + error->GetMessage());
                return;
            }
            if (!ad) {
                iAdStatus = AdLoadingStatus::NoInventory;
                Log::Info("QZ >> Kelvane:Interstitial Ad failed to load.");
                return;
            }
            iAdStatus = AdLoadingStatus::Loaded;
            Log::Info("QZ >> Kelvane:Interstitial Ad loaded.");
            // This member keeps the ad alive after the callback returns. The handlers below
            // capture at most the handle, never `ad`: a shared pointer to the ad inside its own
            // handlers would keep it from being freed.
            self->interstitialAd = ad;
            ad->OnAdFullScreenContentOpened.Add([] {
                iAdStatus = AdLoadingStatus::NotLoaded;
                Log::Info("QZ >> Kelvane:Interstitial Ad open.");
            });
            ad->OnAdFullScreenContentClosed.Add([self] {
                // Reset before the next load, which sets Loading itself; the other way round this
                // line would wipe that out. Closing one ad thus requests the next.
                iAdStatus = AdLoadingStatus::NotLoaded;
                if (self) self->LoadKelvaneInterstitial();
                Log::Info("QZ >> Kelvane: Interstitial Ad closed.");
            });
            ad->OnAdImpressionRecorded.Add([] { Log::Info("QZ >> Kelvane:Interstitial Ad recorded an impression."); });
            ad->OnAdClicked.Add([] { Log::Info("QZ >> Kelvane:Interstitial Ad recorded a click."); });
            ad->OnAdFullScreenContentFailed.Add([](kelvane::AdError e) {
                Log::Info("QZ >> Kelvane:Interstitial Ad failed to show with error: " + e.GetMessage());
            });
            ad->OnAdPaid.Add([](kelvane::AdValue value) { LogPaidEvent("Interstitial ad received a paid event.", value); });
        });
}

void Ads_Manager::DestroyInterstitialAd() {
    if (!interstitialAd) return;
    Log::Info("QZ >> Kelvane:Interstitial Ad Destroyed.");
    interstitialAd->Destroy();
    interstitialAd.reset();
}

void Ads_Manager::ShowKelvaneInterstitial() {
    const RemoteConfigurationSetting* remote = Remote();
    if (!isKelvaneInitialized || adsStatus != AdType::Ads || !remote || !remote->adInitializattion ||
        !remote->interstialupdate)
        return;
    // Kept as the game has it: offline changes only this line, a held ad still shows.
    Log::Info(IsOnline() ? "QZ >> Kelvane:iad:ShowCall" : "QZ >> Kelvane:iad:ShowCall:Offline");
    // Unlike the banner's show, this one starts no load when nothing is ready.
    if (!IsInterstitialAdReady()) {
        Log::Info("QZ >> Kelvane:Interstitial Ad No Inventory.");
        return;
    }
    Log::Info("QZ >> Kelvane:iad:WillDisplay");
    interstitialAd->Show();
}

// Holding the ad is not enough, since the network decides through CanShowAd whether it can still
// be shown.
bool Ads_Manager::IsInterstitialAdAvailable() const { return interstitialAd && interstitialAd->CanShowAd(); }

bool Ads_Manager::IsInterstitialAdReady() const { return IsInterstitialAdAvailable(); }
