// The hub's rewarded videos through the ad service: what a reward pays and for whom.

#include "combat/BaseSlot.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "foundation/CoinManager.h"
#include "interface/UIManager.h"
#include "tests/ads/AdsTest.h"

namespace {

using engine::Object;
using zentara::Script;

class HubVideoTest : public adstest::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        CoinManager::OnCoinsChanged.Clear();
        StartedService();
        engine::Object::Create("Coins")->AddComponent<CoinManager>(1000);
        engine::BuildScope scope;
        Object* canvas = Object::Create("UIManager");
        unlockPanel = Object::Create("unlockPanel", &canvas->transform());
        watch = Object::Create("watchAdButton", &unlockPanel->transform())->AddComponent<engine::Button>();
        hub = canvas->AddComponent<UIManager>();
        hub->unlockPanel = unlockPanel;
        hub->watchAdButton = watch;
        hub->remainigAds = Object::Create("remainigAds", &unlockPanel->transform())->AddComponent<engine::Label>();
        hub->basePriceTxt = Object::Create("basePriceTxt", &unlockPanel->transform())->AddComponent<engine::Label>();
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
    watch->Click();
    hub->HideUnlockPanel();
    hub->ShowUnlockPanel(second);
    Frames(6);
    EXPECT_EQ(Logged("Simulating ad watched!"), 1);
    EXPECT_EQ(first->adsWatched, 1);
    EXPECT_EQ(second->adsWatched, 0);
    EXPECT_EQ(hub->remainigAds->text, "3/3");  // the panel still shows the other slot's count
    EXPECT_TRUE(unlockPanel->activeSelf());
}

TEST_F(HubVideoTest, TheLastVideoUnlocksTheSlotAndClosesItsPanel) {
    hub->ShowUnlockPanel(first);
    for (int video = 1; video <= 2; ++video) {
        EarnNextVideo();
        watch->Click();
        Frames(8);
        EXPECT_EQ(first->adsWatched, video);
    }
    EXPECT_TRUE(first->isUnlocked);
    EXPECT_EQ(hub->remainigAds->text, "0/2");
    EXPECT_FALSE(unlockPanel->activeSelf());
    EXPECT_EQ(hub->CurrentSlot(), nullptr);
}

TEST_F(HubVideoTest, AVideoClosedEarlyPaysNothing) {
    Script::SetNextShow("rewarded", {zentara::ShowOutcome::Close});
    hub->addCoins();
    Frames(8);
    EXPECT_EQ(CoinManager::Instance->Coins(), 1000);
    EarnNextVideo();
    hub->addCoins();
    Frames(8);
    EXPECT_EQ(CoinManager::Instance->Coins(), 1100);
}

}  // namespace
