/*
 * Destroys the children of the content panel and makes one row per grown plant, handing each row
 * its record. The rows fill in their own texts and price later, in SellItemUI's OnStart.
 */
#include "interface/SellUIManager.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "foundation/InventoryManager.h"
#include "interface/SellItemUI.h"

engine::Handle<SellUIManager> SellUIManager::instance;

// --- lifecycle

void SellUIManager::OnCreate() {
    if (!instance) instance = this;
}

void SellUIManager::OnEnable() { RefreshSellUI(); }

// --- operations

void SellUIManager::RefreshSellUI() {
    InventoryManager* inventory = InventoryManager::Instance.get();
    if (!inventory) {
        engine::Log::Warning("InventoryManager not set up yet.");
        return;  // the old rows stay
    }
    if (engine::Transform* content = contentPanel.get()) {
        // Copied because destroying a child changes the list being walked.
        const std::vector<engine::Transform*> children = content->Children();
        for (engine::Transform* child : children) engine::Object::Destroy(&child->object());
    }
    // Reported once, and only when there are plants to show; the loop then makes no rows.
    if (!sellItemPrefab && !inventory->grownPlants.empty()) engine::Log::Error("SellUIManager: no row template is set");
    for (const auto& plant : inventory->grownPlants) {
        if (!sellItemPrefab) break;
        engine::Object* row = engine::Instantiate(*sellItemPrefab, contentPanel.get(), false);
        SellItemUI* rowUI = row->GetComponent<SellItemUI>();
        if (!rowUI) throw engine::MissingReference("the sell row template carries no SellItemUI");
        // Must be set before the row's OnStart, which reads the record without a null check.
        rowUI->itemData = plant;
    }
}
