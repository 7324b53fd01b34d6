// Projectiles and their pool: launch, flight, lifetime, contacts and reuse.

#include <any>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "tests/garden/GardenTest.h"

namespace {

using engine::Object;
using engine::Vector3;
using gardentest::GardenTest;

// Follows a projectile through its cycle: taken from the pool's queue, launched, moved each frame,
// ended by its lifetime or a contact, and queued again. Contacts are made by calling HandleHit
// directly, so hits do not depend on positions. The same object is reused many times, so several
// tests check that nothing left from an earlier use, such as a running lifetime or a second
// return, affects the next one.
constexpr float kDt = 0.02f;

// Any component that takes damage by message.
class DamageReceiver : public engine::Component {
public:
    std::vector<int> received;
    void OnCreate() override {
        // The cast accepts exactly an int and throws for a float, so the sender must convert the
        // damage before it sends the message.
        RegisterMessage("TakeDamage", [this](const std::any& arg) { received.push_back(std::any_cast<int>(arg)); });
    }
};

class ProjectileTest : public GardenTest {
protected:
    // Waiting projectiles are the ones in the queue, so the rest of those made are in flight.
    static int InFlight(const ProjectilePool& pool) { return pool.MadeCount() - static_cast<int>(pool.pool.size()); }
    // Speed 10 and damage 12 are fixed here. The damage is why an enemy starting at 100 ends at 88
    // in the contact tests.
    static Projectile* Launch(ProjectilePool& pool, float lifetime = 4, Vector3 dir = {1, 0, 0}) {
        return pool.SpawnProjectile({0, 0, 0}, dir, 10, 12, lifetime);
    }
};

// --- the pool

TEST_F(ProjectileTest, PoolMakesItsProjectilesInactiveUnderItselfWhenCreated) {
    ProjectilePool* pool = MakePool(5);
    EXPECT_EQ(pool->MadeCount(), 5);
    ASSERT_EQ(pool->pool.size(), 5u);
    for (auto& p : pool->pool) {
        ASSERT_TRUE(p);  // a Projectile was added to each plain copy
        EXPECT_FALSE(p->object().activeSelf());
        EXPECT_EQ(p->transform().parent(), &pool->transform());
        // Each projectile keeps a link to its pool, which it needs to return itself when its
        // flight ends.
        EXPECT_EQ(p->pool.get(), pool);
        EXPECT_TRUE(p->IsWaiting());
    }
}

TEST_F(ProjectileTest, ThirteenInFlightFromADefaultPoolMakeOneMoreThatStaysInThePool) {
    ProjectilePool* pool = MakePool();
    std::vector<Projectile*> flying;
    // The default pool holds 12, so the thirteenth launch finds the queue empty and makes a new
    // projectile instead of failing or taking one in flight.
    for (int i = 0; i < 13; ++i) flying.push_back(Launch(*pool));
    EXPECT_EQ(pool->MadeCount(), 13);
    EXPECT_TRUE(pool->pool.empty());
    for (auto* p : flying) EXPECT_TRUE(p->object().activeSelf());
    EXPECT_EQ(flying[12]->transform().parent(), &pool->transform());
    Seconds(4.1f, kDt);
    // After the 4 s lifetimes the extra one is queued with the others, so the pool has grown to 13
    // for good.
    EXPECT_EQ(pool->pool.size(), 13u);
    EXPECT_EQ(InFlight(*pool), 0);
}

TEST_F(ProjectileTest, LaunchesReuseTheProjectileThatWaitedLongest) {
    // Starting empty, so each of the three launches makes a new projectile and the queue order
    // comes from the returns alone.
    ProjectilePool* pool = MakePool(0);
    Projectile* a = Launch(*pool);
    Projectile* b = Launch(*pool);
    Projectile* c = Launch(*pool);
    // Returned as c, a, b and handed out again in that order: first in, first out.
    c->ReturnToPool();
    a->ReturnToPool();
    b->ReturnToPool();
    EXPECT_EQ(Launch(*pool), c);
    EXPECT_EQ(Launch(*pool), a);
    EXPECT_EQ(Launch(*pool), b);
    EXPECT_EQ(pool->MadeCount(), 3);
}

TEST_F(ProjectileTest, ASecondReturnDoesNotQueueTheProjectileTwice) {
    ProjectilePool* pool = MakePool(0);
    Projectile* a = Launch(*pool);
    a->ReturnToPool();
    a->ReturnToPool();
    // Neither a repeated ReturnToPool nor a direct call on the pool may queue it again. A double
    // entry would hand one projectile to two launches, and the second would restart the first in
    // mid-flight.
    pool->ReturnProjectile(a);
    EXPECT_EQ(pool->pool.size(), 1u);
    Projectile* first = Launch(*pool);
    Projectile* second = Launch(*pool);
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a);
    EXPECT_TRUE(a->object().activeSelf());
}

// --- flight and lifetime

TEST_F(ProjectileTest, FlightIsStraightAlongTheNormalisedDirectionFacingAlongIt) {
    ProjectilePool* pool = MakePool(1);
    // (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0), so its length does not affect the speed.
    // The projectile's local right axis is turned along it.
    Projectile* p = pool->SpawnProjectile({1, 2, 3}, {3, 4, 0}, 10, 12, 4);
    EXPECT_NEAR(p->direction.Magnitude(), 1.0f, 1e-5f);
    const Vector3 facing = p->transform().rotation() * Vector3::right();
    EXPECT_NEAR(facing.x, 0.6f, 1e-4f);
    EXPECT_NEAR(facing.y, 0.8f, 1e-4f);
    // At speed 10, half a second covers 5 units, which is 3 along x and 4 along y from the start
    // point.
    Seconds(0.5f, kDt);
    const Vector3 at = p->transform().position();
    EXPECT_NEAR(at.x, 1 + 3.0f, 1e-3f);
    EXPECT_NEAR(at.y, 2 + 4.0f, 1e-3f);
    EXPECT_NEAR(at.z, 3, 1e-3f);
}

TEST_F(ProjectileTest, ALaunchOntoItsOwnStartNeitherMovesNorTurnsAndEndsWithItsLifetime) {
    ProjectilePool* pool = MakePool(1);
    // This direction is too short to normalise sensibly and becomes zero, so there is no movement
    // and no turn. The lifetime still runs, and without it the projectile would never come back.
    Projectile* p = pool->SpawnProjectile({1, 1, 1}, {0.000001f, 0, 0}, 10, 12, 2);
    EXPECT_EQ(p->direction, Vector3::zero());
    const engine::Quaternion rotation = p->transform().rotation();
    Seconds(1.9f, kDt);
    EXPECT_TRUE(Vector3::Distance(p->transform().position(), {1, 1, 1}) < 1e-5f);
    EXPECT_FLOAT_EQ(engine::Quaternion::Dot(p->transform().rotation(), rotation), 1.0f);
    EXPECT_FALSE(p->IsWaiting());
    Seconds(0.2f, kDt);
    EXPECT_TRUE(p->IsWaiting());
}

TEST_F(ProjectileTest, LifetimeEndsEveryUseAfterItsOwnLaunch) {
    ProjectilePool* pool = MakePool(1);
    // One projectile serves all three uses, as MadeCount stays 1. Each use must last its own 4 s:
    // still active at 3.9 and gone at 4.1.
    for (int use = 0; use < 3; ++use) {
        Projectile* p = Launch(*pool, 4);
        Seconds(3.9f, kDt);
        EXPECT_TRUE(p->object().activeSelf()) << use;
        Seconds(0.2f, kDt);
        EXPECT_FALSE(p->object().activeSelf()) << use;
        EXPECT_EQ(pool->MadeCount(), 1);
    }
}

TEST_F(ProjectileTest, ProjectileEndedByAContactDoesNotReturnAgainWhenItsFormerLifetimeRunsOut) {
    ProjectilePool* pool = MakePool(1);
    EnemyHealth* enemy = MakeEnemy("Zorblin", {5, 0, 0});
    Projectile* p = Launch(*pool, 4);
    Seconds(1, kDt);
    // The hit ends the flight at t = 1 with 3 s of lifetime left, and that remainder must be
    // cancelled.
    p->HandleHit(&enemy->object());
    EXPECT_TRUE(p->IsWaiting());
    Seconds(2, kDt);
    Projectile* again = Launch(*pool, 4);  // t = 3: its former lifetime would end at 4
    ASSERT_EQ(again, p);
    // Now t = 4.5, past the old end at 4, and the second flight is still on. Its own end is 3 + 4
    // = 7, so the last check is at 7.1.
    Seconds(1.5f, kDt);
    EXPECT_TRUE(p->object().activeSelf());
    EXPECT_EQ(pool->pool.size(), 0u);
    Seconds(2.6f, kDt);
    EXPECT_EQ(pool->pool.size(), 1u);
}

TEST_F(ProjectileTest, FlightAndLifetimeStandStillWhileThePauseLasts) {
    ProjectilePool* pool = MakePool(1);
    Projectile* p = Launch(*pool, 1);
    Seconds(0.5f, kDt);
    const Vector3 at = p->transform().position();
    // Half of the 1 s lifetime is used up here. The 3 s of paused frames add nothing, and 0.6 s
    // more after the pause brings it to 1.1 s.
    engine::Time::SetTimeScale(0);
    Seconds(3, kDt);
    EXPECT_EQ(p->transform().position(), at);
    EXPECT_FALSE(p->IsWaiting());
    engine::Time::SetTimeScale(1);
    Seconds(0.6f, kDt);
    EXPECT_TRUE(p->IsWaiting());
}

// --- contacts

TEST_F(ProjectileTest, DamageIsRoundedHalfToEvenWhenDealt) {
    struct Case {
        float damage;
        int dealt;
    };
    // Halves go to the even neighbour: 12.5 deals 12 and 13.5 deals 14, where rounding halves up
    // would give 13 for the first. Damage of 0.4 deals 0, yet the contact still ends the flight.
    const Case cases[] = {{12, 12}, {12.5f, 12}, {13.5f, 14}, {0.4f, 0}, {7.6f, 8}};
    ProjectilePool* pool = MakePool(1);
    for (const Case& c : cases) {
        EnemyHealth* enemy = MakeEnemy("Zorblin", {5, 0, 0});
        Projectile* p = pool->SpawnProjectile({0, 0, 0}, {1, 0, 0}, 10, c.damage, 4);
        p->HandleHit(&enemy->object());
        EXPECT_EQ(enemy->currentHealth, 100 - c.dealt) << c.damage;
        EXPECT_TRUE(p->IsWaiting());
    }
}

TEST_F(ProjectileTest, ThePartOfAnEnemyThatIsTouchedPassesTheDamageToItsNearestHealth) {
    ProjectilePool* pool = MakePool(1);
    EnemyHealth* enemy = MakeEnemy("Zorblin", {5, 0, 0});
    // The arm has no health, so the hit must look up through its parents to reach the enemy's.
    Object* arm = Object::Create("Arm", &enemy->transform());
    Launch(*pool)->HandleHit(arm);
    EXPECT_EQ(enemy->currentHealth, 88);
}

TEST_F(ProjectileTest, ASolidObjectWithoutHealthGetsTheMessageAndEndsTheFlight) {
    ProjectilePool* pool = MakePool(1);
    auto* wall = Object::Create("Wall");
    auto* receiver = wall->AddComponent<DamageReceiver>();
    Projectile* p = pool->SpawnProjectile({0, 0, 0}, {1, 0, 0}, 10, 12.5f, 4);
    p->HandleHit(wall);
    // The message carries the rounded integer, 12 for 12.5, just as a direct hit on health does.
    EXPECT_EQ(receiver->received, std::vector<int>{12});
    EXPECT_TRUE(p->IsWaiting());

    auto* rock = Object::Create("Rock");  // no receiver: the message is lost, the flight ends
    Projectile* q = Launch(*pool);
    q->HandleHit(rock);
    EXPECT_TRUE(q->IsWaiting());
}

TEST_F(ProjectileTest, TriggerVolumesWithoutHealthLetTheProjectileThrough) {
    ProjectilePool* pool = MakePool(2);
    auto* zone = Object::Create("FiringZone");
    auto* receiver = zone->AddComponent<DamageReceiver>();
    Projectile* p = Launch(*pool);
    // The second argument marks the contact as a trigger. Without health it is ignored entirely:
    // no message is sent and the flight goes on, so a shot can cross a firing zone.
    p->HandleHit(zone, true);
    EXPECT_FALSE(p->IsWaiting());
    EXPECT_TRUE(receiver->received.empty());

    EnemyHealth* enemy = MakeEnemy("Zorblin", {5, 0, 0});  // an enemy's trigger still counts
    p->HandleHit(&enemy->object(), true);
    EXPECT_EQ(enemy->currentHealth, 88);
    EXPECT_TRUE(p->IsWaiting());
}

TEST_F(ProjectileTest, ContactWithNothingOrWithItselfChangesNothing) {
    ProjectilePool* pool = MakePool(1);
    Projectile* p = Launch(*pool);
    // A null contact and the projectile's own object are both ignored; otherwise a shot could end
    // itself.
    p->HandleHit(nullptr);
    p->HandleHit(&p->object());
    EXPECT_FALSE(p->IsWaiting());
}

TEST_F(ProjectileTest, ProjectileWithoutAPoolOnlyGoesInactive) {
    auto* o = Object::Create("Loose");
    auto* p = o->AddComponent<Projectile>();
    // StartLife is called directly since no pool launches this one. At the end of its lifetime it
    // has no queue to join, so it is only deactivated.
    p->StartLife(1);
    Seconds(1.1f, kDt);
    EXPECT_FALSE(o->activeSelf());
}

}  // namespace
