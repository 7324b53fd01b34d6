// Item records, the catalogue and the inventory lists.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "foundation/InventoryItem.h"
#include "foundation/InventoryManager.h"
#include "foundation/ItemDatabase.h"
#include "interface/InventoryUI.h"
#include "tests/foundation/FoundationTest.h"

namespace {

using engine::Asset;
using engine::Object;
using Item = Asset<InventoryItem>;

// Exercises the two places that hold item records: the catalogue, which is searched by identifier,
// and the inventory, which keeps owned items and grown plants in separate lists. Records are
// shared pointers, so list comparisons and removals go by identity, not by field values. Effects
// without a return value are read from the captured log and from the panel's rebuild count. Both
// holders belong to their scene, and the tests also cover duplicates and the handover to the next
// scene.
Item MakeItem(std::string id, std::string name) {
    auto item = std::make_shared<InventoryItem>();
    item->itemID = std::move(id);
    item->itemName = std::move(name);
    item->isSeed = true;
    return item;
}

// Counts warnings alone, so an ordinary log line with the same text does not add to the result.
int WarningsWith(const engine::LogCapture& log, std::string_view fragment) {
    int n = 0;
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Warning && line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

// --- the catalogue

class ItemDatabaseTest : public foundationtest::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        database = Object::Create("ItemDatabase")->AddComponent<ItemDatabase>();
        // Empty entries sit first and in the middle, so a lookup for either identifier has to step
        // over one. The second "carrot" comes last, which makes the first match distinguishable
        // from the last. Filling the list after AddComponent works because lookups read it when
        // called.
        database->allItems = {nullptr, carrot, tomato, nullptr, carrotAgain};
    }
    // Initialized with the fixture object, before SetUp runs and puts these records in the list.
    Item carrot = MakeItem("carrot", "Carrot");
    Item tomato = MakeItem("tomato", "Tomato");
    Item carrotAgain = MakeItem("carrot", "Late Carrot");
    ItemDatabase* database = nullptr;
};

TEST_F(ItemDatabaseTest, LookupReturnsTheFirstRecordWithThatIdentifierSkippingEmptyEntries) {
    EXPECT_EQ(ItemDatabase::Instance.get(), database);
    // Compares pointers, so getting carrotAgain, which has the same identifier, would fail.
    EXPECT_EQ(database->GetItemByID("carrot"), carrot);
    EXPECT_EQ(database->GetItemByID("tomato"), tomato);
    EXPECT_EQ(log->Count("not found"), 0);
}

TEST_F(ItemDatabaseTest, MissesWarnAndYieldNoRecord) {
    // Matching is exact: a different case or a trailing space is a miss.
    for (const char* id : {"Carrot", "CARROT", "carrot ", "", "Klonkin1"}) {
        // Cleared on each pass so the count of 1 belongs to this lookup alone.
        log->Clear();
        EXPECT_EQ(database->GetItemByID(id), nullptr) << id;
        EXPECT_EQ(WarningsWith(*log, std::string("ItemDatabase: Item not found with ID: ") + id), 1) << id;
    }
}

TEST_F(ItemDatabaseTest, EmptyCatalogueFindsNothing) {
    database->allItems.clear();
    EXPECT_EQ(database->GetItemByID("carrot"), nullptr);
}

TEST_F(ItemDatabaseTest, LaterDuplicateRemovesItsOwnObjectAndTheFirstKeepsItsList) {
    auto* second = Object::Create("ItemDatabase2");
    second->AddComponent<ItemDatabase>();
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(ItemDatabase::Instance.get(), database);
    EXPECT_EQ(database->allItems.size(), 5u);
}

TEST_F(ItemDatabaseTest, BelongsToOneSceneAndTheNextSceneTakesOver) {
    SceneLoad();
    // Unlike the coin holder, the catalogue does not outlive a scene load. Instance reads as empty
    // afterwards, which lets the next one register instead of being removed as a duplicate.
    EXPECT_FALSE(ItemDatabase::Instance);
    auto* next = Object::Create("ItemDatabase")->AddComponent<ItemDatabase>();
    EXPECT_EQ(ItemDatabase::Instance.get(), next);
}

// --- the inventory lists

class InventoryManagerTest : public foundationtest::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        panel = Object::Create("InventoryUI")->AddComponent<InventoryUI>();
        inventory = Object::Create("InventoryManager")->AddComponent<InventoryManager>();
        inventory->inventoryUI = panel;
        // The baseline that Rebuilds subtracts, so the tests count just the refreshes their own
        // calls cause.
        rebuildsAtStart = panel->RefreshCount();  // the panel rebuilds once when it is enabled
    }
    // Rebuilds asked for since the set-up.
    int Rebuilds() const { return panel->RefreshCount() - rebuildsAtStart; }
    int rebuildsAtStart = 0;
    Item carrot = MakeItem("carrot", "Carrot");
    Item tomato = MakeItem("tomato", "Tomato");
    InventoryUI* panel = nullptr;
    InventoryManager* inventory = nullptr;
};

TEST_F(InventoryManagerTest, StartsEmptyAndRegisters) {
    EXPECT_EQ(InventoryManager::Instance.get(), inventory);
    EXPECT_TRUE(inventory->items.empty());
    EXPECT_TRUE(inventory->IsGrownInventoryEmpty());
}

TEST_F(InventoryManagerTest, SameRecordTwiceGivesTwoEntriesAndRemovingTakesOne) {
    inventory->AddItem(carrot);
    inventory->AddItem(tomato);
    inventory->AddItem(carrot);
    EXPECT_EQ(inventory->items, (std::vector<Item>{carrot, tomato, carrot}));
    EXPECT_EQ(log->Count("Added to inventory: Carrot"), 2);
    EXPECT_EQ(Rebuilds(), 3);

    inventory->RemoveItem(carrot);
    // From carrot, tomato, carrot the removal takes the entry at the front and keeps the later
    // one, so the remaining order is tomato, carrot.
    EXPECT_EQ(inventory->items, (std::vector<Item>{tomato, carrot}));  // the first entry went
    EXPECT_EQ(log->Count("Removed from inventory: Carrot"), 1);
    EXPECT_EQ(Rebuilds(), 4);
}

TEST_F(InventoryManagerTest, RemovingAnUnownedRecordLogsAndRebuildsAndChangesNothing) {
    inventory->AddItem(carrot);
    Item copy = engine::MakeCopy(carrot);  // equal fields, another record
    inventory->RemoveItem(copy);
    EXPECT_EQ(inventory->items, std::vector<Item>{carrot});
    EXPECT_EQ(log->Count("Removed from inventory: Carrot"), 1);
    // One rebuild for the add and one for the removal that matched nothing: the log line and the
    // refresh do not depend on an entry having been found.
    EXPECT_EQ(Rebuilds(), 2);
}

TEST_F(InventoryManagerTest, GrownPlantsComeAndGoWithoutRefreshingThePanel) {
    inventory->AddGrownPlant(tomato);
    inventory->AddGrownPlant(carrot);
    EXPECT_FALSE(inventory->IsGrownInventoryEmpty());
    inventory->RemoveGrownPlant(carrot);
    EXPECT_EQ(inventory->grownPlants, std::vector<Item>{tomato});
    EXPECT_EQ(log->Count("Grown plant added: Carrot"), 1);
    EXPECT_EQ(log->Count("Grown plant removed: Carrot"), 1);
    // The panel follows the item list; changes to grown plants do not ask it to rebuild.
    EXPECT_EQ(Rebuilds(), 0);
    EXPECT_TRUE(inventory->items.empty());
}

TEST_F(InventoryManagerTest, WithoutAPanelTheListStillChanges) {
    // Covers two ways of having no panel: first a reference that was reset, then one whose target
    // was destroyed. Carrot is added under the first, tomato is added and carrot removed under the
    // second, which leaves tomato.
    inventory->inventoryUI.Reset();
    inventory->AddItem(carrot);
    inventory->inventoryUI = panel;
    Object::Destroy(&panel->object());
    inventory->AddItem(tomato);
    inventory->RemoveItem(carrot);
    EXPECT_EQ(inventory->items, std::vector<Item>{tomato});
    EXPECT_EQ(log->Count("Failure"), 0);
}

TEST_F(InventoryManagerTest, LookupSearchesOwnedItemsThenHarvestedPlants) {
    Item grownCarrot = MakeItem("carrot", "Grown Carrot");
    // The grown carrot goes in before the owned one, so the result below shows that the item list
    // is searched first, whatever the order of adding.
    inventory->AddGrownPlant(grownCarrot);
    inventory->AddGrownPlant(tomato);
    inventory->AddItem(carrot);
    EXPECT_EQ(inventory->GetItemByID("carrot"), carrot);
    EXPECT_EQ(inventory->GetItemByID("tomato"), tomato);
    EXPECT_EQ(inventory->GetItemByID("pumpkin"), nullptr);
    EXPECT_EQ(WarningsWith(*log, "Item not found with ID: pumpkin"), 1);
    // The miss is reported by the inventory's own warning; the lookup does not fall through to the
    // catalogue.
    EXPECT_EQ(log->Count("ItemDatabase:"), 0);
}

TEST_F(InventoryManagerTest, AnEmptyRecordFailsBeforeAnyListChanges) {
    // The null record is detected before the list is touched, so the throw leaves no half-made
    // entry behind and the panel is not asked to rebuild.
    EXPECT_THROW(inventory->AddItem(nullptr), engine::MissingReference);
    EXPECT_THROW(inventory->AddGrownPlant(nullptr), engine::MissingReference);
    EXPECT_TRUE(inventory->items.empty());
    EXPECT_TRUE(inventory->grownPlants.empty());
    EXPECT_EQ(Rebuilds(), 0);
}

TEST_F(InventoryManagerTest, LaterDuplicateRemovesItsOwnObjectAndTheFirstKeepsItsLists) {
    inventory->AddItem(carrot);
    auto* second = Object::Create("InventoryManager2");
    second->AddComponent<InventoryManager>();
    // The duplicate is already destroyed when AddComponent returns, so its result is not kept or
    // used here.
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(InventoryManager::Instance.get(), inventory);
    EXPECT_EQ(inventory->items, std::vector<Item>{carrot});
}

TEST_F(InventoryManagerTest, LeavingTheSceneLosesBothLists) {
    inventory->AddItem(carrot);
    inventory->AddGrownPlant(tomato);
    SceneLoad();
    EXPECT_FALSE(InventoryManager::Instance);
    auto* next = Object::Create("InventoryManager")->AddComponent<InventoryManager>();
    EXPECT_EQ(InventoryManager::Instance.get(), next);
    // The new manager starts with empty lists: nothing is carried over from the scene that was
    // left, in contrast to the coin balance, which is stored.
    EXPECT_TRUE(next->items.empty());
    EXPECT_TRUE(next->grownPlants.empty());
}

}  // namespace
