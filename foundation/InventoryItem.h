#pragma once
// The authored record of one item kind (a seed, a decorative tree, a harvested
// plant). Shared as engine::Asset<InventoryItem> and compared by identity: the
// owned-item list may hold the same record several times, or fresh copies of it.

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/ui/Sprite.h"

struct InventoryItem {
    std::string itemName;                  // display name on rows; rewarded plants match records by it
    engine::Asset<engine::Sprite> icon;    // row icon
    int price = 0;                         // coins at the seed stand; a sell row shows twice this
    engine::TemplateRef plantPrefab;       // sapling during the first growth second, and the model in hand
    engine::TemplateRef grownPlantPrefab;  // grown model; its root scale and rotation are the growth targets
    bool isSeed = false;
    bool isDecorativeTree = false;         // planting tests it before isSeed
    std::string itemID;                    // stable key of catalogue lookups and reward packs
};
