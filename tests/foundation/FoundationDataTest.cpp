// The foundation's scene data: item records, sound and music tables, and the
// builders of the first scene and the gameplay scene.

#include <set>
#include <string>

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "foundation/AudioManager.h"
#include "foundation/CoinManager.h"
#include "foundation/InventoryManager.h"
#include "foundation/ItemDatabase.h"
#include "interface/InventoryUI.h"
#include "scenes/FoundationData.h"
#include "tests/foundation/FoundationTest.h"

namespace {

using engine::Object;

// Checks the tables and builders that supply the foundation's scenes. The first tests read the
// item, sound and music tables directly and make sure their records are complete and usable. The
// later ones run the builders and look at the resulting singletons, their host objects and the
// links between them. Items are compared by pointer, because the catalogue, the database and the
// inventory are meant to share the same records.
class FoundationDataTest : public foundationtest::FoundationTest {};

TEST_F(FoundationDataTest, CatalogueHoldsTheRewardPackSeedsAndADecorativeTree) {
    const auto& catalogue = scenes::ItemCatalogue();
    std::set<std::string> ids;
    for (const auto& item : catalogue) {
        ASSERT_TRUE(item);
        // insert reports false in second when the identifier is already in the set, so a repeated
        // one fails here by name.
        EXPECT_TRUE(ids.insert(item->itemID).second) << "duplicate " << item->itemID;
        EXPECT_FALSE(item->itemName.empty()) << item->itemID;
        EXPECT_GT(item->price, 0) << item->itemID;
        ASSERT_TRUE(item->icon) << item->itemID;
        EXPECT_FALSE(item->icon->name.empty());
        // Exactly one of the two flags must be set; a record with both or neither fails.
        EXPECT_NE(item->isSeed, item->isDecorativeTree) << item->itemID;  // plantable, one way or the other
    }
    for (const char* id : {"carrot", "tomato", "pumpkin", "brinjal", "Klonkin1"}) {
        ASSERT_TRUE(ids.count(id)) << id;
    }
    bool tree = false;
    for (const auto& item : catalogue) tree = tree || item->isDecorativeTree;
    EXPECT_TRUE(tree);
    // Compares addresses, not contents. Record identity matters because the inventory removes by
    // record, and a copy with equal fields does not match.
    EXPECT_EQ(&scenes::ItemCatalogue(), &catalogue);  // the same records every time
}

TEST_F(FoundationDataTest, EveryRecordHasASmallSaplingAndALargerGrownModel) {
    for (const auto& item : scenes::ItemCatalogue()) {
        ASSERT_TRUE(item->plantPrefab && item->grownPlantPrefab) << item->itemID;
        EXPECT_EQ(item->plantPrefab->name().find(' '), std::string::npos);
        EXPECT_EQ(item->grownPlantPrefab->name().find(' '), std::string::npos);
        // The sapling stands at height scale 1 and the grown model must be above it, so growth has
        // a larger size to reach.
        EXPECT_FLOAT_EQ(item->plantPrefab->LocalScale().y, 1.0f);
        EXPECT_GT(item->grownPlantPrefab->LocalScale().y, 1.0f) << item->itemID;  // growth target

        // The prefabs are instantiated because the renderers, the clone's name and the tag are
        // checked on live objects. Both copies are destroyed at the end of the pass so they do not
        // pile up across records.
        Object* sapling = engine::Instantiate(*item->plantPrefab);
        Object* grown = engine::Instantiate(*item->grownPlantPrefab);
        EXPECT_FALSE(sapling->GetComponentsInChildren<engine::Renderer>().empty());
        EXPECT_FALSE(grown->GetComponentsInChildren<engine::Renderer>().empty());
        EXPECT_EQ(grown->name, item->grownPlantPrefab->name() + "(Clone)");
        // Works in both directions: a decorative tree must carry the tag, and a plain seed must
        // not.
        EXPECT_EQ(grown->tag == "trees", item->isDecorativeTree) << item->itemID;
        Object::Destroy(sapling);
        Object::Destroy(grown);
    }
}

TEST_F(FoundationDataTest, SoundTableHoldsTheGamesSoundsAsRealClips) {
    struct Expected {
        const char* name;
        float minSeconds, maxSeconds;
    };
    const Expected expected[] = {{"Click", 0.05f, 0.12f}, {"coin", 0.25f, 0.45f}, {"sold", 0.4f, 0.6f}};
    const auto& sounds = scenes::SoundTable();
    // With exactly three entries and each expected name found below, there is no room for an extra
    // or repeated sound.
    ASSERT_EQ(sounds.size(), 3u);
    for (const auto& e : expected) {
        bool found = false;
        for (const auto& s : sounds) {
            if (s.name != e.name) continue;
            found = true;
            ASSERT_TRUE(s.clip);
            EXPECT_GE(s.clip->length, e.minSeconds) << e.name;
            EXPECT_LE(s.clip->length, e.maxSeconds) << e.name;
            EXPECT_FALSE(s.clip->samples.empty()) << e.name;
        }
        EXPECT_TRUE(found) << e.name;
    }
}

TEST_F(FoundationDataTest, MusicTableHasALoopPerSceneWithMusic) {
    const auto& musics = scenes::MusicTable();
    std::set<std::string> keys;
    for (const auto& m : musics) {
        keys.insert(m.key);
        ASSERT_TRUE(m.clip);
        EXPECT_GE(m.clip->length, 4.0f) << m.key;
        EXPECT_FALSE(m.clip->samples.empty());
    }
    // Comparing whole sets fails on a missing key as well as on an unexpected one.
    EXPECT_EQ(keys, (std::set<std::string>{"MainMenu", "GamePlay", "GamePlay2"}));
}

TEST_F(FoundationDataTest, ServicesBuilderPutsBothPersistentServicesOnOneObject) {
    // Installed because this test plays sounds and music; the next one, which plays nothing, goes
    // without it.
    engine::AudioMixer::Install();
    Object* services = scenes::BuildFoundationServices();
    EXPECT_EQ(services->name, "Services");
    EXPECT_TRUE(services->IsPersistent());
    ASSERT_TRUE(CoinManager::Instance);
    ASSERT_TRUE(AudioManager::Instance);
    EXPECT_EQ(&CoinManager::Instance->object(), services);
    EXPECT_EQ(&AudioManager::Instance->object(), services);
    EXPECT_EQ(CoinManager::Instance->Coins(), 1000);

    for (const char* sound : {"Click", "coin", "sold"}) AudioManager::Instance->Play(sound, 1);
    // Play gives no result to check here, so a failed lookup is detected through its log line.
    EXPECT_EQ(log->Count("Sound not found"), 0);
    AudioManager::Instance->PlayMusic("GamePlay");
    EXPECT_EQ(AudioManager::Instance->MusicSource()->clip->name, "GamePlay");

    // Built again (a second boot), the newcomers remove their own object.
    Object* again = scenes::BuildFoundationServices();
    EXPECT_TRUE(again->IsDestroyed());
    EXPECT_EQ(&CoinManager::Instance->object(), services);
}

TEST_F(FoundationDataTest, ServicesBuilderUsesTheHostItIsGiven) {
    Object* host = Object::Create("Boot");
    // The builder returns the host it was given instead of a new object, and that host becomes
    // persistent along with its services.
    EXPECT_EQ(scenes::BuildFoundationServices(host), host);
    EXPECT_EQ(&CoinManager::Instance->object(), host);
    EXPECT_TRUE(host->IsPersistent());
}

TEST_F(FoundationDataTest, GamePlayBuilderWiresTheCatalogueAndTheInventoryPanel) {
    scenes::BuildFoundationGamePlay();
    ASSERT_TRUE(ItemDatabase::Instance);
    ASSERT_TRUE(InventoryManager::Instance);
    EXPECT_EQ(ItemDatabase::Instance->object().name, "ItemDatabase");
    EXPECT_EQ(InventoryManager::Instance->object().name, "InventoryManager");
    EXPECT_FALSE(InventoryManager::Instance->object().IsPersistent());

    auto seed = ItemDatabase::Instance->GetItemByID("Klonkin1");
    ASSERT_TRUE(seed);
    // The database hands out the very record of the catalogue. The fixed index ties this test to
    // the catalogue's order, so moving that entry means changing it here.
    EXPECT_EQ(seed, scenes::ItemCatalogue()[4]);

    InventoryUI* panel = InventoryManager::Instance->inventoryUI.get();
    // No panel was passed in, so the builder has to create one and connect it to the inventory.
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->object().name, "InventoryUI");
    // Measured as a difference, since the panel may already have rebuilt while the scene was being
    // set up.
    const int rebuilds = panel->RefreshCount();
    InventoryManager::Instance->AddItem(seed);
    EXPECT_EQ(panel->RefreshCount(), rebuilds + 1);
}

TEST_F(FoundationDataTest, GamePlayBuilderUsesThePanelItIsGiven) {
    auto* panel = Object::Create("Canvas")->AddComponent<InventoryUI>();
    scenes::BuildFoundationGamePlay(panel);
    // The inventory points at the caller's panel on "Canvas", not at one made by the builder.
    EXPECT_EQ(InventoryManager::Instance->inventoryUI.get(), panel);
}

}  // namespace
