#pragma once
// One row of the sell list: a harvested plant, its price and a sell button.
// A sale credits the price and shrinks the row away.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/InventoryItem.h"

class SellItemUI : public engine::Component {
public:
    // --- fields
    engine::Asset<InventoryItem> itemData;  // set by the builder
    engine::Handle<engine::TextLabel> nameText;
    engine::Handle<engine::TextLabel> priceText;
    engine::Handle<engine::Image> iconImage;
    engine::Handle<engine::Button> sellButton;

    // --- lifecycle
    // Set-up on the row's first frame (a row made under a hidden panel sets up when it shows).
    void OnStart() override;

    // --- operations
    // The sell button's click.
    void Sell();

    // --- queries
    int SellPrice() const { return sellPrice; }
    bool IsSold() const { return sold; }

private:
    int sellPrice = 0;  // drawn or computed once at set-up
    bool sold = false;  // a row sells its plant once
};
