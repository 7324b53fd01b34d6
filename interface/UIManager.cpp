#include "interface/UIManager.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "ads/Ads_Manager.h"
#include "ads/BonusRewardManager.h"
#include "combat/BaseSlot.h"
#include "combat/CapturedEnemy.h"
#include "combat/ThirdPersonController.h"
#include "combat/VelkorInputs.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/NumberText.h"
#include "engine/math/Quaternion.h"
#include "engine/prefs/Preferences.h"
#include "engine/tween/Tween.h"
#include "foundation/CoinManager.h"
#include "garden/GardenPlot.h"

engine::Handle<UIManager> UIManager::Instance;

namespace {

constexpr float kCoinEffectSeconds = 2.0f;  // real time
constexpr float kParticleSeconds = 0.4f;    // game time
constexpr float kPoseTurnSeconds = 0.5f;
constexpr float kPoseSettleSeconds = 0.1f;
constexpr int kVideoCoins = 100;

// Fire and forget: nothing waits for the interstitial.
void ShowInterstitial() {
    if (Ads_Manager* ads = Ads_Manager::instance.get()) ads->ShowInterstitial();
}

// The callback runs only when the video's reward is earned, later, and never once `owner` is gone.
void ShowRewardedVideo(const engine::Lifetime* owner, std::function<void()> onReward) {
    Ads_Manager* ads = Ads_Manager::instance.get();
    if (!ads) {
        engine::Log::Warning("No ad service: the rewarded video is skipped");
        return;
    }
    ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(owner, std::move(onReward)));
}

}  // namespace

// --- lifecycle

void UIManager::OnCreate() {
    if (!Instance) Instance = this;
    engine::Handle<UIManager> self(this);
    if (watchAdButton) watchAdButton->onClick.AddListener([self] { self->OnWatchAd(); });
    if (coinUnlockButton) coinUnlockButton->onClick.AddListener([self] { self->OnCoinUnlock(); });
}

void UIManager::OnStart() {
    if (engine::Object* player = Player.get()) {
        controller = player->GetComponent<Velkor::ThirdPersonController>();
        input = player->GetComponent<Velkor::VelkorInputs>();
    }
}

void UIManager::OnUpdate() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && pausePanel && !pausePanel->activeSelf()) Pause();
}

// --- operations called by the gameplay

void UIManager::ShowBreakButton(GardenPlot* plot) {
    currentPlot = plot;
    breakButton->object().SetActive(true);
    breakButton->onClick.RemoveAllListeners();
    engine::Handle<UIManager> self(this);
    breakButton->onClick.AddListener([self] { self->HarvestCurrentPlot(); });
}

void UIManager::HideBreakButton() {
    breakButton->onClick.RemoveAllListeners();
    currentPlot.Reset();
    breakButton->object().SetActive(false);
}

void UIManager::ShowUnlockPanel(BaseSlot* slot) {
    if (!slot) return;
    currentSlot = slot;
    basePriceTxt->SetText("$ " + std::to_string(slot->basePrice));
    WriteRemainingAds(*slot);
    unlockPanel->SetActive(true);
}

void UIManager::ShowRewardPanel(CapturedEnemy* enemy) {
    currentRewardEnemy = enemy;
    rewardPanel->SetActive(true);
}

void UIManager::PlayCoinEffect() {
    engine::Object* effect = coinsEffect.get();
    if (!effect) return;
    effect->SetActive(true);
    engine::Handle<engine::Object> target(effect);
    // Each call hides it on its own timer, which runs on while the game is paused.
    engine::Tweens::DelayedCall(kCoinEffectSeconds, [target] {
        if (engine::Object* o = target.get()) o->SetActive(false);
    });
}

// --- pause menu

void UIManager::Pause() {
    pausePanel->SetActive(true);
    engine::Time::SetTimeScale(0);
}

void UIManager::Resume() {
    engine::Time::SetTimeScale(1);
    ShowInterstitial();
    pausePanel->SetActive(false);
    if (auto* bonus = engine::Object::FindObjectOfType<BonusRewardManager>()) bonus->ResetTimer();
}

void UIManager::Home() {
    engine::Time::SetTimeScale(1);
    ShowInterstitial();
    engine::SceneManager::LoadScene("MainMenu");
}

void UIManager::Restart() {
    engine::Time::SetTimeScale(1);
    ShowInterstitial();
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
}

// --- unlock and reward panels

void UIManager::HideUnlockPanel() {
    unlockPanel->SetActive(false);
    currentSlot.Reset();
}

void UIManager::OnWatchAd() {
    if (!currentSlot) return;
    // The video counts for the slot it was asked for, whatever the panel shows when it pays.
    engine::Handle<BaseSlot> slot = currentSlot;
    engine::Handle<UIManager> self(this);
    ShowRewardedVideo(this, [self, slot] {
        engine::Log::Info("Simulating ad watched!");
        BaseSlot* watched = slot.get();
        if (!watched) return;
        watched->AddAdProgress();
        UIManager* hub = self.get();
        if (!hub || !(hub->currentSlot == slot)) return;
        hub->WriteRemainingAds(*watched);
        if (watched->isUnlocked) hub->HideUnlockPanel();
    });
}

void UIManager::OnCoinUnlock() {
    BaseSlot* slot = currentSlot.get();
    if (!slot) return;
    // The coins and the unlock they buy reach the file in one save.
    engine::Preferences::SaveScope oneSave;
    if (CoinManager::Instance && CoinManager::Instance->TrySpendCoins(slot->basePrice)) {
        slot->UnlockBase();
        HideUnlockPanel();
        return;
    }
    engine::Log::Info("Not enough coins!");
}

void UIManager::OnWatchAdButton() {
    // The unlock goes to the enemy the video was asked for.
    engine::Handle<CapturedEnemy> enemy = currentRewardEnemy;
    engine::Handle<UIManager> self(this);
    ShowRewardedVideo(this, [self, enemy] {
        if (UIManager* hub = self.get()) hub->SimulateAdWatch(enemy);
    });
}

void UIManager::CloseRewardPanel() { rewardPanel->SetActive(false); }

// --- harvest button

void UIManager::OnBreakButtonClicked() {
    if (currentPlot) HarvestCurrentPlot();
}

// --- coins and effects

void UIManager::addCoins() {
    ShowRewardedVideo(this, [] {
        if (CoinManager::Instance) CoinManager::Instance->AddCoins(kVideoCoins);
    });
}

void UIManager::PlayParticle() { StartRoutine(ParticleRoutine()); }

// --- camera poses

void UIManager::GardenPose() { StartPose(0); }
void UIManager::BuyPose() { StartPose(1); }
void UIManager::SellPose() { StartPose(2); }

// --- helpers

void UIManager::SimulateAdWatch(const engine::Handle<CapturedEnemy>& enemy) {
    // The unlock and a tutorial step that taking the enemy in hand completes: one save.
    engine::Preferences::SaveScope oneSave;
    if (CapturedEnemy* rewarded = enemy.get()) rewarded->UnlockAndAddToInventory();
    rewardPanel->SetActive(false);
}

void UIManager::HarvestCurrentPlot() {
    if (GardenPlot* plot = currentPlot.get()) plot->BreakPlant();
    HideBreakButton();
}

void UIManager::WriteRemainingAds(const BaseSlot& slot) {
    remainigAds->SetText(engine::FormatIndexed("{0}/{1}", slot.RemainingAds(), slot.adsRequired));
}

engine::Routine UIManager::ParticleRoutine() {
    engine::Handle<engine::Object> particle = coinParticle;
    particle->SetActive(true);
    co_await engine::WaitSeconds(kParticleSeconds);
    if (particle) particle->SetActive(false);
}

void UIManager::StartPose(size_t index) {
    if (index >= playerPoses.size()) {
        engine::Log::Warning("UIManager: no pose marker " + std::to_string(index));
        return;
    }
    // Two sequences at once would fight over the camera, and the first would give the controls
    // back while the second still turns it. The new one disables them again at its start.
    StopRoutine(poseRoutine);
    poseRoutine = StartRoutine(SellPoseSequence(playerPoses[index]));
}

engine::Routine UIManager::SellPoseSequence(engine::Handle<engine::Object> pose) {
    engine::Handle<Velkor::ThirdPersonController> turned = controller;
    engine::Handle<Velkor::VelkorInputs> looked = input;
    if (turned) turned->SetEnabled(false);
    if (looked) looked->SetEnabled(false);
    Player->transform().SetPositionAndRotation(pose->transform().position(), pose->transform().rotation());
    co_await engine::NextFrame();

    // Without a controller and its camera target the camera is not turned.
    if (turned && turned->VistrelCameraTarget) {
        engine::Handle<engine::Object> target = turned->VistrelCameraTarget;
        const engine::Quaternion targetRotation = Player->transform().rotation();
        const engine::Quaternion startRotation = target->transform().rotation();
        float t = 0;
        while (t < 1) {
            t += engine::Time::deltaTime() / kPoseTurnSeconds;
            target->transform().SetRotation(engine::Quaternion::Slerp(startRotation, targetRotation, std::min(t, 1.0f)));
            co_await engine::NextFrame();
        }
        target->transform().SetRotation(targetRotation);
        // The controller's own camera rotation goes on from here.
        const engine::Vector3 euler = target->transform().eulerAngles();
        if (turned) turned->SetCameraYawPitch(euler.y, euler.x);
    }

    co_await engine::WaitSeconds(kPoseSettleSeconds);
    if (turned) turned->SetEnabled(true);
    if (looked) looked->SetEnabled(true);
}
