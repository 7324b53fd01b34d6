/*
 * Finds item records by a linear scan of the authored list, through one shared instance per scene.
 */
#include "foundation/ItemDatabase.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

engine::Handle<ItemDatabase> ItemDatabase::Instance;

// --- lifecycle

void ItemDatabase::OnCreate() {
    if (Instance) {
        engine::Object::Destroy(&object());
        return;
    }
    Instance = this;
}

// --- queries

engine::Asset<InventoryItem> ItemDatabase::GetItemByID(const std::string& id) const {
    for (const auto& item : allItems)
        if (item && item->itemID == id) return item;
    engine::Log::Warning("ItemDatabase: Item not found with ID: " + id);
    // An unknown identifier gives an empty asset, so callers must test the result before using it.
    return nullptr;
}
