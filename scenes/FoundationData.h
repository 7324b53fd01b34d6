#pragma once
// Scene data of the foundation services: the item records of the catalogue,
// the sound and music tables, and the builders that put the services into the
// first scene and the gameplay scene.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "foundation/AudioManager.h"
#include "foundation/InventoryItem.h"

namespace engine {
class Object;
}
class InventoryUI;

namespace scenes {

// --- item records (built once per process; records are compared by identity)
// Seeds "carrot", "tomato", "pumpkin", "brinjal", the reward seed "Klonkin1",
// and the decorative tree "appleTree", in that order.
const std::vector<engine::Asset<InventoryItem>>& ItemCatalogue();
// The catalogue's record of `itemID`; null when there is none.
engine::Asset<InventoryItem> CatalogueRecord(const std::string& itemID);

// --- audio tables (clips generated once per process)
// "Click", "coin" and "sold".
const std::vector<AudioManager::SoundData>& SoundTable();
// One looping track per scene that has music: "MainMenu", "GamePlay", "GamePlay2".
const std::vector<AudioManager::MusicData>& MusicTable();

// --- builders (each opens its own build scope, so it may also run outside a scene load)
// Puts the run-long services (coin balance, audio with its tables) on `host`, or on a
// new root object "Services" when none is given; they keep that object across loads.
engine::Object* BuildFoundationServices(engine::Object* host = nullptr);
// The gameplay scene's "ItemDatabase" (with the catalogue) and "InventoryManager",
// whose panel is `inventoryPanel` or, when none is given, a new "InventoryUI" object's.
void BuildFoundationGamePlay(InventoryUI* inventoryPanel = nullptr);

}  // namespace scenes
