#pragma once
// The gameplay scene's interface hub: the pause menu, the harvest button, the
// base-slot unlock panel, the reward-enemy panel, the coin effects, coins for
// a rewarded video and the camera pose sequences at the garden, the seed stand
// and the sell stand. The first hub created stays registered; a later one is
// ignored and works on its own references. Gameplay code reaches it through
// `Instance` and skips the call when the scene has none.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

class GardenPlot;
class BaseSlot;
class CapturedEnemy;
namespace Velkor {
class ThirdPersonController;
class VelkorInputs;
}

class UIManager : public engine::Component {
public:
    // --- fields (scene data unless stated)
    static engine::Handle<UIManager> Instance;
    engine::Handle<engine::Button> breakButton;  // the harvest button

private:
    engine::Handle<GardenPlot> currentPlot;  // the plot the harvest button acts on; empty while hidden

public:

    engine::Handle<engine::Object> coinParticle;
    engine::Handle<engine::Object> pausePanel;
    engine::Handle<engine::Object> Player;
    std::vector<engine::Handle<engine::Object>> playerPoses;  // 0 garden, 1 seed stand, 2 sell stand

private:
    engine::Handle<Velkor::ThirdPersonController> controller;  // found on Player on the first frame
    engine::Handle<Velkor::VelkorInputs> input;                // found on Player on the first frame

public:
    // The base-slot unlock panel and its parts; only the scene sets them.
    engine::Handle<engine::Object> unlockPanel;
    engine::Handle<engine::Button> watchAdButton;
    engine::Handle<engine::Button> coinUnlockButton;
    engine::Handle<engine::TextLabel> remainigAds;
    engine::Handle<engine::TextLabel> basePriceTxt;

    engine::Handle<engine::Object> inventoryPanel;  // the captured-enemy panel; the hub never touches it
    engine::Handle<engine::Object> seedShop;        // the seed-stand panel
    engine::Handle<engine::Object> rewardPanel;

private:
    engine::Handle<CapturedEnemy> currentRewardEnemy;  // kept after the panel closes

public:
    engine::Handle<engine::Object> coinsEffect;

private:
    engine::Handle<BaseSlot> currentSlot;  // the slot the open unlock panel offers

public:
    // --- lifecycle
    void OnCreate() override;
    void OnStart() override;
    // Escape (the desktop's back key) pauses, as the pause button does.
    void OnUpdate() override;

    // --- operations called by the gameplay
    void ShowBreakButton(GardenPlot* plot);
    void HideBreakButton();
    void ShowUnlockPanel(BaseSlot* slot);
    void ShowRewardPanel(CapturedEnemy* enemy);
    // Shows the coin burst for 2 s of real time.
    void PlayCoinEffect();

    // --- button handlers (bound in scene data)
    void Pause();
    void Resume();
    void Home();
    void Restart();
    void HideUnlockPanel();
    void OnWatchAdButton();
    void CloseRewardPanel();
    void OnBreakButtonClicked();
    void addCoins();
    void PlayParticle();
    void GardenPose();
    void BuyPose();
    void SellPose();

    // --- wired by the hub itself
    void OnWatchAd();
    void OnCoinUnlock();

    // --- inspection
    GardenPlot* CurrentPlot() const { return currentPlot.get(); }
    BaseSlot* CurrentSlot() const { return currentSlot.get(); }
    CapturedEnemy* CurrentRewardEnemy() const { return currentRewardEnemy.get(); }

private:
    void SimulateAdWatch(const engine::Handle<CapturedEnemy>& enemy);
    void HarvestCurrentPlot();
    void WriteRemainingAds(const BaseSlot& slot);
    engine::Routine ParticleRoutine();
    engine::Routine SellPoseSequence(engine::Handle<engine::Object> pose);
    void StartPose(size_t index);

    engine::RoutineHandle poseRoutine;  // the pose sequence running; a new pose stops it
};
