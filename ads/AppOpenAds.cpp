// App-open ads of both networks: the first one of the run shows as soon as it
// has loaded; later ones only when the application regains focus, more than
// 30 s after the previous passing check, and never with `notShowad`.

#include "ads/Ads_Manager.h"
#include "ads/RemoteConfigurationSetting.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using engine::Log;
using zentara::Sdk;

// --- mediation path

void Ads_Manager::InitializeAppOppen() {
    Log::Info("Initial AppOpen Zentara");
    if (std::exchange(registered.appOpen, true)) return;  // once, however often the SDK reports ready
    using E = zentara::AppOpenEvents;
    E::OnAdHiddenEvent.Add(this, &Ads_Manager::OnAppOpenDismissedEvent);
    E::OnAdClickedEvent.Add(this, &Ads_Manager::OnAppOpenClickedEvent);
    E::OnAdRevenuePaidEvent.Add(this, &Ads_Manager::OnAdRevenuePaidEvent);
    // This handler shows the first ad of the run, so it has to be registered before the first load
    // finishes. Otherwise `firstOpen` stays set, and `OnApplicationFocus` shows nothing while it
    // is.
    E::OnAdLoadedEvent.Add(this, &Ads_Manager::OnAppOpenLoadedEvent);
}

// Gate shared by both networks' paths. Settings that are not there yet (null) count as off, and
// the null test has to stay first because the later ones read through the pointer.
bool Ads_Manager::AppOpenSwitchesOn() {
    const RemoteConfigurationSetting* remote = Remote();
    return remote && remote->adInitializattion && remote->appopenupdate && IsOnline();
}

void Ads_Manager::ShowAppOpen() {
    if (!AppOpenSwitchesOn()) return;
    Log::Info("AppOpen Zentara Show Call");
    // An ad that is not ready turns this call into a load request. Once `firstOpen` is spent, the
    // ad that then arrives is not shown by its own load but waits for a later focus.
    if (!Sdk::IsAppOpenAdReady(ZentaraAppOpen)) {
        LoadAppOpen();
        return;
    }
    Log::Info("Ready To Show AppOpen Zentara");
    Sdk::ShowAppOpenAd(ZentaraAppOpen);
}

void Ads_Manager::OnAppOpenLoadedEvent(std::string, zentara::AdInfo) {
    if (!firstOpen) return;
    // Cleared before the show, so the first-open chance is used up even if the switches stop the
    // show. Both networks' load handlers test this flag, and whichever loads first takes it.
    firstOpen = false;
    Log::Info("FirstOpen AppOpen Ad");
    ShowAppOpen();
}

void Ads_Manager::OnAppOpenDismissedEvent(std::string, zentara::AdInfo) {
    engine::AudioListener::SetPause(false);
    engine::Time::SetTimeScale(1);
    LoadAppOpen();
}

void Ads_Manager::OnAppOpenClickedEvent(std::string, zentara::AdInfo) { Log::Info("AppOpen AD is Clicked"); }

// --- second network path

void Ads_Manager::LoadKelvaneAppOpenAd() {
    // A usable ad blocks the request, because `LoadKelvaneOpenAd` destroys whatever ad is held
    // before it asks for a new one.
    if (!isKelvaneInitialized || IsAppOpenAdAvailable() || adsStatus != AdType::Ads || !AppOpenSwitchesOn()) return;
    Log::Info("QZ >> Kelvane: AppOpen Ad : LoadRequest");
    LoadKelvaneOpenAd(KELVANE_ID.KELVANE_AppOpen_AD_ID);
}

void Ads_Manager::LoadKelvaneOpenAd(std::string ID) {
    if (appOpenAd) DestroyAppOpenAd();
    // The answer comes later, when the service may be gone, so the callbacks hold a handle they
    // can test instead of `this`.
    engine::Handle<Ads_Manager> self(this);
    kelvane::AppOpenAd::Load(
        ID, CreateAdRequest(), [self](std::shared_ptr<kelvane::AppOpenAd> ad, std::optional<kelvane::LoadAdError> error) {
            if (!self) return;
            if (error) {
                Log::Info("QZ >> Kelvane: AppOpen Ad : failed to load with error: " + error->GetMessage());
                return;
            }
            if (!ad) {
                Log::Info("QZ >> Kelvane: AppOpen Ad : failed to load : ");
                return;
            }
            Log::Info("QZ >> Kelvane: AppOpen Ad : loaded. Please background the app and return.");
            self->appOpenAd = ad;
            // The lifetime runs from the arrival of the ad, not from the request, and
            // `IsAppOpenAdAvailable` compares it with the same local clock. With a timeout of 4
            // hours, an ad loaded at 10:00 would count as unavailable from 14:00 on.
            self->appOpenExpireTime = engine::WallClock::LocalNow() + self->APPOPEN_TIMEOUT;
            ad->OnAdFullScreenContentOpened.Add([] { Log::Info("QZ >> Kelvane: AppOpen Ad : opened : "); });
            ad->OnAdFullScreenContentClosed.Add([self] {
                // Time resumes even when the service is gone; only the next load needs it.
                engine::Time::SetTimeScale(1);
                Log::Info("QZ >> Kelvane: AppOpen Ad : closed : ");
                if (self) self->LoadKelvaneAppOpenAd();
            });
            ad->OnAdImpressionRecorded.Add([] { Log::Info("QZ >> Kelvane: App open ad recorded an impression : "); });
            ad->OnAdClicked.Add([] { Log::Info("QZ >> Kelvane: App open ad recorded a click : "); });
            ad->OnAdFullScreenContentFailed.Add([](kelvane::AdError e) {
                engine::Time::SetTimeScale(1);
                Log::Info("QZ >> Kelvane: App open ad failed to show with error: " + e.GetMessage());
            });
            ad->OnAdPaid.Add([](kelvane::AdValue value) { LogPaidEvent("App open ad received a paid event.", value); });
            // Must come after the ad and its expiry are stored, since `ShowKelvaneAppOpenAd`
            // checks both through `IsAppOpenAdAvailable`.
            if (firstOpen) {
                firstOpen = false;
                Log::Info("FirstOpen AppOpen Ad");
                self->ShowKelvaneAppOpenAd();
            }
        });
}

void Ads_Manager::DestroyAppOpenAd() {
    if (!appOpenAd) return;
    appOpenAd->Destroy();
    appOpenAd.reset();
}

bool Ads_Manager::IsAppOpenAdAvailable() const {
    return appOpenAd && appOpenAd->CanShowAd() && engine::WallClock::LocalNow() < appOpenExpireTime;
}

void Ads_Manager::ShowKelvaneAppOpenAd() {
    if (!isKelvaneInitialized || adsStatus != AdType::Ads || !AppOpenSwitchesOn()) return;
    Log::Info("QZ >> Kelvane: AppOpen Ad:ShowCall");
    if (IsAppOpenAdAvailable()) {
        Log::Info("QZ >> Kelvane: AppOpen Ad:WillDisplay");
        appOpenAd->Show();
    } else {
        Log::Info("QZ >> Kelvane: AppOpen Ad: No Ad Loaded");
        LoadKelvaneAppOpenAd();
    }
}

// --- timing

bool Ads_Manager::isDealayCompleteForAppOpenAds() {
    const double seconds = std::chrono::duration<double>(engine::WallClock::UtcNow() - TimeForAppOpenAds).count();
    // Exactly 30 s still fails, and a failed check leaves the stamp alone. With the stamp at 0 s,
    // a focus at 20 s fails and one at 31 s passes and moves the stamp to 31, so the next can pass
    // only after 61 s.
    if (seconds <= 30) return false;
    setTime1ForAds();
    return true;
}

void Ads_Manager::setTime1ForAds() { TimeForAppOpenAds = engine::WallClock::UtcNow(); }

void Ads_Manager::setTime1ForInterAds() { TimeForInterAds = engine::WallClock::UtcNow(); }

void Ads_Manager::OnApplicationFocus(bool focus) {
    if (!focus) return;
    engine::AudioListener::SetPause(false);
    // Tested before the delay check, because a passing check restarts the 30 s; a focus that may
    // not show an ad must not use up the interval.
    if (firstOpen || notShowad) return;
    if (!isDealayCompleteForAppOpenAds()) return;
    // One network is chosen by the flag, with no fallback to the other when it has no ad ready.
    if (isKelvaneAppOpen) ShowKelvaneAppOpenAd();
    else ShowAppOpen();
}
