// Skins and accessories: the skin follows the chosen cat, the accessory list
// previews, equips and sells against the coin balance and the keys, and the
// gameplay loader equips the stored choice.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "frontend/AccessorySelectionUI.h"
#include "frontend/ApplySelectedMaterial.h"
#include "frontend/PlayerAccessoryLoader.h"
#include "frontend/PlayerAccessoryManager.h"
#include "tests/frontend/FrontendTest.h"

namespace {

using engine::Object;
using engine::Preferences;

// Builds a cat model and an accessory list in code, then checks which object is shown, which
// buttons and badge are visible, and what the preference keys hold. An accessory's index ties
// everything together: its place in the list, its object on the model, its bought key and the
// stored selection. Keys are set before the objects that read them are made, and the list needs
// one frame before its state is checked. The materials here are also picked by index, so a
// selectedcat of 2 gives "Black".
std::vector<engine::Material> CatMaterials() { return {{"Ginger"}, {"Tabby"}, {"Black"}}; }

class AccessoriesTest : public frontendtest::FrontendTest {
protected:
    // A model with three accessory objects, the second shown by the scene.
    PlayerAccessoryManager* MakeModel() {
        // The fields are filled in after AddComponent, yet the skin is already applied when this
        // returns. The scope holds back the component's enabling until it ends, when skin and
        // allMaterials are set.
        engine::BuildScope scope;
        auto* cat = Object::Create("Cat");
        auto* model = cat->AddComponent<PlayerAccessoryManager>();
        model->skin = Object::Create("Body", &cat->transform())->AddComponent<engine::Renderer>();
        model->allMaterials = CatMaterials();
        for (const char* name : {"Hat", "Bow", "Glasses"}) {
            auto* a = Object::Create(name, &cat->transform());
            // Only "Bow", index 1, starts active, so a shown index of 1 can mean that nothing has
            // touched the scene's own choice.
            a->SetActive(std::string(name) == "Bow");
            model->accessories.push_back(a);
        }
        return model;
    }
    // Entries of the list and the model's accessories are matched by position, so tests give them
    // in the order Hat, Bow, Glasses.
    AccessorySelectionUI* MakeList(PlayerAccessoryManager* model, std::vector<AccessorySelectionUI::AccessoryInfo> list) {
        engine::BuildScope scope;
        auto* panel = Object::Create("AccessorySelectionUI");
        auto* ui = panel->AddComponent<AccessorySelectionUI>();
        ui->accessories = std::move(list);
        ui->playerManager = model;
        // The label sits under the badge because the whole badge is shown or hidden, and
        // BadgeShown looks at the label's parent.
        auto* badge = Object::Create("PriceBadge", &panel->transform());
        ui->priceText = Object::Create("priceText", &badge->transform())->AddComponent<engine::Label>();
        ui->buyButton = Object::Create("buyButton", &panel->transform())->AddComponent<engine::Button>();
        ui->nextButton = Object::Create("nextButton", &panel->transform())->AddComponent<engine::Button>();
        return ui;
    }
    static bool BadgeShown(AccessorySelectionUI* ui) { return ui->priceText->object().Parent()->activeSelf(); }
    // Reads the button's own flag, which is what the list switches, whatever the state of its
    // parents.
    static bool Shown(const engine::Handle<engine::Button>& b) { return b->object().activeSelf(); }
};

TEST_F(AccessoriesTest, TheSkinFollowsTheChosenCatAtEveryEnabling) {
    Preferences::SetInt("selectedcat", 2);
    auto* model = MakeModel();
    EXPECT_EQ(model->skin->materials.at(0).name, "Black");
    Preferences::SetInt("selectedcat", 1);
    // The changed key is picked up when the object is enabled again, so it's switched off and on.
    model->object().SetActive(false);
    model->object().SetActive(true);
    EXPECT_EQ(model->skin->materials.at(0).name, "Tabby");

    Preferences::SetInt("selectedcat", 7);  // no material: logged and left as it is
    auto* plain = Object::Create("Plain");
    auto* skin = Object::Create("Body", &plain->transform())->AddComponent<engine::Renderer>();
    skin->materials = {{"Default"}};
    {
        // The inner block ends the scope before the checks, so the component is enabled with its
        // fields set and has already met the index 7, outside its three materials.
        engine::BuildScope scope;
        auto* apply = Object::Create("Skinned")->AddComponent<ApplySelectedMaterial>();
        apply->skin = skin;
        apply->allMaterials = CatMaterials();
    }
    EXPECT_EQ(skin->materials.at(0).name, "Default");
    EXPECT_TRUE(log->Contains("No skin material for cat: 7"));
}

TEST_F(AccessoriesTest, ActivateShowsAtMostOne) {
    auto* model = MakeModel();
    // Index 2 replaces the "Bow" shown by the scene. Valid indices here are 0 to 2, so the 3 tried
    // next is the first one past the end.
    model->ActivateAccessory(2);
    EXPECT_EQ(model->ShownAccessory(), 2);
    model->ActivateAccessory(3);  // outside: none shown
    EXPECT_EQ(model->ShownAccessory(), -1);
    model->ActivateAccessory(-1);
    EXPECT_EQ(model->ShownAccessory(), -1);
}

TEST_F(AccessoriesTest, AFreeFirstAccessoryIsEquippedOnOpening) {
    Preferences::SetInt("SelectedAccessory", 2);
    auto* model = MakeModel();
    // A price of 0 means free. With a free first entry, opening the list equips index 0 and
    // overwrites the stored 2.
    auto* ui = MakeList(model, {{"Hat", 0}, {"Bow", 50}, {"Glasses", 0}});
    Frames(1);
    EXPECT_EQ(model->ShownAccessory(), 0);
    // The default of -5 is neither an index nor the -1 that stands for no selection, so it can't
    // be mistaken for a stored value.
    EXPECT_EQ(Preferences::GetInt("SelectedAccessory", -5), 0);
    EXPECT_TRUE(Shown(ui->nextButton));
    EXPECT_FALSE(Shown(ui->buyButton));
    EXPECT_FALSE(BadgeShown(ui));
}

TEST_F(AccessoriesTest, APricedAccessoryIsPreviewedAndOfferedUntilBought) {
    Preferences::SetInt("SelectedAccessory", 2);
    auto* coins = MakeCoins(50);
    auto* model = MakeModel();
    // With a priced first entry nothing is equipped on opening, so the next button stays hidden
    // until something owned or free is chosen.
    auto* ui = MakeList(model, {{"Hat", 30}, {"Bow", 50}, {"Glasses", 0}});
    Frames(1);
    EXPECT_EQ(model->ShownAccessory(), 1);  // the scene's own accessory stays
    EXPECT_FALSE(Shown(ui->nextButton));

    // A preview shows the object with its price and the buy button, but leaves the stored
    // selection alone.
    ui->OnAccessoryButtonClick(1);
    EXPECT_EQ(model->ShownAccessory(), 1);
    EXPECT_TRUE(BadgeShown(ui));
    EXPECT_EQ(ui->priceText->text, "50");
    EXPECT_TRUE(Shown(ui->buyButton));
    EXPECT_FALSE(Shown(ui->nextButton));
    EXPECT_EQ(Preferences::GetInt("SelectedAccessory", -5), 2);  // not written by a preview

    ui->OnBuyButtonClick();  // exactly enough
    // The price of 50 takes the whole balance of 50, so a balance equal to the price is enough.
    EXPECT_EQ(coins->Coins(), 0);
    EXPECT_EQ(Preferences::GetInt("AccessoryBought_1", 0), 1);
    EXPECT_EQ(Preferences::GetInt("SelectedAccessory", -5), 1);
    EXPECT_FALSE(Preferences::Dirty());  // saved with the coins
    EXPECT_TRUE(Shown(ui->nextButton));
    EXPECT_FALSE(Shown(ui->buyButton));
    EXPECT_FALSE(BadgeShown(ui));
    EXPECT_TRUE(log->Contains("Accessory purchased & equipped: Bow"));

    ui->OnAccessoryButtonClick(0);  // 30 coins, none left
    ui->OnBuyButtonClick();
    EXPECT_TRUE(log->Contains("Not enough coins!"));
    EXPECT_EQ(coins->Coins(), 0);
    // A refused purchase changes neither the bought key nor the selection, which stays at the 1
    // equipped before.
    EXPECT_FALSE(Preferences::HasKey("AccessoryBought_0"));
    EXPECT_EQ(Preferences::GetInt("SelectedAccessory", -5), 1);

    ui->OnAccessoryButtonClick(2);  // free, not the first: equipped without a bought key
    EXPECT_EQ(Preferences::GetInt("SelectedAccessory", -5), 2);
    EXPECT_FALSE(Preferences::HasKey("AccessoryBought_2"));
}

TEST_F(AccessoriesTest, OnlyTheValueOneCountsAsBought) {
    Preferences::SetInt("AccessoryBought_1", 2);
    auto* ui = MakeList(MakeModel(), {{"Hat", 0}, {"Bow", 50}});
    Frames(1);
    ui->OnAccessoryButtonClick(1);
    EXPECT_TRUE(Shown(ui->buyButton));
    Preferences::SetInt("AccessoryBought_1", 1);
    // Clicking again makes the list read the bought key anew; here it has changed from 2 to 1.
    ui->OnAccessoryButtonClick(1);
    EXPECT_FALSE(Shown(ui->buyButton));
}

TEST_F(AccessoriesTest, IndicesOutsideTheListAreLoggedAndSkipped) {
    auto* ui = MakeList(MakeModel(), {});
    Frames(1);
    ui->OnAccessoryButtonClick(4);
    ui->OnAccessoryButtonClick(-1);
    // With nothing selected the index is -1, and buying must then do nothing.
    ui->OnBuyButtonClick();
    EXPECT_EQ(ui->SelectedIndex(), -1);
    EXPECT_TRUE(log->Contains("Accessory not in the list: 4"));
    EXPECT_FALSE(Preferences::HasKey("SelectedAccessory"));
}

TEST_F(AccessoriesTest, NextStoresTheChoiceAndLoadsAKnownSceneOnly) {
    // An empty builder is enough, since only the scene's name is checked.
    engine::SceneManager::Register("Customise", 151, [] {});
    auto* ui = MakeList(MakeModel(), {{"Hat", 20}});
    Frames(1);
    ui->OnNextButtonClick("Nowhere");
    // The scene name is checked before anything is stored, so an unknown name leaves the key unset
    // and no load pending.
    EXPECT_FALSE(Preferences::HasKey("SelectedAccessory"));
    EXPECT_TRUE(log->Contains("next scene not found: Nowhere"));
    EXPECT_FALSE(engine::SceneManager::LoadPending());
    ui->OnNextButtonClick("Customise");  // nothing selected: -1
    // The default of 5 shows that the -1 was really written.
    EXPECT_EQ(Preferences::GetInt("SelectedAccessory", 5), -1);
    // The load is only requested by the click; this frame carries it out.
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Customise");
}

TEST_F(AccessoriesTest, TheLoaderEquipsTheStoredAccessory) {
    struct Case {
        int stored;
        int shown;
    };
    // A stored 2 shows that accessory, -1 keeps the scene's own choice at 1, and 9, outside the
    // model, leaves none shown.
    for (Case c : {Case{2, 2}, Case{-1, 1}, Case{9, -1}}) {
        Preferences::SetInt("SelectedAccessory", c.stored);
        auto* model = MakeModel();
        {
            engine::BuildScope scope;
            Object::Create("PlayerAccessoryLoader")->AddComponent<PlayerAccessoryLoader>()->playerManager = model;
        }
        Frames(1);
        // The stored value is added to the message to tell which round failed.
        EXPECT_EQ(model->ShownAccessory(), c.shown) << c.stored;
        SceneLoad();
    }
}

}  // namespace
