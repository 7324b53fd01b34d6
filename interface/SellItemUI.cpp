/*
 * Fills a row from its plant, fixes the price once and sells the plant on a press. Sell pays only
 * while the plant is still among the grown plants, and the row shrinks and is destroyed either
 * way.
 */
#include "interface/SellItemUI.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "foundation/CoinManager.h"
#include "foundation/InventoryManager.h"

namespace {
constexpr int kTreePriceMin = 10;  // a decorative tree sells for 10 to 25 coins
constexpr int kTreePriceMax = 25;
constexpr float kShrinkSeconds = 0.6f;
}  // namespace

// --- lifecycle

void SellItemUI::OnStart() {
    nameText->SetText(itemData->itemName);
    // The + 1 lets the draw reach 25. Other plants sell for twice their price, so one priced 7
    // brings 14.
    sellPrice = itemData->isDecorativeTree ? engine::Random::Range(kTreePriceMin, kTreePriceMax + 1) : 2 * itemData->price;
    priceText->SetText("$" + std::to_string(sellPrice));
    iconImage->sprite = itemData->icon;
    engine::Handle<SellItemUI> self(this);
    sellButton->onClick.AddListener([self] { self->Sell(); });
}

// --- operations

void SellItemUI::Sell() {
    // One row stands for one plant: a second press while it shrinks sells nothing more.
    if (sold) return;
    // Set before the sale, since the button stays on screen during the shrink.
    sold = true;
    InventoryManager* inventory = InventoryManager::Instance.get();
    // Coins are tied to the removal: a plant no longer in the list earns nothing.
    if (inventory && std::find(inventory->grownPlants.begin(), inventory->grownPlants.end(), itemData) !=
                         inventory->grownPlants.end()) {
        inventory->RemoveGrownPlant(itemData);
        if (CoinManager::Instance) CoinManager::Instance->AddCoins(sellPrice);
    }
    engine::Handle<engine::Object> row(&object());
    engine::Tweens::Scale(transform(), 0.0f, kShrinkSeconds)
        .SetEase(engine::Ease::InBack)
        .OnComplete([row] { engine::Object::Destroy(row.get()); });
}
