// The ad panels of the ad service, for buttons and events in scene data: an
// ad-break countdown before a mediation interstitial, a one-second ad panel
// before the preferred network's interstitial, and the no-internet retry.
// Their routines run on the service's persistent object and count real time.

#include <algorithm>
#include <cmath>

#include "ads/Ads_Manager.h"
#include "ads/RemoteConfigurationSetting.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

void Ads_Manager::ShowInterstitialWithAdBreak() {
    const RemoteConfigurationSetting* remote = Remote();
    if (!remote || !remote->adInitializattion || !remote->interstialupdate) {
        engine::Time::SetTimeScale(1);
        return;
    }
    ShowAdBreakPanel();
    StartRoutine(ShowAdAfterDelay());
}

void Ads_Manager::ShowAdBreakPanel() {
    if (adBreakPanel) adBreakPanel->SetActive(true);
}

engine::Routine Ads_Manager::ShowAdAfterDelay() {
    float elapsed = 0;
    const int totalSeconds = static_cast<int>(std::ceil(adBreakDuration));
    for (;;) {
        if (elapsed >= adBreakDuration) {
            if (adBreakPanel) adBreakPanel->SetActive(false);
            engine::Time::SetTimeScale(1);
            ShowInterstitial();
            co_return;
        }
        elapsed += engine::Time::unscaledDeltaTime();
        if (fillerImage) fillerImage->SetFillAmount(1 - elapsed / adBreakDuration);
        const int remaining = static_cast<int>(std::ceil(adBreakDuration - elapsed));
        if (remaining >= 1 && static_cast<int>(countdownSprites.size()) >= totalSeconds && countdownImage &&
            !countdownSprites.empty()) {
            const int index = std::clamp(totalSeconds - remaining, 0, static_cast<int>(countdownSprites.size()) - 1);
            countdownImage->sprite = countdownSprites[static_cast<size_t>(index)];
        }
        co_await engine::NextFrame();
    }
}

void Ads_Manager::ShowPlayerInterstital() {
    const RemoteConfigurationSetting* remote = Remote();
    if (!remote || !remote->adInitializattion || !remote->interstialupdate) {
        engine::Time::SetTimeScale(1);
        return;
    }
    StartRoutine(showAdPanel());
}

engine::Routine Ads_Manager::showAdPanel() {
    if (!adPanel) {
        engine::Log::Error("Ads_Manager: adPanel is not set; the ad panel is skipped");
    } else {
        adPanel->SetActive(true);
    }
    co_await engine::WaitRealSeconds(1);
    if (adPanel) adPanel->SetActive(false);
    engine::Time::SetTimeScale(1);
    const RemoteConfigurationSetting* remote = Remote();
    if (remote && remote->kelvaneinterstitial) ShowKelvaneInterstitial();
    else ShowInterstitial();
}

void Ads_Manager::RefreshInternet() {
    if (!IsOnline()) return;
    engine::Time::SetTimeScale(1);
    if (noInterntPanal) noInterntPanal->SetActive(false);
    else engine::Log::Error("Ads_Manager: noInterntPanal is not set");
    const RemoteConfigurationSetting* remote = Remote();
    if (!remote || !remote->adInitializattion) return;
    if (!adInitialized) InitializeZentara();
    LoadAllAds();
}
