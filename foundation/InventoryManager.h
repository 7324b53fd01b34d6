#pragma once
// The gameplay scene's owned items (one entry per unit, no stacking) and
// harvested plants waiting for sale. Neither list is saved: leaving the scene
// loses both.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/InventoryItem.h"
#include "interface/InventoryUI.h"

class InventoryManager : public engine::Component {
public:
    // --- fields
    static engine::Handle<InventoryManager> Instance;  // the live inventory of the scene
    // Read directly by the panels; changed only through the operations below.
    std::vector<engine::Asset<InventoryItem>> items;        // owned, in the order added
    std::vector<engine::Asset<InventoryItem>> grownPlants;  // harvested, in the order added
    engine::Handle<InventoryUI> inventoryUI;                // scene data; rebuilt after every change of `items`

    // --- lifecycle
    void OnCreate() override;

    // --- owned items (each change rebuilds the inventory panel)
    void AddItem(const engine::Asset<InventoryItem>& item);
    // Removes the first entry that is that very record; logs and rebuilds even when none was there.
    void RemoveItem(const engine::Asset<InventoryItem>& item);

    // --- harvested plants (no panel refresh)
    void AddGrownPlant(const engine::Asset<InventoryItem>& item);
    void RemoveGrownPlant(const engine::Asset<InventoryItem>& item);

    // --- queries
    // The first owned item, failing that the first harvested plant, with that itemID.
    engine::Asset<InventoryItem> GetItemByID(const std::string& id) const;
    bool IsGrownInventoryEmpty() const { return grownPlants.empty(); }

private:
    void RefreshPanel();
};
