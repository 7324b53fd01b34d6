// Plant turrets: target choice over the shared registry, turning, the fire
// loop and its pool.

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "garden/FiringZone.h"
#include "garden/ProjectilePoolManager.h"
#include "tests/garden/GardenTest.h"

namespace {

using engine::Object;
using engine::Vector3;
using gardentest::GardenTest;
using Mode = PlantFireController::TargetSelectionMode;

// Drives plant turrets by direct calls and by stepped frames, and reads the results from the
// registry, the pool and the log. Enemies reach a turret only through the shared EnemyRegistry
// list, so a test that makes an enemy must also register it before a pass can fire at it. A pass
// picks a target, turns toward it and takes a projectile from the pool. The loop tests step 0.02 s
// frames and sample on both sides of the moment a pass is due, so they depend on the turret's
// default firing interval.
constexpr float kDt = 0.02f;

class PlantFireControllerTest : public GardenTest {
protected:
    // The pool's queue holds just the waiting projectiles, so made minus queued is the number in
    // flight now, not the number ever fired. A shot whose lifetime has ended drops out of this
    // count.
    static int Shots(const ProjectilePool& pool) { return pool.MadeCount() - static_cast<int>(pool.pool.size()); }
    static float ZAngle(const engine::Transform& t) { return t.eulerAngles().z; }
};

// --- target choice

TEST_F(PlantFireControllerTest, TargetChoiceByModeOverTheRegistrationOrder) {
    // `chosen` is an index into `enemies`, and so also the place in registration order.
    struct Case {
        const char* what;
        Mode mode;
        std::vector<Vector3> enemies;  // registered in this order
        int chosen;
    };
    // In the tie case the distances are 9, 4 and 4, so index 1 must win: a later enemy replaces
    // the best one only when it is strictly closer. In the last case the enemy at 50 beats the one
    // at 1, because that mode ignores distance.
    const Case cases[] = {
        {"closest wins", Mode::Closest, {{10, 0, 0}, {3, 0, 0}, {6, 0, 0}}, 1},
        {"a tie goes to the earlier registration", Mode::Closest, {{9, 0, 0}, {0, 4, 0}, {4, 0, 0}}, 1},
        {"first registered, however far", Mode::FirstRegistered, {{50, 0, 0}, {1, 0, 0}}, 0},
    };
    for (const Case& c : cases) {
        // Enemies of the previous case still exist in the world, so the list is emptied to keep
        // them out of this choice.
        EnemyRegistry::activeEnemies.clear();
        PlantFireController* turret = MakeTurret({0, 0, 0});
        turret->selectionMode = c.mode;
        std::vector<EnemyHealth*> enemies;
        for (size_t i = 0; i < c.enemies.size(); ++i) {
            enemies.push_back(MakeEnemy("Zorblin" + std::to_string(i), c.enemies[i]));
            EnemyRegistry::Register(enemies.back());
        }
        EXPECT_EQ(turret->ChooseTarget(), enemies[c.chosen]) << c.what;
    }
}

TEST_F(PlantFireControllerTest, DistanceIsMeasuredToTheEnemyAndNotToItsAimPoint) {
    PlantFireController* turret = MakeTurret({0, 0, 0});
    // The root is 4 away but the aim point (4, 20, 0) is about 20.4 away. Measured to aim points,
    // the enemy at 5 would win instead.
    EnemyHealth* tall = MakeEnemy("Tall", {4, 0, 0}, 100, 20);  // aim point far above
    EnemyHealth* near = MakeEnemy("Near", {5, 0, 0}, 100, 0);
    EnemyRegistry::Register(tall);
    EnemyRegistry::Register(near);
    EXPECT_EQ(turret->ChooseTarget(), tall);
}

TEST_F(PlantFireControllerTest, DestroyedEntriesArePrunedBeforeTheChoice) {
    PlantFireController* turret = MakeTurret({0, 0, 0});
    turret->selectionMode = Mode::FirstRegistered;
    EnemyHealth* gone = MakeEnemy("Gone", {1, 0, 0});
    EnemyHealth* next = MakeEnemy("Next", {9, 0, 0});
    EnemyRegistry::Register(gone);
    EnemyRegistry::Register(next);
    // The registry still holds an entry for the destroyed enemy here. ChooseTarget itself removes
    // it, which is why the list size is checked after the call and drops from 2 to 1.
    Object::Destroy(&gone->object());
    EXPECT_EQ(turret->ChooseTarget(), next);
    EXPECT_EQ(EnemyRegistry::activeEnemies.size(), 1u);

    // With the last enemy gone the choice is null and the list ends empty, so callers must handle
    // a null target.
    Object::Destroy(&next->object());
    EXPECT_EQ(turret->ChooseTarget(), nullptr);
    EXPECT_TRUE(EnemyRegistry::activeEnemies.empty());
}

TEST_F(PlantFireControllerTest, AnEnemyStaysATargetAfterLeavingItsZoneUntilItDies) {
    PlantFireController* turret = MakeTurret({0, 0, 0});
    EnemyHealth* enemy = MakeEnemy("Zorblin", {3, 0, 0}, 10);
    Object* limb = Object::Create("Leg", &enemy->transform());
    // The limb has no health of its own, so registration has to find the EnemyHealth on its
    // parent. The rock has none anywhere above it and adds no entry, which leaves a count of 1.
    FiringZone::RegisterEnemyOf(*limb);  // a part of the enemy entered the zone
    FiringZone::RegisterEnemyOf(*Object::Create("Rock"));
    ASSERT_EQ(EnemyRegistry::activeEnemies.size(), 1u);
    // ChooseTarget applies no range limit: at 40 units the enemy is still chosen. Death is what
    // ends it, here 10 damage against a maximum health of 10.
    enemy->transform().SetPosition({40, 0, 0});
    EXPECT_EQ(turret->ChooseTarget(), enemy);
    enemy->TakeDamage(10);
    EXPECT_EQ(turret->ChooseTarget(), nullptr);
}

// --- turning

TEST_F(PlantFireControllerTest, FacingTurnsTheFirePointAboutTheWorldZAxisTowardTheAimPoint) {
    PlantFireController* turret = MakeTurret({0, 0, 0});
    Object* muzzle = Object::Create("FirePoint", &turret->transform());
    muzzle->transform().SetLocalPosition({0, 1, 0});
    turret->firePoint = &muzzle->transform();
    EnemyHealth* enemy = MakeEnemy("Zorblin", {-3, 0, 0}, 100, 4);  // aim point (-3, 4, 0): d = (-3, 3, 0)
    turret->FaceTarget(*enemy);
    // The angle is that of d = (-3, 3) measured from the x axis, which is 135 degrees. Only the
    // fire point turns; the turret's root keeps its identity rotation and the muzzle keeps its
    // place.
    EXPECT_NEAR(ZAngle(muzzle->transform()), 135.0f, 1e-3f);
    EXPECT_EQ(turret->transform().rotation(), engine::Quaternion::identity());
    EXPECT_TRUE(Vector3::Distance(muzzle->transform().position(), {0, 1, 0}) < 1e-5f);

    // The aim point is (0, 1.01, 0) and the fire point (0, 1, 0), so the squared distance is
    // 0.0001, below the 0.001 limit. Such a short offset gives no usable direction and the old 135
    // degrees stay; turning anyway would give 90.
    EnemyHealth* onTop = MakeEnemy("OnTop", {0, 0.99f, 0}, 100, 0.02f);  // within sqrt(0.001)
    turret->FaceTarget(*onTop);
    EXPECT_NEAR(ZAngle(muzzle->transform()), 135.0f, 1e-3f);
}

TEST_F(PlantFireControllerTest, FirePointKeepsItsRotationWithoutTargetsAndNeverTurnsWhenFacingIsOff) {
    ProjectilePool* pool = MakePool();
    PlantFireController* turret = MakeTurret({0, 0, 0}, pool);
    // No fire point is set, so the turret's own transform is what would turn. The 20 degrees are a
    // start value that neither an empty registry nor a disabled facing may change.
    turret->transform().SetEulerAngles({0, 0, 20});
    turret->StartAutoFire();
    Seconds(2, kDt);
    EXPECT_NEAR(ZAngle(turret->transform()), 20.0f, 1e-3f);

    turret->autoFaceTarget = false;
    // Straight above the turret: with facing on, the angle would become 90, so an unchanged 20
    // shows that the switch is respected.
    EnemyHealth* enemy = MakeEnemy("Zorblin", {0, 5, 0}, 1000, 0);
    EnemyRegistry::Register(enemy);
    Seconds(1, kDt);
    EXPECT_NEAR(ZAngle(turret->transform()), 20.0f, 1e-3f);
    ASSERT_GT(Shots(*pool), 0);
    // The shot still flies straight at the aim point.
    Projectile* shot = nullptr;
    // Projectiles in flight stay children of the pool and differ from the waiting ones by being
    // active, so an active child is a shot.
    for (auto& c : pool->transform().Children())
        if (c->object().activeSelf()) shot = c->object().GetComponent<Projectile>();
    ASSERT_NE(shot, nullptr);
    EXPECT_NEAR(shot->direction.y, 1.0f, 1e-5f);
}

// --- the fire loop

TEST_F(PlantFireControllerTest, LoopFiresAtOnceThenOncePerIntervalAndStartingTwiceRunsOneLoop) {
    ProjectilePool* pool = MakePool(20);
    PlantFireController* turret = MakeTurret({0, 0, 0}, pool);
    EnemyRegistry::Register(MakeEnemy("Zorblin", {3, 0, 0}, 1000, 0));
    turret->StartAutoFire();
    // A second loop would fire its own first pass at once and make the count 2.
    turret->StartAutoFire();
    EXPECT_EQ(Shots(*pool), 1);  // the first pass runs inside the call
    // The second shot must fall after 0.7 s and by 0.9 s, and the third by 1.7 s. The samples keep
    // clear of the exact due time, so rounding in the summed frame times does not matter.
    Seconds(0.7f, kDt);
    EXPECT_EQ(Shots(*pool), 1);
    Seconds(0.2f, kDt);  // 0.9 s
    EXPECT_EQ(Shots(*pool), 2);
    Seconds(0.8f, kDt);  // 1.7 s
    EXPECT_EQ(Shots(*pool), 3);

    turret->StopAutoFire();
    EXPECT_FALSE(turret->IsAutoFiring());
    Seconds(2, kDt);
    // Read afresh after the 2 s, since earlier shots may have returned to the pool by now and
    // lowered the count.
    const int before = pool->MadeCount() - static_cast<int>(pool->pool.size());
    turret->StartAutoFire();  // a new loop: its first pass is immediate
    EXPECT_EQ(Shots(*pool), before + 1);
    turret->ToggleAutoFire();
    EXPECT_FALSE(turret->IsAutoFiring());
    // StartAutoFireing obeys the startAutoFire flag: it does nothing while the flag is false and
    // starts the loop once it is true.
    turret->startAutoFire = false;
    turret->StartAutoFireing();
    EXPECT_FALSE(turret->IsAutoFiring());
    turret->startAutoFire = true;
    turret->StartAutoFireing();
    EXPECT_TRUE(turret->IsAutoFiring());
}

TEST_F(PlantFireControllerTest, PassWithoutATargetOnlyWaitsAndALateTargetWaitsForTheNextPass) {
    ProjectilePool* pool = MakePool();
    PlantFireController* turret = MakeTurret({0, 0, 0}, pool);
    turret->StartAutoFire();
    Seconds(0.1f, kDt);
    // The pass at time 0 found nobody and began a full wait. Registering at 0.1 s does not cut
    // that wait short, so the count is still 0 at 0.7 s and becomes 1 by 0.9 s.
    EnemyRegistry::Register(MakeEnemy("Zorblin", {3, 0, 0}, 1000, 0));
    Seconds(0.6f, kDt);  // 0.7 s
    EXPECT_EQ(Shots(*pool), 0);
    Seconds(0.2f, kDt);  // 0.9 s
    EXPECT_EQ(Shots(*pool), 1);
    EXPECT_FALSE(log->Contains("ProjectilePool"));
}

TEST_F(PlantFireControllerTest, ShotLeavesTheFirePointTowardTheAimPointWithTheTurretsValues) {
    ProjectilePool* pool = MakePool();
    PlantFireController* turret = MakeTurret({1, 0, 0}, pool);
    turret->projectileSpeed = 20;
    turret->projectileDamage = 7;
    turret->projectileLifetime = 2;
    EnemyRegistry::Register(MakeEnemy("Zorblin", {4, 0, 0}, 1000, 4));  // aim (4, 4, 0)
    // From (1, 0, 0) to (4, 4, 0) is (3, 4, 0) with length 5, hence the direction (0.6, 0.8). No
    // frame is stepped after the shot, so its position is still the fire point.
    turret->FireOnce();
    ASSERT_EQ(Shots(*pool), 1);
    Projectile* shot = nullptr;
    for (auto* c : pool->transform().Children())
        if (c->object().activeSelf()) shot = c->object().GetComponent<Projectile>();
    EXPECT_NEAR(shot->direction.x, 0.6f, 1e-5f);
    EXPECT_NEAR(shot->direction.y, 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(shot->speed, 20);
    EXPECT_FLOAT_EQ(shot->damage, 7);
    EXPECT_FLOAT_EQ(shot->lifetime, 2);
    EXPECT_TRUE(Vector3::Distance(shot->transform().position(), {1, 0, 0}) < 1e-5f);
}

TEST_F(PlantFireControllerTest, TurretWithoutAPoolWarnsUntilItsFirstFrameTakesTheSharedOne) {
    ProjectilePool* shared = MakePool();
    Object::Create("ProjectilePoolManager")->AddComponent<ProjectilePoolManager>()->pool = shared;
    // Registered before the loop starts, because the missing pool is reported only by a pass that
    // has a target.
    EnemyRegistry::Register(MakeEnemy("Zorblin", {3, 0, 0}, 1000, 0));
    PlantFireController* turret = MakeTurret({0, 0, 0});
    turret->StartAutoFire();  // in the frame it was made: no pool yet
    EXPECT_EQ(log->Count("ProjectilePool not assigned on Turret"), 1);
    EXPECT_EQ(Shots(*shared), 0);
    // The first of these frames fetches the manager's pool, and the next pass then fires from it.
    // The warning count stays at 1.
    Seconds(0.9f, kDt);
    EXPECT_EQ(turret->pool.get(), shared);
    EXPECT_EQ(Shots(*shared), 1);
    EXPECT_EQ(log->Count("ProjectilePool not assigned on Turret"), 1);
}

TEST_F(PlantFireControllerTest, OwnPoolIsKeptAndNoPoolAnywhereWarnsAtEveryPassWithATarget) {
    ProjectilePool* own = MakePool();
    ProjectilePool* shared = MakePool();
    Object::Create("ProjectilePoolManager")->AddComponent<ProjectilePoolManager>()->pool = shared;
    PlantFireController* withOwn = MakeTurret({0, 0, 0}, own);
    Frames(1, kDt);
    EXPECT_EQ(withOwn->pool.get(), own);

    // Cleared before the second turret's first frame, so that turret finds nothing to take. The
    // first turret has its own pool and adds no warnings.
    ProjectilePoolManager::Instance->pool = nullptr;
    PlantFireController* without = MakeTurret({0, 0, 0});
    EnemyRegistry::Register(MakeEnemy("Zorblin", {3, 0, 0}, 1000, 0));
    Frames(1, kDt);
    without->StartAutoFire();
    // Three passes fit into 1.7 s, the first of them inside StartAutoFire, and each logs one
    // warning.
    Seconds(1.7f, kDt);
    EXPECT_EQ(log->Count("ProjectilePool not assigned on Turret"), 3);
}

TEST_F(PlantFireControllerTest, DestroyingThePlantEndsItsLoopAndItsShotsFlyOn) {
    ProjectilePool* pool = MakePool();
    PlantFireController* turret = MakeTurret({0, 0, 0}, pool);
    EnemyRegistry::Register(MakeEnemy("Zorblin", {30, 0, 0}, 1000, 0));
    turret->StartAutoFire();
    // The first shot has already left. It belongs to the pool and not to the plant, so it outlives
    // the turret, while a loop still running would have raised the count within these 2 s.
    Object::Destroy(&turret->object());
    Seconds(2, kDt);
    EXPECT_EQ(Shots(*pool), 1);
}

TEST_F(PlantFireControllerTest, PausedGameStopsTheLoop) {
    ProjectilePool* pool = MakePool();
    PlantFireController* turret = MakeTurret({0, 0, 0}, pool);
    EnemyRegistry::Register(MakeEnemy("Zorblin", {30, 0, 0}, 1000, 0));
    turret->StartAutoFire();
    // The loop's wait runs on scaled time. Frames still step during the 3 s, but no game time
    // passes and no second pass comes due.
    engine::Time::SetTimeScale(0);
    Seconds(3, kDt);
    EXPECT_EQ(Shots(*pool), 1);
}

}  // namespace
