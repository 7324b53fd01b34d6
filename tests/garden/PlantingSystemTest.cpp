// The planting service: rewarded plants placed at once, and the seed in hand.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/input/InputFeed.h"
#include "garden/PlantingSystem.h"
#include "garden/PlayerItemDisplay.h"
#include "tests/garden/GardenTest.h"

namespace {

using engine::Object;
using engine::Vector3;
using gardentest::GardenTest;

// Checks where a rewarded plant ends up, from the best case to the worst: a free plot, then a
// grown plant harvested to make room, then a growth cut short with its seed returned, then no plot
// at all. The planting service picks the plot, the plot holds the model, and whatever was
// displaced is looked up in the InventoryManager lists. The remaining tests cover plot highlights,
// the singleton, a tap with no selection, and the item model in the player's hand.
constexpr float kDt = 0.02f;

class PlantingSystemTest : public GardenTest {
protected:
    PlantingSystem* MakeSystem() { return Object::Create("PlantingSystem")->AddComponent<PlantingSystem>(); }
    // The player with the hand point and an animator that knows "isHolding".
    PlayerItemDisplay* MakePlayer() {
        auto* player = Object::Create("Player");
        auto* hand = Object::Create("HandHolder", &player->transform());
        auto* animator = player->AddComponent<engine::Animator>();
        animator->AddBool("isHolding");
        auto* display = player->AddComponent<PlayerItemDisplay>();
        display->handHolder = &hand->transform();
        display->animator = animator;
        return display;
    }
    // Plots that each hold a full-grown plant of `seed`.
    std::vector<GardenPlot*> GrownPlots(int n, const engine::Asset<InventoryItem>& seed) {
        // Every plot is planted before time moves, so one wait of 8.2 s carries them all through
        // the sapling and growing stages together.
        std::vector<GardenPlot*> plots;
        for (int i = 0; i < n; ++i) {
            plots.push_back(MakePlot("Plot" + std::to_string(i)));
            plots.back()->Plant(seed);
        }
        Seconds(8.2f, kDt);
        return plots;
    }
};

// --- rewarded plants

TEST_F(PlantingSystemTest, RewardedPlantGoesFullSizeOnTheFirstFreePlot) {
    Services();
    PlantingSystem* planting = MakeSystem();
    GardenPlot* first = MakePlot("Plot0");
    MakePlot("Plot1");
    // The final true makes the plant's startAutoFire flag set, which the IsAutoFiring check below
    // relies on.
    auto reward = Seed("Klonkin1", 1.6f, true);
    planting->PlantRewardedPlant(reward);
    ASSERT_TRUE(first->grownPlant);
    const Object& model = *first->grownPlant;
    EXPECT_EQ(model.transform().parent(), &first->transform());
    // The template's root sits at height 0.1, so a zero local position shows that placement resets
    // it. Scale 1.6 and the turn of 30 degrees are kept from the template.
    EXPECT_EQ(model.transform().localPosition(), Vector3::zero());
    EXPECT_FLOAT_EQ(model.transform().localScale().x, 1.6f);
    EXPECT_NEAR(model.transform().localEulerAngles().y, 30.0f, 1e-3f);
    // Planted and not growing is the state of a finished plant. It must hold straight after the
    // call, as no frame has been stepped.
    EXPECT_TRUE(first->isPlanted);
    EXPECT_FALSE(first->isGrowing);
    EXPECT_EQ(first->GrownItemData(), reward);
    EXPECT_EQ(first->GrownItemID(), "Klonkin1");
    EXPECT_TRUE(model.GetComponent<PlantFireController>()->IsAutoFiring());
    EXPECT_TRUE(log->Contains(" Rewarded plant instantly planted on Plot0"));

    // An ordinary planted plant from then on: the harvest takes it.
    first->BreakPlant();
    // Breaking the plant puts the reward's own item into grownPlants, so the plot must have stored
    // that item when the reward was placed.
    ASSERT_EQ(InventoryManager::Instance->grownPlants.size(), 1u);
    EXPECT_EQ(InventoryManager::Instance->grownPlants[0], reward);
}

TEST_F(PlantingSystemTest, WithEveryPlotGrownOneDrawnPlantIsHarvestedAndReplaced) {
    InventoryManager* inventory = Services();
    PlantingSystem* planting = MakeSystem();
    auto carrot = Seed("carrot", 1.2f);
    // Three identical plants, so the test need not know which plot the random draw takes; it only
    // counts that exactly one was replaced.
    std::vector<GardenPlot*> plots = GrownPlots(3, carrot);
    auto reward = Seed("Klonkin1", 1.6f);
    planting->PlantRewardedPlant(reward);
    // The displaced carrot goes to the harvested list and is not lost.
    ASSERT_EQ(inventory->grownPlants.size(), 1u);
    EXPECT_EQ(inventory->grownPlants[0], carrot);
    int replaced = 0;
    for (GardenPlot* p : plots) {
        EXPECT_TRUE(p->isPlanted);
        if (p->GrownItemData() == reward) {
            ++replaced;
            EXPECT_FLOAT_EQ(p->grownPlant->transform().localScale().x, 1.6f);
            EXPECT_EQ(p->transform().childCount(), 1);  // the harvested carrot has gone
        }
    }
    EXPECT_EQ(replaced, 1);
}

// One grown plot stands among four growing ones. A draw over all five could end a growth
// needlessly, so grown plants have to be considered first.
TEST_F(PlantingSystemTest, WithNoPlotFreeAGrowingPlotIsNotDrawnWhileAGrownPlantCanGo) {
    InventoryManager* inventory = Services();
    PlantingSystem* planting = MakeSystem();
    auto carrot = Seed("carrot", 1.2f);
    std::vector<GardenPlot*> grown = GrownPlots(1, carrot);
    std::vector<GardenPlot*> growing;
    for (int i = 0; i < 4; ++i) {
        growing.push_back(MakePlot("Growing" + std::to_string(i)));
        growing.back()->Plant(carrot);
    }
    // Long enough for the new plots to be well into their growth, yet too short for them to
    // finish.
    Seconds(2, kDt);
    planting->PlantRewardedPlant(Seed("Klonkin1", 1.6f));
    // The grown carrot is the one replaced and harvested, and all four growths carry on
    // undisturbed.
    EXPECT_EQ(grown[0]->GrownItemData()->itemID, "Klonkin1");
    EXPECT_EQ(inventory->grownPlants.size(), 1u);
    for (GardenPlot* p : growing) EXPECT_TRUE(p->isGrowing);
}

TEST_F(PlantingSystemTest, WhenEveryPlotGrowsTheDrawnGrowthEndsAndItsSeedComesBack) {
    InventoryManager* inventory = Services();
    PlantingSystem* planting = MakeSystem();
    auto carrot = Seed("carrot", 1.2f);
    std::vector<GardenPlot*> plots;
    for (int i = 0; i < 3; ++i) {
        plots.push_back(MakePlot("Plot" + std::to_string(i)));
        plots.back()->Plant(carrot);
    }
    Seconds(2, kDt);  // past the sapling: the plants are growing models
    auto reward = Seed("Klonkin1", 1.6f);
    planting->PlantRewardedPlant(reward);
    // An unfinished plant yields no harvest: its seed goes back to `items`, the owned list, and
    // not to grownPlants.
    ASSERT_EQ(inventory->items.size(), 1u);
    EXPECT_EQ(inventory->items[0], carrot);
    GardenPlot* taken = nullptr;
    for (GardenPlot* p : plots)
        if (p->GrownItemData() == reward) taken = p;
    ASSERT_NE(taken, nullptr);
    // One child means the half-grown model was removed when the reward took its place.
    EXPECT_EQ(taken->transform().childCount(), 1);
    Seconds(8, kDt);  // the stopped growth never comes back over the rewarded plant
    EXPECT_EQ(taken->GrownItemData(), reward);
    EXPECT_FLOAT_EQ(taken->grownPlant->transform().localScale().x, 1.6f);
    EXPECT_TRUE(taken->isPlanted);
    // The two other plots go on to finish their growth and still count as planted, which with the
    // rewarded one makes 3.
    int planted = 0;
    for (GardenPlot* p : plots) planted += p->isPlanted ? 1 : 0;
    EXPECT_EQ(planted, 3);
}

TEST_F(PlantingSystemTest, RewardedPlantWithoutPlotsWarnsAndPlacesNothing) {
    Services();
    PlantingSystem* planting = MakeSystem();
    // No plot exists, so the call must return after its warning without touching a plot.
    planting->PlantRewardedPlant(Seed("Klonkin1", 1.6f));
    EXPECT_TRUE(log->Contains(" No garden plots found in scene!"));
}

TEST_F(PlantingSystemTest, HighlightsShowTheFreePlotsOnly) {
    Services();
    PlantingSystem* planting = MakeSystem();
    GardenPlot* free = MakePlot("Free");
    GardenPlot* busy = MakePlot("Busy");
    for (GardenPlot* p : {free, busy}) p->highlightVisual = Object::Create("Highlight", &p->transform());
    // The plot counts as taken as soon as the seed is in, already at the sapling stage; no frame
    // runs before the highlight call.
    busy->Plant(Seed("carrot", 1));
    planting->HighlightAvailablePlots();
    EXPECT_TRUE(free->highlightVisual->activeSelf());
    EXPECT_FALSE(busy->highlightVisual->activeSelf());
}

TEST_F(PlantingSystemTest, LastSystemCreatedIsTheInstance) {
    MakeSystem();
    // A newer system replaces the older one as Instance, even though the first still exists.
    PlantingSystem* second = MakeSystem();
    EXPECT_EQ(PlantingSystem::Instance.get(), second);
}

TEST_F(PlantingSystemTest, WithoutASelectionAClickPlantsNothing) {
    Services();
    MakeSystem();
    // The tap is read when frames run. With no seed selected, the service must ignore it before it
    // reaches the step that logs the touch.
    engine::InputFeed::Tap({100, 100});
    Frames(2, kDt);
    EXPECT_FALSE(log->Contains("Touch detected"));
}

// --- hand display

TEST_F(PlantingSystemTest, HandShowsOneCopyOfTheSaplingModelAndClears) {
    PlayerItemDisplay* display = MakePlayer();
    auto* animator = display->object().GetComponent<engine::Animator>();
    auto carrot = Seed("carrot", 1.2f);
    auto tomato = Seed("tomato", 1.2f);
    display->ShowItemInHand(carrot);
    // Showing a second item without clearing first must remove the carrot model at once, or the
    // hand would hold two children.
    display->ShowItemInHand(tomato);
    ASSERT_NE(display->CurrentItem(), nullptr);
    EXPECT_EQ(display->handHolder->childCount(), 1);
    // The name shows that the hand uses a copy of plantPrefab, the sapling, and not of the grown
    // plant.
    EXPECT_EQ(display->CurrentItem()->name, "tomatoSapling(Clone)");
    EXPECT_EQ(display->CurrentItem()->transform().localScale(), Vector3::one());
    EXPECT_TRUE(animator->GetBool("isHolding"));

    // Clearing undoes all three effects together: the current item, the child under the hand and
    // the animator flag.
    display->ClearItemInHand();
    EXPECT_EQ(display->CurrentItem(), nullptr);
    EXPECT_EQ(display->handHolder->childCount(), 0);
    EXPECT_FALSE(animator->GetBool("isHolding"));
    EXPECT_EQ(PlayerItemDisplay::Instance.get(), display);
}

}  // namespace
