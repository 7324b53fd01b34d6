#pragma once
// Builds the sell list: one row per harvested plant, rebuilt from scratch each
// time the sell stand opens.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

class SellUIManager : public engine::Component {
public:
    // --- fields
    engine::TemplateRef sellItemPrefab;              // one row, carrying a SellItemUI
    engine::Handle<engine::Transform> contentPanel;  // parent of the rows; every child counts as a row
    static engine::Handle<SellUIManager> instance;   // the first builder created stays registered

    // --- lifecycle
    void OnCreate() override;
    void OnEnable() override;

    // --- operations
    // Rebuilds the rows from InventoryManager::Instance->grownPlants; never shows or hides the panel.
    void RefreshSellUI();
};
