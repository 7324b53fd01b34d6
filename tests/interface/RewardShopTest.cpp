// The reward shop: tabs, the hint hand, pack progress, grants and cooldowns.

#include <string>
#include <vector>

#include "engine/prefs/Preferences.h"
#include "interface/AdRewardButton.h"
#include "interface/ShopManager.h"
#include "tests/interface/InterfaceTest.h"

namespace {

using engine::Object;
using engine::Preferences;

// Drives a ShopManager through its public fields, its tab buttons and the static ad-watched event,
// and reads back panels, labels, Preferences, the inventory and the log. MakeShop wires the shop
// by hand and Start runs the first frame, where the opening tab is chosen and stored counts are
// read, so anything a test wants in place at the start is set before that frame. Press raises the
// event for a pack, and OwnedIDs then shows what was granted, in order. Time passes only through
// Frames, so each cooldown is counted out in frames of known length.
class RewardShopTest : public interfacetest::InterfaceTest {
protected:
    // The inventory must exist before a shop grants anything: OwnedIDs and the grants go through
    // InventoryManager::Instance.
    void SetUp() override {
        InterfaceTest::SetUp();
        BuildInventory();
    }

    // Defaults give a pack that grants at its first ad and rests 120 s, so {"Pack2"} alone is a
    // full spec, while {"Pack1", 3, 10} means three ads and a 10 s rest.
    struct PackSpec {
        std::string rewardID;
        int requiredAds = 1;
        float cooldownDuration = 120;
        bool withButton = true;
    };

    // A shop on `host` (a new "ShopHost" when none is given) with the packs, started.
    ShopManager* MakeShop(const std::vector<PackSpec>& packs, Object* host = nullptr) {
        // Lives until the return, so the scope closes only after the buttons, panels and packs
        // have been wired.
        engine::BuildScope scope;
        if (!host) host = Make("ShopHost");
        auto* shop = host->AddComponent<ShopManager>();
        shop->currencyBtn = MakeButton("currencyBtn", host);
        shop->offerBtn = MakeButton("offerBtn", host);
        shop->packsBtn = MakeButton("packsBtn", host);
        shop->currencyPanel = Make("currencyPanel", host);
        shop->offerPanel = Make("offerPanel", host);
        shop->packsPanel = Make("packsPanel", host);
        shop->currencySelectedIndicator = Make("currencyOn", host);
        shop->offerSelectedIndicator = Make("offerOn", host);
        shop->packsSelectedIndicator = Make("packsOn", host);
        shop->handIcon = Make("handIcon", host);
        for (const PackSpec& spec : packs) {
            RewardItem pack;
            pack.rewardID = spec.rewardID;
            pack.requiredAds = spec.requiredAds;
            pack.cooldownDuration = spec.cooldownDuration;
            pack.adProgressText = MakeLabel("Progress" + spec.rewardID, host);
            if (spec.withButton) {
                Object* watch = Make("Watch" + spec.rewardID, host);
                // The click reaches WatchAd through a Handle to the component that is added right
                // here, inside the capture. That is why the next statement fetches it with
                // GetComponent instead of adding it.
                watch->AddComponent<engine::Button>()->onClick.AddPersistentListener(
                    "AdRewardButton.WatchAd", [b = engine::Handle<AdRewardButton>(
                                                   watch->AddComponent<AdRewardButton>())] { b->WatchAd(); });
                // The identifier ties the button to its pack: a click has to report the same
                // string the pack is looked up by.
                watch->GetComponent<AdRewardButton>()->rewardID = spec.rewardID;
                // Only the object is given. The tests read pack.rewardButton, which the shop fills
                // in itself from this object.
                pack.rewardButtonObj = watch;
            }
            // Stores a copy, so tests must look at shop->rewardItems to see counts and cooldowns
            // change.
            shop->rewardItems.push_back(pack);
        }
        return shop;
    }
    static void Start() { Frames(1); }
    // Raises the event directly, without the button, so a press also arrives while the pack's
    // button is not interactable. That lets a test show that the shop itself refuses a resting
    // pack.
    static void Press(const std::string& rewardID) { EventManager::AdWatched(rewardID); }
    // Keeps the inventory's order and its duplicates, so a comparison checks both the amounts and
    // the order of a grant.
    static std::vector<std::string> OwnedIDs() {
        std::vector<std::string> ids;
        for (const auto& item : InventoryManager::Instance->items) ids.push_back(item->itemID);
        return ids;
    }
};

TEST_F(RewardShopTest, FirstFrameOpensTheOfferTabWithOneClick) {
    ShopManager* shop = MakeShop({});
    Start();
    // Opening the first tab by itself already counts as a click, which is why the count is 2 after
    // the one real press below.
    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(shop->offerPanel->activeSelf());
    EXPECT_FALSE(shop->currencyPanel->activeSelf());
    EXPECT_FALSE(shop->packsPanel->activeSelf());
    EXPECT_TRUE(shop->offerSelectedIndicator->activeSelf());
    EXPECT_FALSE(shop->packsSelectedIndicator->activeSelf());

    shop->packsBtn->Click();
    EXPECT_TRUE(shop->packsPanel->activeSelf());
    EXPECT_FALSE(shop->offerPanel->activeSelf());
    EXPECT_TRUE(shop->packsSelectedIndicator->activeSelf());
    EXPECT_FALSE(shop->offerSelectedIndicator->activeSelf());
    EXPECT_EQ(Clicks(), 2);
}

TEST_F(RewardShopTest, TheHandShowsForThreeSecondsOutOfEveryThirtyThree) {
    ShopManager* shop = MakeShop({});
    // Hidden by hand first, so the check at 29.5 s can only fail if the shop showed the hand too
    // early.
    shop->handIcon->SetActive(false);
    Start();
    // A quarter second is exact in binary, so hundreds of frames add up without drift. The checks
    // sit half a second either side of a change, which also absorbs the short frame run by Start.
    const float dt = 0.25f;
    Frames(118, dt);  // 29.5 s
    EXPECT_FALSE(shop->handIcon->activeSelf());
    Frames(4, dt);  // 30.5 s
    EXPECT_TRUE(shop->handIcon->activeSelf());
    Frames(12, dt);  // 33.5 s
    EXPECT_FALSE(shop->handIcon->activeSelf());
    // The second showing begins at 63 s: 30 s hidden, 3 s shown, 30 s hidden again. At 63.5 s the
    // hand is half a second into it.
    Frames(120, dt);  // 63.5 s
    EXPECT_TRUE(shop->handIcon->activeSelf());
}

TEST_F(RewardShopTest, Pack1CountsStoresGrantsInOrderThenRestsForItsCooldown) {
    ShopManager* shop = MakeShop({{"Pack1", 3, 10}});
    Start();
    // A reference into the vector, so the checks see live values. It stays valid because no pack
    // is added after this.
    RewardItem& pack = shop->rewardItems[0];
    const int before = Preferences::SaveCount();
    Press("Pack1");
    // Each counted ad is saved at once, so progress towards a grant survives the game being closed
    // between two ads.
    EXPECT_EQ(Preferences::SaveCount(), before + 1);
    Press("Pack1");
    EXPECT_EQ(pack.adProgressText->text, "2");
    EXPECT_EQ(Preferences::GetInt("AdProgress_Pack1", -1), 2);
    EXPECT_TRUE(OwnedIDs().empty());

    // Taken again just before the granting press, so the difference below belongs to that press
    // alone.
    const int saves = Preferences::SaveCount();
    Press("Pack1");
    EXPECT_EQ(OwnedIDs(), (std::vector<std::string>{"carrot", "carrot", "tomato", "Klonkin1", "Klonkin1", "Klonkin1"}));
    EXPECT_EQ(log->Count("Reward given for Pack1"), 1);
    // Two carrots, one tomato and three Klonkin1 make six lines. Count matches part of a message,
    // so the item names may differ.
    EXPECT_EQ(log->Count("Added to inventory: "), 6);
    EXPECT_NE(InventoryManager::Instance->items[0], Record("carrot"));  // a fresh copy of the record
    EXPECT_EQ(InventoryManager::Instance->items[0]->itemName, "Carrot");
    // The key is removed rather than set to 0, so a later start finds no stored progress for the
    // pack.
    EXPECT_FALSE(Preferences::HasKey("AdProgress_Pack1"));
    EXPECT_EQ(Preferences::SaveCount(), saves + 1);  // the grant and the count's deletion together
    EXPECT_EQ(pack.adProgressText->text, "0");
    EXPECT_TRUE(pack.IsOnCooldown());
    EXPECT_FALSE(pack.rewardButton->interactable);

    Press("Pack1");  // resting: nothing counts
    EXPECT_EQ(pack.currentAds, 0);
    EXPECT_FALSE(Preferences::HasKey("AdProgress_Pack1"));

    // 38 frames are 9.5 s of the 10 s rest, and the four after them bring it to 10.5 s.
    Frames(38, 0.25f);  // 9.5 s
    EXPECT_TRUE(pack.IsOnCooldown());
    Frames(4, 0.25f);
    EXPECT_FALSE(pack.IsOnCooldown());
    EXPECT_TRUE(pack.rewardButton->interactable);
    EXPECT_EQ(log->Count("Cooldown finished for Pack1"), 1);
    // Uses the real button this time, so the way through AdRewardButton is covered as well. The
    // text "1" shows that counting began again from zero.
    pack.rewardButton->Click();
    EXPECT_EQ(pack.adProgressText->text, "1");
}

TEST_F(RewardShopTest, ACountFromAnEarlierGameIsLoadedAtStart) {
    // Written before the shop's first frame, as the stored count is picked up at the start.
    Preferences::SetInt("AdProgress_Pack2", 2);
    // A requirement of 4 leaves room: 2 loaded plus 1 press is 3, so no grant resets the text.
    ShopManager* shop = MakeShop({{"Pack2", 4}});
    Start();
    EXPECT_EQ(shop->rewardItems[0].adProgressText->text, "2");
    Press("Pack2");
    EXPECT_EQ(shop->rewardItems[0].adProgressText->text, "3");
}

TEST_F(RewardShopTest, TheDefaultPackGrantsAtTheFirstPressAndRestsTwoMinutes) {
    ShopManager* shop = MakeShop({{"Pack2"}});
    Start();
    Press("Pack2");
    EXPECT_EQ(OwnedIDs(), (std::vector<std::string>{"pumpkin", "carrot", "brinjal"}));
    EXPECT_TRUE(shop->rewardItems[0].IsOnCooldown());
    // 478 frames are 119.5 s, just short of the default 120 s. Four more make 120.5 s.
    Frames(478, 0.25f);
    EXPECT_TRUE(shop->rewardItems[0].IsOnCooldown());
    Frames(4, 0.25f);
    EXPECT_FALSE(shop->rewardItems[0].IsOnCooldown());
}

TEST_F(RewardShopTest, RoutingRules) {
    // Only the first pack with an identifier counts; a pack without a button never
    // rests; a requirement of 0 grants at every press; unknown identifiers are ignored.
    ShopManager* shop = MakeShop({{"Pack1", 2, 120, false}, {"Pack1", 1}, {"Mystery", 0}});
    Start();
    // Both packs are called Pack1, but the presses go to the first, which needs two. The second
    // needs only one and would have granted at once had it been reached.
    Press("Pack1");
    Press("Pack1");
    EXPECT_EQ(log->Count("Reward given for Pack1"), 1);
    EXPECT_EQ(shop->rewardItems[1].currentAds, 0);
    Press("Pack1");
    Press("Pack1");
    EXPECT_EQ(log->Count("Reward given for Pack1"), 2);  // no rest without a button
    EXPECT_FALSE(shop->rewardItems[0].IsOnCooldown());

    Press("Mystery");
    EXPECT_EQ(log->Count("Reward given for Mystery"), 1);
    // A pack whose identifier has no reward list still completes: it logs the reward as given,
    // reports the unknown identifier and goes to rest.
    EXPECT_EQ(log->Count("Unknown rewardID: Mystery"), 1);
    Frames(1);
    EXPECT_EQ(shop->rewardItems[2].IsOnCooldown(), true);

    Press("pack1");  // identifiers match exactly
    Press("");
    // Still two for Pack1 and one for Mystery, so neither the lower-case nor the empty identifier
    // granted anything.
    EXPECT_EQ(log->Count("Reward given for"), 3);
}

TEST_F(RewardShopTest, AMissingCatalogueRowIsSkippedAndTheRestGranted) {
    // Without "tomato" in the catalogue the other rows of Pack1 still come.
    auto& all = ItemDatabase::Instance->allItems;
    // Edits the live catalogue, so it has to happen before the press that looks the rows up.
    std::erase_if(all, [](const auto& item) { return item->itemID == "tomato"; });
    MakeShop({{"Pack1"}});
    Start();
    Press("Pack1");
    EXPECT_EQ(OwnedIDs(), (std::vector<std::string>{"carrot", "carrot", "Klonkin1", "Klonkin1", "Klonkin1"}));
    EXPECT_EQ(log->Count("Item not found in database: tomato"), 1);
}

TEST_F(RewardShopTest, ARestWhoseRoutineEndedWithItsHostEndsWhenItsTimeIsUp) {
    Object* host = Make("ShopHost");
    ShopManager* shop = MakeShop({{"Pack2", 1, 10}}, host);
    Start();
    Press("Pack2");
    ASSERT_TRUE(shop->rewardItems[0].IsOnCooldown());
    host->SetActive(false);  // the cooldown's routine ends with its object
    // The 15 s pass while the host is inactive and outlast the 10 s rest. The rest must therefore
    // be judged by elapsed time, or the pack would stay locked with no routine left to free it.
    Frames(60, 0.25f);        // 15 s
    host->SetActive(true);
    EXPECT_FALSE(shop->rewardItems[0].IsOnCooldown());
    EXPECT_TRUE(shop->rewardItems[0].rewardButton->interactable);

    Press("Pack2");  // rests again, and this time the shop closes for only a moment
    host->SetActive(false);
    Frames(4, 0.25f);
    host->SetActive(true);
    EXPECT_TRUE(shop->rewardItems[0].IsOnCooldown());
    // One second closed plus 9.5 s open is 10.5 s. Had reopening started the rest afresh, only 9.5
    // of its 10 s would be over and the pack would still be resting.
    Frames(38, 0.25f);
    EXPECT_FALSE(shop->rewardItems[0].IsOnCooldown());
}

TEST_F(RewardShopTest, ADestroyedShopStopsListening) {
    ShopManager* shop = MakeShop({{"Pack2"}});
    Start();
    Object::Destroy(&shop->object());
    Frames(1);
    // The event is static and outlives the shop, so a listener left behind would be called for a
    // destroyed component at the next ad.
    EXPECT_EQ(EventManager::OnAdWatched.Count(), 0);
}

}  // namespace
