#include "scenes/FrontendScenes.h"

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Lighting.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "foundation/CoinUI.h"
#include "frontend/AccessorySelectionUI.h"
#include "frontend/DailyRewardsManager.h"
#include "frontend/DayNightSelector.h"
#include "frontend/LoadingManager.h"
#include "frontend/PlayerAccessoryLoader.h"
#include "frontend/PlayerAccessoryManager.h"
#include "frontend/SkyboxLoader.h"
#include "scenes/SettingsPanel.h"
#include "scenes/TestSceneUi.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Handle;
using engine::Object;
using engine::Vector3;

constexpr Color kPanel = Color::FromBytes(30, 40, 60, 230);

Object* Panel(Object* parent, const char* name, bool shown) {
    auto* panel = MakeElement(parent, name, {0, 0}, {1920, 1080});
    panel->AddComponent<engine::Image>()->color = kPanel;
    panel->SetActive(shown);
    return panel;
}

Object* Canvas(const char* name, int sortingOrder = 0) {
    auto* root = Object::Create(name);
    root->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    root->AddComponent<engine::UiRect>();
    return root;
}

engine::Renderer* Shape(Object* o, engine::PrimitiveShape shape, Color color) {
    auto* r = o->AddComponent<engine::Renderer>();
    r->shape = shape;
    r->color = color;
    return r;
}

// The accessory objects of a cat model, one per list entry, named after the entry, all hidden.
std::vector<Handle<Object>> AddAccessories(Object* model, Vector3 headTop) {
    const Color colors[] = {Color::FromBytes(200, 40, 40), Color::FromBytes(240, 90, 180),
                            Color::FromBytes(30, 30, 30), Color::FromBytes(250, 200, 40)};
    std::vector<Handle<Object>> out;
    size_t i = 0;
    for (const auto& info : Accessories()) {
        auto* a = Object::Create(info.name, &model->transform());
        a->transform().SetLocalPosition(headTop);
        a->transform().SetLocalScale({0.4f, 0.2f, 0.4f});
        Shape(a, engine::PrimitiveShape::Cylinder, colors[i++ % 4]);
        a->SetActive(false);
        out.emplace_back(a);
    }
    return out;
}

// A model that wears the chosen skin and at most one accessory.
PlayerAccessoryManager* DressableCat(Object* model, engine::Renderer* skin, Vector3 headTop) {
    auto* dress = model->AddComponent<PlayerAccessoryManager>();
    dress->skin = skin;
    dress->allMaterials = CatMaterials();
    dress->accessories = AddAccessories(model, headTop);
    return dress;
}

Object* MakeCamera(Vector3 position, Vector3 euler) {
    auto* camera = Object::Create("MainCamera");
    camera->tag = "MainCamera";
    camera->transform().SetPosition(position);
    camera->transform().SetEulerAngles(euler);
    camera->AddComponent<engine::Camera>();
    return camera;
}

void BuildAccessoryPanel(Object* panel, PlayerAccessoryManager* model) {
    auto* list = panel->AddComponent<AccessorySelectionUI>();
    Handle<AccessorySelectionUI> ui(list);
    list->accessories = Accessories();
    list->playerManager = model;
    for (int i = 0; i < static_cast<int>(Accessories().size()); ++i)
        MakeButton(panel, "OnAccessoryButtonClick", Accessories()[static_cast<size_t>(i)].name.c_str(),
                   {-750.0f + 250.0f * i, -300}, "AccessorySelectionUI.OnAccessoryButtonClick",
                   [ui, i] { ui->OnAccessoryButtonClick(i); });
    auto* badge = MakeElement(panel, "PriceBadge", {300, -420}, {200, 80});
    badge->AddComponent<engine::Image>()->color = Color::FromBytes(250, 200, 40);
    list->priceText = MakeLabel(badge, "priceText", "", {0, 0}, {200, 80});
    list->buyButton = MakeButton(panel, "buyButton", "Buy", {600, -420}, "AccessorySelectionUI.OnBuyButtonClick",
                                 [ui] { ui->OnBuyButtonClick(); })
                          ->GetComponent<engine::Button>();
    list->nextButton = MakeButton(panel, "nextButton", "Next", {600, -420},
                                  "AccessorySelectionUI.OnNextButtonClick(Customization)",
                                  [ui] { ui->OnNextButtonClick(kCustomization); })
                           ->GetComponent<engine::Button>();
}

}  // namespace

// --- scene data

const std::vector<engine::Material>& CatMaterials() {
    static const std::vector<engine::Material> materials = {
        {"GingerFur", Color::FromBytes(240, 170, 80)},
        {"TabbyFur", Color::FromBytes(150, 120, 90)},
        {"NightFur", Color::FromBytes(40, 40, 50)},
        {"SnowFur", Color::FromBytes(245, 245, 250)},
    };
    return materials;
}

const std::vector<int>& CatPrices() {
    static const std::vector<int> prices = {0, 500, 1000, 2500};
    return prices;
}

const std::vector<AccessorySelectionUI::AccessoryInfo>& Accessories() {
    static const std::vector<AccessorySelectionUI::AccessoryInfo> list = {
        {"Cap", 0}, {"Bow", 150}, {"Glasses", 300}, {"Crown", 1200}};
    return list;
}

// --- builders

engine::Object* BuildLoadingOverlay(const char* sceneToLoad, bool withConsent) {
    engine::BuildScope scope;
    auto* root = Canvas("LoadingManager", 100);  // drawn over every menu panel
    auto* overlay = root->AddComponent<LoadingManager>();
    overlay->SceneToLoad = sceneToLoad;
    overlay->privacyPolicy = kPrivacyPolicy;

    auto* loading = Panel(root, "Loading", false);
    MakeLabel(loading, "Text", "Loading...", {0, 80}, {600, 80});
    auto* bar = MakeElement(loading, "fillImage", {0, -40}, {1000, 40});
    auto* fill = bar->AddComponent<engine::Image>();
    fill->color = Color::FromBytes(90, 200, 90);
    fill->SetFillAmount(0);
    overlay->Loading = loading;
    overlay->fillImage = fill;

    if (withConsent) {
        auto* consent = Panel(root, "consentPanal", false);
        Handle<LoadingManager> handle(overlay);
        MakeLabel(consent, "Text", "We use your data to show you ads. Please read and accept our privacy policy.",
                  {0, 160}, {1400, 120});
        MakeButton(consent, "OpenPrivacy", "Privacy policy", {-250, -100}, "LoadingManager.OpenPrivacy",
                   [handle] { handle->OpenPrivacy(); });
        MakeButton(consent, "OkAccepted", "Accept", {250, -100}, "LoadingManager.OkAccepted",
                   [handle] { handle->OkAccepted(); });
        overlay->consentPanal = consent;
    }
    return root;
}

void BuildMainMenu() {
    engine::BuildScope scope;
    MakeCamera({0, 1.5f, -5}, {10, 0, 0});

    // The cat models of the carousel and the customisation model.
    auto* catholder = Object::Create("catholder");
    for (size_t i = 0; i < CatMaterials().size(); ++i) {
        auto* cat = Object::Create("allcats", &catholder->transform());
        auto* body = Object::Create("Body", &cat->transform());
        Shape(body, engine::PrimitiveShape::Capsule, CatMaterials()[i].color)->materials = {CatMaterials()[i]};
        auto* dance = body->AddComponent<engine::Animator>();
        dance->AddState({.name = "Idle"});
        dance->AddState({.name = "Dance" + std::to_string(i), .duration = 2.0f});
        cat->SetActive(false);
    }
    auto* customization = Object::Create("customizationObject");
    auto* skin = Shape(customization, engine::PrimitiveShape::Capsule, Color::white());
    DressableCat(customization, skin, {0, 2.1f, 0});
    customization->SetActive(false);
    auto* particle = Object::Create("customizationParticle");
    particle->AddComponent<engine::ParticleSystem>()->playOnAwake = true;
    particle->SetActive(false);
    auto* rewards = Object::Create("DailyRewardsManager");
    rewards->AddComponent<DailyRewardsManager>();

    // The menu's panels.
    auto* menu = Canvas("MainMenuManager");
    auto* main = Panel(menu, "mainBGPanel", true);
    auto* coins = MakeLabel(main, "coinText", "", {700, 460}, {300, 80});
    coins->object().AddComponent<CoinUI>()->coinText = coins;
    Panel(menu, "characterSelection", false);
    auto* customise = Panel(menu, "PlayerSelection", false);
    BuildAccessoryPanel(customise, customization->GetComponent<PlayerAccessoryManager>());
    Panel(menu, "plantSelection", false);
    Panel(menu, "ModeSelectionPanel", false);
    auto* env = Panel(menu, "envSelection", false);
    Handle<DayNightSelector> selector(env->AddComponent<DayNightSelector>());
    MakeButton(env, "SetDayAndLoad", "Day", {-250, 0}, "DayNightSelector.SetDayAndLoad",
               [selector] { selector->SetDayAndLoad(); });
    MakeButton(env, "SetNightAndLoad", "Night", {250, 0}, "DayNightSelector.SetNightAndLoad",
               [selector] { selector->SetNightAndLoad(); });
    MakeSettingsPanel(menu, "SettingPanel");
    Panel(menu, "ExitPanel", false);

    BuildLoadingOverlay("", false);
}

void BuildCustomization() {
    engine::BuildScope scope;
    MakeCamera({0, 1.5f, -4}, {10, 0, 0});
    auto* cat = Object::Create("PlayerAccessoryManager");
    auto* skin = Shape(cat, engine::PrimitiveShape::Capsule, Color::white());
    auto* dress = DressableCat(cat, skin, {0, 2.1f, 0});
    Object::Create("PlayerAccessoryLoader")->AddComponent<PlayerAccessoryLoader>()->playerManager = dress;

    auto* canvas = Canvas("Customization");
    BuildLoadingOverlay("", false);
    MakeButton(canvas, "PlayGame", "Play", {600, -420}, "LoadingManager.PlayGame", [] {
        if (LoadingManager::Instance) LoadingManager::Instance->PlayGame();
    });
    MakeButton(canvas, "Home", "Home", {-600, -420}, "SceneManager.LoadScene(MainMenu)",
               [] { engine::SceneManager::LoadScene(kMainMenu); });
}

void BuildFrontendGamePlay() {
    engine::BuildScope scope;
    auto* loader = Object::Create("SkyboxLoader")->AddComponent<SkyboxLoader>();
    loader->daySkybox = std::make_shared<engine::Material>(engine::Material{"DaySkybox", Color::FromBytes(120, 190, 250)});
    loader->nightSkybox =
        std::make_shared<engine::Material>(engine::Material{"NightSkybox", Color::FromBytes(15, 20, 50)});
    auto* sun = Object::Create("sunLight");
    sun->transform().SetEulerAngles({50, -30, 0});
    loader->sunLight = sun->AddComponent<engine::Light>();

    // The player wears the chosen cat's skin and the stored accessory.
    Object* player = nullptr;
    for (Object* root : engine::SceneManager::RootObjects(false))
        if (root->name == "Player") player = root;
    if (!player) return;
    auto* skin = player->GetComponent<engine::Renderer>();
    if (!skin) skin = Shape(player, engine::PrimitiveShape::Capsule, Color::white());
    auto* dress = DressableCat(player, skin, {0, 2.1f, 0});
    player->AddComponent<PlayerAccessoryLoader>()->playerManager = dress;
}

}  // namespace scenes
