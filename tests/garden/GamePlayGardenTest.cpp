// The garden of the gameplay scene as the game loads it, and the catalogue's
// plant and tree templates.

#include <string>

#include "combat/EnemyHealth.h"
#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiEvents.h"
#include "garden/FiringZone.h"
#include "garden/GardenPlotTrigger.h"
#include "garden/PlantingSystem.h"
#include "garden/PlayerItemDisplay.h"
#include "garden/ProjectilePoolManager.h"
#include "garden/RewardPlantTrigger.h"
#include "scenes/FoundationData.h"
#include "scenes/GamePlayGarden.h"
#include "scenes/Scenes.h"
#include "tests/garden/GardenTest.h"

namespace {

using engine::Object;
using engine::Vector3;
using gardentest::GardenTest;

// These tests use the registered scenes instead of plots built by hand. LoadGamePlay enters the
// gameplay scene and Find picks its root objects by name; the last test loads no scene and reads
// the catalogue's templates directly.
class GamePlayGardenTest : public GardenTest {
protected:
    void SetUp() override {
        GardenTest::SetUp();
        // Registration has to come before LoadGamePlay, which asks for two of these scenes.
        scenes::RegisterScenes();
    }
    // LoadScene only requests a change and ApplyPendingLoad carries it out, so boot is applied
    // before the gameplay scene is requested. The closing frame lets the new scene's components
    // run once before anything is checked.
    static void LoadGamePlay() {
        engine::SceneManager::LoadScene(scenes::kBoot);
        engine::SceneManager::ApplyPendingLoad();
        engine::SceneManager::LoadScene(scenes::kGamePlay);
        engine::SceneManager::ApplyPendingLoad();
        Frames(1);
    }
    // Searches root objects only, so a child with the right name is not found. The first match
    // wins, and no match gives null.
    static Object* Find(const std::string& name) {
        for (Object* root : engine::SceneManager::RootObjects(false))
            if (root->name == name) return root;
        return nullptr;
    }
};

TEST_F(GamePlayGardenTest, SceneHoldsTheGardenNamedAfterItsParts) {
    LoadGamePlay();
    for (int i = 1; i <= scenes::kGardenPlots; ++i) {
        Object* plot = Find("GardenPlot" + std::to_string(i));
        ASSERT_NE(plot, nullptr) << i;
        auto* garden = plot->GetComponent<GardenPlot>();
        ASSERT_NE(garden, nullptr);
        EXPECT_TRUE(garden->IsFree());
        EXPECT_NE(plot->GetComponent<GardenPlotTrigger>(), nullptr);
        ASSERT_TRUE(garden->highlightVisual);
        EXPECT_FALSE(garden->highlightVisual->activeSelf());
    }
    for (int i = 1; i <= 3; ++i) EXPECT_NE(Find("FiringZone" + std::to_string(i))->GetComponent<FiringZone>(), nullptr);
    Object* poolObject = Find("ProjectilePool");
    ASSERT_NE(poolObject, nullptr);
    ASSERT_TRUE(ProjectilePoolManager::Instance);
    // The manager's pool must be the component on this very object. Its child count then shows
    // that the pool is already filled before a shot is fired.
    EXPECT_EQ(&ProjectilePoolManager::Instance->pool->object(), poolObject);
    EXPECT_EQ(poolObject->transform().childCount(), scenes::kSharedPoolSize);
    ASSERT_TRUE(PlantingSystem::Instance);
    EXPECT_EQ(PlantingSystem::Instance->object().name, "PlantingSystem");
    auto* offer = Find("RewardPlantTrigger")->GetComponent<RewardPlantTrigger>();
    ASSERT_TRUE(offer->rewardPlant);
    EXPECT_EQ(offer->rewardPlant->itemName, "Klonkin");
}

TEST_F(GamePlayGardenTest, PlayerOfTheSceneHoldsTheSeedsWithItsOwnAnimator) {
    LoadGamePlay();
    Object* player = Find("Player");
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(PlayerItemDisplay::Instance);
    EXPECT_EQ(&PlayerItemDisplay::Instance->object(), player);
    ASSERT_TRUE(PlayerItemDisplay::Instance->handHolder);
    EXPECT_EQ(PlayerItemDisplay::Instance->handHolder->parent(), &player->transform());
    // It must be the player's own animator, because the holding flag is read back from that
    // component below.
    EXPECT_EQ(PlayerItemDisplay::Instance->animator.get(), player->GetComponent<engine::Animator>());
    // Find stops at the first match and would not notice a second Player, so the roots are counted
    // as well.
    int players = 0;
    for (Object* root : engine::SceneManager::RootObjects(false)) players += root->name == "Player" ? 1 : 0;
    EXPECT_EQ(players, 1);

    auto carrot = scenes::ItemCatalogue()[0];
    PlayerItemDisplay::Instance->ShowItemInHand(carrot);
    EXPECT_TRUE(player->GetComponent<engine::Animator>()->GetBool("isHolding"));
}

TEST_F(GamePlayGardenTest, TapThroughTheScenesCameraPlantsTheSelectedSeed) {
    LoadGamePlay();
    auto carrot = scenes::ItemCatalogue()[0];
    // The seed has to be both owned and selected: the selection says what to plant, and the
    // inventory pays for it, which is why it ends up empty.
    InventoryManager::Instance->AddItem(carrot);
    PlantingSystem::Instance->selectedSeed = carrot;
    Object* plot = Find("GardenPlot2");
    // Aims half a unit above the plot's origin, then turns that point into the screen position a
    // finger would touch.
    const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(plot->transform().position() + Vector3{0, 0.5f, 0});
    // A button at this point would take the tap instead of the plot, so that is ruled out before
    // the tap is sent.
    ASSERT_EQ(engine::UiEvents::ButtonAt({screen.x, screen.y}), nullptr);
    engine::InputFeed::Tap({screen.x, screen.y});
    Frames(3);
    EXPECT_TRUE(plot->GetComponent<GardenPlot>()->isGrowing);
    EXPECT_TRUE(InventoryManager::Instance->items.empty());
}

TEST_F(GamePlayGardenTest, EverySeedGrowsIntoATurretThatFiresOnItsOwnAndTheTreeHasFruit) {
    for (const auto& item : scenes::ItemCatalogue()) {
        // The template itself is inspected; nothing is spawned, so the values are those every
        // grown copy starts from.
        const Object& grown = item->grownPlantPrefab->Prototype();
        if (item->isSeed) {
            auto* turret = grown.GetComponent<PlantFireController>();
            ASSERT_NE(turret, nullptr) << item->itemID;
            // This flag decides whether the plot switches the turret on when growth ends, so a
            // seed without it would grow into a silent plant.
            EXPECT_TRUE(turret->startAutoFire) << item->itemID;
            ASSERT_TRUE(turret->firePoint) << item->itemID;
            EXPECT_FALSE(turret->pool) << item->itemID;  // the shared pool
            EXPECT_GT(turret->projectileDamage, 0) << item->itemID;
            // Speed times lifetime is the distance a shot covers before it expires. The check is
            // strict: speed 10 with lifetime 3 gives exactly 30 and fails, while lifetime 4 gives
            // 40 and passes.
            EXPECT_GT(turret->projectileSpeed * turret->projectileLifetime, 30) << item->itemID;  // reaches the path
        } else {
            auto* grower = grown.GetComponent<DecorativeTreeGrower>();
            ASSERT_NE(grower, nullptr) << item->itemID;
            // The size counts entries in the list, whether or not each one is set.
            EXPECT_EQ(grower->breakableChildren.size(), 5u);
            EXPECT_EQ(grown.tag, "trees");
        }
    }
}

}  // namespace
