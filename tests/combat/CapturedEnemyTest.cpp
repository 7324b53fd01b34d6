// Captured enemies: coin earning on a base slot, the carried list with its
// buttons, taking an enemy in hand and putting it away, removal, and the
// reward enemies' unlock.

#include <gtest/gtest.h>

#include "combat/CapturedEnemy.h"
#include "combat/PlayerInventory.h"
#include "combat/SlotUI.h"
#include "engine/core/Object.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "interface/UIManager.h"
#include "tests/combat/CombatTest.h"

namespace {

using engine::Object;
using engine::Preferences;

// Makes enemies from the shared template and reaches the inventory's buttons by their place in the
// panel, which follows the order in which enemies were added.
class CapturedEnemyTest : public combattest::CombatTest {
protected:
    // Each call instantiates its own copy, so two enemies in one test have separate stores and
    // parents.
    CapturedEnemy* MakeCaptured(int coinsPerSecond = 1) {
        return engine::Instantiate(*CapturedTemplate("CapturedZorblin", coinsPerSecond))->GetComponent<CapturedEnemy>();
    }
    // The index must belong to an existing button, since the child is used without a check.
    // Removing an enemy shifts the buttons behind it down by one.
    static engine::Button& ButtonOf(const PlayerInventory& inventory, int index) {
        return *inventory.inventoryPanel->GetChild(index)->object().GetComponent<engine::Button>();
    }
};

// --- earning

struct EarningCase {
    // The coins are the total in the store after all the frames, with nothing collected in
    // between.
    float dt;
    int frames;
    int coins;
};

TEST_F(CapturedEnemyTest, EarningStoresACoinAtEachFullSecondAndDropsTheRest) {
    // 0.25 s frames: a coin every 4th frame, once a second. 0.3 s frames: also every
    // 4th frame (1.2 s), since the time above one second is dropped.
    const EarningCase cases[] = {{0.25f, 3, 0}, {0.25f, 4, 1}, {0.25f, 8, 2}, {0.25f, 40, 10},
                                 {0.3f, 3, 0},  {0.3f, 4, 1},  {0.3f, 7, 1},  {0.3f, 8, 2}, {0.3f, 40, 10}};
    // Seven frames of 0.3 s show the dropped rest. The fourth frame reaches 1.2 s, stores a coin
    // and starts again from 0, and three more frames give only 0.9 s. Keeping the extra 0.2 s
    // would make 1.1 s and a second coin.
    for (const EarningCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dt << " s x " << c.frames);
        // Clears the objects of the previous case, so pointers from it are no longer valid and the
        // enemy and slot are made anew in each round.
        engine::Runtime::Reset();
        CapturedEnemy* enemy = MakeCaptured();
        Object* slot = Object::Create("BaseSlot");
        enemy->PlaceAtBase(&slot->transform());
        Frames(c.frames, c.dt);
        EXPECT_EQ(enemy->storedCoins, c.coins);
    }
}

TEST_F(CapturedEnemyTest, OnlyAPlacedEnemyEarnsAndCollectingEmptiesItsStore) {
    CapturedEnemy* carried = MakeCaptured(3);
    CapturedEnemy* placed = MakeCaptured(3);
    Object* slot = Object::Create("BaseSlot");
    // Moved and turned away from the defaults, so the checks below can see that the enemy takes on
    // the pose of the slot. At the origin they would pass even if it were never moved.
    slot->transform().SetPosition({4, 0, 2});
    slot->transform().SetEulerAngles({0, 45, 0});
    placed->PlaceAtBase(&slot->transform());
    EXPECT_EQ(placed->transform().parent(), &slot->transform());
    EXPECT_EQ(placed->transform().position(), engine::Vector3(4, 0, 2));
    EXPECT_NEAR(placed->transform().eulerAngles().y, 45.0f, 1e-3f);
    EXPECT_TRUE(placed->IsAtBase());

    // These 2.5 s hold two full seconds, so the placed enemy stores 2 x 3 = 6 coins; the half
    // second adds nothing.
    Frames(25, 0.1f);
    EXPECT_EQ(carried->storedCoins, 0);
    EXPECT_EQ(placed->storedCoins, 6);
    EXPECT_EQ(placed->CollectCoins(), 6);
    EXPECT_EQ(placed->storedCoins, 0);
    // Collecting again at once returns 0, which shows that the first call emptied the store and
    // that no coin can be paid twice.
    EXPECT_EQ(placed->CollectCoins(), 0);
}

// --- the inventory

TEST_F(CapturedEnemyTest, AddingHidesTheEnemyAndGivesItALinkedButton) {
    PlayerInventory* inventory = MakePlayer();
    CapturedEnemy* enemy = MakeCaptured();
    // A sprite made just for this enemy, so the comparison below proves that the button shows this
    // icon and not merely that both are empty.
    enemy->icon = std::make_shared<engine::Sprite>();
    inventory->AddToInventory(enemy);
    EXPECT_FALSE(enemy->object().activeSelf());
    ASSERT_EQ(ButtonCount(*inventory), 1);
    Object& button = inventory->inventoryPanel->GetChild(0)->object();
    EXPECT_EQ(button.GetComponent<SlotUI>()->linkedEnemy.get(), enemy);
    EXPECT_EQ(button.GetComponent<engine::Image>()->sprite, enemy->icon);
}

TEST_F(CapturedEnemyTest, TheButtonTakesTheEnemyInHandPutsItAwayAndSwaps) {
    PlayerInventory* inventory = MakePlayer();
    CapturedEnemy* first = MakeCaptured();
    CapturedEnemy* second = MakeCaptured();
    inventory->AddToInventory(first);
    inventory->AddToInventory(second);
    // Off the origin, so an enemy that kept its world position when attached would fail the check
    // for a local position of zero.
    inventory->handPoint->SetPosition({0, 1, 0.5f});

    Frames(1);  // the inventory takes the player's animator on its first frame
    engine::Animator& animator = *inventory->animator;
    ButtonOf(*inventory, 0).Click();
    EXPECT_EQ(inventory->GetInHand(), first);
    EXPECT_TRUE(animator.GetBool("isHolding"));
    EXPECT_TRUE(first->object().activeSelf());
    EXPECT_EQ(first->transform().parent(), inventory->handPoint.get());
    EXPECT_EQ(first->transform().localPosition(), engine::Vector3::zero());

    ButtonOf(*inventory, 1).Click();  // swap: the first stays carried, hidden, with its button
    EXPECT_EQ(inventory->GetInHand(), second);
    EXPECT_FALSE(first->object().activeSelf());
    // Taking an enemy in hand does not take it out of the list; it is still carried, and only
    // removal drops the entry and its button.
    EXPECT_EQ(inventory->capturedList.size(), 2u);
    EXPECT_EQ(ButtonCount(*inventory), 2);

    ButtonOf(*inventory, 1).Click();  // the enemy in hand: put away
    EXPECT_EQ(inventory->GetInHand(), nullptr);
    EXPECT_FALSE(animator.GetBool("isHolding"));
    EXPECT_FALSE(second->object().activeSelf());
    ButtonOf(*inventory, 1).Click();  // and back
    EXPECT_EQ(inventory->GetInHand(), second);
}

TEST_F(CapturedEnemyTest, WhileTheTutorialRunsTakingInHandHidesTheHubsPanel) {
    // The hub's panel is a different object from the inventory's own panel, which holds the
    // buttons.
    auto* hub = Object::Create("UIManager")->AddComponent<UIManager>();
    hub->inventoryPanel = Object::Create("inventoryPanel");
    PlayerInventory* inventory = MakePlayer();
    CapturedEnemy* enemy = MakeCaptured();
    inventory->AddToInventory(enemy);

    Preferences::SetInt("TutorialCompleted", 1);
    inventory->SelectEnemy(enemy);
    EXPECT_TRUE(hub->inventoryPanel->activeSelf());
    // Selecting the enemy in hand puts it away again, so that the next call takes it up afresh and
    // does not put it away.
    inventory->SelectEnemy(enemy);

    // A missing key counts as a tutorial still running, and only then does taking an enemy in hand
    // hide the panel.
    Preferences::DeleteKey("TutorialCompleted");
    inventory->SelectEnemy(enemy);
    EXPECT_FALSE(hub->inventoryPanel->activeSelf());
}

TEST_F(CapturedEnemyTest, RemovingDropsOneEntryAndOnlyTheFirstLinkedButton) {
    PlayerInventory* inventory = MakePlayer();
    CapturedEnemy* twice = MakeCaptured();
    CapturedEnemy* other = MakeCaptured();
    inventory->AddToInventory(twice);
    inventory->AddToInventory(other);
    inventory->AddToInventory(twice);  // no test for an enemy already carried
    EXPECT_EQ(inventory->capturedList.size(), 3u);
    inventory->SelectEnemy(twice);

    // The list holds twice, other, twice. One entry goes, and with it the first button linked to
    // that enemy, so the buttons left are other and then twice. The hand is emptied although the
    // enemy is still listed once.
    inventory->RemoveFromInventory(twice);
    EXPECT_EQ(inventory->capturedList.size(), 2u);
    EXPECT_EQ(inventory->GetInHand(), nullptr);
    ASSERT_EQ(ButtonCount(*inventory), 2);
    EXPECT_EQ(inventory->inventoryPanel->GetChild(0)->object().GetComponent<SlotUI>()->linkedEnemy.get(), other);
    EXPECT_EQ(inventory->inventoryPanel->GetChild(1)->object().GetComponent<SlotUI>()->linkedEnemy.get(), twice);
}

TEST_F(CapturedEnemyTest, AStaleButtonNeverTakesAPlacedOrSoldEnemyBack) {
    PlayerInventory* inventory = MakePlayer();
    CapturedEnemy* enemy = MakeCaptured();
    inventory->AddToInventory(enemy);
    // The second add creates a second button for the same enemy. Removal deletes only one of them,
    // which leaves the stale button this test is about.
    inventory->AddToInventory(enemy);
    Object* slot = Object::Create("BaseSlot");
    inventory->SelectEnemy(enemy);
    enemy->PlaceAtBase(&slot->transform());
    inventory->RemoveFromInventory(enemy);
    ASSERT_EQ(ButtonCount(*inventory), 1);  // the second button stays behind

    // If the click took the enemy in hand, it would be pulled off its slot while the slot still
    // counted on it. The parent and the active state show that it was left alone.
    ButtonOf(*inventory, 0).Click();  // placed: it stays on its slot
    EXPECT_EQ(inventory->GetInHand(), nullptr);
    EXPECT_EQ(enemy->transform().parent(), &slot->transform());
    EXPECT_TRUE(enemy->object().activeSelf());

    enemy->Sell();
    // The button's link now points to a sold enemy, so the click has to notice that before it uses
    // it.
    ButtonOf(*inventory, 0).Click();  // sold: nothing happens, nothing fails
    EXPECT_EQ(inventory->GetInHand(), nullptr);
    EXPECT_FALSE(log->Contains("Failure"));
}

TEST_F(CapturedEnemyTest, TheLastInventoryCreatedIsTheInstance) {
    PlayerInventory* first = MakePlayer();
    EXPECT_EQ(PlayerInventory::Instance.get(), first);
    // Creation replaces the static instance without regard to the one before, so code that goes
    // through Instance reaches the newest inventory.
    PlayerInventory* second = MakePlayer();
    EXPECT_EQ(PlayerInventory::Instance.get(), second);
}

// --- reward enemies

TEST_F(CapturedEnemyTest, TheRewardUnlockIsKeptAndPutsTheEnemyInHand) {
    PlayerInventory* inventory = MakePlayer();
    CapturedEnemy* reward = MakeCaptured();
    reward->isRewardEnemy = true;
    reward->rewardID = "EnemyReward_7";
    // The first frame reads the saved key; with none stored the enemy stays locked. The frame also
    // gives the inventory its animator, which taking an enemy in hand needs.
    Frames(1);
    EXPECT_FALSE(reward->isUnlocked);

    reward->UnlockAndAddToInventory();
    EXPECT_TRUE(reward->isUnlocked);
    EXPECT_EQ(Preferences::GetInt("EnemyReward_7"), 1);
    EXPECT_GE(Preferences::SaveCount(), 1);
    EXPECT_EQ(inventory->GetInHand(), reward);
    // Adding alone would hide the enemy; it is active here because the same call also puts it in
    // the player's hand.
    EXPECT_TRUE(reward->object().activeSelf());
    EXPECT_EQ(ButtonCount(*inventory), 1);

    // A later game reads the key on the enemy's first frame.
    CapturedEnemy* later = MakeCaptured();
    // Has to be set before the first frame runs, because that is when the key with this name is
    // looked up.
    later->rewardID = "EnemyReward_7";
    Frames(1);
    EXPECT_TRUE(later->isUnlocked);
}

}  // namespace
