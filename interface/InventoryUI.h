#pragma once
// The inventory panel: one row per owned item, rebuilt from scratch after every
// change of InventoryManager::items. It shows only while it has rows; key I
// toggles it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "interface/InventoryItemSlot.h"

class InventoryUI : public engine::Component {
public:
    // --- fields
    engine::Handle<engine::Object> InventoryUi;      // the panel that is shown or hidden
    engine::TemplateRef itemSlotPrefab;              // one row: an InventoryItemSlot and a button
    engine::Handle<engine::Transform> contentPanel;  // parent of the rows; every child counts as a row
    static engine::Handle<InventoryUI> Instance;     // the first panel created stays registered
    std::vector<engine::Handle<InventoryItemSlot>> allSlots;  // the rows of the last build

    // --- lifecycle
    void OnCreate() override;
    // Rebuilds on every enabling.
    void OnEnable() override;
    // The key toggle.
    void OnUpdate() override;

    // --- operations
    // Rebuilds the rows from InventoryManager::Instance->items and shows the panel
    // only while there is a row.
    void RefreshUI();
    // Turns every row's highlight off.
    void UnselectAllSlots();
    bool IsUIInventoryEmpty() const { return allSlots.empty(); }

    // --- inspection
    int RefreshCount() const { return refreshCount; }

private:
    int refreshCount = 0;  // rebuilds asked for since creation
    void ShowPanel(bool shown);
};
