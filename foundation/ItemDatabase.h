#pragma once
// The gameplay scene's catalogue of every item record, found by identifier.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/InventoryItem.h"

class ItemDatabase : public engine::Component {
public:
    // --- fields
    static engine::Handle<ItemDatabase> Instance;  // the live catalogue of the scene
    std::vector<engine::Asset<InventoryItem>> allItems;  // scene data, in authored order

    // --- lifecycle
    void OnCreate() override;

    // --- queries
    // The first record whose itemID equals `id` exactly (letter case counts); empty
    // entries are skipped. None: a warning and no record.
    engine::Asset<InventoryItem> GetItemByID(const std::string& id) const;
};
