// Enemy health: hits, rounding of real damage, the bar, death into capture
// once per activation, and the registry of targetable enemies; the bat swing
// of an enemy's walk.

#include <gtest/gtest.h>

#include <ostream>

#include "combat/EnemyBatSwing.h"
#include "combat/EnemyHealth.h"
#include "combat/EnemyRegistry.h"
#include "combat/PlayerInventory.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "tests/combat/CombatTest.h"

namespace {

using engine::Object;

class EnemyHealthTest : public combattest::CombatTest {
protected:
    // The template is a temporary of this expression, while the enemy it builds lives on in the
    // test's world.
    EnemyHealth* MakeEnemy(int maxHealth = 10, engine::TemplateRef captured = nullptr) {
        return engine::Instantiate(*EnemyTemplate("Zorblin", captured, maxHealth))->GetComponent<EnemyHealth>();
    }
    static float Fill(const EnemyHealth& e) { return e.healthFill->fillAmount(); }
};

// One row is a fresh enemy, a single hit and the state expected after it. The dead flag also
// decides whether the object should still be active.
struct HitCase {
    const char* name;
    int maxHealth;
    int hit;
    int health;
    float fill;
    bool dead;
};
// GoogleTest finds this overload through the argument's namespace and prints the row's name
// instead of its raw bytes.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter, since the fixture already brings the test base
// class; TestWithParam would bring in a second one.
class EnemyHitTest : public EnemyHealthTest, public ::testing::WithParamInterface<HitCase> {};

// The bar shows health divided by the maximum: after a hit of 4, 10 becomes 6 and the bar 0.6. A
// hit of 25 would give -15, but health stops at 0. With a maximum of 0 the division would be 0 /
// 0, so the bar has to read 0, and the hit still kills.
TEST_P(EnemyHitTest, HitLowersHealthAndTheBar) {
    const HitCase& c = GetParam();
    EnemyHealth* enemy = MakeEnemy(c.maxHealth);
    enemy->TakeDamage(c.hit);
    EXPECT_EQ(enemy->currentHealth, c.health);
    EXPECT_FLOAT_EQ(Fill(*enemy), c.fill);
    EXPECT_EQ(enemy->IsDead(), c.dead);
    EXPECT_EQ(enemy->object().activeSelf(), !c.dead);
}

// The last argument turns each row's name into the test's suffix, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyHitTest,
                         ::testing::Values(HitCase{"Four", 10, 4, 6, 0.6f, false},
                                           HitCase{"Overkill", 10, 25, 0, 0.0f, true},
                                           HitCase{"Exact", 10, 10, 0, 0.0f, true},
                                           HitCase{"Bat", 10, 100, 0, 0.0f, true},
                                           HitCase{"ZeroMaximumShowsEmptyBar", 0, 1, 0, 0.0f, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(EnemyHealthTest, EveryHitPlaysTheParticleAndActivationShowsTheMovingPose) {
    EnemyHealth* enemy = MakeEnemy(10);
    EXPECT_FLOAT_EQ(enemy->anim->GetFloat("Speed"), 1.0f);
    enemy->TakeDamage(1);
    enemy->TakeDamage(1);
    // Two hits give two plays; the killing hit below adds the third and the one after it none.
    EXPECT_EQ(enemy->hitParticle->playCount(), 2);
    enemy->TakeDamage(100);
    enemy->TakeDamage(1);  // dead: ignored until the next activation
    EXPECT_EQ(enemy->hitParticle->playCount(), 3);
    // Set to 0 by hand, so that the 1 read below can only come from the new activation.
    enemy->anim->SetFloat("Speed", 0.0f);
    enemy->object().SetActive(true);
    EXPECT_FLOAT_EQ(enemy->anim->GetFloat("Speed"), 1.0f);
}

// Traced from 10 points: 2.5 rounds to 2 and leaves 8, 3.5 rounds to 4 and leaves 6, 2.4 takes 2,
// 2.6 takes 3. Rounding halves up would leave 7 in the first row. Both halves are exact in a
// float, so they are real ties.
TEST_F(EnemyHealthTest, RealDamageRoundsHalvesToEven) {
    struct Case {
        float dmg;
        int health;
    };
    for (Case c : {Case{2.5f, 8}, Case{3.5f, 6}, Case{2.4f, 8}, Case{2.6f, 7}}) {
        EnemyHealth* enemy = MakeEnemy(10);
        enemy->Damage(c.dmg);
        EXPECT_EQ(enemy->currentHealth, c.health) << c.dmg;
    }
}

TEST_F(EnemyHealthTest, DeathCapturesOnceAndLeavesTheRegistry) {
    // The inventory has to be in the scene before the death, because the enemy is given no
    // reference to it.
    PlayerInventory* inventory = MakePlayer();
    EnemyHealth* enemy = MakeEnemy(10, CapturedTemplate());
    EnemyRegistry::Register(enemy);
    enemy->TakeDamage(25);
    enemy->TakeDamage(25);  // a second hit in the same frame after the death
    EXPECT_FALSE(EnemyRegistry::Contains(enemy));
    ASSERT_EQ(inventory->capturedList.size(), 1u);
    EXPECT_FALSE(inventory->capturedList[0]->object().activeSelf());  // hidden until taken in hand
    EXPECT_EQ(ButtonCount(*inventory), 1);

    // Health comes back with the next activation, and it can die again.
    enemy->object().SetActive(true);
    EXPECT_EQ(enemy->currentHealth, 10);
    EXPECT_FLOAT_EQ(Fill(*enemy), 1.0f);
    // Exactly the remaining health is enough to kill. The second entry shows that the guard
    // against double capture lasts for one activation, not for the object's lifetime.
    enemy->TakeDamage(10);
    EXPECT_EQ(inventory->capturedList.size(), 2u);
}

TEST_F(EnemyHealthTest, DeathWithoutInventoryOrCapturedFormStillPools) {
    // This enemy has no captured form, the next one has a form but no inventory to join. Both must
    // still end up inactive.
    EnemyHealth* plain = MakeEnemy(10);
    plain->TakeDamage(10);
    EXPECT_FALSE(plain->object().activeSelf());

    EnemyHealth* orphan = MakeEnemy(10, CapturedTemplate());
    orphan->TakeDamage(10);  // no inventory in the scene: logged, nothing crashes
    EXPECT_FALSE(orphan->object().activeSelf());
    EXPECT_TRUE(log->Contains("No player inventory"));
}

// The list goes from a, b to a, b, c, since the repeated a and the null add nothing. Removing b
// leaves a, c in their old order, and removing it again changes nothing.
TEST_F(EnemyHealthTest, RegistryKeepsOrderAndIgnoresDuplicatesAndMissing) {
    EnemyHealth* a = MakeEnemy();
    EnemyHealth* b = MakeEnemy();
    EnemyHealth* c = MakeEnemy();
    EnemyRegistry::Register(a);
    EnemyRegistry::Register(b);
    EnemyRegistry::Register(a);
    EnemyRegistry::Register(nullptr);
    EnemyRegistry::Register(c);
    EnemyRegistry::Unregister(b);
    EnemyRegistry::Unregister(b);
    ASSERT_EQ(EnemyRegistry::activeEnemies.size(), 2u);
    EXPECT_EQ(EnemyRegistry::activeEnemies[0].get(), a);
    EXPECT_EQ(EnemyRegistry::activeEnemies[1].get(), c);

    Object::Destroy(&a->object());
    EnemyRegistry::Register(a);  // destroyed: not listed again
    EXPECT_FALSE(EnemyRegistry::Contains(a));  // its entry stays until pruned, but reads as missing
    // Unregister does not drop the entry of a destroyed enemy, so the size stays 2 until Prune
    // takes it out.
    EnemyRegistry::Unregister(a);
    EXPECT_EQ(EnemyRegistry::activeEnemies.size(), 2u);
    EnemyRegistry::Prune();
    ASSERT_EQ(EnemyRegistry::activeEnemies.size(), 1u);
    EXPECT_EQ(EnemyRegistry::activeEnemies[0].get(), c);
}

// --- the bat swing

class EnemyBatSwingTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        enemy = Object::Create("Zorblin");
        bat = Object::Create("enemyBat", &enemy->transform())->AddComponent<engine::BoxCollider>();
        bat->isTrigger = true;
        // Starts switched off, so an enabled bat later can only come from the swing's start event.
        bat->SetEnabled(false);
        enemy->AddComponent<EnemyBatSwing>()->bat = bat;
        Frames(1);
    }
    Object* enemy = nullptr;
    engine::BoxCollider* bat = nullptr;
};

// SendMessage calls the handlers by name, so these strings have to match the component's method
// names exactly.
TEST_F(EnemyBatSwingTest, TheWalksEventsMakeTheBatLiveForTheSwingOnly) {
    enemy->SendMessage("BatSwingStart");
    EXPECT_TRUE(bat->enabled());
    enemy->SendMessage("BatSwingEnd");
    EXPECT_FALSE(bat->enabled());
}

TEST_F(EnemyBatSwingTest, AnEnemySwitchedOffMidSwingComesBackWithItsBatOff) {
    // A pooled enemy that left the path mid-swing must not walk back in with a live bat.
    enemy->SendMessage("BatSwingStart");
    // No end event follows here, so the switch-off or the next activation has to turn the bat off.
    enemy->SetActive(false);
    enemy->SetActive(true);
    Frames(1);
    EXPECT_FALSE(bat->enabled());
}

TEST_F(EnemyBatSwingTest, WithoutABatTheEventsDoNothing) {
    // Only the component forgets the bat; the fixture keeps its own pointer to check that the
    // collider was left alone.
    enemy->GetComponent<EnemyBatSwing>()->bat = nullptr;
    enemy->SendMessage("BatSwingStart");
    EXPECT_FALSE(bat->enabled());
}

}  // namespace
