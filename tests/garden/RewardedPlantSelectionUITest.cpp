// The rewarded-plant carousel: watch counts and their labels, unlocking and
// the stored names, selection, browsing, and the selection cleared at start.

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "garden/RewardedPlantSelectionUI.h"
#include "tests/frontend/MenuTest.h"

namespace {

using engine::Object;
using engine::Preferences;

// Drives the carousel through its own buttons and checks three things afterwards: the labels, the
// visible buttons and the stored preferences. Plant builds the records, and MakeCarousel wires
// them to a panel whose code first acts when Frames(1) runs, so preferences that stand for an
// earlier session must be written before that frame. Watch counts are stored per plant under
// "Watched_" plus its name, while "UnlockedPlants" and "SelectedPlant" each hold one string for
// the whole carousel. Videos are scripted before the press, and the frames after it let their
// outcome arrive.
engine::Asset<RewardedPlantData> Plant(const char* name, int adsRequired, float damage = 10, float range = 7.5f) {
    auto p = std::make_shared<RewardedPlantData>();
    p->plantName = name;
    p->adsRequired = adsRequired;
    p->damage = damage;
    p->range = range;
    return p;
}

class RewardedPlantSelectionUITest : public frontendtest::MenuTest {
protected:
    // Builds the panel with its image, labels and four buttons. The build scope covers the whole
    // wiring, so the fields and the plant list are all set before it closes.
    RewardedPlantSelectionUI* MakeCarousel(std::vector<engine::Asset<RewardedPlantData>> plants) {
        engine::BuildScope scope;
        auto* panel = Object::Create("plantSelection");
        auto* ui = panel->AddComponent<RewardedPlantSelectionUI>();
        ui->plantImage = Object::Create("plantImage", &panel->transform())->AddComponent<engine::Image>();
        ui->plantNameText = Object::Create("plantNameText", &panel->transform())->AddComponent<engine::Label>();
        ui->statsText = Object::Create("statsText", &panel->transform())->AddComponent<engine::Label>();
        for (auto* field : {&ui->watchAdButton, &ui->selectButton, &ui->nextButton, &ui->prevButton}) {
            // Each button gets a child label, because Label() looks for the caption among the
            // button's children.
            auto* b = Object::Create("button", &panel->transform());
            Object::Create("Text", &b->transform())->AddComponent<engine::Label>();
            *field = b->AddComponent<engine::Button>();
        }
        ui->plantDataList = std::move(plants);
        return ui;
    }
    static std::string Label(const engine::Handle<engine::Button>& b) {
        return b->object().GetComponentInChildren<engine::TextLabel>(true)->text;
    }
    static bool Shown(const engine::Handle<engine::Button>& b) { return b->object().activeSelf(); }
};

TEST_F(RewardedPlantSelectionUITest, EachEarnedVideoCountsTowardTheUnlock) {
    Services(0);
    auto* ui = MakeCarousel({Plant("Klonkin", 3), Plant("Spiker", 1)});
    Frames(1);
    EXPECT_EQ(ui->plantNameText->text, "Klonkin");
    EXPECT_EQ(ui->statsText->text, "Damage: 10\nRange: 7.5");
    EXPECT_TRUE(Shown(ui->watchAdButton));
    EXPECT_FALSE(Shown(ui->selectButton));
    // The caption reads videos left over videos required: 3 - 0 = 3 of 3.
    EXPECT_EQ(Label(ui->watchAdButton), "Watch (3/3)");

    // A video closed early must leave both the count and the caption as they were.
    NextVideo(zentara::ShowOutcome::Close);
    ui->watchAdButton->Click();
    Frames(5);
    EXPECT_EQ(Label(ui->watchAdButton), "Watch (3/3)");
    NextVideo(zentara::ShowOutcome::Reward);
    ui->watchAdButton->Click();
    Frames(5);
    EXPECT_EQ(Preferences::GetInt("Watched_Klonkin", 0), 1);
    // The count is already written out when the reward has been handled, so no unsaved change is
    // left behind.
    EXPECT_FALSE(Preferences::Dirty());
    EXPECT_EQ(Label(ui->watchAdButton), "Watch (2/3)");
}

TEST_F(RewardedPlantSelectionUITest, StoredCountsAtTheEndsOfTheIntRangeSaturate) {
    constexpr int kMost = std::numeric_limits<int>::max();
    // The caption shows required minus watched. A stored -2 of 3 gives 3 + 2 = 5. The lowest int
    // would give 2147483651, which does not fit an int, so the caption stops at 2147483647. With
    // both values at the maximum nothing is left to watch, and the plant is unlocked.
    const struct {
        int watched;
        int required;
        const char* label;  // nullptr: unlocked
    } cases[] = {
        {-2, 3, "Watch (5/3)"},
        {std::numeric_limits<int>::min(), 3, "Watch (2147483647/3)"},
        {std::numeric_limits<int>::min(), kMost, "Watch (2147483647/2147483647)"},
        {kMost, kMost, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.watched);
        // The test framework calls SetUp once per test, so each case resets the runtime and sets
        // up again by hand. Otherwise the carousel and preferences of the case before would still
        // be there.
        engine::Runtime::Reset();
        SetUp();
        Services(0);
        Preferences::SetInt("Watched_Klonkin", c.watched);
        auto* ui = MakeCarousel({Plant("Klonkin", c.required)});
        Frames(1);
        EXPECT_EQ(Shown(ui->watchAdButton), c.label != nullptr);
        if (c.label) {
            EXPECT_EQ(Label(ui->watchAdButton), c.label);
        }
    }
}

TEST_F(RewardedPlantSelectionUITest, UnlockedPlantsAreStoredInTheOrderUnlocked) {
    Services(0);
    // The stored count already meets the requirement, so the first display unlocks the plant
    // without a video.
    Preferences::SetInt("Watched_Klonkin", 3);
    auto* ui = MakeCarousel({Plant("Klonkin", 3), Plant("Spiker", 1), Plant("Freebie", 0)});
    Frames(1);
    EXPECT_TRUE(Shown(ui->selectButton));
    EXPECT_EQ(Label(ui->selectButton), "Select");
    // The "?" default tells a key that was never written from one that holds an empty list.
    EXPECT_EQ(Preferences::GetString("UnlockedPlants", "?"), "Klonkin");
    ui->prevButton->Click();  // from 0 to the last: free, unlocked at first display
    EXPECT_EQ(ui->CurrentIndex(), 2);
    // Spiker was never displayed and still needs a video, so the list goes straight from Klonkin
    // to Freebie.
    EXPECT_EQ(Preferences::GetString("UnlockedPlants", "?"), "Klonkin,Freebie");
    // Next wraps the other way, from the last index 2 back to 0.
    ui->nextButton->Click();
    EXPECT_EQ(ui->CurrentIndex(), 0);
}

TEST_F(RewardedPlantSelectionUITest, SelectingOnlyAnUnlockedPlantAndOpeningClearsTheSelection) {
    Services(0);
    // Stands for a choice left over from an earlier session; the first frame must remove the key
    // itself.
    Preferences::SetString("SelectedPlant", "Spiker");
    Preferences::SetInt("Watched_Klonkin", 1);
    auto* ui = MakeCarousel({Plant("Klonkin", 1), Plant("Spiker", 2)});
    Frames(1);
    EXPECT_FALSE(Preferences::HasKey("SelectedPlant"));
    ui->selectButton->Click();
    EXPECT_EQ(Preferences::GetString("SelectedPlant", ""), "Klonkin");
    EXPECT_EQ(Label(ui->selectButton), "Selected");
    EXPECT_TRUE(log->Contains("[SelectionUI] Selected for gameplay: Klonkin"));
    ui->nextButton->Click();
    // The button is forced active so that the press gets as far as the selection code. The refusal
    // then has to come from the plant being locked, not from a hidden button.
    ui->selectButton->object().SetActive(true);
    ui->selectButton->Click();  // Spiker is locked: ignored
    EXPECT_EQ(Preferences::GetString("SelectedPlant", ""), "Klonkin");
    // With two plants, next from index 1 wraps to 0, and the caption is again that of the chosen
    // plant.
    ui->nextButton->Click();
    EXPECT_EQ(Label(ui->selectButton), "Selected");
}

TEST_F(RewardedPlantSelectionUITest, ARewardArrivingLaterCountsForThePlantShownAtThePress) {
    Services(0);
    auto* ui = MakeCarousel({Plant("Klonkin", 2), Plant("Spiker", 2)});
    Frames(1);
    zentara::Script::SetNextShow("rewarded", {zentara::ShowOutcome::RewardLate});
    ui->watchAdButton->Click();
    // No frame runs between the two presses, so the carousel already shows Spiker when the reward
    // arrives. The count must go by the plant remembered at the press, not by the current index.
    ui->nextButton->Click();
    Frames(5);
    EXPECT_EQ(Preferences::GetInt("Watched_Klonkin", 0), 1);
    EXPECT_EQ(Preferences::GetInt("Watched_Spiker", 0), 0);
}

TEST_F(RewardedPlantSelectionUITest, AnEmptyCarouselOnlyClicks) {
    Services(0);
    auto* ui = MakeCarousel({});
    Frames(1);
    // With no plants there is nothing to wrap to: both presses play their sound and the index
    // stays at 0 instead of going to 1 or -1.
    ui->nextButton->Click();
    ui->prevButton->Click();
    EXPECT_EQ(Plays("Click"), 2);
    EXPECT_EQ(ui->CurrentIndex(), 0);
}

}  // namespace
