// The interface hub: the unlock and reward panels, the harvest button, the coin
// effects, the pause menu and the pose sequences.

#include <string>

#include "combat/BaseSlot.h"
#include "combat/CapturedEnemy.h"
#include "combat/ThirdPersonController.h"
#include "combat/VelkorInputs.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "interface/UIManager.h"
#include "tests/interface/InterfaceTest.h"

namespace {

using engine::Object;
using engine::Vector3;

// Builds one hub wired to panels that all start inactive, so a test that finds one active knows
// the call under test opened it. The player gets only VelkorInputs here; tests that need the
// camera turn add a CharacterController and a ThirdPersonController themselves.
class UIManagerTest : public interfacetest::InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        // The scope lives until SetUp returns, so the hub's fields, filled in after AddComponent,
        // are all set before it closes.
        engine::BuildScope scope;
        Object* canvas = Make("UIManager");
        breakButton = MakeButton("breakButton", canvas);
        breakButton->object().SetActive(false);
        unlockPanel = Make("unlockPanel", canvas);
        watch = MakeButton("watchAdButton", unlockPanel);
        coinUnlock = MakeButton("coinUnlockButton", unlockPanel);
        unlockPanel->SetActive(false);
        player = Make("Player");
        player->AddComponent<Velkor::VelkorInputs>();
        hub = canvas->AddComponent<UIManager>();
        hub->breakButton = breakButton;
        hub->unlockPanel = unlockPanel;
        hub->watchAdButton = watch;
        hub->coinUnlockButton = coinUnlock;
        hub->remainigAds = MakeLabel("remainigAds", unlockPanel);
        hub->basePriceTxt = MakeLabel("basePriceTxt", unlockPanel);
        hub->rewardPanel = Make("rewardPanel", canvas);
        hub->rewardPanel->SetActive(false);
        hub->coinsEffect = Make("coinsEffect", canvas);
        hub->coinsEffect->SetActive(false);
        hub->coinParticle = Make("coinParticle", canvas);
        hub->coinParticle->SetActive(false);
        hub->pausePanel = Make("pausePanel", canvas);
        hub->pausePanel->SetActive(false);
        hub->Player = player;
        // The order matters: BuyPose uses entry 1 and SellPose entry 2, so the pose tests set up
        // and expect positions by these indexes.
        for (const char* name : {"garden", "seedStand", "sellStand"}) hub->playerPoses.emplace_back(Make(name));
        hub->playerPoses[1]->transform().SetPosition({-6, 0, -3});
        hub->playerPoses[1]->transform().SetEulerAngles({0, 180, 0});
        slot = Make("BaseSlot")->AddComponent<BaseSlot>();
        slot->slotID = "BaseSlotT";
        slot->basePrice = 250;
        slot->adsRequired = 3;
    }

    // Raw pointers into the engine world, filled anew by SetUp for each test; nothing in the
    // fixture deletes them.
    UIManager* hub = nullptr;
    engine::Button* breakButton = nullptr;
    Object* unlockPanel = nullptr;
    engine::Button* watch = nullptr;
    engine::Button* coinUnlock = nullptr;
    Object* player = nullptr;
    BaseSlot* slot = nullptr;
};

TEST_F(UIManagerTest, TheUnlockPanelShowsThePriceAndTheVideosStillNeeded) {
    hub->ShowUnlockPanel(slot);
    EXPECT_TRUE(unlockPanel->activeSelf());
    EXPECT_EQ(hub->basePriceTxt->text, "$ 250");
    // No video has been watched for this slot, so both numbers equal adsRequired, 3.
    EXPECT_EQ(hub->remainigAds->text, "3/3");
    EXPECT_EQ(hub->CurrentSlot(), slot);
    // Hiding also drops the current slot, the state in which the panel's buttons must do nothing.
    hub->HideUnlockPanel();
    EXPECT_FALSE(unlockPanel->activeSelf());
    EXPECT_EQ(hub->CurrentSlot(), nullptr);
}

TEST_F(UIManagerTest, ACoinUnlockNeedsTheWholePrice) {
    struct Case {
        int balance;
        bool unlocks;
    };
    // The two rows sit on either side of the price of 250: 249 is one coin short and stays
    // untouched, while 250 is just enough and leaves 0.
    for (Case c : {Case{249, false}, Case{250, true}}) {
        // Both rows share one slot, so each row locks it again before trying.
        slot->isUnlocked = false;
        SetCoins(c.balance);
        hub->ShowUnlockPanel(slot);
        // Cleared just before the click, so the count below covers only what the click itself
        // logs.
        log->Clear();
        coinUnlock->Click();
        EXPECT_EQ(slot->isUnlocked, c.unlocks) << c.balance;
        EXPECT_EQ(unlockPanel->activeSelf(), !c.unlocks) << c.balance;
        EXPECT_EQ(Coins(), c.unlocks ? 0 : c.balance) << c.balance;
        EXPECT_EQ(log->Count("Not enough coins!"), c.unlocks ? 0 : 1) << c.balance;
    }
}

TEST_F(UIManagerTest, TheHubsOwnButtonsDoNothingWithoutASlot) {
    // Far more than the slot's price of 250, so a lack of coins can't be why the click does
    // nothing.
    SetCoins(1000);
    coinUnlock->object().SetActive(true);
    // The panel is opened directly instead of through ShowUnlockPanel, which leaves the hub
    // without a current slot.
    unlockPanel->SetActive(true);
    coinUnlock->Click();
    watch->Click();
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(log->Count("rewarded video"), 0);
}

TEST_F(UIManagerTest, TheHarvestButtonKeepsOneCodeAddedListenerAndHidesAfterUse) {
    hub->ShowBreakButton(nullptr);
    // A second call must replace the first listener, not add to it; with two, one click would run
    // the action twice.
    hub->ShowBreakButton(nullptr);
    EXPECT_TRUE(breakButton->object().activeSelf());
    EXPECT_EQ(breakButton->onClick.ListenerCount(), 1);
    breakButton->Click();
    EXPECT_FALSE(breakButton->object().activeSelf());
    EXPECT_EQ(breakButton->onClick.ListenerCount(), 0);
}

TEST_F(UIManagerTest, TheRewardPanelOpensAndClosesAndKeepsItsEnemy) {
    auto* enemy = Make("RewardEnemy")->AddComponent<CapturedEnemy>();
    hub->ShowRewardPanel(enemy);
    EXPECT_TRUE(hub->rewardPanel->activeSelf());
    hub->CloseRewardPanel();
    EXPECT_FALSE(hub->rewardPanel->activeSelf());
    // Unlike HideUnlockPanel, which clears its slot, closing this panel leaves the enemy readable.
    EXPECT_EQ(hub->CurrentRewardEnemy(), enemy);
}

TEST_F(UIManagerTest, EachCoinEffectHidesTwoRealSecondsAfterItsOwnCallEvenWhilePaused) {
    // With game time stopped, only a timer that counts real time can hide the effect.
    engine::Time::SetTimeScale(0);
    hub->PlayCoinEffect();
    EXPECT_TRUE(hub->coinsEffect->activeSelf());
    Frames(90, 1.0f / 60);  // 1.5 s
    hub->PlayCoinEffect();
    Frames(33, 1.0f / 60);  // 2.05 s: the first call's timer hides it
    EXPECT_FALSE(hub->coinsEffect->activeSelf());
    // This reaches 3.05 s, still before the second call's own timer is due at 1.5 + 2 = 3.5 s, so
    // the effect stays hidden in between.
    Frames(60, 1.0f / 60);
    EXPECT_FALSE(hub->coinsEffect->activeSelf());
    engine::Time::SetTimeScale(1);
}

TEST_F(UIManagerTest, TheCoinParticleShowsForFourTenthsOfGameTime) {
    hub->PlayParticle();
    EXPECT_TRUE(hub->coinParticle->activeSelf());
    // 22 frames are about 0.37 s, just short of 0.4; the 3 after them make about 0.42 s, just past
    // it.
    Frames(22, 1.0f / 60);
    EXPECT_TRUE(hub->coinParticle->activeSelf());
    Frames(3, 1.0f / 60);
    EXPECT_FALSE(hub->coinParticle->activeSelf());
}

TEST_F(UIManagerTest, PauseStopsGameTimeAndResumeHidesThePanel) {
    Frames(1);
    hub->Pause();
    EXPECT_TRUE(hub->pausePanel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    hub->Resume();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(hub->pausePanel->activeSelf());
}

TEST_F(UIManagerTest, HomeAndRestartLeaveThePauseAtFullSpeed) {
    hub->Pause();
    hub->Home();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Home has already put the scale back to 1, so without a second pause the check on Restart
    // would prove nothing.
    hub->Pause();
    hub->Restart();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(UIManagerTest, APoseWhilePausedPlacesThePlayerAndWaitsForTheGameToGoOn) {
    Frames(1);
    auto* input = player->GetComponent<Velkor::VelkorInputs>();
    hub->Pause();
    hub->BuyPose();
    EXPECT_FALSE(input->enabled());
    // No frame has run since BuyPose, so the move and the disabling of input happen inside the
    // call, not in a later step.
    EXPECT_EQ(player->transform().position(), (Vector3{-6, 0, -3}));
    EXPECT_NEAR(player->transform().eulerAngles().y, 180.0f, 0.01f);
    // One second of real frames passes with the scale at 0, and the input stays off because the
    // wait counts game time.
    Frames(60);
    EXPECT_FALSE(input->enabled());
    hub->Resume();
    // This player has no ThirdPersonController, so no half-second camera turn comes before the 0.1
    // s wait.
    Frames(8);  // a frame, then 0.1 s
    EXPECT_TRUE(input->enabled());
}

TEST_F(UIManagerTest, APoseTurnsTheCameraTargetOverHalfASecondAndHandsTheControllerItsYaw) {
    player->AddComponent<engine::CharacterController>();
    auto* controller = player->AddComponent<Velkor::ThirdPersonController>();
    Object* target = Make("VistrelCameraTarget");  // not under the player: the turn starts at 0
    controller->VistrelCameraTarget = target;
    Frames(1);
    hub->BuyPose();
    EXPECT_FALSE(controller->enabled());
    // 0.25 s of the 0.5 s turn from 0 to 180 degrees gives 90.
    Frames(1, 0.25f);  // half way
    EXPECT_NEAR(target->transform().eulerAngles().y, 90.0f, 1.0f);
    Frames(2, 0.25f);
    EXPECT_NEAR(target->transform().eulerAngles().y, 180.0f, 0.01f);
    // The controller must hold the pose's yaw before it is enabled again, or it would go on from
    // its old one.
    EXPECT_NEAR(controller->targetYaw(), 180.0f, 0.01f);
    EXPECT_NEAR(controller->targetPitch(), 0.0f, 0.01f);
    Frames(1, 0.25f);  // 0.1 s later the controls come back
    EXPECT_TRUE(controller->enabled());
    EXPECT_TRUE(player->GetComponent<Velkor::VelkorInputs>()->enabled());
}

// Two quick presses: the second pose stops the first, which would otherwise hand the controls
// back while the second still turns the camera.
TEST_F(UIManagerTest, ANewPoseStopsTheOneRunning) {
    player->AddComponent<engine::CharacterController>();
    auto* controller = player->AddComponent<Velkor::ThirdPersonController>();
    Object* target = Make("VistrelCameraTarget");
    controller->VistrelCameraTarget = target;
    hub->playerPoses[2]->transform().SetPosition({6, 0, 3});
    // A yaw other than the 180 of entry 1, so the final angle tells which pose finished.
    hub->playerPoses[2]->transform().SetEulerAngles({0, 90, 0});
    Frames(1);
    hub->BuyPose();
    Frames(2, 0.1f);  // turning toward the seed stand
    hub->SellPose();
    EXPECT_EQ(player->transform().position(), (Vector3{6, 0, 3}));
    // 0.7 s after BuyPose, past its 0.5 s turn and 0.1 s wait, but only 0.5 s after SellPose,
    // whose wait is still to come.
    Frames(5, 0.1f);  // the first sequence would have ended by now
    EXPECT_FALSE(controller->enabled());
    EXPECT_FALSE(player->GetComponent<Velkor::VelkorInputs>()->enabled());
    // 0.9 s after SellPose, well past its 0.6 s, so the controls are back.
    Frames(4, 0.1f);
    EXPECT_TRUE(controller->enabled());
    EXPECT_TRUE(player->GetComponent<Velkor::VelkorInputs>()->enabled());
    EXPECT_NEAR(target->transform().eulerAngles().y, 90.0f, 0.01f);
    EXPECT_NEAR(controller->targetYaw(), 90.0f, 0.01f);
}

TEST_F(UIManagerTest, TheFirstHubStaysRegistered) {
    // A second hub in the same world must not take over Instance, which other code would then
    // reach instead of the wired one.
    auto* later = Make("Later")->AddComponent<UIManager>();
    EXPECT_EQ(UIManager::Instance.get(), hub);
    EXPECT_NE(later, hub);
}

}  // namespace
