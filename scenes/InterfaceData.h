#pragma once
// Scene data of the in-game interface: the row templates of the inventory
// panel, the seed stand and the sell list, and the builders of the panels.

#include "engine/core/Template.h"

namespace scenes {

// --- row templates (built once per process)
// "InventoryItemSlot": a button with its "Icon", "Name" and a hidden "Highlight".
const engine::TemplateRef& InventoryRowTemplate();
// "SellItemUI": "Icon", "Name", "Price" and a "SellButton".
const engine::TemplateRef& SellRowTemplate();

}  // namespace scenes
