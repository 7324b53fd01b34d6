// Rewarded videos of the hub and the seed stand through the ad service: what a
// reward pays and for whom.

#include "combat/BaseSlot.h"
#include "combat/CapturedEnemy.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/CoinManager.h"
#include "foundation/InventoryManager.h"
#include "interface/ShopItemUI.h"
#include "interface/TutorialManager.h"
#include "interface/UIManager.h"
#include "scenes/FoundationData.h"
#include "tests/ads/AdsTest.h"

namespace {

using engine::Object;
using zentara::Script;

// Runs scripted rewarded videos through the started ad service and checks who gets the reward.
// Each test scripts the outcome of the next video, asks for it through a button or the hub, and
// runs frames until the outcome has arrived. Several tests change what a panel shows between the
// request and the reward, so the reward must follow the slot or enemy remembered at the request.
// The fixture supplies a hub with an unlock panel, two locked slots and 1000 coins; tests add the
// other panels they need.
class HubVideoTest : public adstest::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // The coin event is static and outlives a test, so it is cleared here and again in
        // TearDown. Listeners left by another test could otherwise be called for objects that are
        // gone.
        CoinManager::OnCoinsChanged.Clear();
        StartedService();
        engine::Object::Create("Coins")->AddComponent<CoinManager>(1000);
        engine::BuildScope scope;
        Object* canvas = Object::Create("UIManager");
        unlockPanel = Object::Create("unlockPanel", &canvas->transform());
        watch = Object::Create("watchAdButton", &unlockPanel->transform())->AddComponent<engine::Button>();
        // The hub sits on the canvas object and the panel is a child of it, so hiding the panel
        // leaves the hub active.
        hub = canvas->AddComponent<UIManager>();
        hub->unlockPanel = unlockPanel;
        hub->watchAdButton = watch;
        hub->remainigAds = Object::Create("remainigAds", &unlockPanel->transform())->AddComponent<engine::Label>();
        hub->basePriceTxt = Object::Create("basePriceTxt", &unlockPanel->transform())->AddComponent<engine::Label>();
        // The slots need different numbers of videos, so the count on the panel tells which of
        // them is being shown.
        first = MakeSlot("SlotA", 2);
        second = MakeSlot("SlotB", 3);
    }
    void TearDown() override {
        CoinManager::OnCoinsChanged.Clear();
        AdsTest::TearDown();
    }
    static BaseSlot* MakeSlot(const char* id, int adsRequired) {
        auto* slot = Object::Create(id)->AddComponent<BaseSlot>();
        slot->slotID = id;
        slot->basePrice = 250;
        slot->adsRequired = adsRequired;
        return slot;
    }
    // Covers one show only, so it is called again before each video that should pay.
    void EarnNextVideo() { Script::SetNextShow("rewarded", {zentara::ShowOutcome::Reward}); }

    UIManager* hub = nullptr;
    Object* unlockPanel = nullptr;
    engine::Button* watch = nullptr;
    BaseSlot* first = nullptr;
    BaseSlot* second = nullptr;
};

TEST_F(HubVideoTest, AVideoCountsForTheSlotItWasAskedForWhateverThePanelShowsWhenItPays) {
    EarnNextVideo();
    hub->ShowUnlockPanel(first);
    // The request is made for the first slot. No frame runs until the panel has moved to the
    // second, so the reward arrives while the other slot is current.
    watch->Click();
    hub->HideUnlockPanel();
    hub->ShowUnlockPanel(second);
    Frames(6);
    EXPECT_EQ(Logged("Simulating ad watched!"), 1);
    EXPECT_EQ(first->adsWatched, 1);
    EXPECT_EQ(second->adsWatched, 0);
    EXPECT_EQ(hub->remainigAds->text, "3/3");  // the panel still shows the other slot's count
    // The panel belongs to the second slot by now, so the first slot's reward must not close it.
    EXPECT_TRUE(unlockPanel->activeSelf());
}

TEST_F(HubVideoTest, TheLastVideoUnlocksTheSlotAndClosesItsPanel) {
    hub->ShowUnlockPanel(first);
    // The first slot needs two videos, so the second pass is the one that unlocks it.
    for (int video = 1; video <= 2; ++video) {
        EarnNextVideo();
        watch->Click();
        Frames(8);
        EXPECT_EQ(first->adsWatched, video);
    }
    EXPECT_TRUE(first->isUnlocked);
    // The count is brought up to date before the panel closes: 2 - 2 = 0 left of 2.
    EXPECT_EQ(hub->remainigAds->text, "0/2");
    EXPECT_FALSE(unlockPanel->activeSelf());
    // Closing the panel also lets go of the slot, so a later press cannot count for it.
    EXPECT_EQ(hub->CurrentSlot(), nullptr);
}

TEST_F(HubVideoTest, TheRewardEnemyUnlockedIsTheOneTheVideoWasAskedFor) {
    hub->rewardPanel = Object::Create("rewardPanel");
    auto* asked = Object::Create("RewardEnemyA")->AddComponent<CapturedEnemy>();
    asked->rewardID = "EnemyReward_A";
    auto* later = Object::Create("RewardEnemyB")->AddComponent<CapturedEnemy>();
    later->rewardID = "EnemyReward_B";
    EarnNextVideo();
    hub->ShowRewardPanel(asked);
    hub->OnWatchAdButton();
    // The panel moves to another enemy after the request and before any frame, so the hub must
    // have kept the first one.
    hub->ShowRewardPanel(later);
    Frames(6);
    EXPECT_TRUE(asked->isUnlocked);
    EXPECT_EQ(engine::Preferences::GetInt("EnemyReward_A", 0), 1);
    EXPECT_FALSE(later->isUnlocked);
    // Checks for the key itself, so even a stored 0 for the other enemy would fail.
    EXPECT_FALSE(engine::Preferences::HasKey("EnemyReward_B"));
    EXPECT_FALSE(hub->rewardPanel->activeSelf());
}

TEST_F(HubVideoTest, ASeedForAVideoCostsNothingAndDuringTheTutorialLeavesTheStandOpen) {
    Object::Create("InventoryManager")->AddComponent<InventoryManager>();
    Object* panel = Object::Create("seedShop");
    hub->seedShop = panel;
    auto* row = Object::Create("brinjal", &panel->transform())->AddComponent<ShopItemUI>();
    // Picks by position, so this test depends on the order of the catalogue.
    row->itemData = scenes::ItemCatalogue()[3];  // brinjal, 50 coins
    row->buyButton = Object::Create("buyButton", &row->transform())->AddComponent<engine::Button>();
    row->buyButtonText = Object::Create("Text", &row->buyButton->transform())->AddComponent<engine::Label>();
    row->priceText = Object::Create("priceText", &row->transform())->AddComponent<engine::Label>();
    row->nameText = Object::Create("nameText", &row->transform())->AddComponent<engine::Label>();
    row->iconImage = Object::Create("iconImage", &row->transform())->AddComponent<engine::Image>();
    row->purchasedText = Object::Create("purchasedText", &row->transform())->AddComponent<engine::Label>();
    row->adText = Object::Create("adText", &row->transform())->AddComponent<engine::Label>();
    TutorialManager::TutorialStep buy;
    buy.actionType = TutorialManager::TutorialActionType::BuySeed;
    auto* tutorial = Object::Create("TutorialManager")->AddComponent<TutorialManager>();
    tutorial->instructionText = Object::Create("instructionText")->AddComponent<engine::Label>();
    // Two buying steps: the first purchase moves the index to 1 and leaves the tutorial still
    // running, which the check on the open stand needs.
    tutorial->steps = {buy, buy};
    Frames(1);
    // AddCoins takes a difference, so 49 - 1000 = -951 brings the balance to 49. That is one short
    // of the price of 50, and the button asks for a video instead of selling.
    CoinManager::Instance->AddCoins(49 - CoinManager::Instance->Coins());

    EarnNextVideo();
    row->buyButton->Click();
    EXPECT_TRUE(InventoryManager::Instance->items.empty());  // not before the reward
    Frames(6);
    EXPECT_EQ(InventoryManager::Instance->items.size(), 1u);
    // The balance is untouched: the seed is neither charged in full nor for the 49 coins at hand.
    EXPECT_EQ(CoinManager::Instance->Coins(), 49);
    // A seed earned by a video counts as a purchase for the tutorial.
    EXPECT_EQ(tutorial->GetCurrentStepIndex(), 1);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(HubVideoTest, AVideoClosedEarlyPaysNothing) {
    Script::SetNextShow("rewarded", {zentara::ShowOutcome::Close});
    hub->addCoins();
    Frames(8);
    EXPECT_EQ(CoinManager::Instance->Coins(), 1000);
    EarnNextVideo();
    hub->addCoins();
    Frames(8);
    // The second video pays 100 on top of 1000, which also shows that the one closed early does
    // not block the next.
    EXPECT_EQ(CoinManager::Instance->Coins(), 1100);
}

}  // namespace
