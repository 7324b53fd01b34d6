/*
 * Builds the gameplay scene's interface in code: it creates the objects, adds their components and
 * fills the fields through which those components find each other. The hub is made first, on the
 * canvas itself, because later steps write into it, such as the seed stand handing over its panel.
 * Most panels are built active, filled, and then switched off until something opens them. Buttons
 * with a fixed task get their call here, while the rest are passed to a component through a field.
 * World objects such as the stands, pose markers, guide line and tutorial volume sit outside the
 * canvas.
 */
#include "scenes/GamePlayInterface.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/TextLabel.h"
#include "foundation/CoinUI.h"
#include "foundation/InventoryManager.h"
#include "interface/AdRewardButton.h"
#include "interface/BuyShop.h"
#include "interface/InteractionTrigger.h"
#include "interface/InventoryUI.h"
#include "interface/dummy.h"
#include "interface/SellShop.h"
#include "interface/SellUIManager.h"
#include "interface/ShopItemUI.h"
#include "interface/ShopManager.h"
#include "interface/TutorialArrowLine.h"
#include "interface/TutorialManager.h"
#include "interface/TutorialTrigger.h"
#include "interface/UIManager.h"
#include "scenes/FoundationData.h"
#include "scenes/InterfaceData.h"
#include "scenes/Layout.h"
#include "scenes/SceneObjects.h"
#include "scenes/SceneUi.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::Vector3;
using Action = TutorialManager::TutorialActionType;
using Step = TutorialManager::TutorialStep;
using Target = Step::TargetType;
namespace plan = layout;

// --- world positions
constexpr Vector3 kStandVolume{4, 3, 4};
constexpr Vector3 kGardenPose{-10, 0, 4};  // in front of the plots, facing them
// The stand poses lie 2.5 units in front of their stands, z -3.5 against -6 in kSeedStandAt and
// kSellStandAt. Nothing derives one from the other, so a stand that moves needs its pose moved as
// well.
constexpr Vector3 kSeedStandPose{-6, 0, -3.5f};
constexpr Vector3 kSellStandPose{6, 0, -3.5f};
constexpr Vector3 kGuideStart{0, 0.2f, 0};
constexpr Vector3 kPlantArea{-10, 0, 8.5f};
// Used twice, as the end of the guide line and as the centre of the tutorial's trigger volume, so
// the line leads to the spot that the volume watches.
constexpr Vector3 kBaseArea{0, 0, 6};
constexpr Vector3 kBaseVolume{3, 3, 3};

// --- UI pieces

// The gameplay screen's captions are a size smaller than the menus', its buttons 240 x 96 unless
// told otherwise.
constexpr float kFont = 30;

// Only the size varies between the callers; the font size stays at kFont so that the captions
// match across the screen.
ButtonLook Look(Vector2 size = {240, 96}) { return {.size = size, .fontSize = kFont}; }

// --- world pieces

// An empty object at a world position, turned by `yaw`: a pose or a point the guide line aims at.
Object* Marker(Object* parent, const std::string& name, Vector3 position, float yaw) {
    // A null parent makes the marker a root object. The position is set after parenting and in
    // world space, so callers pass scene coordinates whatever the parent is.
    Object* marker = Object::Create(name, parent ? &parent->transform() : nullptr);
    marker->transform().SetPosition(position);
    marker->transform().SetEulerAngles({0, yaw, 0});
    return marker;
}

// --- the screen's plan (reference units)
// Top band: the coin label at the left, the ad timers either side of the
// tutorial, the banner in the middle above it. Right column: the HUD's
// buttons. Left column: the inventory. Centre: the stand and shop panels.
// Bottom: the captured tray between the kit's corners. Right of the panels:
// the buttons of the place the cat stands on.
constexpr Vector2 kHudButton{176, plan::kMinButton};
// Distance between the tops of two neighbouring HUD rows: one button height plus one gap.
constexpr float kHudPitch = plan::kMinButton + plan::kGap;
constexpr Vector2 kCentrePanel{840, 553};     // every stand and shop panel fits in it
// The largest panel is 553 high, so its half is 276.5: the top lands at 276.5 - 23.5 = 253 and the
// bottom at -276.5 - 23.5 = -300. A change to either number shifts both edges.
constexpr float kCentrePanelY = -23.5f;       // from the screen's centre: 253 above, 300 below
// The widest centre panel ends at x = 420. The harvest button is 260 wide, so it starts at 590 -
// 130 = 460 and leaves 40 free.
constexpr float kPlaceButtonsX = 590;         // Harvest, Collect, Sell: right of the panels

// A HUD button in the right column, `row` places down from the top.
engine::Button* HudButton(Object* canvas, const std::string& name, const std::string& caption, int row,
                          const std::string& call, std::function<void()> onClick) {
    // Row 0 is the top place and each further row moves down by kHudPitch. Nothing checks for a
    // row used twice: rows 0, 1, 3, 4 and 5 are taken in BuildHub and row 2 in BuildRewardShop.
    engine::Button* b = MakeButton(canvas, name, caption, {-plan::kMargin, -plan::kMargin - kHudPitch * row}, call,
                                   std::move(onClick), Look(kHudButton));
    // The negative offsets given above count inwards from the top-right corner, so they only make
    // sense with this anchor.
    plan::Anchor(&b->object(), plan::kTopRight);
    return b;
}

// A panel of the centre, a layer of the panels' rank, opaque enough to read on.
Object* CentrePanel(Object* parent, const std::string& name, Vector2 size, Color color) {
    // The panel is returned active, and callers hide it once its children are in place. Smaller
    // panels share the same centre, so the 480 high unlock panel runs from 216.5 down to -263.5.
    Object* panel = MakePanel(parent, name, {0, kCentrePanelY}, size, color);
    plan::Layer(panel, plan::kPanelRank);
    return panel;
}

// A panel's title at its top edge.
void Title(Object* panel, const std::string& text, float width = 400) {
    auto* title = MakeLabel(panel, "Title", text, {0, -8}, {width, 44}, kFont);
    plan::Anchor(&title->object(), plan::kTop);
}

// --- the hub

UIManager* BuildHub(Object* canvas, Object* player) {
    // The hub lives on the canvas object, which stays active while its panels come and go. Click
    // callbacks capture a copy of the handle, not the local pointer.
    UIManager* hub = canvas->AddComponent<UIManager>();
    engine::Handle<UIManager> h(hub);
    hub->Player = player;

    // Made without a click call, unlike the HUD buttons; the hub reaches it through breakButton.
    // It starts hidden.
    engine::Button* harvest = MakeButton(canvas, "breakButton", "Harvest", {kPlaceButtonsX, 150}, Look({260, 96}));
    harvest->object().SetActive(false);
    hub->breakButton = harvest;

    // Uses the same corner and offset as CoinsLabel further down, so the effect appears at the
    // coin count. Move the two together.
    hub->coinParticle =
        MakePanel(canvas, "coinParticle", {plan::kMargin, -plan::kMargin}, {60, 60}, Color::FromBytes(250, 210, 40));
    plan::Anchor(hub->coinParticle.get(), plan::kTopLeft);
    hub->coinParticle->SetActive(false);
    hub->coinsEffect = MakePanel(canvas, "coinsEffect", {0, 200}, {300, 300}, Color::FromBytes(250, 210, 40, 160));
    hub->coinsEffect->SetActive(false);

    HudButton(canvas, "pauseButton", "Pause", 0, "UIManager.Pause", [h] { h->Pause(); });
    // The pause menu: a modal layer over everything but a full-screen ad, dimming the game.
    Object* pause = MakeScreenPanel(canvas, "pausePanel", Color::FromBytes(10, 14, 24, 235), true);
    plan::Layer(pause, plan::kPauseRank);
    MakePanel(pause, "Frame", {0, 40}, {600, 560}, Color::FromBytes(30, 42, 66));
    MakeLabel(pause, "Title", "Paused", {0, 250}, {500, 60}, kFont);
    // The three buttons are 112 apart (130, 18, -94), which leaves 16 between buttons 96 high.
    MakeButton(pause, "resumeButton", "Resume", {0, 130}, "UIManager.Resume", [h] { h->Resume(); }, Look({320, 96}));
    MakeButton(pause, "homeButton", "Home", {0, 18}, "UIManager.Home", [h] { h->Home(); }, Look({320, 96}));
    MakeButton(pause, "restartButton", "Restart", {0, -94}, "UIManager.Restart", [h] { h->Restart(); },
               Look({320, 96}));
    // Hidden last, after all its children exist; the hub then keeps the reference with which it
    // can show the menu again.
    pause->SetActive(false);
    hub->pausePanel = pause;

    Object* unlock = CentrePanel(canvas, "unlockPanel", {640, 480}, Color::FromBytes(40, 40, 70, 250));
    Title(unlock, "Unlock this slot");
    // Both labels start empty, since price and remaining videos belong to a particular slot and
    // are not known while the scene is built.
    hub->basePriceTxt = MakeLabel(unlock, "basePriceTxt", "", {-150, 90}, {280, 60}, kFont);
    hub->remainigAds = MakeLabel(unlock, "remainigAds", "", {150, 90}, {280, 60}, kFont);
    // Buy and Watch go to the hub through fields and carry no call here. Close does the same thing
    // for any slot, so it is wired directly.
    hub->coinUnlockButton = MakeButton(unlock, "coinUnlockButton", "Buy", {-150, -20}, Look());
    hub->watchAdButton = MakeButton(unlock, "watchAdButton", "Watch", {150, -20}, Look());
    MakeButton(unlock, "closeButton", "Close", {0, -150}, "UIManager.HideUnlockPanel", [h] { h->HideUnlockPanel(); },
               Look());
    unlock->SetActive(false);
    hub->unlockPanel = unlock;

    Object* reward = CentrePanel(canvas, "rewardPanel", {640, 420}, Color::FromBytes(60, 30, 70, 250));
    MakeLabel(reward, "Title", "Watch a video to take this Zorblin", {0, 140}, {600, 60}, kFont);
    // Shares its object name with the unlock panel's button, so a path must include the parent
    // panel. This one is not stored in hub->watchAdButton, which refers to the unlock panel's
    // button; its click is wired directly instead.
    MakeButton(reward, "watchAdButton", "Watch", {0, 10}, "UIManager.OnWatchAdButton", [h] { h->OnWatchAdButton(); },
               Look());
    MakeButton(reward, "closeButton", "Close", {0, -122}, "UIManager.CloseRewardPanel", [h] { h->CloseRewardPanel(); },
               Look());
    reward->SetActive(false);
    hub->rewardPanel = reward;

    HudButton(canvas, "addCoinsButton", "+100", 1, "UIManager.addCoins", [h] { h->addCoins(); });
    // Numbering continues at 3 because row 2 belongs to the reward shop's button, which is added
    // later by BuildRewardShop.
    HudButton(canvas, "gardenPoseButton", "Garden", 3, "UIManager.GardenPose", [h] { h->GardenPose(); });
    HudButton(canvas, "buyPoseButton", "Seeds", 4, "UIManager.BuyPose", [h] { h->BuyPose(); });
    HudButton(canvas, "sellPoseButton", "Market", 5, "UIManager.SellPose", [h] { h->SellPose(); });

    auto* coins = MakeLabel(canvas, "CoinsLabel", "", {plan::kMargin, -plan::kMargin}, {220, 64}, kFont);
    plan::Anchor(&coins->object(), plan::kTopLeft);
    coins->object().AddComponent<CoinUI>()->coinText = coins;

    // A root object outside the canvas, because the poses are places in the world and not parts of
    // the screen.
    Object* poses = Object::Create("playerPoses");
    // The list runs garden, seed stand, sell stand, the same order as the three pose buttons; keep
    // it when adding a pose. Yaw 0 faces the plots at higher z, and 180 faces the stands at lower
    // z.
    hub->playerPoses = {Marker(poses, "garden", kGardenPose, 0), Marker(poses, "seedStand", kSeedStandPose, 180),
                        Marker(poses, "sellStand", kSellStandPose, 180)};
    return hub;
}

// --- the inventory panel

InventoryUI* BuildInventoryPanel(Object* canvas) {
    Object* holder = MakeElement(canvas, "InventoryUI", {0, 0}, {0, 0});
    plan::Fill(holder);  // the screen, so the column below hangs from its corner
    auto* ui = holder->AddComponent<InventoryUI>();  // beside the panel, so key I can reopen it
    // A column at the left, under the coin label and above the kit's stick: five rows.
    Object* panel =
        MakePanel(holder, "InventoryUi", {plan::kMargin, -104}, {240, 544}, Color::FromBytes(20, 40, 20, 225));
    plan::Anchor(panel, plan::kTopLeft);
    // As large as the panel around it, so the layout has the whole column to stack rows in. Five
    // rows have four gaps of 8 between them, 32 of the 544 in total.
    Object* content = MakeElement(panel, "contentPanel", {0, 0}, {240, 544});
    auto* layout = content->AddComponent<engine::RowLayout>();
    layout->vertical = true;
    layout->spacing = 8;
    layout->padding = {0, 12};
    ui->InventoryUi = panel;
    // Rows are not built here: the component gets a template for one slot and the transform that
    // the slots belong under.
    ui->itemSlotPrefab = InventoryRowTemplate();
    ui->contentPanel = &content->transform();
    panel->SetActive(false);
    // The scene's inventory rebuilds this panel; the foundation's plain one goes.
    Object* inventoryObject = SceneRoot("InventoryManager");
    // Without an InventoryManager in the scene the swap is skipped and the new panel is still
    // built. The old panel has to be destroyed before the field is overwritten, because the field
    // is the only way to it here.
    if (auto* inventory = inventoryObject ? inventoryObject->GetComponent<InventoryManager>() : nullptr) {
        if (InventoryUI* plain = inventory->inventoryUI.get()) Object::Destroy(&plain->object());
        inventory->inventoryUI = ui;
    }
    return ui;
}

// --- the stands

// A walk-in stand: its counter, the stand component and the trigger volume that opens it.
template <class Kind>
Kind* Stand(const char* name, Vector3 at, Color color) {
    // Kind is the component that the trigger calls on, so it must be assignable to
    // interactableTarget. It is returned so that the caller can attach the panel, whose field has
    // a different name in each kind.
    Object* stand = Object::Create(name);
    stand->transform().SetPosition(at);
    MakePart(stand, "Body", engine::PrimitiveShape::Cube, color, {0, 1, 0}, {3, 2, 1.5f});
    auto* shop = stand->AddComponent<Kind>();
    // A child of the stand, so the volume follows when the stand moves. It is larger than the
    // counter in each dimension, 4 x 3 x 4 against 3 x 2 x 1.5.
    Object* volume = Object::Create("InteractionTrigger", &stand->transform());
    AddVolume(volume, kStandVolume);
    volume->AddComponent<InteractionTrigger>()->interactableTarget = shop;
    return shop;
}

// Makes one row per id in kSeedStandItems, then gives the same panel to the hub and to the walk-in
// stand, so both act on one object.
void BuildSeedStand(Object* canvas, UIManager* hub) {
    Object* panel = CentrePanel(canvas, "seedShop", kCentrePanel, Color::FromBytes(30, 50, 30, 250));
    Title(panel, "Seeds");
    // Five rows of 88 with 16 between them, under the title.
    Object* rows = MakeElement(panel, "Rows", {0, -24}, {800, 504});
    float y = 208;
    // Row centres run 208, 104, 0, -104, -208. With 44 above and below, they fill the 504 of the
    // container exactly, from 252 to -252. A sixth item would land at -312, outside it, so a
    // longer list needs new measures.
    for (const std::string& id : kSeedStandItems) {
        engine::Asset<InventoryItem> item = CatalogueRecord(id);
        Object* row = MakePanel(rows, id, {0, y}, {800, 88}, Color::FromBytes(50, 70, 50, 230));
        auto* ui = row->AddComponent<ShopItemUI>();
        // The row keeps the catalogue record, while the name and price labels are created empty
        // and are reached through the fields set below.
        ui->itemData = item;
        ui->iconImage = MakeElement(row, "iconImage", {-350, 0}, {76, 76})->AddComponent<engine::Image>();
        ui->nameText = MakeLabel(row, "nameText", "", {-200, 0}, {200, 60}, kFont);
        ui->priceText = MakeLabel(row, "priceText", "", {-45, 0}, {100, 60}, kFont);
        ui->buyButton = MakeButton(row, "buyButton", "Buy", {300, 0}, Look({180, 88}));
        // Relies on MakeButton giving its caption the child name "Text"; renaming that child would
        // break this lookup.
        ui->buyButtonText = ui->buyButton->object().transform().Find("Text")->object().GetComponent<engine::TextLabel>();
        // The row's notes stand between the price and the button, one above the other.
        ui->adText = MakeLabel(row, "adText", "Watch a video", {110, -21}, {200, 40}, kFont);
        // Below kFont so that two notes fit in one row: each is 40 high and their centres are 42
        // apart.
        ui->adText->fontSize = 24;
        ui->adText->object().SetActive(false);
        ui->purchasedText = MakeLabel(row, "purchasedText", "Bought!", {110, 21}, {200, 40}, kFont);
        ui->purchasedText->fontSize = 24;
        ui->purchasedText->object().SetActive(false);
        y -= 104;
    }
    panel->SetActive(false);
    hub->seedShop = panel;

    // The stand is built last because it needs the finished panel for shopPanel.
    Stand<BuyShop>("SeedStand", kSeedStandAt, Color::FromBytes(90, 160, 70))->shopPanel = panel;
}

void BuildSellStand(Object* canvas) {
    Object* panel = CentrePanel(canvas, "sellPanel", kCentrePanel, Color::FromBytes(60, 45, 30, 250));
    Title(panel, "Market");
    // Stays empty here: SellUIManager gets this transform along with a row template.
    Object* content = MakeElement(panel, "contentPanel", {0, -24}, {800, 504});
    auto* layout = content->AddComponent<engine::RowLayout>();
    layout->spacing = 16;
    panel->SetActive(false);

    // The component has an object of its own beside the panel, so it stays active while the panel
    // is hidden.
    Object* builderObject = MakeElement(canvas, "SellUIManager", {0, 0}, {0, 0});
    auto* builder = builderObject->AddComponent<SellUIManager>();
    builder->sellItemPrefab = SellRowTemplate();
    builder->contentPanel = &content->transform();

    Stand<SellShop>("SellStand", kSellStandAt, Color::FromBytes(170, 120, 60))->sellPanel = panel;
}

// --- the reward shop

struct PackData {
    // The id is used four times: as the card's object name, as its title, and as the rewardID of
    // both the shop's entry and the button. The last two must be equal for a watched video to be
    // matched to its pack.
    const char* rewardID;
    int requiredAds;
    float cooldownDuration;
};

void BuildRewardShop(Object* canvas) {
    // The host stays active and carries ShopManager; only the panel below it is shown and hidden.
    Object* host = MakeElement(canvas, "ShopManager", {0, 0}, {0, 0});
    auto* shop = host->AddComponent<ShopManager>();
    Object* panel = CentrePanel(host, "shopPanel", kCentrePanel, Color::FromBytes(40, 30, 60, 250));
    engine::Handle<Object> p(panel);
    // Opening and closing just switch the panel's active state through the handle and do not go
    // through a ShopManager method.
    HudButton(canvas, "rewardShopButton", "Shop", 2, "Object.SetActive(true)", [p] { p->SetActive(true); });
    Title(panel, "Reward shop");
    // Close in the top-right corner, clear of the title.
    engine::Button* close =
        MakeButton(panel, "closeButton", "Close", {-12, -12}, "Object.SetActive(false)", [p] { p->SetActive(false); },
                   Look({150, 88}));
    plan::Anchor(&close->object(), plan::kTopRight);

    // Tab buttons 220 wide stand 260 apart, leaving 40 between them. Each indicator repeats its
    // button's x and width just below it, so button and bar have to be moved together.
    shop->currencyBtn = MakeButton(panel, "currencyBtn", "Coins", {-260, 112}, Look({220, 88}));
    shop->offerBtn = MakeButton(panel, "offerBtn", "Offers", {0, 112}, Look({220, 88}));
    shop->packsBtn = MakeButton(panel, "packsBtn", "Packs", {260, 112}, Look({220, 88}));
    shop->currencySelectedIndicator =
        MakePanel(panel, "currencySelectedIndicator", {-260, 62}, {220, 8}, Color::white());
    shop->offerSelectedIndicator = MakePanel(panel, "offerSelectedIndicator", {0, 62}, {220, 8}, Color::white());
    shop->packsSelectedIndicator = MakePanel(panel, "packsSelectedIndicator", {260, 62}, {220, 8}, Color::white());

    // The three tab pages cover the same 800 x 290 area, so two of them shown together would
    // overlap.
    Object* currency = MakeElement(panel, "currencyPanel", {0, -126}, {800, 290});
    MakeLabel(currency, "Hint", "Watch a video for 100 coins", {0, 60}, {600, 60}, kFont);
    Object* offer = MakeElement(panel, "offerPanel", {0, -126}, {800, 290});
    MakeLabel(offer, "Hint", "Fill a pack with videos to open it", {0, 60}, {600, 60}, kFont);
    Object* packs = MakeElement(panel, "packsPanel", {0, -126}, {800, 290});
    shop->currencyPanel = currency;
    shop->offerPanel = offer;
    shop->packsPanel = packs;

    const PackData data[] = {{"Pack1", 3, 120}, {"Pack2", 2, 60}};
    float x = -200;
    // Cards 360 wide are centred at -200 and 200, which fills the page from -380 to 380. A third
    // pack would be centred at 600 and fall outside.
    for (const PackData& d : data) {
        Object* card = MakePanel(packs, d.rewardID, {x, 0}, {360, 290}, Color::FromBytes(70, 50, 100, 235));
        MakeLabel(card, "Title", d.rewardID, {0, 110}, {300, 50}, kFont);
        RewardItem pack;
        pack.rewardID = d.rewardID;
        pack.requiredAds = d.requiredAds;
        pack.cooldownDuration = d.cooldownDuration;
        pack.adProgressText = MakeLabel(card, "adProgressText", "0", {0, 58}, {300, 50}, kFont);
        MakeLabel(card, "Required", "of " + std::to_string(d.requiredAds), {0, 12}, {300, 50}, kFont);
        engine::Button* watch = MakeButton(card, "rewardButtonObj", "Watch", {0, -85}, Look());
        auto* adButton = watch->object().AddComponent<AdRewardButton>();
        adButton->rewardID = d.rewardID;
        // Declared inside the loop, so each Watch button captures the handle of its own pack.
        engine::Handle<AdRewardButton> b(adButton);
        watch->onClick.AddPersistentListener("AdRewardButton.WatchAd", [b] { b->WatchAd(); });
        pack.rewardButtonObj = &watch->object();
        // Comes after the last field is set, because push_back stores a copy and later changes to
        // the local would not reach the shop.
        shop->rewardItems.push_back(pack);
        x += 400;
    }
    // Lies over the second card's Watch button, whose centre in panel units is (200, -126 - 85 =
    // -211). Moving the cards means moving the hand too.
    shop->handIcon = MakePanel(panel, "handIcon", {140, -230}, {80, 80}, Color::FromBytes(250, 220, 180));
    shop->handIcon->SetActive(false);
    panel->SetActive(false);
}

// --- the tutorial

std::vector<Step> TutorialSteps() {
    // Steps wait for their action unless told otherwise. Only the first and the last pass false,
    // and those two have neither an action nor a target.
    auto step = [](const char* message, Action action, Target target, bool wait = true) {
        Step s;
        s.message = message;
        s.actionType = action;
        s.targetType = target;
        s.waitForTrigger = wait;
        return s;
    };
    // The order is the script of the tutorial, and kPlaceStep below counts into it from 0: the
    // welcome is 0 and placing the Zorblin is 6. Inserting or removing a step before that one
    // means changing kPlaceStep.
    return {
        step("Welcome to your garden! Press OK to start.", Action::None, Target::None, false),
        step("Walk to the seed stand and buy a seed.", Action::BuySeed, Target::SeedShop),
        step("Pick your seed in the inventory.", Action::SelectSeed, Target::None),
        step("Tap a free plot to plant it.", Action::PlantSeed, Target::PlantArea),
        step("Your plants shoot the Zorblins. Defeat one!", Action::KillZorblin, Target::None),
        step("Tap the captured Zorblin to take it in hand.", Action::SelectZorblin, Target::None),
        step("Carry it to the base and place it on a slot.", Action::PlaceZorblin, Target::Base),
        step("Well done! Walk into the slot to collect its coins.", Action::None, Target::None, false),
    };
}

// The index of the step that waits for the player at the base.
constexpr int kPlaceStep = 6;

void BuildTutorial(Object* canvas) {
    Object* host = MakeElement(canvas, "TutorialManager", {0, 0}, {0, 0});
    plan::Fill(host);  // the screen, so the panel hangs from its top edge
    plan::Layer(host, plan::kTutorialRank);
    // The panel sits under the manager, so a completed tutorial hides it with itself. At the
    // top, under the banner, between the ad timers.
    Object* panel = MakePanel(host, "panel", {0, -91}, {840, 180}, Color::FromBytes(20, 20, 30, 230));
    plan::Anchor(panel, plan::kTop);
    // The text runs from -400 to 220 in a panel 840 wide, and the OK button from 240 to 400, so
    // long messages stay clear of it.
    auto* text = MakeLabel(panel, "instructionText", "", {-90, 0}, {620, 160}, kFont);
    engine::Button* ok = MakeButton(panel, "okButton", "OK", {-20, 0}, Look({160, 96}));
    plan::Anchor(&ok->object(), plan::kRight);
    auto* source = host->AddComponent<engine::AudioSource>();
    // Keeps the source silent when the scene starts.
    source->playOnAwake = false;

    // A root object, since the line is drawn in the world. Its markers are children placed by
    // world position.
    Object* guide = Object::Create("TutorialArrowLine");
    auto* renderer = guide->AddComponent<engine::LineRenderer>();
    renderer->startColor = renderer->endColor = Color::FromBytes(250, 230, 80);
    auto* line = guide->AddComponent<TutorialArrowLine>();
    line->startPosition = &Marker(guide, "startPosition", kGuideStart, 0)->transform();
    // Uses the stand's own position, not the pose in front of it, so the line leads into the
    // trigger volume.
    line->seedShop = &Marker(guide, "seedShop", kSeedStandAt, 0)->transform();
    line->plantPos = &Marker(guide, "plantPos", kPlantArea, 0)->transform();
    line->basePose = &Marker(guide, "basePose", kBaseArea, 0)->transform();
    guide->SetActive(false);  // shown by the steps that point somewhere

    auto* tutorial = host->AddComponent<TutorialManager>();
    tutorial->panel = panel;
    tutorial->instructionText = text;
    tutorial->okButton = ok;
    tutorial->audioSource = source;
    tutorial->arrowLine = line;
    // The manager receives the whole list at once, and its targets correspond to the three end
    // points given to the guide line above.
    tutorial->steps = TutorialSteps();
    // Looks the clip up by name. Without a "Click" entry typeSound keeps its default, and with
    // several the last one wins.
    for (const auto& sound : SoundTable())
        if (sound.name == "Click") tutorial->typeSound = sound.clip;

    Object* base = Object::Create("TutorialTrigger");
    base->transform().SetPosition(kBaseArea);
    AddVolume(base, kBaseVolume);
    auto* trigger = base->AddComponent<TutorialTrigger>();
    // Action and step describe the same moment: step 6 is the one whose action is PlaceZorblin.
    // Change them together.
    trigger->triggerAction = Action::PlaceZorblin;
    trigger->requiredStep = kPlaceStep;
}

}  // namespace

void BuildInterfaceGamePlay() {
    // Lives until the function returns, so the fields filled after each AddComponent are set while
    // the scope is still open.
    engine::BuildScope scope;
    Object* canvas = MakeCanvas("UIManager");
    // The player is looked up by name, so it has to exist before this builder runs.
    UIManager* hub = BuildHub(canvas, SceneRoot("Player"));
    // The captured tray belongs to the combat canvas. If that canvas or its inventoryPanel is
    // absent, the hub's field is left as it was.
    if (Object* combat = SceneRoot("CombatCanvas"))
        if (engine::Transform* captured = combat->transform().Find("inventoryPanel")) hub->inventoryPanel = &captured->object();
    BuildInventoryPanel(canvas);
    BuildSeedStand(canvas, hub);
    BuildSellStand(canvas);
    BuildRewardShop(canvas);
    BuildTutorial(canvas);
    Object::Create("dummy")->AddComponent<dummy>();
}

}  // namespace scenes
