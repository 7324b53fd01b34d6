// The reports of the enemies and the inventory to the tutorial: a death
// reports KillZorblin once, taking an enemy in hand reports SelectZorblin,
// and nothing is reported once the tutorial is completed.

#include <gtest/gtest.h>

#include "combat/CapturedEnemy.h"
#include "combat/EnemyHealth.h"
#include "combat/PlayerInventory.h"
#include "engine/core/Object.h"
#include "engine/prefs/Preferences.h"
#include "interface/TutorialManager.h"
#include "tests/combat/CombatTest.h"

namespace {

using Action = TutorialManager::TutorialActionType;

class TutorialReportTest : public combattest::CombatTest {
protected:
    TutorialManager* MakeTutorial() {
        auto* tutorial = engine::Object::Create("TutorialManager")->AddComponent<TutorialManager>();
        for (Action a : {Action::KillZorblin, Action::SelectZorblin, Action::PlaceZorblin}) {
            TutorialManager::TutorialStep step;
            step.message = "step";
            step.actionType = a;
            tutorial->steps.push_back(step);
        }
        return tutorial;
    }
};

TEST_F(TutorialReportTest, ADeathAndTakingInHandMoveTheTutorialOnOnce) {
    PlayerInventory* inventory = MakePlayer();
    TutorialManager* tutorial = MakeTutorial();
    Frames(1);
    ASSERT_EQ(tutorial->GetCurrentStepIndex(), 0);

    auto* enemy = engine::Instantiate(*EnemyTemplate("Zorblin", CapturedTemplate()))->GetComponent<EnemyHealth>();
    enemy->TakeDamage(100);
    enemy->TakeDamage(100);  // after the death: no second report
    EXPECT_EQ(tutorial->GetCurrentStepIndex(), 1);

    inventory->SelectEnemy(inventory->capturedList[0].get());
    EXPECT_EQ(tutorial->GetCurrentStepIndex(), 2);
}

TEST_F(TutorialReportTest, ACompletedTutorialHearsNothing) {
    PlayerInventory* inventory = MakePlayer();
    TutorialManager* tutorial = MakeTutorial();
    Frames(1);
    engine::Preferences::SetInt("TutorialCompleted", 1);
    auto* enemy = engine::Instantiate(*EnemyTemplate("Zorblin", CapturedTemplate()))->GetComponent<EnemyHealth>();
    enemy->TakeDamage(100);
    inventory->SelectEnemy(inventory->capturedList[0].get());
    EXPECT_EQ(tutorial->GetCurrentStepIndex(), 0);
}

}  // namespace
