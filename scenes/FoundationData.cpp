#include "scenes/FoundationData.h"

#include <cctype>
#include <memory>
#include <string>

#include "engine/audio/Tones.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Sprite.h"
#include "foundation/CoinManager.h"
#include "foundation/InventoryManager.h"
#include "foundation/ItemDatabase.h"
#include "interface/InventoryUI.h"
#include "scenes/GardenTemplates.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Object;
using engine::PrimitiveShape;
using engine::Vector3;

constexpr Color kAppleRed{0.85f, 0.1f, 0.1f, 1};
constexpr int kTreeFruits = 5;

struct RecordData {
    const char* itemID;
    const char* itemName;
    int price;
    Color color;  // icon tint and the grown head's colour (a tree's crown)
    bool isSeed;
    bool isDecorativeTree;
    PrimitiveShape headShape;
    float rootScale;
    TurretData turret;  // a seed's grown plant
};

engine::Asset<InventoryItem> MakeRecord(const RecordData& d) {
    auto item = std::make_shared<InventoryItem>();
    item->itemName = d.itemName;
    item->icon = engine::MakeSprite(std::string("icon_") + d.itemID, d.color);
    item->price = d.price;
    const std::string stem = std::string(1, static_cast<char>(std::toupper(d.itemID[0]))) + (d.itemID + 1);
    item->plantPrefab = SaplingTemplate(stem + "Sapling");
    item->grownPlantPrefab =
        d.isDecorativeTree ? TreeTemplate(stem, d.color, kAppleRed, d.rootScale, kTreeFruits)
                           : PlantTemplate(stem + "Plant", d.color, d.headShape, d.rootScale, d.turret);
    item->isSeed = d.isSeed;
    item->isDecorativeTree = d.isDecorativeTree;
    item->itemID = d.itemID;
    return item;
}

}  // namespace

// --- item records

const std::vector<engine::Asset<InventoryItem>>& ItemCatalogue() {
    static const std::vector<engine::Asset<InventoryItem>> catalogue = [] {
        // Turrets: fire rate (s), damage, projectile speed (units/s), lifetime (s). An enemy has
        // 10 health, so one hit defeats it (a turret keeps changing to the enemy nearest to it,
        // and a new one arrives every second); the dearer seeds fire faster. Shots fly straight
        // at where the enemy is when they leave, so they are fast: an enemy crossing at 6 units a
        // second moves less than the width of its body while a shot covers the plots' distance
        // to the path.
        const RecordData records[] = {
            {"carrot", "Carrot", 10, Color{1.0f, 0.5f, 0.1f, 1}, true, false, PrimitiveShape::Cone, 1.2f,
             {1.0f, 12, 50, 1.5f}},
            {"tomato", "Tomato", 20, Color{0.9f, 0.15f, 0.1f, 1}, true, false, PrimitiveShape::Sphere, 1.3f,
             {0.8f, 12, 55, 1.5f}},
            {"pumpkin", "Pumpkin", 35, Color{1.0f, 0.6f, 0.05f, 1}, true, false, PrimitiveShape::Sphere, 1.5f,
             {0.7f, 15, 45, 1.5f}},
            {"brinjal", "Brinjal", 50, Color{0.4f, 0.1f, 0.5f, 1}, true, false, PrimitiveShape::Capsule, 1.4f,
             {0.6f, 12, 60, 1.5f}},
            // The reward pack's seed, also the rewarded plant of the menu: plants and grows like the others.
            {"Klonkin1", "Klonkin", 75, Color{0.1f, 0.8f, 0.7f, 1}, true, false, PrimitiveShape::Cube, 1.6f,
             {0.4f, 15, 65, 1.5f}},
            {"appleTree", "Apple Tree", 100, Color{0.2f, 0.55f, 0.15f, 1}, false, true, PrimitiveShape::Sphere, 2.0f,
             {}},
        };
        std::vector<engine::Asset<InventoryItem>> items;
        for (const auto& r : records) items.push_back(MakeRecord(r));
        return items;
    }();
    return catalogue;
}

engine::Asset<InventoryItem> CatalogueRecord(const std::string& itemID) {
    for (const auto& item : ItemCatalogue())
        if (item->itemID == itemID) return item;
    return nullptr;
}

// --- audio tables

const std::vector<AudioManager::SoundData>& SoundTable() {
    using engine::Note;
    using engine::Waveform;
    static const std::vector<AudioManager::SoundData> sounds = {
        {"Click", engine::MakeTone("Click", 1400, 0.08f, 0.5f, Waveform::Square, 0.04f)},
        {"coin", engine::MakeMelody("coin", {Note{988, 0.1f}, Note{1319, 0.25f}}, 0.6f)},
        {"sold", engine::MakeMelody("sold", {Note{659, 0.12f}, Note{880, 0.12f}, Note{1319, 0.26f}}, 0.6f,
                                    Waveform::Square)},
    };
    return sounds;
}

const std::vector<AudioManager::MusicData>& MusicTable() {
    using engine::Note;
    // Note frequencies (Hz) of the loops.
    constexpr float C4 = 261.63f, D4 = 293.66f, E4 = 329.63f, F4 = 349.23f, G4 = 392.0f, A4 = 440.0f,
                    B4 = 493.88f, C5 = 523.25f, A3 = 220.0f, G3 = 196.0f;
    static const std::vector<AudioManager::MusicData> musics = {
        {"MainMenu", engine::MakeMelody("MainMenu", {{C4, 0.5f}, {E4, 0.5f}, {G4, 0.5f}, {E4, 0.5f},
                                                     {F4, 0.5f}, {A4, 0.5f}, {G4, 1.0f}, {0, 0.5f},
                                                     {E4, 0.5f}, {D4, 0.5f}, {C4, 1.0f}},
                                        0.35f)},
        {"GamePlay", engine::MakeMelody("GamePlay", {{G4, 0.25f}, {A4, 0.25f}, {B4, 0.25f}, {G4, 0.25f},
                                                     {C5, 0.5f}, {B4, 0.25f}, {A4, 0.25f}, {G4, 0.5f},
                                                     {E4, 0.5f}, {F4, 0.25f}, {G4, 0.25f}, {A4, 0.5f},
                                                     {G4, 0.5f}, {D4, 0.5f}, {G4, 1.0f}},
                                        0.3f)},
        {"GamePlay2", engine::MakeMelody("GamePlay2", {{A3, 0.5f}, {C4, 0.5f}, {E4, 0.5f}, {A4, 0.5f},
                                                       {G4, 0.5f}, {E4, 0.5f}, {D4, 0.5f}, {C4, 0.5f},
                                                       {G3, 0.5f}, {B4, 0.5f}, {A4, 1.0f}, {0, 0.5f}},
                                        0.3f, engine::Waveform::Sine)},
    };
    return musics;
}

// --- builders

engine::Object* BuildFoundationServices(engine::Object* host) {
    engine::BuildScope scope;
    Object* services = host ? host : Object::Create("Services");
    services->AddComponent<CoinManager>(1000);
    auto* audio = services->AddComponent<AudioManager>();
    audio->sounds = SoundTable();
    audio->musics = MusicTable();
    return services;
}

void BuildFoundationGamePlay(InventoryUI* inventoryPanel) {
    engine::BuildScope scope;
    auto* database = Object::Create("ItemDatabase")->AddComponent<ItemDatabase>();
    database->allItems = ItemCatalogue();
    if (!inventoryPanel) inventoryPanel = Object::Create("InventoryUI")->AddComponent<InventoryUI>();
    auto* inventory = Object::Create("InventoryManager")->AddComponent<InventoryManager>();
    inventory->inventoryUI = inventoryPanel;
}

}  // namespace scenes
