#include "scenes/GamePlayInterface.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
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

namespace scenes {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::Vector3;
using Action = TutorialManager::TutorialActionType;
using Step = TutorialManager::TutorialStep;
using Target = Step::TargetType;

// --- world positions
constexpr Vector3 kStandVolume{4, 3, 4};
constexpr Vector3 kGardenPose{-10, 0, 4};  // in front of the plots, facing them
constexpr Vector3 kSeedStandPose{-6, 0, -3.5f};
constexpr Vector3 kSellStandPose{6, 0, -3.5f};
constexpr Vector3 kGuideStart{0, 0.2f, 0};
constexpr Vector3 kPlantArea{-10, 0, 8.5f};
constexpr Vector3 kBaseArea{0, 0, 6};
constexpr Vector3 kBaseVolume{3, 3, 3};

// --- UI pieces

Object* Element(Object* parent, const std::string& name, Vector2 position, Vector2 size) {
    auto* element = Object::Create(name, &parent->transform());
    auto* rect = element->AddComponent<engine::UiRect>();
    rect->anchoredPosition = position;
    rect->size = size;
    return element;
}

Object* Panel(Object* parent, const std::string& name, Vector2 position, Vector2 size, Color color) {
    Object* panel = Element(parent, name, position, size);
    panel->AddComponent<engine::Image>()->color = color;
    return panel;
}

engine::TextLabel* Label(Object* parent, const std::string& name, const std::string& text, Vector2 position,
                         Vector2 size = {300, 60}) {
    auto* label = Element(parent, name, position, size)->AddComponent<engine::Label>();
    label->text = text;
    label->fontSize = 30;
    return label;
}

// A button with its caption in a child "Text"; `call` names the handler it is bound to.
engine::Button* Button(Object* parent, const std::string& name, const std::string& caption, Vector2 position,
                       const std::string& call = "", std::function<void()> onClick = nullptr,
                       Vector2 size = {240, 80}) {
    Object* object = Panel(parent, name, position, size, Color::FromBytes(70, 120, 200));
    auto* button = object->AddComponent<engine::Button>();
    if (onClick) button->onClick.AddPersistentListener(call, std::move(onClick));
    Label(object, "Text", caption, {0, 0}, size);
    return button;
}

Object* Marker(Object* parent, const std::string& name, Vector3 position, float yaw) {
    Object* marker = Object::Create(name, parent ? &parent->transform() : nullptr);
    marker->transform().SetPosition(position);
    marker->transform().SetEulerAngles({0, yaw, 0});
    return marker;
}

engine::BoxCollider* Volume(Object* object, Vector3 size) {
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->center = {0, size.y / 2, 0};
    box->isTrigger = true;
    return box;
}

void Body(Object* parent, Vector3 position, Vector3 scale, Color color) {
    Object* body = Object::Create("Body", &parent->transform());
    body->transform().SetLocalPosition(position);
    body->transform().SetLocalScale(scale);
    auto* renderer = body->AddComponent<engine::Renderer>();
    renderer->shape = engine::PrimitiveShape::Cube;
    renderer->color = color;
}

// A root object of the scene being built, by name: the builders before this one
// made them, and they are not woken yet, so the usual queries do not see them.
Object* SceneRoot(const std::string& name) {
    for (Object* root : engine::SceneManager::RootObjects(false))
        if (root->name == name) return root;
    return nullptr;
}

engine::Asset<InventoryItem> CatalogueRecord(const std::string& id) {
    for (const auto& item : ItemCatalogue())
        if (item->itemID == id) return item;
    return nullptr;
}

// --- the hub

UIManager* BuildHub(Object* canvas, Object* player) {
    UIManager* hub = canvas->AddComponent<UIManager>();
    engine::Handle<UIManager> h(hub);
    hub->Player = player;

    engine::Button* harvest = Button(canvas, "breakButton", "Harvest", {0, -300});
    harvest->object().SetActive(false);
    hub->breakButton = harvest;

    hub->coinParticle = Panel(canvas, "coinParticle", {-760, 470}, {60, 60}, Color::FromBytes(250, 210, 40));
    hub->coinParticle->SetActive(false);
    hub->coinsEffect = Panel(canvas, "coinsEffect", {0, 200}, {300, 300}, Color::FromBytes(250, 210, 40, 160));
    hub->coinsEffect->SetActive(false);

    Button(canvas, "pauseButton", "Pause", {840, 480}, "UIManager.Pause", [h] { h->Pause(); }, {140, 80});
    Object* pause = Panel(canvas, "pausePanel", {0, 0}, {600, 520}, Color::FromBytes(20, 30, 50, 235));
    Label(pause, "Title", "Paused", {0, 190});
    Button(pause, "resumeButton", "Resume", {0, 80}, "UIManager.Resume", [h] { h->Resume(); });
    Button(pause, "homeButton", "Home", {0, -30}, "UIManager.Home", [h] { h->Home(); });
    Button(pause, "restartButton", "Restart", {0, -140}, "UIManager.Restart", [h] { h->Restart(); });
    pause->SetActive(false);
    hub->pausePanel = pause;

    Object* unlock = Panel(canvas, "unlockPanel", {0, 0}, {640, 460}, Color::FromBytes(40, 40, 70, 235));
    Label(unlock, "Title", "Unlock this slot", {0, 170});
    hub->basePriceTxt = Label(unlock, "basePriceTxt", "", {-150, 60});
    hub->remainigAds = Label(unlock, "remainigAds", "", {150, 60});
    hub->coinUnlockButton = Button(unlock, "coinUnlockButton", "Buy", {-150, -60});
    hub->watchAdButton = Button(unlock, "watchAdButton", "Watch", {150, -60});
    Button(unlock, "closeButton", "Close", {0, -170}, "UIManager.HideUnlockPanel", [h] { h->HideUnlockPanel(); });
    unlock->SetActive(false);
    hub->unlockPanel = unlock;

    Object* reward = Panel(canvas, "rewardPanel", {0, 0}, {640, 400}, Color::FromBytes(60, 30, 70, 235));
    Label(reward, "Title", "Watch a video to take this Zorblin", {0, 130}, {600, 60});
    Button(reward, "watchAdButton", "Watch", {0, 0}, "UIManager.OnWatchAdButton", [h] { h->OnWatchAdButton(); });
    Button(reward, "closeButton", "Close", {0, -120}, "UIManager.CloseRewardPanel", [h] { h->CloseRewardPanel(); });
    reward->SetActive(false);
    hub->rewardPanel = reward;

    Button(canvas, "addCoinsButton", "+100", {840, 380}, "UIManager.addCoins", [h] { h->addCoins(); }, {140, 80});
    Button(canvas, "gardenPoseButton", "Garden", {-840, 100}, "UIManager.GardenPose", [h] { h->GardenPose(); },
           {160, 70});
    Button(canvas, "buyPoseButton", "Seeds", {-840, 20}, "UIManager.BuyPose", [h] { h->BuyPose(); }, {160, 70});
    Button(canvas, "sellPoseButton", "Market", {-840, -60}, "UIManager.SellPose", [h] { h->SellPose(); },
           {160, 70});

    auto* coins = Label(canvas, "CoinsLabel", "", {-760, 470}, {200, 60});
    coins->object().AddComponent<CoinUI>()->coinText = coins;

    Object* poses = Object::Create("playerPoses");
    hub->playerPoses = {Marker(poses, "garden", kGardenPose, 0), Marker(poses, "seedStand", kSeedStandPose, 180),
                        Marker(poses, "sellStand", kSellStandPose, 180)};
    return hub;
}

// --- the inventory panel

InventoryUI* BuildInventoryPanel(Object* canvas) {
    Object* holder = Element(canvas, "InventoryUI", {0, 0}, {0, 0});
    auto* ui = holder->AddComponent<InventoryUI>();  // beside the panel, so key I can reopen it
    Object* panel = Panel(holder, "InventoryUi", {0, -440}, {1100, 200}, Color::FromBytes(20, 40, 20, 200));
    Object* content = Element(panel, "contentPanel", {0, 0}, {1080, 190});
    auto* layout = content->AddComponent<engine::RowLayout>();
    layout->vertical = false;
    ui->InventoryUi = panel;
    ui->itemSlotPrefab = InventoryRowTemplate();
    ui->contentPanel = &content->transform();
    panel->SetActive(false);
    // The scene's inventory rebuilds this panel; the foundation's plain one goes.
    Object* inventoryObject = SceneRoot("InventoryManager");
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
    Object* stand = Object::Create(name);
    stand->transform().SetPosition(at);
    Body(stand, {0, 1, 0}, {3, 2, 1.5f}, color);
    auto* shop = stand->AddComponent<Kind>();
    Object* volume = Object::Create("InteractionTrigger", &stand->transform());
    Volume(volume, kStandVolume);
    volume->AddComponent<InteractionTrigger>()->interactableTarget = shop;
    return shop;
}

void BuildSeedStand(Object* canvas, UIManager* hub) {
    Object* panel = Panel(canvas, "seedShop", {300, 0}, {760, 720}, Color::FromBytes(30, 50, 30, 235));
    Label(panel, "Title", "Seeds", {0, 320});
    Object* rows = Element(panel, "Rows", {0, -20}, {740, 620});
    float y = 230;
    for (const std::string& id : kSeedStandItems) {
        engine::Asset<InventoryItem> item = CatalogueRecord(id);
        Object* row = Panel(rows, id, {0, y}, {720, 110}, Color::FromBytes(50, 70, 50, 220));
        auto* ui = row->AddComponent<ShopItemUI>();
        ui->itemData = item;
        ui->iconImage = Element(row, "iconImage", {-300, 0}, {90, 90})->AddComponent<engine::Image>();
        ui->nameText = Label(row, "nameText", "", {-140, 0}, {200, 60});
        ui->priceText = Label(row, "priceText", "", {30, 0}, {120, 60});
        ui->buyButton = Button(row, "buyButton", "Buy", {220, 0}, "", nullptr, {160, 80});
        ui->buyButtonText = ui->buyButton->object().transform().Find("Text")->object().GetComponent<engine::TextLabel>();
        ui->adText = Label(row, "adText", "Watch a video", {220, -48}, {200, 30});
        ui->adText->object().SetActive(false);
        ui->purchasedText = Label(row, "purchasedText", "Bought!", {220, 48}, {200, 30});
        ui->purchasedText->object().SetActive(false);
        y -= 120;
    }
    panel->SetActive(false);
    hub->seedShop = panel;

    Stand<BuyShop>("SeedStand", kSeedStandAt, Color::FromBytes(90, 160, 70))->shopPanel = panel;
}

void BuildSellStand(Object* canvas) {
    Object* panel = Panel(canvas, "sellPanel", {300, 0}, {700, 720}, Color::FromBytes(60, 45, 30, 235));
    Label(panel, "Title", "Market", {0, 320});
    Object* content = Element(panel, "contentPanel", {0, -20}, {680, 620});
    auto* layout = content->AddComponent<engine::RowLayout>();
    layout->spacing = 10;
    panel->SetActive(false);

    Object* builderObject = Element(canvas, "SellUIManager", {0, 0}, {0, 0});
    auto* builder = builderObject->AddComponent<SellUIManager>();
    builder->sellItemPrefab = SellRowTemplate();
    builder->contentPanel = &content->transform();

    Stand<SellShop>("SellStand", kSellStandAt, Color::FromBytes(170, 120, 60))->sellPanel = panel;
}

// --- the reward shop

struct PackData {
    const char* rewardID;
    int requiredAds;
    float cooldownDuration;
};

void BuildRewardShop(Object* canvas) {
    Object* host = Element(canvas, "ShopManager", {0, 0}, {0, 0});
    auto* shop = host->AddComponent<ShopManager>();
    Object* panel = Panel(host, "shopPanel", {0, 0}, {900, 700}, Color::FromBytes(40, 30, 60, 240));
    engine::Handle<Object> p(panel);
    Button(canvas, "rewardShopButton", "Shop", {840, 280}, "Object.SetActive(true)", [p] { p->SetActive(true); },
           {140, 80});
    Button(panel, "closeButton", "Close", {380, 310}, "Object.SetActive(false)", [p] { p->SetActive(false); },
           {120, 60});

    shop->currencyBtn = Button(panel, "currencyBtn", "Coins", {-250, 240}, "", nullptr, {200, 70});
    shop->offerBtn = Button(panel, "offerBtn", "Offers", {0, 240}, "", nullptr, {200, 70});
    shop->packsBtn = Button(panel, "packsBtn", "Packs", {250, 240}, "", nullptr, {200, 70});
    shop->currencySelectedIndicator = Panel(panel, "currencySelectedIndicator", {-250, 195}, {200, 8}, Color::white());
    shop->offerSelectedIndicator = Panel(panel, "offerSelectedIndicator", {0, 195}, {200, 8}, Color::white());
    shop->packsSelectedIndicator = Panel(panel, "packsSelectedIndicator", {250, 195}, {200, 8}, Color::white());

    Object* currency = Element(panel, "currencyPanel", {0, -80}, {860, 520});
    Label(currency, "Hint", "Watch a video for 100 coins", {0, 100}, {600, 60});
    Object* offer = Element(panel, "offerPanel", {0, -80}, {860, 520});
    Label(offer, "Hint", "Fill a pack with videos to open it", {0, 100}, {600, 60});
    Object* packs = Element(panel, "packsPanel", {0, -80}, {860, 520});
    shop->currencyPanel = currency;
    shop->offerPanel = offer;
    shop->packsPanel = packs;

    const PackData data[] = {{"Pack1", 3, 120}, {"Pack2", 2, 60}};
    float x = -200;
    for (const PackData& d : data) {
        Object* card = Panel(packs, d.rewardID, {x, 0}, {360, 420}, Color::FromBytes(70, 50, 100, 230));
        Label(card, "Title", d.rewardID, {0, 160});
        RewardItem pack;
        pack.rewardID = d.rewardID;
        pack.requiredAds = d.requiredAds;
        pack.cooldownDuration = d.cooldownDuration;
        pack.adProgressText = Label(card, "adProgressText", "0", {0, 60});
        Label(card, "Required", "of " + std::to_string(d.requiredAds), {0, 10});
        engine::Button* watch = Button(card, "rewardButtonObj", "Watch", {0, -120});
        auto* adButton = watch->object().AddComponent<AdRewardButton>();
        adButton->rewardID = d.rewardID;
        engine::Handle<AdRewardButton> b(adButton);
        watch->onClick.AddPersistentListener("AdRewardButton.WatchAd", [b] { b->WatchAd(); });
        pack.rewardButtonObj = &watch->object();
        shop->rewardItems.push_back(pack);
        x += 400;
    }
    shop->handIcon = Panel(panel, "handIcon", {250, -280}, {80, 80}, Color::FromBytes(250, 220, 180));
    shop->handIcon->SetActive(false);
    panel->SetActive(false);
}

// --- the tutorial

std::vector<Step> TutorialSteps() {
    auto step = [](const char* message, Action action, Target target, bool wait = true) {
        Step s;
        s.message = message;
        s.actionType = action;
        s.targetType = target;
        s.waitForTrigger = wait;
        return s;
    };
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
    Object* host = Element(canvas, "TutorialManager", {0, 0}, {0, 0});
    // The panel sits under the manager, so a completed tutorial hides it with itself.
    Object* panel = Panel(host, "panel", {0, 330}, {900, 220}, Color::FromBytes(20, 20, 30, 220));
    auto* text = Label(panel, "instructionText", "", {0, 30}, {860, 120});
    engine::Button* ok = Button(panel, "okButton", "OK", {330, -70}, "", nullptr, {160, 60});
    auto* source = host->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;

    Object* guide = Object::Create("TutorialArrowLine");
    auto* renderer = guide->AddComponent<engine::LineRenderer>();
    renderer->startColor = renderer->endColor = Color::FromBytes(250, 230, 80);
    auto* line = guide->AddComponent<TutorialArrowLine>();
    line->startPosition = &Marker(guide, "startPosition", kGuideStart, 0)->transform();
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
    tutorial->steps = TutorialSteps();
    for (const auto& sound : SoundTable())
        if (sound.name == "Click") tutorial->typeSound = sound.clip;

    Object* base = Object::Create("TutorialTrigger");
    base->transform().SetPosition(kBaseArea);
    Volume(base, kBaseVolume);
    auto* trigger = base->AddComponent<TutorialTrigger>();
    trigger->triggerAction = Action::PlaceZorblin;
    trigger->requiredStep = kPlaceStep;
}

}  // namespace

void BuildInterfaceGamePlay() {
    engine::BuildScope scope;
    Object* canvas = Object::Create("UIManager");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::UiRect>();
    UIManager* hub = BuildHub(canvas, SceneRoot("Player"));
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
