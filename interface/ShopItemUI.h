#pragma once
// One row of the seed panel: an item on sale, bought one unit at a time with
// coins or, while the coins are short, through a rewarded video at no cost.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/InventoryItem.h"

class ShopItemUI : public engine::Component {
public:
    // --- fields (scene data)
    engine::Asset<InventoryItem> itemData;  // the item on sale
    engine::Handle<engine::Button> buyButton;
    engine::Handle<engine::TextLabel> buyButtonText;  // "Buy" or "Watch"
    engine::Handle<engine::TextLabel> priceText;      // "$" + price
    engine::Handle<engine::TextLabel> nameText;
    engine::Handle<engine::Image> iconImage;
    engine::Handle<engine::TextLabel> purchasedText;  // shown for 0.5 s after each purchase
    engine::Handle<engine::TextLabel> adText;         // shown while the button offers a video

    // --- lifecycle
    // Follows the balance only while enabled.
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    // --- operations
    // The caption for the new balance: "Watch" below the price, "Buy" otherwise.
    void UpdateButtonText(int coins);
    // The buy button's click.
    void Purchase();

private:
    void Grant(bool paidWithCoins);
    engine::Routine ShowPurchased();
};
