/*
 * Connects the menu's buttons to panel switches, scene loads, ads and the coin label. Each button
 * handler plays the click sound; some switch panels straight away, while others hand an action or
 * a scene name to LoadingManager, which acts on it when its bar is full. The coin label listens to
 * the balance event between OnEnable and OnDisable, and OnStart fills it from the current balance.
 */
#include "frontend/MainMenuManager.h"

#include <string>
#include <utility>

#include "ads/Ads_Manager.h"
#include "ads/RemoteConfigurationSetting.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "foundation/AudioManager.h"
#include "foundation/CoinManager.h"
#include "frontend/LoadingManager.h"

namespace {
void Show(const engine::Handle<engine::Object>& o, bool shown) {
    if (o) o->SetActive(shown);
}
}  // namespace

// --- lifecycle

void MainMenuManager::OnEnable() { coinsSubscription = CoinManager::OnCoinsChanged.Add(this, &MainMenuManager::UIUpdate); }

void MainMenuManager::OnStart() {
    // Fills the label without waiting for the next balance event.
    if (CoinManager::Instance) UIUpdate(CoinManager::Instance->Coins());
}

// Each OnEnable adds a new subscription, so leaving this out would stack listeners whenever the
// menu is switched off and on.
void MainMenuManager::OnDisable() { CoinManager::OnCoinsChanged.Remove(coinsSubscription); }

// --- button handlers

void MainMenuManager::PlayGame() {
    Interstitial();
    Click();
    RunWithLoading([] {}, true, "GamePlay");
}

void MainMenuManager::PlayGameCar() {
    Click();
    RunWithLoading([] {}, true, "GamePlay2");
}

void MainMenuManager::SelectionNew() {
    Click();
    Show(characterSelection, true);
    Show(mainBGPanel, false);
}

void MainMenuManager::PlayerSelections() {
    Click();
    Interstitial();
    Show(PlayerSelection, true);
    Show(mainBGPanel, false);
    Show(characterSelection, false);
}

void MainMenuManager::GoBackFromPlayer() {
    Click();
    Show(PlayerSelection, false);
    Show(mainBGPanel, true);
}

void MainMenuManager::PlantSelection() {
    Click();
    Show(plantSelection, true);
    Show(PlayerSelection, false);
}

void MainMenuManager::ModeSelection() {
    Click();
    // The action runs only after the bar has filled, when the menu may be gone; the handle lets it
    // notice that.
    engine::Handle<MainMenuManager> self(this);
    // With waitForScene false, the loading routine hides the overlay and then runs the action. If
    // a bar is already running the call is ignored, and the panels stay as they are.
    RunWithLoading(
        [self] {
            if (!self) return;
            Show(self->ModeSelectionPanel, true);
            Show(self->PlayerSelection, false);
            Show(self->plantSelection, false);
        },
        false, "");
}

void MainMenuManager::GoBackFromMode() {
    Click();
    Show(ModeSelectionPanel, false);
    Show(plantSelection, true);
}

void MainMenuManager::EnvSelectionMode() {
    Click();
    // The counter starts at 0, so the first, third and fifth visits take the else branch and the
    // ones between show the plain interstitial.
    if (adcounter != 0) {
        adcounter = 0;
        Interstitial();
    } else {
        adcounter = 1;
        // The second network's turn when the remote flag "iskelvaneeinter" asks for it.
        const bool second =
            RemoteConfigurationSetting::instance && RemoteConfigurationSetting::instance->kelvaneinterstitial;
        if (second && Ads_Manager::instance) Ads_Manager::instance->ShowKelvaneInterstitial();
        else Interstitial();
    }
    engine::Handle<MainMenuManager> self(this);
    RunWithLoading(
        [self] {
            if (!self) return;
            Show(self->ModeSelectionPanel, false);
            Show(self->envSelection, true);
        },
        false, "");
}

void MainMenuManager::Btn_Back(engine::Object* go) {
    Click();
    // Only shows the object it is given; the panel being left is not hidden here.
    if (go) go->SetActive(true);
}

void MainMenuManager::SettingClick() {
    Click();
    Show(SettingPanel, true);
}

void MainMenuManager::ExitClick() {
    Click();
    Interstitial();
    Show(ExitPanel, true);
}

void MainMenuManager::NoClick() {
    Click();
    Show(ExitPanel, false);
}

void MainMenuManager::YesClick() {
    Click();
    engine::Application::Quit();
}

void MainMenuManager::AddCoiins() {
    Click();
    // Without an ad manager the button plays its click and pays nothing.
    if (!Ads_Manager::instance) return;
    // Owned by the menu: a reward that arrives after the menu is gone pays nothing here.
    Ads_Manager::instance->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, [] {
        if (AudioManager::Instance) AudioManager::Instance->Play("Click", 1);
        if (CoinManager::Instance) CoinManager::Instance->AddCoins(100);
    }));
}

void MainMenuManager::UIUpdate(int coins) {
    if (coinText) coinText->SetText(std::to_string(coins));
}

// --- helpers

void MainMenuManager::Click() {
    if (AudioManager::Instance) AudioManager::Instance->Play("Click", 1);
}

void MainMenuManager::Interstitial() {
    if (Ads_Manager::instance) Ads_Manager::instance->ShowInterstitial();
}

void MainMenuManager::RunWithLoading(std::function<void()> action, bool waitForScene, const std::string& sceneName) {
    // Without an overlay the action is dropped as well, so neither a scene load nor a panel switch
    // that was passed in takes place.
    if (!LoadingManager::Instance) {
        engine::Log::Warning("MainMenuManager: no loading overlay in this scene");
        return;
    }
    LoadingManager::Instance->RunWithLoading(std::move(action), waitForScene, sceneName);
}
