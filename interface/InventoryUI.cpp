/*
 * Rebuilds the rows from the inventory's items and lets the number of rows decide whether the
 * panel shows. Enabling the component and opening by key both go through RefreshUI, which destroys
 * the old rows, makes one per item and keeps handles to them for UnselectAllSlots.
 */
#include "interface/InventoryUI.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "foundation/InventoryManager.h"

engine::Handle<InventoryUI> InventoryUI::Instance;

// --- lifecycle

void InventoryUI::OnCreate() {
    if (!Instance) Instance = this;
}

void InventoryUI::OnEnable() { RefreshUI(); }

void InventoryUI::OnUpdate() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::I) || !InventoryUi) return;
    const bool shown = !InventoryUi->activeSelf();
    InventoryUi->SetActive(shown);
    if (shown) RefreshUI();  // hides it again at once when there is no row
}

// --- operations

void InventoryUI::RefreshUI() {
    // Counted before the inventory check, so a call that finds no inventory counts too.
    ++refreshCount;
    InventoryManager* inventory = InventoryManager::Instance.get();
    if (!inventory) {
        ShowPanel(false);
        engine::Log::Warning("InventoryManager not set up yet.");
        return;
    }

    if (engine::Transform* content = contentPanel.get()) {
        // Every child goes, rows or not; the list is copied since destroying changes it.
        const std::vector<engine::Transform*> children = content->Children();
        for (engine::Transform* child : children) engine::Object::Destroy(&child->object());
    }
    // The old rows were just destroyed, so their handles go before new ones are added.
    allSlots.clear();

    // Logged once here rather than per item; the loop below then stops at once, no slot is added
    // and the panel hides.
    if (!itemSlotPrefab && !inventory->items.empty()) engine::Log::Error("InventoryUI: no row template is set");
    for (const auto& item : inventory->items) {
        if (!itemSlotPrefab) break;
        engine::Object* row = engine::Instantiate(*itemSlotPrefab, contentPanel.get(), false);
        InventoryItemSlot* slot = row->GetComponent<InventoryItemSlot>();
        if (!slot) throw engine::MissingReference("the inventory row template carries no InventoryItemSlot");
        slot->SetData(item);
        allSlots.emplace_back(slot);
    }

    ShowPanel(!allSlots.empty());
}

void InventoryUI::UnselectAllSlots() {
    // A row may have been destroyed since the last build, so each handle is checked.
    for (const auto& slot : allSlots)
        if (InventoryItemSlot* row = slot.get()) row->SetSelected(false);
}

// --- helpers

void InventoryUI::ShowPanel(bool shown) {
    if (engine::Object* panel = InventoryUi.get()) panel->SetActive(shown);
}
