// The seed stand's rows and panel, and the sell stand's list and sales.

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/prefs/Preferences.h"
#include "interface/BuyShop.h"
#include "interface/SellItemUI.h"
#include "interface/SellShop.h"
#include "interface/SellUIManager.h"
#include "interface/ShopItemUI.h"
#include "interface/TutorialManager.h"
#include "interface/UIManager.h"
#include "scenes/InterfaceData.h"
#include "tests/interface/InterfaceTest.h"

namespace {

using engine::Object;

// --- the seed stand

class SeedStandTest : public interfacetest::InterfaceTest {
protected:
    // The rows are wired while the panel is still active, and it is hidden last, so each test
    // begins with a closed stand and opens it itself.
    void SetUp() override {
        InterfaceTest::SetUp();
        BuildInventory();
        engine::BuildScope scope;
        panel = Make("seedShop");
        shop = Make("BuyShop")->AddComponent<BuyShop>();
        shop->shopPanel = panel;
        carrotRow = MakeRow("CarrotRow", Record("carrot"));
        tomatoRow = MakeRow("TomatoRow", Record("tomato"));
        panel->SetActive(false);
    }

    // Builds a row by hand with every label the component uses. The two hint labels start hidden,
    // so seeing one active means the row showed it.
    ShopItemUI* MakeRow(const std::string& name, engine::Asset<InventoryItem> item) {
        Object* row = Make(name, panel);
        auto* ui = row->AddComponent<ShopItemUI>();
        ui->itemData = std::move(item);
        ui->buyButton = MakeButton("BuyButton", row);
        ui->buyButtonText = MakeLabel("Text", &ui->buyButton->object());
        // A starting caption that the first test relies on to see whether opening the panel
        // rewrites it.
        ui->buyButtonText->text = "Buy";
        ui->priceText = MakeLabel("Price", row);
        ui->nameText = MakeLabel("Name", row);
        ui->iconImage = Make("Icon", row)->AddComponent<engine::Image>();
        ui->purchasedText = MakeLabel("Purchased", row);
        ui->purchasedText->object().SetActive(false);
        ui->adText = MakeLabel("AdHint", row);
        ui->adText->object().SetActive(false);
        return ui;
    }
    // Interact only shows the panel. Without the frame after it, the price, name and icon would
    // not be filled in yet.
    void Open() {
        shop->Interact();
        Frames(1);  // the rows set up on their first frame
    }

    Object* panel = nullptr;
    BuyShop* shop = nullptr;
    ShopItemUI* carrotRow = nullptr;  // price 10
    ShopItemUI* tomatoRow = nullptr;  // price 20
};

TEST_F(SeedStandTest, RowsSetUpWithTheRecordAndACaptionThatFollowsOnlyBalanceChanges) {
    // 15 coins are too few for the tomato at 20, so a refresh on opening would have changed its
    // caption to "Watch".
    SetCoins(15);  // while the panel is closed: the rows do not listen
    Open();
    EXPECT_EQ(tomatoRow->priceText->text, "$20");
    EXPECT_EQ(tomatoRow->nameText->text, "Tomato");
    EXPECT_EQ(tomatoRow->iconImage->sprite, Record("tomato")->icon);
    EXPECT_EQ(tomatoRow->buyButtonText->text, "Buy");  // opening does not refresh it

    // One coin short of the tomato's 20 but enough for the carrot's 10, so a single balance change
    // must give the two rows different captions.
    SetCoins(19);
    EXPECT_EQ(tomatoRow->buyButtonText->text, "Watch");
    EXPECT_TRUE(tomatoRow->adText->object().activeSelf());
    EXPECT_EQ(carrotRow->buyButtonText->text, "Buy");
    EXPECT_FALSE(carrotRow->adText->object().activeSelf());
    SetCoins(20);  // exactly the price buys
    EXPECT_EQ(tomatoRow->buyButtonText->text, "Buy");
    EXPECT_FALSE(tomatoRow->adText->object().activeSelf());
}

TEST_F(SeedStandTest, ACoinPurchaseSpendsAddsOneUnitAndConfirmsForHalfASecond) {
    Open();
    // Set after opening, so that the rows hear the change, and to exactly the tomato's price, so
    // the purchase leaves 0.
    SetCoins(20);
    ASSERT_TRUE(tomatoRow->buyButton->Click());
    EXPECT_EQ(Coins(), 0);
    // Compares with the catalogue record itself: a bought seed is added as that shared record,
    // whereas the reward shop adds a fresh copy.
    EXPECT_EQ(InventoryManager::Instance->items, std::vector<engine::Asset<InventoryItem>>{Record("tomato")});
    EXPECT_EQ(log->Count("Added to inventory: Tomato"), 1);
    EXPECT_EQ(tomatoRow->buyButtonText->text, "Watch");
    // The other row follows too: the purchase left 0 coins, below the carrot's 10.
    EXPECT_EQ(carrotRow->buyButtonText->text, "Watch");
    EXPECT_TRUE(tomatoRow->purchasedText->object().activeSelf());
    Frames(29);  // 0.48 s
    EXPECT_TRUE(tomatoRow->purchasedText->object().activeSelf());
    // 31 frames in all are about 0.52 s, just past the half second.
    Frames(2);
    EXPECT_FALSE(tomatoRow->purchasedText->object().activeSelf());
}

TEST_F(SeedStandTest, ClosingMidConfirmationLeavesNoLabelStanding) {
    Open();
    carrotRow->buyButton->Click();
    // No frame runs between the purchase, the closing and the reopening, so the half second cannot
    // have run out. The label has to be hidden by the closing or the opening itself.
    shop->Close();
    shop->Interact();
    EXPECT_FALSE(carrotRow->purchasedText->object().activeSelf());
}

TEST_F(SeedStandTest, DuringTheTutorialACoinPurchaseReportsBuySeedAndClosesThePanel) {
    Object* host = Make("Hub");
    auto* hub = host->AddComponent<UIManager>();
    // The hub is given the same panel the shop opens, so both refer to one object when the
    // purchase closes it.
    hub->seedShop = panel;
    TutorialManager::TutorialStep buy;
    buy.actionType = TutorialManager::TutorialActionType::BuySeed;
    auto* tutorial = Make("TutorialManager")->AddComponent<TutorialManager>();
    tutorial->instructionText = MakeLabel("instructionText");
    // Two equal steps: the first purchase moves from 0 to 1 without ending the tutorial, and step
    // 1 could still be advanced by the second purchase if it were reported.
    tutorial->steps = {buy, buy};
    Open();
    ASSERT_EQ(tutorial->GetCurrentStepIndex(), 0);
    carrotRow->buyButton->Click();
    EXPECT_EQ(tutorial->GetCurrentStepIndex(), 1);
    EXPECT_FALSE(panel->activeSelf());

    // Only the key changes here; the manager still stands at step 1. The purchase after it must
    // neither advance the step nor close the panel.
    engine::Preferences::SetInt("TutorialCompleted", 1);
    Open();
    carrotRow->buyButton->Click();
    EXPECT_EQ(tutorial->GetCurrentStepIndex(), 1);
    EXPECT_TRUE(panel->activeSelf());
    // Both purchases added their seed, with the tutorial running and without it.
    EXPECT_EQ(InventoryManager::Instance->items.size(), 2u);
}

TEST_F(SeedStandTest, CloseClicksAndHidesThePanel) {
    Open();
    shop->Close();
    EXPECT_FALSE(panel->activeSelf());
    // Counts from the start of the test, so the one click is the closing and the opening was
    // silent.
    EXPECT_EQ(Clicks(), 1);
}

// --- the sell stand

class SellStandTest : public interfacetest::InterfaceTest {
protected:
    // The builder sits on the panel itself, which is hidden last, once the row template and the
    // content parent are set.
    void SetUp() override {
        InterfaceTest::SetUp();
        BuildInventory();
        engine::BuildScope scope;
        sellPanel = Make("sellPanel");
        content = &Make("Content", sellPanel)->transform();
        builder = sellPanel->AddComponent<SellUIManager>();
        builder->sellItemPrefab = scenes::SellRowTemplate();
        builder->contentPanel = content;
        shop = Make("SellShop")->AddComponent<SellShop>();
        shop->sellPanel = sellPanel;
        sellPanel->SetActive(false);
    }

    // Leaves out children that are already destroyed but still listed under the content, so a
    // rebuilt list does not count its old rows as well. The order is that of the children, which
    // the price checks rely on.
    std::vector<SellItemUI*> Rows() const {
        std::vector<SellItemUI*> rows;
        for (auto* child : content->Children())
            if (!child->object().IsDestroyed()) rows.push_back(child->object().GetComponent<SellItemUI>());
        return rows;
    }
    std::vector<std::string> Prices() const {
        std::vector<std::string> prices;
        for (auto* row : Rows()) prices.push_back(row->priceText->text);
        return prices;
    }
    void Open() {
        shop->Interact();
        Frames(1);
    }
    // Goes to grownPlants, the list the sell stand offers, and not to items, where bought seeds
    // are kept.
    static void Harvest(const std::string& id) { InventoryManager::Instance->AddGrownPlant(Record(id)); }

    Object* sellPanel = nullptr;
    engine::Transform* content = nullptr;
    SellUIManager* builder = nullptr;
    SellShop* shop = nullptr;
};

TEST_F(SellStandTest, OneRowPerHarvestedPlantAtTwiceItsPriceAndASaleCreditsAndShrinksTheRow) {
    for (const char* id : {"tomato", "tomato", "carrot"}) Harvest(id);
    Open();
    EXPECT_TRUE(sellPanel->activeSelf());
    // Twice the catalogue price: 20 gives $40 and 10 gives $20. Equal plants are not merged, so
    // two tomatoes make two rows, in harvest order.
    EXPECT_EQ(Prices(), (std::vector<std::string>{"$40", "$40", "$20"}));
    EXPECT_EQ(Rows()[0]->nameText->text, "Tomato");

    SetCoins(100);
    // Kept as a pointer because Rows is built anew at each call and the row is on its way out
    // after the click.
    SellItemUI* first = Rows()[0];
    ASSERT_TRUE(first->sellButton->Click());
    // 100 plus 40. The coins and the plant list change at the click; only the row itself takes
    // longer to go.
    EXPECT_EQ(Coins(), 140);
    EXPECT_EQ(InventoryManager::Instance->grownPlants.size(), 2u);
    EXPECT_EQ(log->Count("Grown plant removed: Tomato"), 1);
    Frames(30);  // 0.5 s: still shrinking
    EXPECT_EQ(Rows().size(), 3u);
    // 40 frames are about 0.67 s, by which time the shrinking has ended and the row is destroyed.
    Frames(10);
    EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(SellStandTest, ARowSellsItsPlantOnceEvenWhenPressedAgainWhileItShrinks) {
    Harvest("tomato");
    // The second tomato matters: with only one, a repeated press would find no plant to sell and
    // the test could not tell a guarded row from an unguarded one.
    Harvest("tomato");
    Open();
    SetCoins(0);
    SellItemUI* first = Rows()[0];
    first->sellButton->Click();
    // Five frames are about 0.08 s, well inside the shrinking, so the row still exists for the
    // second press.
    Frames(5);
    first->sellButton->Click();
    EXPECT_EQ(Coins(), 40);
    EXPECT_EQ(InventoryManager::Instance->grownPlants.size(), 1u);
    Frames(40);
    EXPECT_EQ(Rows().size(), 1u);
    Rows()[0]->sellButton->Click();  // the other tomato is still there to sell
    EXPECT_EQ(Coins(), 80);
}

TEST_F(SellStandTest, ARowWhosePlantIsGoneCreditsNothingButStillGoes) {
    Harvest("carrot");
    Open();
    // Taken away behind the open list, so its row now offers a plant that the inventory no longer
    // has. Coins must depend on the plant really being removed.
    InventoryManager::Instance->RemoveGrownPlant(Record("carrot"));
    SetCoins(0);
    Rows()[0]->sellButton->Click();
    EXPECT_EQ(Coins(), 0);
    Frames(40);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(SellStandTest, ADecorativeTreeDrawsItsPriceFrom10To25AnewAtEachOpening) {
    Harvest("appleTree");
    // A fixed seed makes the draws the same in every run, so a failure can be repeated.
    engine::Random::InitState(3);
    for (int opening = 0; opening < 20; ++opening) {
        Open();
        // Reopening replaces the rows instead of adding to them, so one harvested tree still gives
        // one row at each of the 20 openings.
        ASSERT_EQ(Rows().size(), 1u);
        const int price = Rows()[0]->SellPrice();
        EXPECT_GE(price, 10);
        EXPECT_LE(price, 25);
        EXPECT_EQ(Rows()[0]->priceText->text, "$" + std::to_string(price));
        shop->Close();
    }
    SetCoins(0);
    Open();
    // Read before the click: the sale must credit the price on the label, not a new draw.
    const int shown = Rows()[0]->SellPrice();
    Rows()[0]->sellButton->Click();
    EXPECT_EQ(Coins(), shown);
}

TEST_F(SellStandTest, AnEmptyListOpensWithNoRowsAndClosingIsSilentAndImmediate) {
    Open();
    EXPECT_TRUE(sellPanel->activeSelf());
    EXPECT_TRUE(Rows().empty());
    shop->Close();
    // Checked without a frame in between, so the panel has to be hidden within Close itself.
    EXPECT_FALSE(sellPanel->activeSelf());
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(SellStandTest, WithoutAnInventoryTheOldRowsStay) {
    Harvest("carrot");
    Open();
    Object::Destroy(&InventoryManager::Instance->object());
    // Drops everything logged so far, so the single message counted below comes from this refresh.
    log->Clear();
    builder->RefreshSellUI();
    EXPECT_EQ(log->Count("InventoryManager not set up yet."), 1);
    // The check for the inventory comes before the old rows are cleared; the other way round would
    // leave an empty list.
    EXPECT_EQ(Rows().size(), 1u);
}

}  // namespace
