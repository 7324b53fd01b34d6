// The contacts of the enemies, captured enemies and base slots: the armed
// bat, the reward enemies' pick-up, and walking into and out of a base slot.

#include <gtest/gtest.h>

#include "combat/BaseSlot.h"
#include "combat/CapturedEnemy.h"
#include "combat/EnemyHealth.h"
#include "combat/PlayerInventory.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "tests/combat/CombatTest.h"

namespace {

using engine::Object;
using engine::Vector3;

constexpr float kStep = 0.02f;  // one fixed step a frame

// The templates attach no collider themselves, so the tests add their volumes here, after
// instantiation.
class ContactTest : public combattest::CombatTest {
protected:
    // Unit boxes overlap when their centres are less than 1 apart on each axis: the bat at x = 0.3
    // touches an enemy at the origin, a player at z = -5 does not.
    static engine::BoxCollider* Volume(Object* o, bool trigger, Vector3 size = Vector3::one()) {
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->isTrigger = trigger;
        box->size = size;
        return box;
    }
    EnemyHealth* MakeEnemy(Vector3 at) {
        auto* enemy = engine::Instantiate(*EnemyTemplate("Zorblin"))->GetComponent<EnemyHealth>();
        // Moved before the collider is added, so the volume first appears at its final place.
        enemy->transform().SetPosition(at);
        Volume(&enemy->object(), true);
        return enemy;
    }
    // The player: a solid body with the inventory on the same object.
    PlayerInventory* MakePlayerBody(Vector3 at) {
        PlayerInventory* inventory = MakePlayer();
        inventory->transform().SetPosition(at);
        Volume(&inventory->object(), false);
        return inventory;
    }
};

TEST_F(ContactTest, TheArmedBatDefeatsAnEnemyAndOtherTagsDoNot) {
    EnemyHealth* enemy = MakeEnemy({0, 0, 0});
    // This one overlaps the enemy completely, so only its tag can explain the untouched health.
    auto* stick = Object::Create("Stick");
    stick->tag = "enemyBat";
    Volume(stick, true);
    Frames(2, kStep);
    EXPECT_EQ(enemy->currentHealth, 10);

    auto* bat = Object::Create("playerBat");
    bat->tag = "playerBat";
    engine::BoxCollider* batCollider = Volume(bat, true);
    // Switched off before any frame runs, so the overlap at 0.3 produces no contact while the bat
    // is unarmed.
    batCollider->SetEnabled(false);
    bat->transform().SetPosition({0.3f, 0, 0});
    Frames(2, kStep);
    EXPECT_EQ(enemy->currentHealth, 10);  // not armed yet
    batCollider->SetEnabled(true);        // armed while overlapping: the contact begins at the next step
    Frames(1, kStep);
    // A single contact takes all 10 points, and the death switches the object off in the same
    // step.
    EXPECT_EQ(enemy->currentHealth, 0);
    EXPECT_FALSE(enemy->object().activeSelf());
}

// The player is moved by setting its position, so entering and leaving show up as overlaps that
// begin or end at a later step. That is why each move is followed by frames before anything is
// checked.
TEST_F(ContactTest, WalkingIntoAFreeSlotPlacesTheHeldEnemyAndWalkingOutHidesTheButtons) {
    auto* collect = Object::Create("collectButton")->AddComponent<engine::Button>();
    auto* sell = Object::Create("sellButton")->AddComponent<engine::Button>();
    auto* slotObject = Object::Create("BaseSlot1");
    slotObject->transform().SetPosition({0, 0, 6});
    // The slot reaches 1.25 to each side of z = 6, so from 4.75 to 7.25; the player's unit box at
    // the origin ends at 0.5, well outside.
    Volume(slotObject, true, {2.5f, 2, 2.5f});
    auto* slot = slotObject->AddComponent<BaseSlot>();
    // No money is set up in this test, so the slot has to cost nothing.
    slot->basePrice = 0;
    slot->collectButton = collect;
    slot->sellButton = sell;
    slot->priceGameObject = Object::Create("priceGameObject");

    PlayerInventory* player = MakePlayerBody({0, 0, 0});
    auto* enemy = engine::Instantiate(*CapturedTemplate())->GetComponent<CapturedEnemy>();
    Frames(1, kStep);
    player->AddToInventory(enemy);
    // Being in the inventory is not the same as being in hand; the enemy selected here is the one
    // the slot is expected to take.
    player->SelectEnemy(enemy);

    // A body without an inventory changes nothing.
    auto* stranger = Object::Create("Stranger");
    stranger->transform().SetPosition({0, 0, 6});
    Volume(stranger, false);
    Frames(2, kStep);
    EXPECT_EQ(slot->currentPlaced.get(), nullptr);

    player->transform().SetPosition({0, 0, 6});
    Frames(2, kStep);
    // The stranger still stands in the slot at this point and does not keep the player from
    // placing.
    EXPECT_EQ(slot->currentPlaced.get(), enemy);
    EXPECT_TRUE(collect->object().activeSelf());

    player->transform().SetPosition({0, 0, 0});
    Frames(2, kStep);
    EXPECT_FALSE(collect->object().activeSelf());
    EXPECT_FALSE(sell->object().activeSelf());
}

TEST_F(ContactTest, AnUnlockedRewardEnemyIsPickedUpOnceAndNotTakenInHand) {
    // Written before the reward enemy exists, so the unlock is already stored when its first frame
    // runs.
    engine::Preferences::SetInt("EnemyReward_1", 1);
    auto* reward = engine::Instantiate(*CapturedTemplate("RewardEnemy"))->GetComponent<CapturedEnemy>();
    reward->isRewardEnemy = true;
    Volume(&reward->object(), true);
    // Starting 5 away lets the unlock be checked before any contact can pick the enemy up.
    PlayerInventory* player = MakePlayerBody({0, 0, -5});
    Frames(1, kStep);
    EXPECT_TRUE(reward->isUnlocked);

    player->transform().SetPosition({0, 0, 0});
    Frames(2, kStep);
    EXPECT_EQ(player->capturedList.size(), 1u);
    // The pick-up only lists the enemy: the hand stays empty, the object is hidden and its
    // collider is switched off.
    EXPECT_EQ(player->GetInHand(), nullptr);
    EXPECT_FALSE(reward->object().activeSelf());
    EXPECT_FALSE(reward->col->enabled());

    // Shown in hand, its collider stays off: no second pick-up.
    player->SelectEnemy(reward);
    // Leaving and coming back would begin a new contact, so a collider switched on again by
    // SelectEnemy would show as a second entry.
    player->transform().SetPosition({0, 0, -5});
    Frames(2, kStep);
    player->transform().SetPosition({0, 0, 0});
    Frames(2, kStep);
    EXPECT_EQ(player->capturedList.size(), 1u);
}

// No unlock is stored here and the player overlaps the enemy from the first step. Three frames of
// contact must leave list, object and collider as they were.
TEST_F(ContactTest, ALockedRewardEnemyStaysWhereItIsAndOnlyThePlayerCounts) {
    auto* reward = engine::Instantiate(*CapturedTemplate("RewardEnemy"))->GetComponent<CapturedEnemy>();
    reward->isRewardEnemy = true;
    Volume(&reward->object(), true);
    PlayerInventory* player = MakePlayerBody({0, 0, 0});
    Frames(3, kStep);
    EXPECT_TRUE(player->capturedList.empty());
    EXPECT_TRUE(reward->object().activeSelf());
    EXPECT_TRUE(reward->col->enabled());
}

}  // namespace
