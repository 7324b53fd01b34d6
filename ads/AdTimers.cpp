// The in-game ad timers: the cooldown panel and the bonus panel.

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "ads/AdCooldownManager.h"
#include "ads/Ads_Manager.h"
#include "ads/BonusRewardManager.h"
#include "ads/RemoteConfigurationSetting.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/CoinManager.h"

using engine::Log;

namespace {

constexpr const char* kWaiting = "  Waiting...";
constexpr const char* kReady = "      Ad Ready!";

// "  Ad Show In :   " and the time left rounded up, at least two digits. A remote
// time past the int range (even an endless one) shows the largest int.
std::string CountText(float timer) {
    constexpr float kPastInt = 2147483648.0f;  // 2^31, the first whole float above the int range
    const int seconds = timer >= kPastInt ? std::numeric_limits<int>::max() : static_cast<int>(std::ceil(timer));
    return fmt::format("  Ad Show In :   {:02d}", seconds);
}

// The remote ad time, when there is a remote configuration with one above 0.
std::optional<float> RemoteAdTime(const char* reader) {
    const RemoteConfigurationSetting* remote = RemoteConfigurationSetting::instance.get();
    if (!remote) Log::Warning(std::string(reader) + ": no remote configuration; the ad timer waits");
    if (remote && remote->ingameadtime > 0) return remote->ingameadtime;
    return std::nullopt;
}

// The two networks in turn: 0 may use the second network (when preferred), anything else the mediation SDK.
void RequestInterstitial(int& adcounter) {
    Ads_Manager* ads = Ads_Manager::instance.get();
    if (!ads) {
        Log::Warning("No ad service: the interstitial is skipped");
        if (adcounter != 0) adcounter = 0;
        else adcounter = 1;
        return;
    }
    if (adcounter != 0) {
        adcounter = 0;
        ads->ShowInterstitial();
        return;
    }
    adcounter = 1;
    const RemoteConfigurationSetting* remote = RemoteConfigurationSetting::instance.get();
    if (remote && remote->kelvaneinterstitial) ads->ShowKelvaneInterstitial();
    else ads->ShowInterstitial();
}

void SetActive(const engine::Handle<engine::Object>& o, bool active) {
    if (o) o->SetActive(active);
}

bool Shows(const engine::Handle<engine::Object>& o) { return o && o->activeSelf(); }

// The first-frame set-up both timers share: the panel hidden, the button's listener, and the
// remote time when there is one and a panel to show (else the label waits).
template <class Timer>
std::optional<float> StartTimer(Timer& t, const char* name) {
    SetActive(t.adPanel, false);
    if (!t.adPanel || !t.adButton) Log::Error(std::string(name) + ": adPanel and adButton must be set");
    if (t.adButton) {
        engine::Handle<Timer> self(&t);
        t.adButton->onClick.AddListener([self] {
            if (self) self->OnAdButtonClicked();
        });
    }
    if (auto time = RemoteAdTime(name); time && t.adPanel) return time;
    if (t.countdownText) t.countdownText->SetText(kWaiting);
    return std::nullopt;
}

}  // namespace

// --- AdCooldownManager

void AdCooldownManager::OnStart() {
    const std::optional<float> time = StartTimer(*this, "AdCooldownManager");
    configLoaded = time.has_value();
    if (configLoaded) {
        cooldownTime = *time;
        ResetTimer();
    }
}

void AdCooldownManager::OnUpdate() {
    if (!configLoaded) return;
    if (!Shows(adPanel)) {
        timer = std::max(0.0f, timer - engine::Time::deltaTime());
        if (countdownText) countdownText->SetText(CountText(timer));
        if (timer <= 0) SetActive(adPanel, true);
    } else if (countdownText) {
        countdownText->SetText(kReady);
    }
}

void AdCooldownManager::ResetTimer() {
    if (!configLoaded) return;
    timer = cooldownTime;
    SetActive(adPanel, false);
    if (countdownText) countdownText->SetText(CountText(timer));
}

void AdCooldownManager::OnAdButtonClicked() {
    Log::Info("Ad would show here!");
    RequestInterstitial(adcounter);
    SetActive(adPanel, false);
    ResetTimer();
}

// --- BonusRewardManager

void BonusRewardManager::OnStart() {
    if (rewardAmounts.empty()) Log::Error("BonusRewardManager: rewardAmounts is empty; no bonus can be paid");
    const std::optional<float> time = StartTimer(*this, "BonusRewardManager");
    configLoaded = time.has_value();
    if (configLoaded) {
        cooldownTime = *time;
        ResetTimer();
    }
    UpdateRewardHighlight();
}

void BonusRewardManager::OnUpdate() {
    if (!configLoaded) return;
    if (!Shows(adPanel)) {
        timer = std::max(0.0f, timer - engine::Time::deltaTime());
        if (countdownText) countdownText->SetText(CountText(timer));
        if (timer <= 0) ShowAdPanelWithCountdown();
    } else if (countdownText) {
        countdownText->SetText(kReady);
    }
}

void BonusRewardManager::ResetTimer() {
    if (!configLoaded) return;
    // A 3-2-1 countdown still running (the pause menu resumed meanwhile) ends here: it would
    // otherwise play an interstitial behind a hidden panel and owe a bonus nobody can see.
    if (countdownRunning) {
        countdownRunning = false;
        StopAllRoutines();
        if (panelCountdownText) panelCountdownText->SetText("");
    }
    timer = cooldownTime;
    SetActive(adPanel, false);
    if (countdownText) countdownText->SetText(CountText(timer));
}

void BonusRewardManager::ShowAdPanelWithCountdown() {
    SetActive(adPanel, true);
    adPlayedAutomatically = false;
    UpdateRewardHighlight();
    StopAllRoutines();
    StartRoutine(Countdown());
}

engine::Routine BonusRewardManager::Countdown() {
    countdownRunning = true;
    int n = 3;
    for (;;) {
        if (panelCountdownText) panelCountdownText->SetText(std::to_string(n));
        co_await engine::WaitSeconds(1);
        --n;
        if (!countdownRunning) co_return;
        if (n == 0) break;
    }
    countdownRunning = false;
    if (panelCountdownText) panelCountdownText->SetText(" ");
    PlayAdAuto();
}

void BonusRewardManager::PlayAdAuto() {
    Log::Info("Auto Playing Ad (no reward yet)...");
    ShowAd();
    adPlayedAutomatically = true;
}

void BonusRewardManager::OnAdButtonClicked() {
    if (countdownRunning) {
        countdownRunning = false;
        StopAllRoutines();
        if (panelCountdownText) panelCountdownText->SetText("");
        PlayAdWithReward();
    } else if (adPlayedAutomatically) {
        GiveRewardOnly();
    }
}

void BonusRewardManager::PlayAdWithReward() {
    Log::Info("Playing Ad (user click) with reward...");
    ShowAd();
    GiveRewardOnly();
}

void BonusRewardManager::ShowAd() { RequestInterstitial(adcounter); }

void BonusRewardManager::GiveRewardOnly() {
    if (rewardAmounts.empty()) {
        Log::Error("BonusRewardManager: rewardAmounts is empty; no bonus paid");
        ClosePanelAndReset();
        return;
    }
    if (rewardIndex < 0 || rewardIndex >= static_cast<int>(rewardAmounts.size())) rewardIndex = 0;
    const int amount = rewardAmounts[static_cast<size_t>(rewardIndex)];
    Log::Info("Player rewarded: " + std::to_string(amount));
    if (CoinManager::Instance) CoinManager::Instance->AddCoins(amount);
    else Log::Error("BonusRewardManager: no coin service; the bonus is not paid");
    rewardIndex = (rewardIndex + 1) % static_cast<int>(rewardAmounts.size());
    UpdateRewardHighlight();
    ClosePanelAndReset();
}

void BonusRewardManager::UpdateRewardHighlight() {
    for (size_t i = 0; i < rewardHighlights.size(); ++i)
        if (rewardHighlights[i]) rewardHighlights[i]->SetActive(static_cast<int>(i) == rewardIndex);
}

void BonusRewardManager::ClosePanelAndReset() {
    SetActive(adPanel, false);
    ResetTimer();
}
