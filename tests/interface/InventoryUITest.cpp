// The inventory panel: its rebuild from the owned items, the key toggle and
// picking a row.

#include <string>
#include <vector>

#include "engine/input/InputFeed.h"
#include "engine/prefs/Preferences.h"
#include "garden/PlantingSystem.h"
#include "garden/PlayerItemDisplay.h"
#include "interface/InventoryItemSlot.h"
#include "interface/InventoryUI.h"
#include "interface/TutorialManager.h"
#include "scenes/InterfaceData.h"
#include "tests/interface/InterfaceTest.h"

namespace {

using engine::Object;

// Exercises the inventory panel against a real inventory: adding or removing an item rebuilds the
// rows at once, and the tests read them back without running a frame. Rows are made from the
// scene's row template under the content transform, and the panel shows only while it has rows.
// Since a rebuild replaces the rows, a pointer to one is good only until the inventory next
// changes. SeedSelectionTest builds on this fixture and adds the planting service, the hand
// display and a tutorial, to follow a picked row beyond the panel.
class InventoryPanelTest : public interfacetest::InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        engine::BuildScope scope;
        Object* canvas = Make("Canvas");
        panelObject = Make("InventoryPanel", canvas);
        content = &Make("Content", panelObject)->transform();
        ui = canvas->AddComponent<InventoryUI>();  // on the canvas, so the key toggle keeps running
        ui->InventoryUi = panelObject;
        ui->itemSlotPrefab = scenes::InventoryRowTemplate();
        ui->contentPanel = content;
        // Comes last, so the panel has its template and content before an inventory is connected
        // to it.
        BuildInventory(ui);
    }

    // Reads the names from the labels, so the tests check what the player sees and not the item
    // records.
    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        for (const auto& slot : ui->allSlots) names.push_back(slot->nameText->text);
        return names;
    }
    // A destroyed child can still be in the list when this runs right after a rebuild, so those
    // are not counted.
    int LiveChildren() const {
        int n = 0;
        for (auto* child : content->Children()) n += child->object().IsDestroyed() ? 0 : 1;
        return n;
    }
    static void PressI() {
        engine::InputFeed::KeyPress(engine::KeyCode::I);
        Frames(2);  // down in the first frame, up in the second
    }

    Object* panelObject = nullptr;
    engine::Transform* content = nullptr;
    InventoryUI* ui = nullptr;
};

TEST_F(InventoryPanelTest, OneRowPerOwnedUnitInListOrderAndThePanelShowsOnlyWithRows) {
    EXPECT_FALSE(panelObject->activeSelf());  // the first rebuild found nothing
    Make("Decoration", &content->object());   // a non-row child is swept away by the next rebuild

    auto carrot = Record("carrot"), tomato = Record("tomato");
    InventoryManager::Instance->AddItem(carrot);
    InventoryManager::Instance->AddItem(carrot);
    InventoryManager::Instance->AddItem(tomato);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Carrot", "Carrot", "Tomato"}));
    // Three and not four: the decoration went with the old rows.
    EXPECT_EQ(LiveChildren(), 3);
    EXPECT_TRUE(panelObject->activeSelf());
    EXPECT_EQ(ui->allSlots[2]->ItemData(), tomato);
    EXPECT_EQ(ui->allSlots[2]->iconImage->sprite, tomato->icon);

    // Takes the units out in a different order from the rows; each removal rebuilds, and the last
    // one leaves nothing to show, so the panel hides itself.
    for (auto item : {carrot, tomato, carrot}) InventoryManager::Instance->RemoveItem(item);
    EXPECT_TRUE(ui->IsUIInventoryEmpty());
    EXPECT_EQ(LiveChildren(), 0);
    EXPECT_FALSE(panelObject->activeSelf());
}

TEST_F(InventoryPanelTest, WithoutAnInventoryTheRebuildWarnsHidesThePanelAndBuildsNothing) {
    InventoryManager::Instance->AddItem(Record("carrot"));
    // Removes the inventory while its one row is still on the panel, so the refresh has an old row
    // it could wrongly clear.
    Object::Destroy(&InventoryManager::Instance->object());
    // Emptied so that the count below covers only the warning from this refresh.
    log->Clear();
    ui->RefreshUI();
    EXPECT_EQ(log->Count("InventoryManager not set up yet."), 1);
    EXPECT_FALSE(panelObject->activeSelf());
    EXPECT_EQ(ui->allSlots.size(), 1u);  // the old rows were not touched
}

TEST_F(InventoryPanelTest, KeyIFlipsThePanelAndRebuildsOnlyWhenItOpens) {
    PressI();  // empty: shown and hidden again in the same frame
    EXPECT_FALSE(panelObject->activeSelf());

    InventoryManager::Instance->AddItem(Record("carrot"));
    ASSERT_TRUE(panelObject->activeSelf());
    // Read after the item was added, because that rebuild also counts. The closing press must
    // leave the number alone and the opening press must add one.
    const int rebuilds = ui->RefreshCount();
    PressI();
    EXPECT_FALSE(panelObject->activeSelf());
    EXPECT_EQ(ui->RefreshCount(), rebuilds);
    PressI();
    EXPECT_TRUE(panelObject->activeSelf());
    EXPECT_EQ(ui->RefreshCount(), rebuilds + 1);
    EXPECT_EQ(RowNames(), std::vector<std::string>{"Carrot"});
}

TEST_F(InventoryPanelTest, PickingARowHighlightsItAloneAndPlaysTheClick) {
    InventoryManager::Instance->AddItem(Record("carrot"));
    InventoryManager::Instance->AddItem(Record("tomato"));
    ASSERT_EQ(ui->allSlots.size(), 2u);
    // These pointers serve only up to the next AddItem; the final loop goes through allSlots again
    // for the new rows.
    InventoryItemSlot* carrotRow = ui->allSlots[0].get();
    InventoryItemSlot* tomatoRow = ui->allSlots[1].get();

    ASSERT_TRUE(carrotRow->object().GetComponent<engine::Button>()->Click());
    EXPECT_TRUE(carrotRow->IsSelected());
    tomatoRow->object().GetComponent<engine::Button>()->Click();
    // Picking the second row has to clear the first, since only one highlight may be on.
    EXPECT_FALSE(carrotRow->IsSelected());
    EXPECT_TRUE(tomatoRow->IsSelected());
    EXPECT_EQ(Clicks(), 2);

    // A rebuild turns every highlight off.
    InventoryManager::Instance->AddItem(Record("carrot"));
    for (const auto& slot : ui->allSlots) EXPECT_FALSE(slot->IsSelected());
}

TEST_F(InventoryPanelTest, AnItemThatIsNeitherSeedNorTreeOnlyClicks) {
    // The flag is cleared on a copy, so the carrot record itself stays a seed.
    auto pebble = engine::MakeCopy(Record("carrot"));
    pebble->isSeed = false;
    InventoryManager::Instance->AddItem(pebble);
    ui->allSlots[0]->SelectItem();
    EXPECT_FALSE(ui->allSlots[0]->IsSelected());
    // The sound does not depend on the kind of item; only the selection does.
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(InventoryPanelTest, BindingARowAgainLeavesSelectItemAsItsOnlyCodeAddedListener) {
    InventoryManager::Instance->AddItem(Record("carrot"));
    InventoryItemSlot* row = ui->allSlots[0].get();
    auto* button = row->object().GetComponent<engine::Button>();
    // The rebuild has bound the row once already, so these calls make three bindings. If each left
    // its listener behind, one press would play the click three times.
    row->SetData(Record("tomato"));
    row->SetData(Record("pumpkin"));
    EXPECT_EQ(button->onClick.ListenerCount(), 1);
    EXPECT_EQ(row->nameText->text, "Pumpkin");
    button->Click();
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(InventoryPanelTest, TheFirstPanelStaysRegistered) {
    auto* second = Make("Second")->AddComponent<InventoryUI>();
    // A second panel does not take over the shared instance, so code that reaches the panel
    // through it keeps the first.
    EXPECT_EQ(InventoryUI::Instance.get(), ui);
    EXPECT_NE(second, ui);
}

// --- the planting selection (with the garden's planting service and hand display)

class SeedSelectionTest : public InventoryPanelTest {
protected:
    // Adds the services that hear about a picked row. The three identical steps let two picks move
    // the tutorial from 0 to 2 without finishing it, and the frame at the end runs before any test
    // picks a row.
    void SetUp() override {
        InventoryPanelTest::SetUp();
        planting = Make("PlantingSystem")->AddComponent<PlantingSystem>();
        hand = Make("Player")->AddComponent<PlayerItemDisplay>();
        TutorialManager::TutorialStep select;
        select.actionType = TutorialManager::TutorialActionType::SelectSeed;
        tutorial = Make("TutorialManager")->AddComponent<TutorialManager>();
        tutorial->instructionText = MakeLabel("instructionText");
        tutorial->steps = {select, select, select};
        Frames(1);
    }
    // Looks the row up on each call, since rows from before a rebuild must not be used again.
    InventoryItemSlot* Row(int i) const { return ui->allSlots[static_cast<size_t>(i)].get(); }

    PlantingSystem* planting = nullptr;
    PlayerItemDisplay* hand = nullptr;
    TutorialManager* tutorial = nullptr;
};

TEST_F(SeedSelectionTest, PickingASeedSelectsItForPlantingShowsItInHandAndTellsTheTutorial) {
    InventoryManager::Instance->AddItem(Record("carrot"));
    InventoryManager::Instance->AddItem(Record("tomato"));
    Row(0)->SelectItem();
    // The second pick replaces the first as seed and in the hand, but the tutorial is told of
    // both, so its index reaches 2.
    Row(1)->SelectItem();
    EXPECT_EQ(planting->selectedSeed, Record("tomato"));
    ASSERT_NE(hand->CurrentItem(), nullptr);
    // The hand holds a new instance of the seed's plant prefab, which carries the prefab's name
    // with "(Clone)" added.
    EXPECT_EQ(hand->CurrentItem()->name, Record("tomato")->plantPrefab->name() + "(Clone)");
    EXPECT_EQ(tutorial->GetCurrentStepIndex(), 2);

    // A rebuild keeps the selection and the hand, with no row highlighted.
    InventoryManager::Instance->AddItem(Record("carrot"));
    // The selection lives in the planting service and the hand display, not in the rows, so
    // replacing the rows does not lose it.
    EXPECT_EQ(planting->selectedSeed, Record("tomato"));
    EXPECT_NE(hand->CurrentItem(), nullptr);
}

TEST_F(SeedSelectionTest, ATreeIsSelectedWithoutATutorialReportAndACompletedTutorialHearsNothing) {
    InventoryManager::Instance->AddItem(Record("appleTree"));
    Row(0)->SelectItem();
    EXPECT_EQ(planting->selectedSeed, Record("appleTree"));
    EXPECT_TRUE(Row(0)->IsSelected());
    // The current step waits for a seed, and a tree does not count as one, so the index stays at
    // 0.
    EXPECT_EQ(tutorial->GetCurrentStepIndex(), 0);

    // The flag is set while the tutorial object still stands at step 0. A seed would normally move
    // it on, so the unchanged index shows that the stored flag is what stops the report.
    engine::Preferences::SetInt("TutorialCompleted", 1);
    InventoryManager::Instance->AddItem(Record("carrot"));
    // The tree was added first and keeps row 0, so the carrot is row 1.
    Row(1)->SelectItem();
    EXPECT_EQ(planting->selectedSeed, Record("carrot"));
    EXPECT_EQ(tutorial->GetCurrentStepIndex(), 0);
}

}  // namespace
