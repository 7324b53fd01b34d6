// The player's melee and hit reaction: the attack key with its cooldown and
// delay, arming the bat, the sphere sweep for IDamageable objects, and the
// knockback and recovery after an enemy's blow.

#include <gtest/gtest.h>

#include <vector>

#include "combat/AttackSimpleAddon.h"
#include "combat/IDamageable.h"
#include "combat/ThirdPersonController.h"
#include "combat/VelkorInputs.h"
#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/input/InputFeed.h"
#include "engine/input/TouchControls.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Object;
using engine::Vector3;
using Velkor::AttackSimpleAddon;

// Fifty of these steps make a second, so Frames(6, kDt) runs 0.12 s and Frames(100, kDt) runs 2 s;
// the timing tests below count in these frames.
constexpr float kDt = 0.02f;  // one fixed step a frame

// Keeps each TakeDamage call in order, so a test can tell one hit from two and read the arguments
// of each. An empty list means the sweep missed the object.
class Dummy : public engine::Component, public Velkor::IDamageable {
public:
    struct Hit {
        int amount;
        Vector3 direction, point;
    };
    std::vector<Hit> hits;
    void TakeDamage(int amount, Vector3 hitDirection, Vector3 hitPoint) override {
        hits.push_back({amount, hitDirection, hitPoint});
    }
};

// Builds a player piece by piece, with one child body as ragdoll and a disabled bat collider, then
// adds the component under test. The tests drive it by key presses, direct calls and messages, and
// read the outcome from the collider, the animator, the controller and the log.
class AttackSimpleAddonTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Touch state is shared by the whole process, so it is cleared here and again in TearDown
        // to keep one test's input out of the next.
        engine::TouchControls::Reset();
        auto* camera = Object::Create("MainCamera");
        camera->tag = "MainCamera";
        player = Object::Create("Player");
        player->tag = "Player";
        player->AddComponent<engine::Rigidbody>()->isKinematic = true;
        body = player->AddComponent<engine::CharacterController>();
        body->center = {0, 1, 0};
        animator = player->AddComponent<engine::Animator>();
        animator->AddTrigger("Attack");
        inputs = player->AddComponent<Velkor::VelkorInputs>();
        auto* target = Object::Create("VistrelCameraTarget", &player->transform());
        controller = player->AddComponent<Velkor::ThirdPersonController>();
        controller->VistrelCameraTarget = target;
        // Has to exist before the AttackSimpleAddon is added, because the component gathers its
        // ragdoll bodies on creation. Its isKinematic flag shows the tests whether the ragdoll is
        // on (false) or off (true).
        limb = Object::Create("Spine", &player->transform())->AddComponent<engine::Rigidbody>();

        auto* bat = Object::Create("playerBat", &player->transform());
        bat->tag = "playerBat";
        bat->transform().SetLocalPosition({0, 1, 1});
        batCollider = bat->AddComponent<engine::BoxCollider>();
        batCollider->isTrigger = true;
        // Starts disabled, so an enabled collider in a test can only mean that a hit has armed the
        // bat.
        batCollider->SetEnabled(false);

        // Added last: creation looks up the animator and the bodies already present, which the
        // first test checks without running a frame. The fields set below are the ones the fixture
        // wires by hand.
        melee = player->AddComponent<AttackSimpleAddon>();
        melee->playerbatCollidrTrigger = batCollider;
        melee->playerAnimator = animator;
        melee->controller = controller;
    }
    void TearDown() override {
        engine::TouchControls::Reset();
        EngineTest::TearDown();
    }
    // The press takes effect in the next frame, so each test runs at least one frame before it
    // looks at the result.
    static void Press() { engine::InputFeed::KeyPress(engine::KeyCode::F); }

    // An enemy's bat swung into the player from `from`.
    Object* Blow(Vector3 from) {
        auto* bat = Object::Create("enemyBat");
        bat->tag = "enemyBat";
        bat->transform().SetPosition(from);
        auto* box = bat->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        // Large enough to reach the player from 1.5 units away: with the centre at z = -1.5 the
        // box spans z from -3 to 0, where the player stands.
        box->size = {3, 3, 3};
        return bat;
    }

    Object* player = nullptr;
    engine::CharacterController* body = nullptr;
    engine::Animator* animator = nullptr;
    Velkor::VelkorInputs* inputs = nullptr;
    Velkor::ThirdPersonController* controller = nullptr;
    engine::Rigidbody* limb = nullptr;
    engine::BoxCollider* batCollider = nullptr;
    AttackSimpleAddon* melee = nullptr;
};

TEST_F(AttackSimpleAddonTest, CreationFillsTheDefaultsAndSwitchesTheRagdollOff) {
    EXPECT_EQ(melee->attackOrigin.get(), &player->transform());
    EXPECT_EQ(melee->animator.get(), animator);
    EXPECT_EQ(melee->ragdollBodies.size(), 2u);  // its own body too, which the switch leaves alone
    EXPECT_TRUE(limb->isKinematic);
}

TEST_F(AttackSimpleAddonTest, APressInTheCooldownIsDroppedAndTheHitComesAfterTheDelay) {
    Frames(1, kDt);
    Press();
    Frames(1, kDt);
    EXPECT_EQ(animator->TriggerCount("Attack"), 1);
    EXPECT_FALSE(batCollider->enabled());
    Frames(6, kDt);  // 0.12 s
    EXPECT_TRUE(batCollider->enabled());

    // Disarms the bat by hand; nothing else in this test switches the collider off after the hit.
    melee->TriggerOff();
    Frames(2, kDt);
    Press();  // 0.2 s after the first: dropped
    Frames(1, kDt);
    EXPECT_EQ(animator->TriggerCount("Attack"), 1);
    Frames(3, kDt);
    // Counted in frames, this press is handled 6 + 2 + 1 + 3 + 1 = 13 frames after the first one,
    // which is 0.26 s and past the cooldown.
    Press();  // 0.26 s after the first
    Frames(1, kDt);
    EXPECT_EQ(animator->TriggerCount("Attack"), 2);
}

TEST_F(AttackSimpleAddonTest, WithoutDelayTheHitIsImmediateAndWithAnAnimationEventOnlyTheTriggerIsSet) {
    melee->hitDelay = 0;
    Frames(1, kDt);
    Press();
    Frames(1, kDt);
    EXPECT_TRUE(batCollider->enabled());

    melee->TriggerOff();
    melee->useAnimationEvent = true;
    // These 0.4 s outlast the cooldown; otherwise the next press would be dropped and the trigger
    // count would stay at 1.
    Frames(20, kDt);
    Press();
    // hitDelay is still 0, so a hit started by the key would have armed the bat in the first of
    // these frames. The collider staying off shows that the key only set the animator trigger.
    Frames(20, kDt);
    EXPECT_EQ(animator->TriggerCount("Attack"), 2);
    EXPECT_FALSE(batCollider->enabled());
    // Messages find their method by name, so renaming DoHit or TriggerOff would cut the link to
    // the clip without any compile error.
    player->SendMessage("DoHit");  // the attack clip's event
    EXPECT_TRUE(batCollider->enabled());
    player->SendMessage("TriggerOff");
    EXPECT_FALSE(batCollider->enabled());
}

TEST_F(AttackSimpleAddonTest, TheSweepHitsDamageablesInTheSphereAhead) {
    auto make = [](const char* name, Vector3 at, float size) {
        auto* o = Object::Create(name);
        o->transform().SetPosition(at);
        o->AddComponent<engine::BoxCollider>()->size = {size, size, size};
        return o->AddComponent<Dummy>();
    };
    // The small boxes reach 0.1 to each side of their centre: Near spans z from 0.9 to 1.1 and Far
    // from 1.9 to 2.1. Wide has the same centre as Far but spans 1.4 to 2.6, so its front lies
    // inside the 1.5 limit. The overlap of the collider counts, not the distance to its centre.
    Dummy* near = make("Near", {0, 0, 1.0f}, 0.2f);
    Dummy* far = make("Far", {0, 0, 2.0f}, 0.2f);       // beyond 1.5: missed
    Dummy* wide = make("Wide", {0, 0, 2.0f}, 1.2f);     // reaches into the sphere
    Dummy* behind = make("Behind", {0, 0, -1.0f}, 0.2f);
    melee->DoHit();
    ASSERT_EQ(near->hits.size(), 1u);
    EXPECT_EQ(near->hits[0].amount, 12);
    EXPECT_EQ(near->hits[0].direction, Vector3(0, 0, 1));
    // The hit point lies on the face turned to the player, 1.0 - 0.1 = 0.9, and not at the centre
    // of the box.
    EXPECT_NEAR(near->hits[0].point.z, 0.9f, 1e-4f);
    EXPECT_TRUE(far->hits.empty());
    EXPECT_EQ(wide->hits.size(), 1u);
    EXPECT_TRUE(behind->hits.empty());
}

TEST_F(AttackSimpleAddonTest, AnEnemysBlowKnocksThePlayerBackAndControlReturnsTwoSecondsLater) {
    Frames(2, kDt);
    inputs->SetEnabled(false);  // keep the values the knockback clears visible
    inputs->move = {1, 1};
    Object* blow = Blow({0, 1, -1.5f});  // from behind
    Frames(1, kDt);
    EXPECT_TRUE(log->Contains("trugger name is enemyBat"));
    EXPECT_TRUE(log->Contains("this works for attacks"));
    EXPECT_FALSE(animator->enabled());
    EXPECT_FALSE(controller->enabled());
    EXPECT_FALSE(limb->isKinematic);
    // Removed after a single frame of contact, so the long wait below measures the reaction to one
    // blow.
    Object::Destroy(blow);

    // Thirty frames are 0.6 s, enough for the whole knockback. Its path is about 10 units long,
    // and since part of it goes upward the check asks only for more than 7 forward.
    Frames(30, kDt);  // 0.5 s at 20 units a second, pushed forward (+z) and up
    Vector3 at = player->transform().position();
    EXPECT_GT(at.z, 7.0f);
    EXPECT_EQ(inputs->move, engine::Vector2(0, 0));
    EXPECT_FALSE(controller->enabled());

    // Now 30 + 95 = 125 frames, or 2.5 s, have passed since the contact: 0.5 s of knockback and 2
    // s of lying. Control must still be off here and be back ten frames later, at 2.7 s.
    Frames(95, kDt);
    EXPECT_FALSE(controller->enabled());
    Frames(10, kDt);
    EXPECT_TRUE(controller->enabled());
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(limb->isKinematic);
}

TEST_F(AttackSimpleAddonTest, ContactsOfOtherTagsOnlyWriteTheLogLine) {
    Frames(1, kDt);
    // Created at the origin, where the player stands, so the two touch in the next frame.
    auto* stick = Object::Create("Stick");
    stick->AddComponent<engine::BoxCollider>()->isTrigger = true;
    Frames(1, kDt);
    EXPECT_TRUE(log->Contains("trugger name is Stick"));
    EXPECT_FALSE(log->Contains("this works for attacks"));
    EXPECT_TRUE(controller->enabled());
}

TEST_F(AttackSimpleAddonTest, ALaterBlowTakesOverTheReaction) {
    Frames(1, kDt);
    Object* first = Blow({0, 1, -1.5f});
    Frames(1, kDt);
    Object::Destroy(first);
    Frames(40, kDt);  // knocked back, now lying
    // Placed relative to the player, who has been thrown away from the origin by now.
    Object* second = Blow(player->transform().position() + Vector3(0, 1, -1.5f));
    Frames(1, kDt);
    Object::Destroy(second);
    // The first recovery (2 s after the first knockback) does not come; the second does.
    Frames(100, kDt);
    // About 2.8 s after the first contact, when the first recovery, due at 2.5 s, would already
    // have returned control. The second is due 2.5 s after the second contact, at about 3.3 s, and
    // the next 30 frames run to about 3.4 s.
    EXPECT_FALSE(controller->enabled());
    Frames(30, kDt);
    EXPECT_TRUE(controller->enabled());
    EXPECT_EQ(log->Count("this works for attacks"), 2);
}

}  // namespace
