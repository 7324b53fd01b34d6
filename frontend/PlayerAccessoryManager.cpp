/*
 * Applies the chosen skin and switches accessories by hiding the whole list before showing one
 * entry.
 */
#include "frontend/PlayerAccessoryManager.h"

#include "frontend/ApplySelectedMaterial.h"

void PlayerAccessoryManager::ApplyMaterial() { frontend::ApplyCatSkin(skin, allMaterials); }

void PlayerAccessoryManager::ActivateAccessory(int index) {
    for (auto& accessory : accessories)
        if (accessory) accessory->SetActive(false);
    // With 3 accessories, index 3 or -1 fails the range test and an empty entry fails the last
    // one; the model then wears nothing.
    if (index >= 0 && index < static_cast<int>(accessories.size()) && accessories[static_cast<size_t>(index)])
        accessories[static_cast<size_t>(index)]->SetActive(true);
}

int PlayerAccessoryManager::ShownAccessory() const {
    for (size_t i = 0; i < accessories.size(); ++i)
        if (accessories[i] && accessories[i]->activeSelf()) return static_cast<int>(i);
    return -1;
}
