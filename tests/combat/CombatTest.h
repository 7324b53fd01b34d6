/*
 * Builds the small worlds the combat tests run in. The fixture keeps the static enemy list from
 * carrying entries between tests, and the template helpers wrap lambdas that make a new object
 * tree each time they run, so one template can give many copies. An enemy template can carry a
 * captured template inside it, which is how a test links a defeated enemy to the form that lands
 * in the inventory. The player is built straight into the world instead, and its inventory
 * receives the button template.
 */
#pragma once
// Fixture and builders for the enemy, capture and base-slot tests: a fresh
// engine world, the run-wide enemy registry emptied, and small
// templates for enemies, captured forms and inventory buttons.

#include <memory>
#include <string>

#include "combat/CapturedEnemy.h"
#include "combat/EnemyHealth.h"
#include "combat/EnemyRegistry.h"
#include "combat/PlayerInventory.h"
#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineTest.h"

namespace combattest {

class CombatTest : public enginetest::EngineTest {
protected:
    // The list is static and outlives a test's world, so it is emptied once the base has set up
    // the new one.
    void SetUp() override {
        EngineTest::SetUp();
        EnemyRegistry::activeEnemies.clear();
    }
    void TearDown() override {
        // The world goes first and the list is emptied after it, which also drops anything the
        // teardown leaves there.
        EngineTest::TearDown();
        EnemyRegistry::activeEnemies.clear();
    }

    // A captured form: a CapturedEnemy on its root.
    static engine::TemplateRef CapturedTemplate(const std::string& name = "CapturedZorblin", int coinsPerSecond = 1) {
        // The rate is captured by value because the lambda runs after this call has returned.
        return std::make_shared<engine::Template>(name, [coinsPerSecond](const std::string& rootName) {
            auto* root = engine::Object::Create(rootName);
            root->AddComponent<CapturedEnemy>()->coinsPerSecond = coinsPerSecond;
            return root;
        });
    }

    // An enemy kind: EnemyHealth with a health bar child and an aim point.
    static engine::TemplateRef EnemyTemplate(const std::string& name, engine::TemplateRef captured = nullptr,
                                             int maxHealth = 10) {
        // The closure holds its own reference to the captured form, so the caller may pass a
        // temporary.
        return std::make_shared<engine::Template>(name, [captured, maxHealth](const std::string& rootName) {
            auto* root = engine::Object::Create(rootName);
            auto* bar = engine::Object::Create("healthFill", &root->transform());
            auto* aim = engine::Object::Create("hitPoint", &root->transform());
            auto* particle = engine::Object::Create("hitParticle", &root->transform());
            auto* animator = root->AddComponent<engine::Animator>();
            // Declared before EnemyHealth is attached; the tests expect activation to set it to 1.
            animator->AddFloat("Speed");
            auto* health = root->AddComponent<EnemyHealth>();
            health->anim = animator;
            health->hitParticle = particle->AddComponent<engine::ParticleSystem>();
            // These fields are filled only after AddComponent has returned, so nothing the
            // component does while being attached can rely on them.
            health->maxHealth = maxHealth;
            health->healthFill = bar->AddComponent<engine::Image>();
            health->hitPoint = &aim->transform();
            health->capturedPrefab = captured;
            return root;
        });
    }

    static engine::TemplateRef ButtonTemplate() {
        return std::make_shared<engine::Template>("SlotButton", [](const std::string& rootName) {
            auto* root = engine::Object::Create(rootName);
            root->AddComponent<engine::Image>();
            root->AddComponent<engine::Button>();
            return root;
        });
    }

    // The player with its inventory, panel and hand point.
    PlayerInventory* MakePlayer() {
        auto* player = engine::Object::Create("Player");
        player->tag = "Player";
        auto* panel = engine::Object::Create("inventoryPanel");
        // The hand is a child of the player and moves with it, while the panel is a root of its
        // own.
        auto* hand = engine::Object::Create("handPoint", &player->transform());
        player->AddComponent<engine::Animator>()->AddBool("isHolding");
        auto* inventory = player->AddComponent<PlayerInventory>();
        inventory->inventoryPanel = &panel->transform();
        inventory->slotButtonPrefab = ButtonTemplate();
        inventory->handPoint = &hand->transform();
        return inventory;
    }

    // Counts direct children, which equals the number of buttons only because MakePlayer starts
    // with an empty panel.
    static int ButtonCount(const PlayerInventory& inventory) {
        return inventory.inventoryPanel->childCount();
    }
};

}  // namespace combattest
