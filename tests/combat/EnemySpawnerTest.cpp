// The enemy wave: pool building, the spawn beat, walks along the path, the
// return to the pool at the end or at death, and the free-copy search.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/EnemyHealth.h"
#include "combat/EnemyRegistry.h"
#include "combat/EnemySpawner.h"
#include "combat/PlayerInventory.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "tests/combat/CombatTest.h"

namespace {

using engine::Object;
using engine::Vector3;

constexpr float kDt = 0.1f;  // ten frames a second: the defaults land on whole frames

class EnemySpawnerTest : public combattest::CombatTest {
protected:
    // A path from (0, 0, 0) to (10, 0, 0) with the given kinds; the spawner's first frame is the next frame.
    EnemySpawner* MakeSpawner(std::vector<engine::TemplateRef> kinds) {
        auto* start = Object::Create("startPoint");
        auto* end = Object::Create("endPoint");
        end->transform().SetPosition({10, 0, 0});
        start->transform().SetEulerAngles({0, 90, 0});
        auto* spawner = Object::Create("EnemySpawner")->AddComponent<EnemySpawner>();
        spawner->startPoint = &start->transform();
        spawner->endPoint = &end->transform();
        spawner->enemyPrefabs = std::move(kinds);
        return spawner;
    }

    static std::vector<EnemyHealth*> Walking(const EnemySpawner& spawner) {
        std::vector<EnemyHealth*> out;
        for (const auto& e : spawner.pool)
            if (e && e->object().activeSelf()) out.push_back(e.get());
        return out;
    }
    static int WalkingCount(const EnemySpawner& spawner) { return static_cast<int>(Walking(spawner).size()); }
};

TEST_F(EnemySpawnerTest, ThePoolIsMadeOnTheFirstFrameKindByKindAllInactiveAtTheStart) {
    EnemySpawner* spawner = MakeSpawner({EnemyTemplate("Zorblin"), EnemyTemplate("Grumlin")});
    EXPECT_TRUE(spawner->pool.empty());
    Frames(1, kDt);
    ASSERT_EQ(spawner->pool.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const EnemyHealth& e = *spawner->pool[i];
        EXPECT_NE(e.object().name.find(i < 3 ? "Zorblin" : "Grumlin"), std::string::npos) << i;
        EXPECT_EQ(e.spawner.get(), spawner);
        EXPECT_EQ(e.object().Parent(), nullptr);
        // Copies keep the start point's rotation at the time they were made.
        EXPECT_NEAR(e.transform().eulerAngles().y, 90.0f, 1e-3f);
    }
    // The first turn ran in the first frame: one Zorblin walks, and took its first step.
    ASSERT_EQ(WalkingCount(*spawner), 1);
    EXPECT_EQ(Walking(*spawner)[0], spawner->pool[0].get());
    EXPECT_NEAR(spawner->pool[0]->transform().position().x, 10.0f * kDt / 5.0f, 1e-4f);
}

TEST_F(EnemySpawnerTest, WithTheDefaultsAtMostThreeWalkAndBusyTurnsPass) {
    EnemySpawner* spawner = MakeSpawner({EnemyTemplate("Zorblin")});
    Frames(1, kDt);
    EXPECT_EQ(WalkingCount(*spawner), 1);
    Frames(10, kDt);
    EXPECT_EQ(WalkingCount(*spawner), 2);
    Frames(10, kDt);
    EXPECT_EQ(WalkingCount(*spawner), 3);
    // The turns at 3 s and 4 s find all three busy and pass; the first walk (5 s) then frees its copy.
    int most = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1, kDt);
        most = std::max(most, WalkingCount(*spawner));
        if (frame < 29) {
            EXPECT_EQ(WalkingCount(*spawner), 3) << "frame " << frame;
        }
    }
    EXPECT_EQ(most, 3);
    EXPECT_GE(WalkingCount(*spawner), 2);
}

TEST_F(EnemySpawnerTest, AWalkEndsOnTheEndPointAndReturnsAtTheNextStep) {
    EnemySpawner* spawner = MakeSpawner({EnemyTemplate("Zorblin")});
    spawner->poolSizePerType = 1;
    spawner->moveDuration = 1.0f;
    const float dt = 0.125f;  // exact steps of the walked fraction
    Frames(1, dt);            // spawned, t = 1/8
    EnemyHealth* enemy = spawner->pool[0].get();
    EXPECT_NEAR(enemy->transform().position().x, 1.25f, 1e-5f);
    Frames(6, dt);  // t = 7/8
    EXPECT_NEAR(enemy->transform().position().x, 8.75f, 1e-5f);
    Frames(1, dt);  // t = 1: on the end point for this frame
    EXPECT_TRUE(enemy->object().activeSelf());
    EXPECT_EQ(enemy->transform().position(), Vector3(10, 0, 0));
    Frames(1, dt);
    EXPECT_FALSE(enemy->object().activeSelf());
    EXPECT_EQ(enemy->transform().position(), Vector3::zero());  // waits at the start point
}

TEST_F(EnemySpawnerTest, TwoKindsAlternateOnePerTurn) {
    EnemySpawner* spawner = MakeSpawner({EnemyTemplate("Zorblin"), EnemyTemplate("Grumlin")});
    Frames(1, kDt);
    Frames(10, kDt);
    Frames(10, kDt);
    // Turns at 0 s, 1 s, 2 s: Zorblin, Grumlin, Zorblin.
    std::vector<EnemyHealth*> walking = Walking(*spawner);
    ASSERT_EQ(walking.size(), 3u);
    EXPECT_EQ(walking[0], spawner->pool[0].get());
    EXPECT_EQ(walking[1], spawner->pool[1].get());
    EXPECT_EQ(walking[2], spawner->pool[3].get());
}

TEST_F(EnemySpawnerTest, ATemplateWhoseNameIsContainedInAnotherTakesItsCopiesToo) {
    // "Zorb" is contained in "Zorblin": the Zorb turns take Zorblin copies once their own are busy.
    EnemySpawner* spawner = MakeSpawner({EnemyTemplate("Zorblin"), EnemyTemplate("Zorb")});
    spawner->poolSizePerType = 1;
    spawner->moveDuration = 100.0f;
    Frames(1, kDt);  // turn 1: Zorblin copy
    EnemyHealth* zorblin = spawner->pool[0].get();
    EnemyHealth* zorb = spawner->pool[1].get();
    zorblin->TakeDamage(100);  // back in the pool at once
    Frames(10, kDt);           // turn 2 (Zorb): the first free copy whose name contains "Zorb" is the Zorblin
    EXPECT_TRUE(zorblin->object().activeSelf());
    EXPECT_FALSE(zorb->object().activeSelf());
}

TEST_F(EnemySpawnerTest, ADefeatedEnemyWaitsAtTheStartAndItsOldWalkLeavesItAlone) {
    EnemySpawner* spawner = MakeSpawner({EnemyTemplate("Zorblin")});
    spawner->poolSizePerType = 1;
    Frames(10, kDt);  // walked 10 steps: x = 2
    EnemyHealth* enemy = spawner->pool[0].get();
    EnemyRegistry::Register(enemy);
    enemy->TakeDamage(100);
    EXPECT_FALSE(enemy->object().activeSelf());
    EXPECT_EQ(enemy->transform().position(), Vector3::zero());
    EXPECT_FALSE(EnemyRegistry::Contains(enemy));

    // The turn at 1 s comes before the old walk's next step and sends the copy out
    // again with full health. The old walk belonged to the activation that ended
    // at the death: it stops, and only the new walk moves the enemy.
    Frames(1, kDt);
    EXPECT_TRUE(enemy->object().activeSelf());
    EXPECT_EQ(enemy->currentHealth, 10);
    EXPECT_NEAR(enemy->transform().position().x, 0.2f, 1e-4f);
    Frames(1, kDt);
    EXPECT_NEAR(enemy->transform().position().x, 0.4f, 1e-4f);
    Frames(48, kDt);  // the old walk would have sent it home by now
    EXPECT_TRUE(enemy->object().activeSelf());
}

TEST_F(EnemySpawnerTest, NoCopiesOrNoKindsSpawnNothing) {
    EnemySpawner* none = MakeSpawner({EnemyTemplate("Zorblin")});
    none->poolSizePerType = 0;
    EnemySpawner* empty = MakeSpawner({});
    Frames(31, kDt);
    EXPECT_TRUE(none->pool.empty());
    EXPECT_TRUE(empty->pool.empty());
}

TEST_F(EnemySpawnerTest, ATimeScaleOfZeroStopsTurnsAndWalks) {
    EnemySpawner* spawner = MakeSpawner({EnemyTemplate("Zorblin")});
    Frames(1, kDt);
    Vector3 before = spawner->pool[0]->transform().position();
    engine::Time::SetTimeScale(0);
    Frames(50, kDt);
    EXPECT_EQ(WalkingCount(*spawner), 1);
    EXPECT_EQ(spawner->pool[0]->transform().position(), before);
    engine::Time::SetTimeScale(1);
    Frames(10, kDt);
    EXPECT_EQ(WalkingCount(*spawner), 2);
}

TEST_F(EnemySpawnerTest, AWalkOfNoDurationReachesTheEndWithoutDividingByZero) {
    EnemySpawner* spawner = MakeSpawner({EnemyTemplate("Zorblin")});
    spawner->moveDuration = 0.0f;
    spawner->poolSizePerType = 1;
    Frames(1, kDt);
    EnemyHealth* enemy = spawner->pool[0].get();
    EXPECT_EQ(enemy->transform().position(), Vector3(10, 0, 0));
    Frames(1, kDt);
    EXPECT_FALSE(enemy->object().activeSelf());
}

TEST_F(EnemySpawnerTest, ADefeatedWalkerJoinsTheInventoryAndItsCopyIsFreeAgain) {
    PlayerInventory* inventory = MakePlayer();
    EnemySpawner* spawner = MakeSpawner({EnemyTemplate("Zorblin", CapturedTemplate())});
    spawner->poolSizePerType = 1;
    Frames(1, kDt);
    spawner->pool[0]->TakeDamage(100);
    EXPECT_EQ(inventory->capturedList.size(), 1u);
    EXPECT_EQ(spawner->GetFromPool(*spawner->enemyPrefabs[0]), spawner->pool[0].get());
}

}  // namespace
