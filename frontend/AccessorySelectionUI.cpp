/*
 * Runs the accessory list as a small state machine over selectedIndex: a tap leads either to an
 * offer, with price and buy button, or to the equipped state, with the next button. Buying moves
 * an offer to equipped once CoinManager has taken the coins. Ownership is one stored flag per
 * index and the equipped choice is a single stored index, so reordering the list changes what
 * players own.
 */
#include "frontend/AccessorySelectionUI.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Preferences.h"
#include "foundation/AudioManager.h"
#include "foundation/CoinManager.h"

using engine::Preferences;

namespace {
void Click() {
    if (AudioManager::Instance) AudioManager::Instance->Play("Click", 1);
}
}  // namespace

// --- lifecycle

void AccessorySelectionUI::OnStart() {
    // With neither button shown, the player has to tap an entry first, unless the free first
    // accessory below is equipped.
    SetShown(nextButton, false);
    SetShown(buyButton, false);
    SetBadge(false, "");
    if (!accessories.empty() && accessories[0].price == 0) {
        // A free first accessory is equipped on every opening, replacing an earlier choice.
        selectedIndex = 0;
        if (playerManager) playerManager->ActivateAccessory(0);
        ShowEquipped();
        Preferences::SetInt(kSelectedKey, 0);
    }
}

// --- button handlers

void AccessorySelectionUI::OnAccessoryButtonClick(int index) {
    if (index < 0 || index >= static_cast<int>(accessories.size())) {
        engine::Log::Warning(fmt::format("Accessory not in the list: {}", index));
        return;
    }
    selectedIndex = index;
    Click();
    const int price = accessories[static_cast<size_t>(index)].price;
    const bool bought = Preferences::GetInt(BoughtKey(index), 0) == 1;
    // Runs before the ownership test so that an accessory not yet bought can be previewed on the
    // model.
    if (playerManager) playerManager->ActivateAccessory(index);
    if (!bought && price != 0) {
        // Leaves the stored selection alone: a preview changes only selectedIndex, which tells
        // OnBuyButtonClick what to buy.
        ShowOffer(price);
        return;
    }
    ShowEquipped();
    Preferences::SetInt(kSelectedKey, index);
}

void AccessorySelectionUI::OnBuyButtonClick() {
    // Also covers the initial -1, when nothing has been tapped or equipped.
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(accessories.size())) return;
    const AccessoryInfo& info = accessories[static_cast<size_t>(selectedIndex)];
    Click();
    // The coins and the accessory they buy reach the file in one save.
    Preferences::SaveScope oneSave;
    // TrySpendCoins saves by itself, which is why the scope is opened before it. With 1000 coins
    // and a price of 300 it leaves 700, and the bought flag follows below; when it fails, no flag
    // is written and the offer stays up.
    if (!CoinManager::Instance || !CoinManager::Instance->TrySpendCoins(info.price)) {
        engine::Log::Info("Not enough coins!");
        return;
    }
    Preferences::SetInt(BoughtKey(selectedIndex), 1);
    Preferences::SetInt(kSelectedKey, selectedIndex);
    Preferences::Save();
    if (playerManager) playerManager->ActivateAccessory(selectedIndex);
    ShowEquipped();
    engine::Log::Info("Accessory purchased & equipped: " + info.name);
}

void AccessorySelectionUI::OnNextButtonClick(const std::string& nextSceneName) {
    // Checked before anything is stored, so an unknown scene leaves the saved selection as it was.
    if (!engine::SceneManager::IsRegistered(nextSceneName)) {
        engine::Log::Warning("Accessory panel: next scene not found: " + nextSceneName);
        return;
    }
    // selectedIndex is an equipped accessory here as long as the press comes from the visible next
    // button, because ShowOffer hides that button during a preview.
    Preferences::SetInt(kSelectedKey, selectedIndex);
    engine::SceneManager::LoadScene(nextSceneName);
}

// --- helpers

void AccessorySelectionUI::ShowOffer(int price) {
    SetBadge(true, std::to_string(price));
    SetShown(buyButton, true);
    SetShown(nextButton, false);
}

void AccessorySelectionUI::ShowEquipped() {
    SetShown(nextButton, true);
    SetShown(buyButton, false);
    SetBadge(false, "");
}

void AccessorySelectionUI::SetShown(const engine::Handle<engine::Button>& b, bool shown) {
    if (b) b->object().SetActive(shown);
}

void AccessorySelectionUI::SetBadge(bool shown, const std::string& text) {
    if (!priceText) return;
    priceText->SetText(text);
    // Hides the whole badge through the label's parent; a label without a parent only has its text
    // changed.
    if (engine::Object* badge = priceText->object().Parent()) badge->SetActive(shown);
}
