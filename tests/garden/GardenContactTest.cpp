// The garden through the physics layer: taps cast a real ray from the main
// camera, projectiles and firing zones meet enemies through trigger contacts.

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/input/InputFeed.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiRect.h"
#include "garden/FiringZone.h"
#include "garden/PlantingSystem.h"
#include "garden/PlayerItemDisplay.h"
#include "scenes/GardenTemplates.h"
#include "tests/garden/GardenTest.h"

namespace {

using engine::Object;
using engine::Vector2;
using engine::Vector3;
using gardentest::GardenTest;

// Frame step in seconds. A shot at speed 10 moves 0.2 units a frame, far less than the 3 units of
// the firing zone it has to cross below.
constexpr float kDt = 0.02f;

// Adds a main camera to the garden fixture so that a tap goes the whole way: ScreenOf projects a
// world point, Tap feeds it in as input, and the resulting ray has to meet a collider.
// TappablePlot and SolidEnemy put those colliders on top of what the base helpers build.
class GardenContactTest : public GardenTest {
protected:
    void SetUp() override {
        GardenTest::SetUp();
        auto* cameraObject = Object::Create("MainCamera");
        cameraObject->tag = "MainCamera";
        // From 8 units up and tilted 35 degrees down, the centre of the view meets the ground
        // about 8 / tan 35 = 11.4 units ahead, near z = 1.4. The plots at z = 2 therefore lie
        // close to the middle of the screen.
        cameraObject->transform().SetPosition({0, 8, -10});
        cameraObject->transform().SetEulerAngles({35, 0, 0});
        camera = cameraObject->AddComponent<engine::Camera>();
    }

    // A plot whose trigger volume the tap ray reaches.
    static GardenPlot* TappablePlot(const std::string& name, Vector3 at) {
        GardenPlot* plot = MakePlot(name, at);
        auto* box = plot->object().AddComponent<engine::BoxCollider>();
        box->size = {2.4f, 1.5f, 2.4f};
        // Half the height as the centre puts the bottom of the box on the plot's origin. It spans
        // y 0 to 1.5, and the taps aim at 0.5, inside it.
        box->center = {0, 0.75f, 0};
        box->isTrigger = true;
        return plot;
    }
    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // The tap is only fed in here; the three frames after it give the game time to act on it
    // before the caller checks.
    static void Tap(Vector2 at) {
        engine::InputFeed::Tap(at);
        Frames(3, kDt);
    }
    // An enemy with a solid body.
    static EnemyHealth* SolidEnemy(const std::string& name, Vector3 at, int maxHealth = 100) {
        EnemyHealth* enemy = MakeEnemy(name, at, maxHealth, 1);
        auto* body = enemy->object().AddComponent<engine::CapsuleCollider>();
        // Centred at y = 1, the height at which the shots spawned by hand below fly.
        body->center = {0, 1, 0};
        return enemy;
    }

    engine::Camera* camera = nullptr;
};

// --- tap to plant

TEST_F(GardenContactTest, TapOnAFreePlotPlantsTheSelectionOnceThroughTheCameraRay) {
    InventoryManager* inventory = Services();
    auto* planting = Object::Create("PlantingSystem")->AddComponent<PlantingSystem>();
    auto* player = Object::Create("Player");
    auto* display = player->AddComponent<PlayerItemDisplay>();
    display->handHolder = &player->transform();
    GardenPlot* left = TappablePlot("LeftPlot", {-3, 0, 2});
    GardenPlot* right = TappablePlot("RightPlot", {3, 0, 2});
    auto seed = Seed("carrot", 1.2f);
    // Two units are added so that the count afterwards tells one planting from two, should the tap
    // be handled again in a later frame.
    inventory->AddItem(seed);
    inventory->AddItem(seed);
    planting->selectedSeed = seed;
    display->ShowItemInHand(seed);
    Frames(1, kDt);

    Tap(ScreenOf({-3, 0.5f, 2}));
    EXPECT_TRUE(left->isGrowing);
    EXPECT_TRUE(log->Contains("Touch detected"));
    EXPECT_TRUE(log->Contains("Hit LeftPlot"));
    EXPECT_EQ(inventory->items.size(), 1u);  // exactly one unit went
    EXPECT_FALSE(planting->selectedSeed);
    EXPECT_EQ(display->CurrentItem(), nullptr);

    // One seed is still in the inventory, but owning it is not enough: without a selection the
    // second plot stays free.
    Tap(ScreenOf({3, 0.5f, 2}));  // no selection any more
    EXPECT_TRUE(right->IsFree());
    EXPECT_EQ(inventory->items.size(), 1u);
}

TEST_F(GardenContactTest, TapOnABusyPlotOrOnNothingKeepsTheSelectionTheItemAndTheHand) {
    InventoryManager* inventory = Services();
    auto* planting = Object::Create("PlantingSystem")->AddComponent<PlantingSystem>();
    auto* display = Object::Create("Player")->AddComponent<PlayerItemDisplay>();
    GardenPlot* busy = TappablePlot("BusyPlot", {0, 0, 2});
    // Planted directly, without the inventory, so the plot is already growing when the tap
    // arrives.
    busy->Plant(Seed("tomato", 1));
    auto seed = Seed("carrot", 1.2f);
    inventory->AddItem(seed);
    planting->selectedSeed = seed;
    display->ShowItemInHand(seed);
    Frames(1, kDt);

    Tap(ScreenOf({0, 0.5f, 2}));
    EXPECT_TRUE(log->Contains("Hit BusyPlot"));
    // The ray passes over the busy plot: at z = 2 it is still 8 - 8 * 12 / 50, about 6 units up,
    // well above the 1.5-unit box.
    Tap(ScreenOf({0, 0, 40}));  // open ground: no collider at all
    EXPECT_EQ(planting->selectedSeed, seed);
    EXPECT_EQ(inventory->items.size(), 1u);
    EXPECT_NE(display->CurrentItem(), nullptr);
}

TEST_F(GardenContactTest, PlotFartherThanTheRayReachesIsNotPlanted) {
    InventoryManager* inventory = Services();
    auto* planting = Object::Create("PlantingSystem")->AddComponent<PlantingSystem>();
    GardenPlot* far = TappablePlot("FarPlot", {0, 0, 110});
    auto seed = Seed("carrot", 1.2f);
    inventory->AddItem(seed);
    planting->selectedSeed = seed;
    Frames(1, kDt);
    // The target is about 120 units from the camera, 110 + 10 along z. At that range neither the
    // plot nor the selection may change.
    Tap(ScreenOf({0, 0.5f, 110}));
    EXPECT_TRUE(far->IsFree());
    EXPECT_EQ(planting->selectedSeed, seed);
}

TEST_F(GardenContactTest, TapOnAButtonOverAPlotDoesNotPlant) {
    InventoryManager* inventory = Services();
    auto* planting = Object::Create("PlantingSystem")->AddComponent<PlantingSystem>();
    GardenPlot* plot = TappablePlot("Plot", {0, 0, 2});
    auto seed = Seed("carrot", 1.2f);
    inventory->AddItem(seed);
    planting->selectedSeed = seed;
    // Worked out once, so that both taps below land on exactly the same point.
    const Vector2 at = ScreenOf({0, 0.5f, 2});

    auto* canvas = Object::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* buttonObject = Object::Create("HarvestButton", &canvas->transform());
    auto* rect = buttonObject->AddComponent<engine::UiRect>();
    rect->size = {4000, 4000};  // covers the whole screen
    buttonObject->AddComponent<engine::Image>();
    int clicks = 0;
    buttonObject->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
    Frames(1, kDt);
    // Makes sure the button really lies under the point, otherwise the tap would not test the
    // button at all.
    ASSERT_NE(engine::UiEvents::ButtonAt(at), nullptr);

    Tap(at);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(plot->IsFree());
    EXPECT_EQ(planting->selectedSeed, seed);

    // With the button hidden the same tap plants, which shows that the button alone held it back
    // before.
    buttonObject->SetActive(false);
    Tap(at);
    EXPECT_TRUE(plot->isGrowing);
}

// --- projectiles and zones

TEST_F(GardenContactTest, ProjectileFlyingIntoAnEnemyDamagesItOnceAndReturns) {
    ProjectilePool* pool = MakePool(2, scenes::ProjectileTemplate());
    EnemyHealth* enemy = SolidEnemy("Zorblin", {6, 0, 0});
    // Speed 10, damage 12, lifetime 4. The enemy at x = 6 is reached within 0.6 s, inside the one
    // second simulated, and 100 - 12 leaves 88.
    Projectile* p = pool->SpawnProjectile({0, 1, 0}, {1, 0, 0}, 10, 12, 4);
    Seconds(1, kDt);
    EXPECT_EQ(enemy->currentHealth, 88);
    // The lifetime of 4 s is far from over, so it must be the hit that sent the shot back.
    EXPECT_TRUE(p->IsWaiting());
    EXPECT_EQ(pool->pool.size(), 2u);
}

TEST_F(GardenContactTest, ProjectilePassesThroughAFiringZoneOnItsWayToTheEnemy) {
    ProjectilePool* pool = MakePool(2, scenes::ProjectileTemplate());
    auto* zone = Object::Create("FiringZone");
    zone->transform().SetPosition({4, 0, 0});
    auto* box = zone->AddComponent<engine::BoxCollider>();
    // Around x = 4 the box spans x 2.5 to 5.5 and y -2 to 2, right across the shot's line at y =
    // 1. A shot stopped by the zone would never reach the enemy at x = 8.
    box->size = {3, 4, 4};
    box->isTrigger = true;
    zone->AddComponent<FiringZone>();
    EnemyHealth* enemy = SolidEnemy("Zorblin", {8, 0, 0});
    pool->SpawnProjectile({0, 1, 0}, {1, 0, 0}, 10, 12, 4);
    Seconds(1.5f, kDt);
    EXPECT_EQ(enemy->currentHealth, 88);
}

TEST_F(GardenContactTest, EnemyWalkingIntoAFiringZoneIsRegisteredAndStaysAfterLeaving) {
    auto* zone = Object::Create("FiringZone");
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->size = {4, 4, 4};
    box->isTrigger = true;
    zone->AddComponent<FiringZone>();
    EnemyHealth* enemy = SolidEnemy("Zorblin", {-10, 0, 0});
    Frames(3, kDt);
    // The enemy is 10 units away and the box reaches only 2 from its centre. The registry is
    // static, so this also counts on nothing being left in it from an earlier test.
    EXPECT_TRUE(EnemyRegistry::activeEnemies.empty());
    enemy->transform().SetPosition({0, 0, 0});
    Frames(3, kDt);
    ASSERT_EQ(EnemyRegistry::activeEnemies.size(), 1u);
    EXPECT_EQ(EnemyRegistry::activeEnemies[0].get(), enemy);
    enemy->transform().SetPosition({10, 0, 0});
    Frames(3, kDt);
    // Leaving the zone does not take the enemy out of the registry; its death does, as the next
    // test shows.
    EXPECT_EQ(EnemyRegistry::activeEnemies.size(), 1u);
}

TEST_F(GardenContactTest, GrownTurretShootsARegisteredEnemyDead) {
    ProjectilePool* pool = MakePool(12, scenes::ProjectileTemplate());
    PlantFireController* turret = MakeTurret({0, 0, 0}, pool);
    // 30 health takes three hits of 12: 18, then 6, then dead. The third shot leaves at 1.6 s and
    // has 0.9 s of the run left to cover the 8 units.
    EnemyHealth* enemy = SolidEnemy("Zorblin", {0, 0, 8}, 30);
    // Registered by hand, in place of the contact with a firing zone.
    EnemyRegistry::Register(enemy);
    turret->StartAutoFire();
    Seconds(2.5f, kDt);  // shots at 0, 0.8, 1.6 s, 12 damage each
    EXPECT_TRUE(enemy->IsDead());
    EXPECT_FALSE(enemy->object().activeSelf());
    EXPECT_TRUE(EnemyRegistry::activeEnemies.empty());
}

}  // namespace
