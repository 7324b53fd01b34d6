#include "interface/ShopItemUI.h"

#include <string>

#include "ads/Ads_Manager.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "foundation/CoinManager.h"
#include "foundation/InventoryManager.h"
#include "interface/TutorialManager.h"
#include "interface/UIManager.h"

// --- lifecycle

void ShopItemUI::OnEnable() { CoinManager::OnCoinsChanged.Add(this, &ShopItemUI::UpdateButtonText); }

void ShopItemUI::OnStart() {
    priceText->SetText("$" + std::to_string(itemData->price));  // no space, unlike the slot panel
    nameText->SetText(itemData->itemName);
    iconImage->sprite = itemData->icon;
    engine::Handle<ShopItemUI> self(this);
    buyButton->onClick.AddListener([self] { self->Purchase(); });
}

void ShopItemUI::OnDisable() {
    CoinManager::OnCoinsChanged.Remove(this, &ShopItemUI::UpdateButtonText);
    // The confirmation's routine ends with the panel: never leave the label standing.
    if (engine::TextLabel* label = purchasedText.get()) label->object().SetActive(false);
}

// --- operations

void ShopItemUI::UpdateButtonText(int coins) {
    const bool isShort = coins < itemData->price;
    buyButtonText->SetText(isShort ? "Watch" : "Buy");
    adText->object().SetActive(isShort);
}

void ShopItemUI::Purchase() {
    // The coins and a tutorial step that the purchase completes: one save.
    engine::Preferences::SaveScope oneSave;
    if (CoinManager::Instance && CoinManager::Instance->TrySpendCoins(itemData->price)) {
        Grant(true);
        return;
    }
    // Short of coins: a rewarded video gives the unit for nothing, whenever it pays.
    Ads_Manager* ads = Ads_Manager::instance.get();
    if (!ads) {
        engine::Log::Warning("No ad service: the rewarded video is skipped");
        return;
    }
    ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, [this] {
        engine::Preferences::SaveScope oneSave;
        Grant(false);
    }));
}

// --- helpers

void ShopItemUI::Grant(bool paidWithCoins) {
    if (InventoryManager::Instance) InventoryManager::Instance->AddItem(itemData);
    // A video's reward may arrive after the player left the stand: no confirmation then.
    if (object().activeInHierarchy()) StartRoutine(ShowPurchased());
    if (!TutorialManager::IsRunning()) return;
    TutorialManager::Report(TutorialManager::TutorialActionType::BuySeed);
    // A coin purchase during the tutorial closes the seed panel; a video purchase leaves it open.
    if (paidWithCoins && UIManager::Instance)
        if (engine::Object* panel = UIManager::Instance->seedShop.get()) panel->SetActive(false);
}

engine::Routine ShopItemUI::ShowPurchased() {
    engine::Handle<engine::TextLabel> label = purchasedText;
    label->object().SetActive(true);
    co_await engine::WaitSeconds(0.5f);
    if (label) label->object().SetActive(false);
}
