#pragma once
// One rewarded plant of the menu carousel: an authored data asset.

#include <string>

#include "engine/ui/Sprite.h"
#include "engine/core/Handle.h"

struct RewardedPlantData {
    std::string plantName;  // shown; part of its preference key; the value stored as the selection
    engine::Asset<engine::Sprite> icon;
    float damage = 0;  // shown only
    float range = 0;   // shown only
    int adsRequired = 1;  // rewarded videos that unlock the plant
};
