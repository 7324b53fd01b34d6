/*
 * Ties one row to an item record and turns a click on it into the planting selection. SetData
 * stores the record and wires the button to SelectItem, which hands the record to the planting
 * system and the hand display and moves the highlight through InventoryUI.
 */
#include "interface/InventoryItemSlot.h"

#include "engine/ui/Button.h"
#include "foundation/AudioManager.h"
#include "garden/PlantingSystem.h"
#include "garden/PlayerItemDisplay.h"
#include "interface/InventoryUI.h"
#include "interface/TutorialManager.h"

// --- operations

void InventoryItemSlot::SetData(const engine::Asset<InventoryItem>& item) {
    itemData = item;
    if (item) {
        iconImage->sprite = item->icon;
        nameText->SetText(item->itemName);
    }
    if (auto* button = object().GetComponent<engine::Button>()) {
        // Cleared first, so that binding the row again does not make one click select twice.
        button->onClick.RemoveAllListeners();
        engine::Handle<InventoryItemSlot> self(this);
        button->onClick.AddListener([self] { self->SelectItem(); });
    }
    SetSelected(false);
}

void InventoryItemSlot::SetSelected(bool selected) {
    if (engine::Object* highlight = selectedHighlight.get()) highlight->SetActive(selected);
}

void InventoryItemSlot::SelectItem() {
    if (AudioManager::Instance) AudioManager::Instance->Play("Click", 1.0f);
    if (!itemData) return;
    // A record marked both ways takes the seed path; only a seed reports to the tutorial.
    if (!itemData->isSeed && !itemData->isDecorativeTree) return;
    if (PlantingSystem::Instance) PlantingSystem::Instance->selectedSeed = itemData;
    // Clears the other rows before this one is lit; the reverse order would switch this highlight
    // off again.
    if (InventoryUI::Instance) InventoryUI::Instance->UnselectAllSlots();
    SetSelected(true);
    if (PlayerItemDisplay::Instance) PlayerItemDisplay::Instance->ShowItemInHand(itemData);
    if (itemData->isSeed) TutorialManager::Report(TutorialManager::TutorialActionType::SelectSeed);
}
