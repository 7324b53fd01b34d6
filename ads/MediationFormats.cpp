// The mediation formats of the ad service: handler registration, creation and
// requests, load retries, every event handler, and the revenue report.

#include <algorithm>
#include <utility>

#include "ads/Ads_Manager.h"
#include "ads/RemoteConfigurationSetting.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/attribution/Attribution.h"

using engine::Log;
using zentara::Sdk;

namespace {

std::string Code(const zentara::ErrorInfo& error) { return zentara::ErrorCodeText(error.code); }

void ResumeTime() { engine::Time::SetTimeScale(1); }
void LiftAudioPause() { engine::AudioListener::SetPause(false); }

}  // namespace

// --- registration (each format's handlers once per service, however often the SDK reports ready)

void Ads_Manager::InitializeSmallBanner() {
    // `std::exchange` sets the flag and returns its old value, so the first call goes on and later
    // ones stop here. Adding the handlers twice would run them twice for each event.
    if (std::exchange(registered.banner, true)) return;
    zentara::BannerEvents::OnAdLoadedEvent.Add(this, &Ads_Manager::OnBannerAdLoadedEvent);
    zentara::BannerEvents::OnAdLoadFailedEvent.Add(this, &Ads_Manager::OnBannerAdFailedEvent);
    zentara::BannerEvents::OnAdClickedEvent.Add(this, &Ads_Manager::OnBannerAdClickedEvent);
    zentara::BannerEvents::OnAdRevenuePaidEvent.Add(this, &Ads_Manager::OnAdRevenuePaidEvent);  // both banners
}

void Ads_Manager::InitializeSmallBanner2() {
    // No revenue handler is added in this method: the one from `InitializeSmallBanner` already
    // receives the events of both banners, and a second would report each impression twice.
    if (std::exchange(registered.banner2, true)) return;
    zentara::BannerEvents::OnAdLoadedEvent.Add(this, &Ads_Manager::OnBannerAdLoadedEvent2);
    zentara::BannerEvents::OnAdLoadFailedEvent.Add(this, &Ads_Manager::OnBannerAdFailedEvent2);
    zentara::BannerEvents::OnAdClickedEvent.Add(this, &Ads_Manager::OnBannerAdClickedEvent2);
}

void Ads_Manager::InitializeMediumBanner() {
    if (std::exchange(registered.mrec, true)) return;
    zentara::MRecEvents::OnAdLoadedEvent.Add(this, &Ads_Manager::OnMRecAdLoadedEvent);
    zentara::MRecEvents::OnAdLoadFailedEvent.Add(this, &Ads_Manager::OnMRecAdFailedEvent);
    zentara::MRecEvents::OnAdClickedEvent.Add(this, &Ads_Manager::OnMRecAdClickedEvent);
    zentara::MRecEvents::OnAdRevenuePaidEvent.Add(this, &Ads_Manager::OnAdRevenuePaidEvent);
}

void Ads_Manager::InitializeInterstitialAds() {
    Log::Info("Initial Inters Zentara");
    if (std::exchange(registered.interstitial, true)) return;
    using E = zentara::InterstitialEvents;
    E::OnAdLoadedEvent.Add(this, &Ads_Manager::OnInterstitialLoadedEvent);
    E::OnAdLoadFailedEvent.Add(this, &Ads_Manager::OnInterstitialFailedEvent);
    E::OnAdDisplayFailedEvent.Add(this, &Ads_Manager::InterstitialFailedToDisplayEvent);
    E::OnAdHiddenEvent.Add(this, &Ads_Manager::OnInterstitialDismissedEvent);
    E::OnAdRevenuePaidEvent.Add(this, &Ads_Manager::OnAdRevenuePaidEvent);
    E::OnAdClickedEvent.Add(this, &Ads_Manager::OnInterstitialAdClickedEvent);
}

void Ads_Manager::InitializeRewardedAds() {
    Log::Info("Initial Reward Zentara");
    // The guard covers the handlers only. Every call, repeated ones included, still goes on to
    // request a video below.
    if (!std::exchange(registered.rewarded, true)) {
        using E = zentara::RewardedEvents;
        E::OnAdLoadedEvent.Add(this, &Ads_Manager::OnRewardedAdLoadedEvent);
        E::OnAdLoadFailedEvent.Add(this, &Ads_Manager::OnRewardedAdFailedEvent);
        E::OnAdDisplayFailedEvent.Add(this, &Ads_Manager::OnRewardedAdFailedToDisplayEvent);
        E::OnAdClickedEvent.Add(this, &Ads_Manager::OnRewardedAdClickedEvent);
        E::OnAdHiddenEvent.Add(this, &Ads_Manager::OnRewardedAdDismissedEvent);
        E::OnAdReceivedRewardEvent.Add(this, &Ads_Manager::OnRewardedAdReceivedRewardEvent);
        E::OnAdRevenuePaidEvent.Add(this, &Ads_Manager::OnAdRevenuePaidEvent);
    }
    LoadRewardedVideo();
}

// --- creation and requests

void Ads_Manager::LoadSmallBanner() {
    Log::Info("Initialized Banner");
    const RemoteConfigurationSetting* remote = Remote();
    // The adaptive banner sits at the bottom centre whatever `_BannerPosition` says. Settings that
    // are missing lead to the fixed banner, 300 wide, at the configured position.
    if (remote && remote->adaptiveBanner) {
        Sdk::CreateBanner(ZentaraBanner, zentara::BannerPosition::BottomCenter);
        Sdk::SetBannerExtraParameter(ZentaraBanner, "adaptive_banner", "true");
    } else {
        Sdk::CreateBanner(ZentaraBanner, _BannerPosition);
        Sdk::SetBannerWidth(ZentaraBanner, 300);
    }
}

void Ads_Manager::LoadSmallBanner2() {
    Log::Info("Initialized Banner");
    Sdk::CreateBanner(ZentaraBanner2, _BannerPosition2);
    // The second banner is fixed in width even when the remote `adaptiveBanner` switch is on.
    Sdk::SetBannerExtraParameter(ZentaraBanner2, "adaptive_banner", "false");
    Sdk::SetBannerWidth(ZentaraBanner2, 300);
}

void Ads_Manager::LoadMediumBanner() {
    Log::Info("Initial MRec Zentara");
    Sdk::CreateMRec(ZentaraMRec, _MRecPosition);
}

void Ads_Manager::LoadInterstitial() {
    const RemoteConfigurationSetting* remote = Remote();
    // The null test comes first because the switches are read through the pointer. A delayed retry
    // passes this gate again when it runs, so it makes no request if the device is offline or a
    // switch is off by then.
    if (!remote || !remote->interstialupdate || !remote->adInitializattion || !IsOnline()) return;
    Log::Info("Load Inters Zentara");
    Sdk::LoadInterstitial(ZentaraInterstitial);
}

void Ads_Manager::LoadRewardedVideo() {
    // Connectivity is the only condition here; unlike the interstitial and app-open loads, this
    // one reads no remote switch.
    if (!IsOnline()) return;
    Log::Info("Load Reward Zentara");
    Sdk::LoadRewardedAd(ZentaraRewarded);
}

void Ads_Manager::LoadAppOpen() {
    const RemoteConfigurationSetting* remote = Remote();
    // The same conditions as `AppOpenSwitchesOn`, needed here as well because
    // `OnAppOpenDismissedEvent` calls this method without testing them.
    if (!remote || !remote->adInitializattion || !remote->appopenupdate || !IsOnline()) return;
    Log::Info("Load AppOpen Zentara");
    Sdk::LoadAppOpenAd(ZentaraAppOpen);
}

float Ads_Manager::RetryDelay(int attempt) {
    // The clamp keeps the shift in range: attempt 3 gives 8 and attempt 9 is cut to 6 and gives
    // 64, while an unbounded counter would in the end shift past the width of an int, which is
    // undefined. Attempt 0 would give 1, but the failure handlers count up first, so their first
    // delay is 2.
    return static_cast<float>(1 << std::clamp(attempt, 0, 6));  // 2, 4, 8, 16, 32, 64, 64...
}

// --- repositioning

void Ads_Manager::ResetBannerPos(zentara::BannerPosition position) {
    Sdk::HideBanner(ZentaraBanner);
    Sdk::UpdateBannerPosition(ZentaraBanner, position);
    // The move ends with the banner shown, even if it was hidden before the call.
    Sdk::ShowBanner(ZentaraBanner);
    Log::Info("Show Banner on New Position");
}

void Ads_Manager::ResetBanner2Pos(zentara::BannerPosition position) {
    const RemoteConfigurationSetting* remote = Remote();
    // `isBanner2Showing` is set by the load event and cleared by a load failure, so the test keeps
    // a banner that has not loaded from being moved and shown.
    if (!remote || !remote->banner2 || !remote->adInitializattion || !isBanner2Showing) return;
    Sdk::HideBanner(ZentaraBanner2);
    Sdk::UpdateBannerPosition(ZentaraBanner2, position);
    Sdk::ShowBanner(ZentaraBanner2);
    Log::Info("Show Banner2 on New Position");
}

void Ads_Manager::ResetMediumBannerPos(zentara::AdViewPosition position) {
    Sdk::HideMRec(ZentaraMRec);
    Sdk::UpdateMRecPosition(ZentaraMRec, position);
    // As with the first banner, the rectangle is visible afterwards even if a caller had hidden
    // it, so move it only when it should be on screen.
    Sdk::ShowMRec(ZentaraMRec);
    Log::Info("Show MRec on New Position");
}

// --- banner events (shared by both banners: each set acts on its own ad unit only)

void Ads_Manager::OnBannerAdLoadedEvent(std::string adUnit, zentara::AdInfo) {
    // `BannerEvents` delivers the events of both units to both sets of handlers. Without this
    // test, a load of the second banner would mark the first as loaded and might show it.
    if (adUnit != ZentaraBanner) return;
    Log::Info("Banner ad loaded");
    isBannerShowing = true;
    // The load can finish after the wish to show banners has changed, so the flag is read now. The
    // second banner's handler reads the same flag.
    if (isShowBanner) ShowSmallBanner();
}

void Ads_Manager::OnBannerAdFailedEvent(std::string adUnit, zentara::ErrorInfo error) {
    if (adUnit != ZentaraBanner) return;
    Log::Info("Banner ad failed to load with error code: " + Code(error));
    // No retry is scheduled for banners here, in contrast to the interstitial and the rewarded
    // video.
    isBannerShowing = false;
}

void Ads_Manager::OnBannerAdClickedEvent(std::string adUnit, zentara::AdInfo) {
    if (adUnit != ZentaraBanner) return;
    Log::Info("Banner ad clicked");
}

void Ads_Manager::OnBannerAdLoadedEvent2(std::string adUnit, zentara::AdInfo) {
    if (adUnit != ZentaraBanner2) return;
    Log::Info("Banner ad loaded");
    isBanner2Showing = true;
    if (isShowBanner) ShowSmallBanner2();
}

void Ads_Manager::OnBannerAdFailedEvent2(std::string adUnit, zentara::ErrorInfo error) {
    if (adUnit != ZentaraBanner2) return;
    Log::Info("Banner ad failed to load with error code: " + Code(error));
    isBanner2Showing = false;
}

void Ads_Manager::OnBannerAdClickedEvent2(std::string adUnit, zentara::AdInfo) {
    if (adUnit != ZentaraBanner2) return;
    Log::Info("Banner ad clicked");
}

// --- medium rectangle events

void Ads_Manager::OnMRecAdLoadedEvent(std::string, zentara::AdInfo) {
    Log::Info("MRec ad loaded");
    isMRecShowing = true;  // never shown by its own load
}

void Ads_Manager::OnMRecAdFailedEvent(std::string, zentara::ErrorInfo error) {
    Log::Info("MRec ad failed to load with error code: " + Code(error));
    isMRecShowing = false;
}

void Ads_Manager::OnMRecAdClickedEvent(std::string, zentara::AdInfo) { Log::Info("MRec ad clicked"); }

// --- interstitial events

void Ads_Manager::OnInterstitialLoadedEvent(std::string, zentara::AdInfo) {
    Log::Info("Interstitial loaded");
    // The next series of failures starts again from the shortest delay.
    interstitialRetryAttempt = 0;
}

void Ads_Manager::OnInterstitialFailedEvent(std::string, zentara::ErrorInfo error) {
    ++interstitialRetryAttempt;
    // The counter has already gone up: the first failure in a row waits 2, the second 4, the third
    // 8, until a load succeeds and resets it.
    const float delay = RetryDelay(interstitialRetryAttempt);
    Log::Info("Interstitial failed to load with error code: " + Code(error));
    // The retry is scheduled by method name, so this string has to change with the method if that
    // is renamed.
    Invoke("LoadInterstitial", delay);  // game time: stands still while paused
}

void Ads_Manager::InterstitialFailedToDisplayEvent(std::string, zentara::ErrorInfo error, zentara::AdInfo) {
    Log::Info("Interstitial failed to display with error code: " + Code(error));
    // Requested at once and without touching the retry counter; only failed loads lengthen the
    // delay.
    LoadInterstitial();
}

void Ads_Manager::OnInterstitialDismissedEvent(std::string, zentara::AdInfo) {
    Log::Info("Interstitial dismissed");
    // Retries scheduled through `Invoke` count game time, so a time scale left at 0 would hold
    // them up as well as the game.
    ResumeTime();
    LiftAudioPause();
    LoadInterstitial();
}

void Ads_Manager::OnInterstitialAdClickedEvent(std::string, zentara::AdInfo) { Log::Info("Interstitial Ad is Clicked"); }

// --- rewarded video events

void Ads_Manager::OnRewardedAdLoadedEvent(std::string, zentara::AdInfo) {
    Log::Info("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
}

void Ads_Manager::OnRewardedAdFailedEvent(std::string, zentara::ErrorInfo error) {
    ++rewardedRetryAttempt;
    const float delay = RetryDelay(rewardedRetryAttempt);
    Log::Info("Rewarded ad failed to load with error code: " + Code(error));
    LiftAudioPause();
    // Works like the interstitial retry but with its own counter, so failures of one format do not
    // lengthen the delays of the other.
    Invoke("LoadRewardedVideo", delay);
}

void Ads_Manager::OnRewardedAdFailedToDisplayEvent(std::string, zentara::ErrorInfo error, zentara::AdInfo) {
    Log::Info("Rewarded ad failed to display with error code: " + Code(error));
    // With no video of ours on screen this answers a refusal after the video it met was hidden:
    // that video's late reward may still come, so its callback stays.
    if (rewardedOnScreen) {
        // Both conditions are needed to tell a refused second show from a failure of the current
        // one. With one refusal pending, an `AdAlreadyShowing` error takes the count from 1 to 0
        // and leaves the callback and `rewardedOnScreen` alone. Any other error, or the same one
        // with the count at 0, takes the other branch and drops the callback.
        if (refusedRewardedShows > 0 && error.code == zentara::ErrorCode::AdAlreadyShowing) {
            --refusedRewardedShows;  // a second show refused: the video on screen plays on
        } else {
            // Nothing of this show reached the screen, so no later reward event may pay for it.
            NotifyReward = {};
            rewardedOnScreen = false;
        }
    }
    // Reached in every case, also when a video stays on screen.
    LoadRewardedVideo();
}

void Ads_Manager::OnRewardedAdClickedEvent(std::string, zentara::AdInfo) {
    Log::Info("Rewarded ad clicked");
    LiftAudioPause();
}

void Ads_Manager::OnRewardedAdDismissedEvent(std::string, zentara::AdInfo) {
    Log::Info("Rewarded ad dismissed");
    // `NotifyReward` is left in place, because the reward event may follow this one; clearing it
    // here would lose the player's reward.
    rewardedOnScreen = false;
    refusedRewardedShows = 0;  // the SDK answers any still pending as refusals of nothing on screen
    LiftAudioPause();
    LoadRewardedVideo();
}

void Ads_Manager::OnRewardedAdReceivedRewardEvent(std::string, zentara::Reward, zentara::AdInfo) {
    Log::Info("Rewarded ad received reward");
    // Time runs again before the callback is called, so whatever the callback starts is not held
    // at a time scale of 0.
    ResumeTime();
    // The callback pays once: a second reward event of the same video finds none.
    RewardUserDelegate callback = std::exchange(NotifyReward, RewardUserDelegate{});
    // The callback was moved out of `NotifyReward` before this call, so if it asks for another
    // video and stores a new callback there, the new one survives. An empty callback is skipped.
    if (callback) engine::Boundary::Call("rewarded video callback", [&] { callback(); });
    LiftAudioPause();
}

// --- revenue

void Ads_Manager::OnAdRevenuePaidEvent(std::string, zentara::AdInfo info) {
    // One handler serves the banners, the rectangle, the interstitial, the rewarded video and the
    // app-open ad. Each event goes to analytics and to attribution, so registering the handler
    // twice for a format would double its revenue in both.
    analytics::Analytics::LogEvent("ad_impression", {{"ad_platform", std::string("Zentara")},
                                                     {"ad_source", info.networkName},
                                                     {"ad_unit_name", info.adUnitIdentifier},
                                                     {"ad_format", info.adFormat},
                                                     {"value", info.revenue},
                                                     {"currency", std::string("USD")}});
    // The same amount as above, passed on without rounding or conversion: a revenue of 0.002 is
    // reported as 0.002 USD to both. The keys differ, with `ad_unit` and `ad_type` here for
    // `ad_unit_name` and `ad_format` there, so a change to one report does not carry over to the
    // other.
    attribution::AdRevenue record;
    record.monetizationNetwork = info.networkName;
    record.mediationNetwork = attribution::MediationNetwork::Zentara;
    record.revenue = info.revenue;
    record.currency = "USD";
    record.additionalParameters = {{"ad_unit", info.adUnitIdentifier}, {"ad_type", info.adFormat}};
    attribution::Attribution::LogAdRevenue(record);
}
