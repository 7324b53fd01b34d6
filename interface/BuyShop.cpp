/*
 * Switches one panel object on and off; only closing plays a sound.
 */
#include "interface/BuyShop.h"

#include "foundation/AudioManager.h"

void BuyShop::Interact() { shopPanel->SetActive(true); }

void BuyShop::Close() {
    if (AudioManager::Instance) AudioManager::Instance->Play("Click", 1.0f);
    shopPanel->SetActive(false);
}
