#pragma once
// The inventory panel: one row per owned item. The owned-item list asks it to
// rebuild after every change.

#include "engine/core/Component.h"

class InventoryUI : public engine::Component {
public:
    // --- operations
    // Rebuilds the panel from InventoryManager::Instance->items.
    virtual void RefreshUI();

    // --- queries
    int RefreshCount() const { return refreshCount; }

private:
    int refreshCount = 0;  // rebuilds asked for since creation
};
