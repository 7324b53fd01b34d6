// Garden plots: seed and tree growth, the tree's fruit, harvest and the
// first-frame restore.

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "garden/PlantingSystem.h"
#include "tests/garden/GardenTest.h"

namespace {

using engine::Object;
using engine::Vector3;
using gardentest::GardenTest;

constexpr float kDt = 0.02f;

// The tests follow a plot through its states: free, growing after Plant, planted when growth ends,
// and free again after BreakPlant. Time moves only through Frames and Seconds, so a state can be
// checked just before and just after a change. The last group starts from a plot that already
// holds a record and checks what its first frames make of it.
class GardenPlotTest : public GardenTest {
protected:
    // Reads x alone and lets it stand for the whole scale.
    static float Scale(const Object& o) { return o.transform().localScale().x; }
};

// --- seed growth

TEST_F(GardenPlotTest, SeedShowsASaplingForOneSecondThenGrowsFromUnitScaleToTheTemplateScale) {
    Services();
    // Placed away from the origin, so a sapling left at the world's origin would fail the distance
    // check.
    GardenPlot* plot = MakePlot("Plot", {3, 0, 4});
    auto seed = Seed("carrot", 0.5f);

    plot->Plant(seed);
    // Checked before any frame has run: Plant itself must set the state and create the sapling.
    EXPECT_TRUE(plot->isGrowing);
    EXPECT_FALSE(plot->isPlanted);
    ASSERT_NE(plot->CurrentPlant(), nullptr);
    EXPECT_EQ(plot->CurrentPlant()->transform().parent(), &plot->transform());
    EXPECT_TRUE(Vector3::Distance(plot->CurrentPlant()->transform().position(), {3, 0, 4}) < 1e-4f);
    EXPECT_FALSE(plot->grownPlant);

    Seconds(0.9f, kDt);
    EXPECT_NE(plot->CurrentPlant(), nullptr);
    EXPECT_FALSE(plot->grownPlant);

    Seconds(0.2f, kDt);  // 1.1 s: the sapling has gone, the grown model is near unit scale
    EXPECT_EQ(plot->CurrentPlant(), nullptr);
    ASSERT_TRUE(plot->grownPlant);
    Object& model = *plot->grownPlant;
    EXPECT_EQ(model.transform().parent(), &plot->transform());
    // The model goes from scale 1 to 0.5 over the 7 s after the sapling's one second. At 1.1 s it
    // is 0.1 s in, so 1 - 0.5 * 0.1 / 7 = 0.993. One frame changes the scale by about 0.0014, so
    // the tolerance allows for two frames.
    EXPECT_NEAR(Scale(model), 1.0f - 0.5f * 0.1f / 7.0f, 0.003f);
    EXPECT_NEAR(model.transform().localPosition().y, 0.1f, 1e-5f);  // the template's local placement
    EXPECT_NEAR(model.transform().localEulerAngles().y, 30.0f, 1e-3f);

    Seconds(3.4f, kDt);  // 4.5 s: half the growth
    // 4.5 s is 3.5 s into the 7 s of growth, so half of the way from 1 to 0.5 is done: 0.75.
    EXPECT_NEAR(Scale(model), 0.75f, 0.003f);
    EXPECT_TRUE(plot->isGrowing);
    // The record is not handed out while the plant is still growing, although the plot already
    // knows what it grows.
    EXPECT_FALSE(plot->GrownItemData());

    Seconds(3.6f, kDt);  // 8.1 s: full-grown, exactly at the template's scale
    EXPECT_FLOAT_EQ(Scale(model), 0.5f);
    EXPECT_TRUE(plot->isPlanted);
    EXPECT_FALSE(plot->isGrowing);
    EXPECT_EQ(plot->GrownItemData(), seed);
    EXPECT_EQ(plot->GrownItemID(), "carrot");
}

TEST_F(GardenPlotTest, FullGrownPlantStartsItsTurretOnlyWhenItsTemplateSaysSo) {
    Services();
    for (bool autoFire : {false, true}) {
        GardenPlot* plot = MakePlot();
        plot->Plant(Seed("tomato", 1.3f, autoFire));
        // Stops just short of the 8 s a seed needs, 1 as a sapling and 7 growing. The turret
        // already exists on the model but must stay quiet; the 0.3 s below carries the plot past
        // the end.
        Seconds(7.9f, kDt);
        ASSERT_TRUE(plot->grownPlant);
        auto* turret = plot->grownPlant->GetComponent<PlantFireController>();
        EXPECT_FALSE(turret->IsAutoFiring());
        Seconds(0.3f, kDt);
        EXPECT_TRUE(plot->isPlanted);
        EXPECT_EQ(turret->IsAutoFiring(), autoFire) << autoFire;
    }
}

TEST_F(GardenPlotTest, OnlyAFreePlotTakesARecordAndATreeFlagWinsOverTheSeedFlag) {
    Services();
    GardenPlot* plot = MakePlot();
    auto neither = Seed("stone", 1);
    // Clearing the seed flag leaves a record that is neither seed nor tree, and Plant has to turn
    // it down without changing the plot.
    neither->isSeed = false;
    plot->Plant(neither);
    EXPECT_TRUE(plot->IsFree());

    auto both = TreeItem("oak");
    both->isSeed = true;
    plot->Plant(both);
    ASSERT_TRUE(plot->isGrowing);
    EXPECT_EQ(plot->CurrentPlant(), nullptr);  // a tree has no sapling
    ASSERT_TRUE(plot->grownPlant);
    // Kept to compare identity: a later Plant that replaced the tree would show up as a different
    // object.
    Object* tree = plot->grownPlant.get();

    plot->Plant(Seed("carrot", 1));  // growing: nothing changes
    EXPECT_EQ(plot->grownPlant.get(), tree);
    EXPECT_EQ(plot->CurrentPlant(), nullptr);
    // A tree takes 35 s at most, so 36 s is enough whatever duration was drawn.
    Seconds(36, 0.05f);
    ASSERT_TRUE(plot->isPlanted);
    plot->Plant(Seed("carrot", 1));  // planted: nothing changes
    EXPECT_EQ(plot->grownPlant.get(), tree);
    EXPECT_EQ(plot->GrownItemData(), both);
}

TEST_F(GardenPlotTest, GrowthStandsStillWhileTheGameIsPaused) {
    Services();
    GardenPlot* plot = MakePlot();
    plot->Plant(Seed("carrot", 0.5f));
    Seconds(0.5f, kDt);
    engine::Time::SetTimeScale(0);
    // Frames still run, but with a time scale of 0 no game time passes. Otherwise the sapling,
    // half a second old, would be gone after the first half second of these five.
    Seconds(5, kDt);
    EXPECT_NE(plot->CurrentPlant(), nullptr);  // still a sapling
    engine::Time::SetTimeScale(1);
    // Makes 3 s of game time in all, so the model is 2 s into its growth and its scale would
    // visibly change if the second pause did not hold.
    Seconds(2.5f, kDt);
    ASSERT_TRUE(plot->grownPlant);
    const float scale = Scale(*plot->grownPlant);
    engine::Time::SetTimeScale(0);
    Seconds(10, kDt);
    EXPECT_FLOAT_EQ(Scale(*plot->grownPlant), scale);
    EXPECT_TRUE(plot->isGrowing);
}

// --- tree growth and fruit

TEST_F(GardenPlotTest, TreeGrowsOverItsDrawnDurationWithoutFruitThenShowsItsFruitOneByOne) {
    Services();
    // The draws the planting will make with this seed: the duration, then one wait per fruit.
    engine::Random::InitState(11);
    const float duration = engine::Random::Range(25.0f, 35.0f);
    std::vector<float> waits;
    for (int i = 0; i < 3; ++i) waits.push_back(engine::Random::Range(0.5f, 1.5f));
    // Back to the same state, so that planting repeats the draws recorded above. Any other random
    // draw made before Plant, or a different order inside it, would shift the expected times.
    engine::Random::InitState(11);

    GardenPlot* plot = MakePlot("Plot", {5, 0, 0});
    auto item = TreeItem("appleTree", 3);
    plot->Plant(item);
    ASSERT_TRUE(plot->grownPlant);
    Object& tree = *plot->grownPlant;
    EXPECT_EQ(tree.transform().parent(), nullptr);  // grows as a root, joins the plot when grown
    EXPECT_TRUE(Vector3::Distance(tree.transform().position(), {5, 0, 0}) < 1e-4f);
    EXPECT_NEAR(tree.transform().eulerAngles().y, 45.0f, 1e-3f);
    auto* grower = tree.GetComponent<DecorativeTreeGrower>();
    auto fruitShown = [&](int i) { return tree.transform().GetChild(i)->object().activeSelf(); };
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(fruitShown(i)) << i;
    // The tree starts from almost nothing: less than a hundredth of its final scale of 2.
    EXPECT_LT(Scale(tree), 2.0f * 0.01f);

    Seconds(duration / 2, kDt);
    // Unlike a seed, a tree grows from about 0, so half the duration gives half of the final scale
    // of 2.
    EXPECT_NEAR(Scale(tree), 1.0f, 0.01f);
    // Stops 0.1 s short of the end, so the loop below sees the frame in which growth finishes.
    Seconds(duration / 2 - 0.1f, kDt);
    EXPECT_TRUE(plot->isGrowing);
    EXPECT_FALSE(plot->GrownItemData());

    // Step to the end of growth, then time each fruit from there.
    float grownAt = -1;
    // -1 means not seen yet, so only the first frame that shows a fruit is recorded.
    std::vector<float> shownAt(3, -1);
    // Ten seconds cover the 0.1 s of growth left and the longest possible run of fruit, 0.5 + 3 *
    // 1.5 = 5 s.
    for (float t = 0; t < 10; t += kDt) {
        Frames(1, kDt);
        if (grownAt < 0 && plot->isPlanted) grownAt = engine::Time::time();
        for (int i = 0; i < 3; ++i)
            if (shownAt[i] < 0 && fruitShown(i)) shownAt[i] = engine::Time::time();
    }
    ASSERT_GE(grownAt, 0);
    EXPECT_FLOAT_EQ(Scale(tree), 2.0f);
    EXPECT_EQ(tree.transform().parent(), &plot->transform());
    EXPECT_EQ(plot->GrownItemData(), item);
    EXPECT_EQ(plot->GrownItemID(), "appleTree");
    ASSERT_NE(grower, nullptr);
    // The empty entry between the first and second fruit costs no wait. Each wait ends
    // in the first frame at or after its time, so the fruit may come up to a frame late
    // per wait.
    float expected = grownAt + 0.5f;
    for (int i = 0; i < 3; ++i) {
        expected += waits[i];
        EXPECT_GE(shownAt[i], expected - 0.005f) << i;
        // Counting the opening 0.5 s, fruit i comes after i + 2 waits, each up to a frame late.
        // The first fruit may thus be 2 frames late and the third 4; the extra 0.005 absorbs
        // rounding.
        EXPECT_LE(shownAt[i], expected + kDt * static_cast<float>(i + 2) + 0.005f) << i;
    }
    // Holds for any seed: the opening 0.5 s plus a wait of 0.5 to 1.5 s gives 1 to 2 s, and two
    // waits may each end a frame late.
    EXPECT_GE(shownAt[0] - grownAt, 1.0f);
    EXPECT_LE(shownAt[0] - grownAt, 2.0f + 2 * kDt);
}

TEST_F(GardenPlotTest, TwoTreesPlantedTogetherDrawTheirOwnDurations) {
    Services();
    GardenPlot* a = MakePlot("A");
    GardenPlot* b = MakePlot("B");
    a->Plant(TreeItem("oak", 0));
    b->Plant(TreeItem("elm", 0));
    float aDone = -1, bDone = -1;
    // Steps past the longest duration of 35 s and notes the first frame in which each plot is
    // planted.
    for (float t = 0; t < 36; t += 0.05f) {
        Frames(1, 0.05f);
        if (aDone < 0 && a->isPlanted) aDone = engine::Time::time();
        if (bDone < 0 && b->isPlanted) bDone = engine::Time::time();
    }
    // The times are taken straight from the clock with no start subtracted, so this relies on the
    // clock standing at zero when the trees are planted.
    EXPECT_GE(aDone, 25.0f);
    EXPECT_LE(aDone, 35.1f);
    EXPECT_GE(bDone, 25.0f);
    EXPECT_LE(bDone, 35.1f);
    // The gap must be more than one 0.05 s step, so a shared duration seen in the same frame
    // fails.
    EXPECT_GT(std::abs(aDone - bDone), 0.05f);
}

// --- harvest

TEST_F(GardenPlotTest, HarvestTakesAGrownPlantOnceAndFreesThePlot) {
    InventoryManager* inventory = Services();
    GardenPlot* plot = MakePlot();
    auto seed = Seed("pumpkin", 1.5f);
    plot->Plant(seed);
    Seconds(8.2f, kDt);
    ASSERT_TRUE(plot->isPlanted);
    // A handle tests false once its object is destroyed, so it can still be asked about the model
    // after the harvest.
    engine::Handle<Object> model = plot->grownPlant;

    plot->BreakPlant();
    ASSERT_EQ(inventory->grownPlants.size(), 1u);
    EXPECT_EQ(inventory->grownPlants[0], seed);  // the record itself, not a copy
    EXPECT_FALSE(model);
    // No frame has run since BreakPlant, so the plot must be cleared within the call.
    EXPECT_TRUE(plot->IsFree());
    EXPECT_FALSE(plot->GrownItemData());
    EXPECT_EQ(plot->GrownItemID(), "");
    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(log->Contains("grown plantpumpkinPlant(Clone)"));
    EXPECT_TRUE(log->Contains("GrowFalse"));
    EXPECT_TRUE(log->Contains("id is "));

    plot->BreakPlant();  // again at once: nothing
    EXPECT_EQ(inventory->grownPlants.size(), 1u);
    // A harvest that takes nothing adds no click either.
    EXPECT_EQ(Clicks(), 1);

    plot->Plant(seed);  // free again at once
    EXPECT_TRUE(plot->isGrowing);
}

TEST_F(GardenPlotTest, GrowingPlotsAndTreesAreNeverHarvested) {
    InventoryManager* inventory = Services();
    GardenPlot* growing = MakePlot("Growing");
    growing->Plant(Seed("carrot", 1));
    GardenPlot* treePlot = MakePlot("Tree");
    auto tree = TreeItem("appleTree", 1);
    treePlot->Plant(tree);
    // Both are still growing at 3 s: a seed needs 8 s and a tree at least 25.
    Seconds(3, kDt);
    growing->BreakPlant();
    treePlot->BreakPlant();
    // 38 s in all, past the longest tree growth. The carrot is full-grown by now too, but it is
    // not harvested again, so the inventory stays empty unless the tree is taken.
    Seconds(35, 0.05f);
    ASSERT_TRUE(treePlot->isPlanted);
    treePlot->BreakPlant();
    EXPECT_TRUE(log->Contains("GrowTrue"));
    // Without the "trees" tag as well.
    treePlot->grownPlant->tag = "Untagged";
    treePlot->BreakPlant();
    EXPECT_TRUE(inventory->grownPlants.empty());
    // Refusing the harvest must also leave the tree standing, not just keep it out of the
    // inventory.
    EXPECT_TRUE(treePlot->grownPlant);
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(GardenPlotTest, HarvestWithoutAnInventoryKeepsThePlant) {
    // Services is not called in this test, so there is no inventory to receive the plant. Clearing
    // the plot anyway would lose it.
    GardenPlot* plot = MakePlot();
    plot->Plant(Seed("carrot", 1));
    Seconds(8.2f, kDt);
    ASSERT_TRUE(plot->isPlanted);
    plot->BreakPlant();
    EXPECT_TRUE(plot->isPlanted);
    EXPECT_TRUE(plot->grownPlant);
}

TEST_F(GardenPlotTest, FruitBrokenOffATreeJoinsTheHarvestedPlants) {
    InventoryManager* inventory = Services();
    GardenPlot* plot = MakePlot();
    auto apple = Seed("apple", 1);
    // The plot is empty here: the fruit's record comes in as an argument and does not depend on
    // what the plot holds.
    plot->BreakTreeFruit("Fruit1", apple);
    ASSERT_EQ(inventory->grownPlants.size(), 1u);
    EXPECT_EQ(inventory->grownPlants[0], apple);
    EXPECT_TRUE(log->Contains("Fruit broken: Fruit1"));
}

TEST_F(GardenPlotTest, HighlightShowsAndHidesItsVisualWhenSet) {
    GardenPlot* plot = MakePlot();
    plot->Highlight(true);  // no visual: nothing
    auto* visual = Object::Create("Highlight", &plot->transform());
    plot->highlightVisual = visual;
    plot->Highlight(false);
    EXPECT_FALSE(visual->activeSelf());
    plot->Highlight(true);
    EXPECT_TRUE(visual->activeSelf());
}

// --- first frame

TEST_F(GardenPlotTest, FirstFrameTakesTheCatalogueRecordOfARewardedPlantAlreadyStanding) {
    auto catalogueRecord = Seed("Klonkin1", 1.6f);
    Services({catalogueRecord});
    GardenPlot* plot = MakePlot();
    // Equal contents at a different address, so the comparison below shows whether the plot
    // switched to the catalogue's record or kept its own.
    auto placed = engine::MakeCopy(catalogueRecord);
    Object* model = Object::Create("Standing", &plot->transform());
    // The state is set by hand before the first frame, as if the plant had been standing there
    // from the start.
    plot->isPlanted = true;
    plot->grownPlant = model;
    plot->SetGrownItemData(placed);
    Frames(2, kDt);
    EXPECT_EQ(plot->GrownItemData(), catalogueRecord);
    // Only the record is exchanged; the standing model is neither rebuilt nor replaced.
    EXPECT_EQ(plot->grownPlant.get(), model);
    EXPECT_TRUE(log->Contains("Item found but already has grownPlant or is null."));
}

TEST_F(GardenPlotTest, FirstFrameCatalogueMissKeepsTheRecordThePlotHolds) {
    Services({Seed("carrot", 1)});
    GardenPlot* plot = MakePlot();
    // The catalogue holds only the carrot, so the lookup for this ID has to fail.
    auto placed = Seed("unknownPlant", 1);
    plot->isPlanted = true;
    plot->grownPlant = Object::Create("Standing", &plot->transform());
    plot->SetGrownItemData(placed);
    Frames(2, kDt);
    // A failed lookup must not wipe the record, or the standing plant would lose its identity.
    EXPECT_EQ(plot->GrownItemData(), placed);
    EXPECT_TRUE(log->Contains("Item not found with ID: unknownPlant"));
    EXPECT_TRUE(log->Contains("Item found but already has grownPlant or is null."));
}

TEST_F(GardenPlotTest, FirstFrameRebuildsAMissingGrownObjectFromTheCatalogue) {
    auto record = Seed("tomato", 1.3f);
    Services({record});
    GardenPlot* plot = MakePlot();
    // Only the record is set: there is no model, and the plot is not marked as planted. The
    // restore has to supply both.
    plot->SetGrownItemData(record);
    Frames(2, kDt);
    ASSERT_TRUE(plot->grownPlant);
    EXPECT_EQ(plot->grownPlant->transform().parent(), &plot->transform());
    // The rebuilt plant appears at its full template scale after two frames, without going through
    // sapling and growth again.
    EXPECT_FLOAT_EQ(Scale(*plot->grownPlant), 1.3f);
    EXPECT_TRUE(plot->isPlanted);
    EXPECT_FALSE(plot->isGrowing);
    EXPECT_TRUE(log->Contains("Restored grown plant: tomato name"));
}

TEST_F(GardenPlotTest, FirstFrameWaitsForTheCatalogue) {
    GardenPlot* plot = MakePlot();
    auto record = Seed("tomato", 1.3f);
    plot->SetGrownItemData(record);
    // Without Services there is no catalogue yet. The plot must keep waiting through these frames
    // instead of giving up after the first, since the restore is expected once the catalogue
    // appears.
    Frames(3, kDt);
    EXPECT_FALSE(plot->grownPlant);
    Services({record});
    Frames(2, kDt);
    EXPECT_TRUE(plot->grownPlant);
}

}  // namespace
