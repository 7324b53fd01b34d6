/*
 * Refreshes the rows before showing, so the panel opens on the current list.
 */
#include "interface/SellShop.h"

#include "interface/SellUIManager.h"

void SellShop::Interact() {
    if (SellUIManager::instance) SellUIManager::instance->RefreshSellUI();
    sellPanel->SetActive(true);
}

void SellShop::Close() { sellPanel->SetActive(false); }
