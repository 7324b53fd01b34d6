#pragma once
// One row of the inventory panel: an owned unit's icon and name. Picking a
// seed or a decorative tree makes it the planting selection, highlights this
// row alone and puts the item in the player's hand.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/InventoryItem.h"

class InventoryItemSlot : public engine::Component {
public:
    // --- fields
    engine::Handle<engine::Image> iconImage;
    engine::Handle<engine::TextLabel> nameText;

private:
    engine::Asset<InventoryItem> itemData;  // shared authored record; the row does not own it

public:
    engine::Handle<engine::Object> selectedHighlight;  // optional

    // --- operations
    // Binds the row to `item`; the row's own button gets SelectItem as its only code-added listener.
    void SetData(const engine::Asset<InventoryItem>& item);
    void SetSelected(bool selected);
    // The row's click handler.
    void SelectItem();

    // --- queries
    const engine::Asset<InventoryItem>& ItemData() const { return itemData; }
    bool IsSelected() const { return selectedHighlight && selectedHighlight->activeSelf(); }
};
