#pragma once
// The gameplay scene's interface hub: the harvest button, the base-slot unlock
// panel, the reward-enemy panel and the coin effects. The first hub created
// stays registered; a later one is ignored. Gameplay code reaches it through
// `Instance` and skips the call when the scene has none.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

class GardenPlot;
class BaseSlot;
class CapturedEnemy;

class UIManager : public engine::Component {
public:
    // --- fields
    static engine::Handle<UIManager> Instance;
    engine::Handle<engine::Object> inventoryPanel;  // the captured-enemy panel
    engine::Handle<engine::Object> seedShop;

    // --- lifecycle
    void OnCreate() override;

    // --- operations called by the gameplay
    void ShowBreakButton(GardenPlot* plot);
    void HideBreakButton();
    void ShowUnlockPanel(BaseSlot* slot);
    void ShowRewardPanel(CapturedEnemy* enemy);
    void PlayCoinEffect();
};
