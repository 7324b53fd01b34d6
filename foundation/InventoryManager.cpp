#include "foundation/InventoryManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

engine::Handle<InventoryManager> InventoryManager::Instance;

namespace {

// An empty record is a fault of the caller: it fails the calling hook before any list changes.
const InventoryItem& Require(const engine::Asset<InventoryItem>& item) {
    if (!item) throw engine::MissingReference("no item record given to the inventory");
    return *item;
}

// Removes the first entry that is that very record (by identity, not by field values).
void RemoveFirst(std::vector<engine::Asset<InventoryItem>>& list, const engine::Asset<InventoryItem>& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

// --- lifecycle

void InventoryManager::OnCreate() {
    if (Instance) {
        engine::Object::Destroy(&object());
        return;
    }
    Instance = this;
}

// --- owned items

void InventoryManager::AddItem(const engine::Asset<InventoryItem>& item) {
    const InventoryItem& record = Require(item);
    items.push_back(item);
    engine::Log::Info("Added to inventory: " + record.itemName);
    RefreshPanel();
}

void InventoryManager::RemoveItem(const engine::Asset<InventoryItem>& item) {
    const InventoryItem& record = Require(item);
    RemoveFirst(items, item);
    engine::Log::Info("Removed from inventory: " + record.itemName);
    RefreshPanel();
}

// --- harvested plants

void InventoryManager::AddGrownPlant(const engine::Asset<InventoryItem>& item) {
    const InventoryItem& record = Require(item);
    grownPlants.push_back(item);
    engine::Log::Info("Grown plant added: " + record.itemName);
}

void InventoryManager::RemoveGrownPlant(const engine::Asset<InventoryItem>& item) {
    const InventoryItem& record = Require(item);
    RemoveFirst(grownPlants, item);
    engine::Log::Info("Grown plant removed: " + record.itemName);
}

// --- queries

engine::Asset<InventoryItem> InventoryManager::GetItemByID(const std::string& id) const {
    for (const auto* list : {&items, &grownPlants})
        for (const auto& item : *list)
            if (item && item->itemID == id) return item;
    engine::Log::Warning("Item not found with ID: " + id);
    return nullptr;
}

// --- helpers

void InventoryManager::RefreshPanel() {
    // Without a panel the list still changes; only the rebuild is skipped.
    if (InventoryUI* panel = inventoryUI.get()) panel->RefreshUI();
}
