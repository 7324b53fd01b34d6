// The walk-in stands' trigger volume: the player walking in opens a stand, walking out closes it.

#include "engine/physics/Collider.h"
#include "interface/BuyShop.h"
#include "interface/InteractionTrigger.h"
#include "interface/SellShop.h"
#include "interface/SellUIManager.h"
#include "scenes/InterfaceData.h"
#include "tests/interface/InterfaceTest.h"

namespace {

using engine::Object;
using engine::Vector3;

// Builds a seed stand at x = -10 and a sell stand at x = 10, each with a trigger box on a child
// object, and moves tagged sphere colliders in and out of them. Entering and leaving reach the
// stand through InteractionTrigger and its interactableTarget, and the tests read the result from
// the panels, the click count and the log. A move takes effect only once physics has stepped, so
// walkers are moved with MoveTo, which also runs the frames.
class StandTriggerTest : public interfacetest::InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        BuildInventory();
        seedPanel = Make("seedShop");
        // Both panels start hidden, so an active panel later means that a stand was opened.
        seedPanel->SetActive(false);
        seeds = MakeStand<BuyShop>("SeedStand", {-10, 0, 0});
        seeds->shopPanel = seedPanel;
        sellPanel = Make("sellPanel");
        sellPanel->SetActive(false);
        auto* builder = Make("SellUIManager")->AddComponent<SellUIManager>();
        builder->sellItemPrefab = scenes::SellRowTemplate();
        // The rows are built under this child of the panel, which is where the first test counts
        // them.
        builder->contentPanel = &Make("Content", sellPanel)->transform();
        market = MakeStand<SellShop>("SellStand", {10, 0, 0});
        market->sellPanel = sellPanel;
        player = Walker("Player", "Player");
    }

    // Works for any component that interactableTarget accepts. The box reaches 2 units each way,
    // so the seed stand covers x from -12 to -8 and the sell stand x from 8 to 12, leaving the
    // origin outside both even for a walker of radius 0.5.
    template <class Stand>
    Stand* MakeStand(const char* name, Vector3 at) {
        Object* object = Make(name);
        object->transform().SetPosition(at);
        auto* stand = object->AddComponent<Stand>();
        Object* volume = Make("InteractionTrigger", object);
        auto* box = volume->AddComponent<engine::BoxCollider>();
        box->size = {4, 4, 4};
        box->isTrigger = true;
        volume->AddComponent<InteractionTrigger>()->interactableTarget = stand;
        return stand;
    }
    // The tag is what tells the player from others here; the collider is the same for every
    // walker.
    static Object* Walker(const char* name, const char* tag) {
        Object* walker = Make(name);
        walker->tag = tag;
        walker->AddComponent<engine::SphereCollider>()->radius = 0.5f;
        return walker;
    }
    // Jumps straight to the place instead of walking there, so nothing between the two points is
    // touched.
    static void MoveTo(Object* walker, Vector3 at) {
        walker->transform().SetPosition(at);
        Frames(3);  // a fixed step or more
    }

    Object* seedPanel = nullptr;
    Object* sellPanel = nullptr;
    BuyShop* seeds = nullptr;
    SellShop* market = nullptr;
    Object* player = nullptr;
};

TEST_F(StandTriggerTest, ThePlayerWalkingInOpensAStandAndWalkingOutClosesIt) {
    MoveTo(player, {-10, 0, 0});
    EXPECT_TRUE(seedPanel->activeSelf());
    MoveTo(player, {0, 0, 0});
    EXPECT_FALSE(seedPanel->activeSelf());
    EXPECT_EQ(Clicks(), 1);  // leaving the seed stand clicks

    // Harvested before the player walks in, because the list is built when the stand opens.
    InventoryManager::Instance->AddGrownPlant(Record("carrot"));
    MoveTo(player, {10, 0, 0});
    EXPECT_TRUE(sellPanel->activeSelf());
    EXPECT_EQ(sellPanel->transform().Find("Content")->childCount(), 1);
    MoveTo(player, {0, 0, 0});
    EXPECT_FALSE(sellPanel->activeSelf());
    EXPECT_EQ(Clicks(), 1);  // leaving the sell stand is silent
}

TEST_F(StandTriggerTest, OtherCollidersChangeNothing) {
    Object* enemy = Walker("Zorblin", "Enemy");
    MoveTo(enemy, {-10, 0, 0});
    EXPECT_FALSE(seedPanel->activeSelf());
    // Opened by hand, so that the enemy's leaving has an open panel it could wrongly close.
    seeds->Interact();
    MoveTo(enemy, {0, 0, 0});
    EXPECT_TRUE(seedPanel->activeSelf());
}

TEST_F(StandTriggerTest, AVolumeWithoutItsStandDoesNothing) {
    auto* trigger = seeds->object().GetComponentInChildren<InteractionTrigger>();
    // Empties the reference but leaves the volume working, so the player's entry and exit still
    // arrive and find no stand to pass them to.
    trigger->interactableTarget.Reset();
    MoveTo(player, {-10, 0, 0});
    MoveTo(player, {0, 0, 0});
    EXPECT_FALSE(seedPanel->activeSelf());
    EXPECT_EQ(log->Count("Failure"), 0);
}

}  // namespace
