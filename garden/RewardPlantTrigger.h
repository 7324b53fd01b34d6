#pragma once
// An in-world offer of one rewarded plant. When the gameplay scene starts, the
// plant that was selected in the main menu ("SelectedPlant") is placed on a
// plot at once, fully grown. A player who walks in is offered the plant for a
// rewarded video on the shared offer panel; once earned it is placed and the
// offer is gone for the rest of the scene.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "foundation/InventoryItem.h"

namespace engine {
class Collider;
}

class RewardPlantTrigger : public engine::Component {
public:
    // --- fields
    engine::Asset<InventoryItem> rewardPlant;      // its itemName matches the menu entry's plant name
    engine::Handle<engine::Object> watchAdPanel;  // the shared offer panel
    engine::Handle<engine::Button> watchButton;   // on that panel, shared
private:
    static engine::Handle<RewardPlantTrigger> currentTrigger;  // the offer that is open

public:
    // --- lifecycle
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static RewardPlantTrigger* CurrentTrigger() { return currentTrigger.get(); }

private:
    void OnWatchAdClicked();
    void OnRewarded();
};
