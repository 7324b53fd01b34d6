#pragma once
// Fixture for the in-game interface: the run-long services (coins, audio with
// the game's sounds), the scene's catalogue and inventory, and builders for
// the small pieces of UI the panels are wired to.

#include <string>

#include "engine/audio/AudioLog.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "foundation/InventoryManager.h"
#include "foundation/ItemDatabase.h"
#include "scenes/FoundationData.h"
#include "tests/foundation/FoundationTest.h"

namespace interfacetest {

class InterfaceTest : public foundationtest::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        scenes::BuildFoundationServices();
        engine::AudioLog::Clear();
    }

    // The scene's catalogue and inventory, the inventory wired to `panel` when given.
    static void BuildInventory(InventoryUI* panel = nullptr) {
        engine::BuildScope scope;
        auto* database = engine::Object::Create("ItemDatabase")->AddComponent<ItemDatabase>();
        database->allItems = scenes::ItemCatalogue();
        auto* inventory = engine::Object::Create("InventoryManager")->AddComponent<InventoryManager>();
        if (panel) inventory->inventoryUI = panel;
    }

    static engine::Asset<InventoryItem> Record(const std::string& id) {
        for (const auto& item : scenes::ItemCatalogue())
            if (item->itemID == id) return item;
        return nullptr;
    }

    static engine::Object* Make(const std::string& name, engine::Object* parent = nullptr) {
        return engine::Object::Create(name, parent ? &parent->transform() : nullptr);
    }
    static engine::TextLabel* MakeLabel(const std::string& name, engine::Object* parent = nullptr) {
        return Make(name, parent)->AddComponent<engine::Label>();
    }
    static engine::Button* MakeButton(const std::string& name, engine::Object* parent = nullptr) {
        return Make(name, parent)->AddComponent<engine::Button>();
    }

    static int Clicks() { return engine::AudioLog::Count(engine::AudioEvent::OneShot, "Click"); }
    static int Coins() { return CoinManager::Instance->Coins(); }
    static void SetCoins(int coins) { CoinManager::Instance->AddCoins(coins - Coins()); }
};

}  // namespace interfacetest
