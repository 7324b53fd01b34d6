#pragma once
// An in-world offer of one rewarded plant. When the gameplay scene starts, the
// plant that was selected in the main menu ("SelectedPlant") is placed on a
// plot at once, fully grown.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "foundation/InventoryItem.h"

class RewardPlantTrigger : public engine::Component {
public:
    // --- fields
    engine::Asset<InventoryItem> rewardPlant;      // its itemName matches the menu entry's plant name
    engine::Handle<engine::Object> watchAdPanel;  // the shared offer panel

    // --- lifecycle
    void OnStart() override;
};
