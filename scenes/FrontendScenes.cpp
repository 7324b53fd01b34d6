/*
 * Builds the main menu, the customisation scene, the loading overlay and the gameplay scene's sky
 * and player looks, and holds the tables of furs, prices, accessories and rewarded plants they
 * use. A builder creates the objects, assigns them to the fields of the controlling components,
 * and gives buttons callbacks that keep handles to those components. DressableCat serves all three
 * scenes, so a fur or accessory index means the same entry in each. The tables are matched by
 * position: their order is part of the data.
 */
#include "scenes/FrontendScenes.h"

#include <iterator>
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
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Sprite.h"
#include "frontend/AccessorySelectionUI.h"
#include "frontend/DailyRewardsManager.h"
#include "frontend/DailyRewardsPanel.h"
#include "frontend/MainMenuManager.h"
#include "frontend/PlayerSelection.h"
#include "frontend/DayNightSelector.h"
#include "frontend/LoadingManager.h"
#include "frontend/PlayerAccessoryLoader.h"
#include "frontend/PlayerAccessoryManager.h"
#include "frontend/SkyboxLoader.h"
#include "garden/RewardedPlantSelectionUI.h"
#include "scenes/Layout.h"
#include "scenes/SceneObjects.h"
#include "scenes/SettingsPanel.h"
#include "scenes/SceneUi.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Handle;
using engine::Object;
using engine::Vector3;

// Fully opaque, so a panel in this colour hides the world behind it.
constexpr Color kPanel = Color::FromBytes(30, 40, 60, 255);
// The screens that show a cat model keep the middle clear: the model is drawn in the world behind.
constexpr Color kSeeThrough = Color::FromBytes(30, 40, 60, 0);

// Makes the buttons bound to handlers of one component: each is named after its handler and
// bound as "Type.handler".
template <class Owner>
struct HandlerButtons {
    // Copied into each callback and used there without a check, so the owner must live as long as
    // its buttons. Here the buttons sit beneath the object that carries the owner.
    Handle<Owner> owner;
    const char* type;

    // The handler's name only labels the button, while `fn` decides what runs, so change both
    // together. For "PlayGame" on MainMenuManager the object is called "PlayGame" and the call
    // "MainMenuManager.PlayGame".
    engine::Button* operator()(Object* parent, const char* handler, const char* caption, engine::Vector2 at,
                               void (Owner::*fn)()) const {
        return MakeButton(parent, handler, caption, at, std::string(type) + "." + handler,
                          [o = owner, fn] { (o.get()->*fn)(); });
    }
};

// The accessory objects of a cat model, one per list entry, named after the entry, all hidden.
std::vector<Handle<Object>> AddAccessories(Object* model, Vector3 headTop) {
    // Keeps the order of Accessories(), so entry i here is the model of entry i there. The panel's
    // buttons pass that same index.
    std::vector<Handle<Object>> out;
    size_t i = 0;
    for (const auto& info : Accessories()) {
        auto* a = MakePart(model, info.name, engine::PrimitiveShape::Cylinder, AccessoryColor(i++), headTop,
                           {0.4f, 0.2f, 0.4f});
        a->SetActive(false);
        out.emplace_back(a);
    }
    return out;
}

// A model that wears the chosen skin and at most one accessory.
PlayerAccessoryManager* DressableCat(Object* model, engine::Renderer* skin, Vector3 headTop) {
    // Expects a renderer that already exists, since the manager changes the look of that one.
    // Material and accessory lists come from the shared tables, which keeps the models of the
    // different scenes in step.
    auto* dress = model->AddComponent<PlayerAccessoryManager>();
    dress->skin = skin;
    dress->allMaterials = CatMaterials();
    dress->accessories = AddAccessories(model, headTop);
    return dress;
}

// The panel and `model` must both be filled from Accessories(): a button passes a bare index, and
// a different order on either side would sell one accessory and show another.
void BuildAccessoryPanel(Object* panel, PlayerAccessoryManager* model) {
    auto* list = panel->AddComponent<AccessorySelectionUI>();
    Handle<AccessorySelectionUI> ui(list);
    list->accessories = Accessories();
    list->playerManager = model;
    // One row, 240 wide and 16 apart, centred.
    const int count = static_cast<int>(Accessories().size());
    // With four accessories the middle is index 1.5, so the buttons stand at -384, -128, 128 and
    // 384. They share one object name; the index captured by value is what tells them apart.
    for (int i = 0; i < count; ++i)
        MakeButton(panel, "OnAccessoryButtonClick", Accessories()[static_cast<size_t>(i)].name,
                   {256.0f * (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f), -290},
                   "AccessorySelectionUI.OnAccessoryButtonClick", [ui, i] { ui->OnAccessoryButtonClick(i); },
                   {.size = {240, 96}});
    auto* badge = MakePanel(panel, "PriceBadge", {300, -420}, {200, 80}, Color::FromBytes(250, 200, 40));
    list->priceText = MakeLabel(badge, "priceText", "", {0, 0}, {200, 80});
    // Buy and Next lie on the same spot, so at most one of them should be active at a time.
    list->buyButton = MakeButton(panel, "buyButton", "Buy", {600, -420}, "AccessorySelectionUI.OnBuyButtonClick",
                                 [ui] { ui->OnBuyButtonClick(); });
    list->nextButton = MakeButton(panel, "nextButton", "Next", {600, -420},
                                  "AccessorySelectionUI.OnNextButtonClick(Customization)",
                                  [ui] { ui->OnNextButtonClick(kCustomization); });
}

// The component sits on the very panel it controls, and that panel starts hidden, so the call that
// opens it has to come from outside: BuildMainMenu puts a "Show" button on the main panel for
// this.
DailyRewardsPanel* BuildDailyRewardsPanel(Object* parent) {
    auto* panel = MakeScreenPanel(parent, "DailyRewardsPanel", kPanel, false);
    auto* daily = panel->AddComponent<DailyRewardsPanel>();
    daily->panelRoot = panel;
    // Seven cards, 240 wide and 16 apart, each with its Claim button inside it.
    for (int i = 0; i < 7; ++i) {
        // Day 1 is centred at -768, day 4 at 0 and day 7 at 768, so the row reaches 888 to either
        // side.
        auto* cell = MakePanel(panel, "days", {256.0f * static_cast<float>(i - 3), 100}, {240, 320},
                               Color::FromBytes(60, 80, 120));
        MakeLabel(cell, "Text", "Day " + std::to_string(i + 1), {0, 110}, {220, 60});
        DailyRewardsPanel::DayCell data;
        data.dayContainer = &cell->transform();
        // The day's state at a glance; none of them takes a press.
        auto look = [](Object* o, Color color) {
            // The overlays are added after the Claim button and cover it; as press targets they
            // could catch the press meant for the button.
            auto* image = o->AddComponent<engine::Image>();
            image->color = color;
            image->raycastTarget = false;
            return o;
        };
        // The glow of the claimable day lies under its Claim button, so the button keeps its colour.
        data.highlight = look(MakeElement(cell, "highlight", {0, 0}, {240, 320}), Color::FromBytes(255, 210, 80, 90));
        // The callback is empty here; the component receives the button itself through the day's
        // data.
        data.claimButton =
            MakeButton(cell, "claimButton", "Claim", {0, -100}, "DailyRewardsPanel.Claim", [] {}, {.size = {208, 88}});
        data.claimedOverlay = look(MakeElement(cell, "claimedOverlay", {0, 0}, {240, 320}), Color::FromBytes(10, 20, 30, 170));
        MakeLabel(data.claimedOverlay.get(), "Text", "Claimed", {0, 10}, {220, 60});
        data.notClaimedYetlocked =
            look(MakeElement(cell, "notClaimedYetlocked", {0, 0}, {240, 320}), Color::FromBytes(0, 0, 0, 110));
        data.notClaimedYet = look(MakeElement(cell, "notClaimedYet", {0, 10}, {72, 72}), Color::white());
        data.notClaimedYet->GetComponent<engine::Image>()->sprite = engine::MakeSprite("lock");
        // Stores a copy, so the fields have to be filled before this point. Index 0 is day 1.
        daily->days.push_back(data);
    }
    // The x3 button has a container of its own, which lets the two be shown or hidden as one.
    auto* container = MakeElement(panel, "threeXButtonContainer", {300, -300}, {320, 100});
    daily->threeXButtonContainer = &container->transform();
    daily->threeXRewardBtn = MakeButton(container, "threeXRewardBtn", "x3", {0, 0}, "DailyRewardsPanel.ThreeX", [] {});
    daily->closeButton = MakeButton(panel, "closeButton", "Close", {-300, -300}, "DailyRewardsPanel.Hide", [] {});
    auto* effect = MakeElement(panel, "coinsEffect", {0, 300}, {400, 120});
    effect->AddComponent<engine::ParticleSystem>()->playOnAwake = true;
    // Off from the start, so the coins stay out of sight until the object is switched on.
    effect->SetActive(false);
    daily->coinsEffect = effect;
    return daily;
}

// Makes the widgets and hands them to the component; the four buttons get empty callbacks here.
// Watch and Select share one spot, so showing both at once would put one over the other.
void BuildPlantCarousel(Object* panel) {
    auto* carousel = panel->AddComponent<RewardedPlantSelectionUI>();
    carousel->plantImage = MakeElement(panel, "plantImage", {0, 200}, {300, 300})->AddComponent<engine::Image>();
    carousel->plantNameText = MakeLabel(panel, "plantNameText", "", {0, 0}, {600, 80});
    carousel->statsText = MakeLabel(panel, "statsText", "", {0, -100}, {600, 120});
    carousel->watchAdButton = MakeButton(panel, "watchAdButton", "Watch", {0, -260}, "", [] {});
    carousel->selectButton = MakeButton(panel, "selectButton", "Select", {0, -260}, "", [] {});
    carousel->nextButton = MakeButton(panel, "nextButton", ">", {700, 0}, "", [] {});
    carousel->prevButton = MakeButton(panel, "prevButton", "<", {-700, 0}, "", [] {});
    carousel->plantDataList = RewardedPlants();
}

}  // namespace

// --- scene data

const std::vector<engine::Material>& CatMaterials() {
    // The position is the cat's number: the menu makes one model per entry and pairs it with the
    // same position in CatPrices(). A new fur therefore needs a new price, and reordering one list
    // means reordering the other.
    static const std::vector<engine::Material> materials = {
        {"GingerFur", Color::FromBytes(240, 170, 80)},
        {"TabbyFur", Color::FromBytes(150, 120, 90)},
        {"NightFur", Color::FromBytes(40, 40, 50)},
        {"SnowFur", Color::FromBytes(245, 245, 250)},
    };
    return materials;
}

const std::vector<int>& CatPrices() {
    // One price per fur, in the same order: index 0 is GingerFur at 0 and index 3 is SnowFur at
    // 2500.
    static const std::vector<int> prices = {0, 500, 1000, 2500};
    return prices;
}

const std::vector<engine::Asset<RewardedPlantData>>& RewardedPlants() {
    // Built on the first call and kept, so later calls hand out the same plant objects.
    static const std::vector<engine::Asset<RewardedPlantData>> plants = [] {
        auto klonkin = std::make_shared<RewardedPlantData>();
        klonkin->plantName = "Klonkin";  // the "Klonkin1" record of the gameplay catalogue
        // The sprite name and tint repeat those MakeRecord gives the gameplay record, so the plant
        // looks the same in the menu; change them in both places.
        klonkin->icon = engine::MakeSprite("icon_Klonkin1", Color{0.1f, 0.8f, 0.7f, 1});
        klonkin->damage = 10;
        klonkin->range = 12;
        klonkin->adsRequired = 2;
        return std::vector<engine::Asset<RewardedPlantData>>{klonkin};
    }();
    return plants;
}

const std::vector<AccessorySelectionUI::AccessoryInfo>& Accessories() {
    // The position identifies the accessory in the button callbacks and the models' lists, so
    // inserting an entry in the middle shifts the ones after it. The number beside the name is its
    // price.
    static const std::vector<AccessorySelectionUI::AccessoryInfo> list = {
        {"Cap", 0}, {"Bow", 150}, {"Glasses", 300}, {"Crown", 1200}};
    return list;
}

Color AccessoryColor(size_t index) {
    constexpr Color colors[] = {Color::FromBytes(200, 40, 40), Color::FromBytes(240, 90, 180),
                                Color::FromBytes(30, 30, 30), Color::FromBytes(250, 200, 40)};
    // Wraps round when there are more accessories than colours: index 4 gets the colour of index 0
    // again.
    return colors[index % std::size(colors)];
}

// --- builders

engine::Object* BuildLoadingOverlay(const char* sceneToLoad, bool withConsent) {
    engine::BuildScope scope;
    auto* root = MakeCanvas("LoadingManager", 100);  // drawn over every menu panel
    auto* overlay = root->AddComponent<LoadingManager>();
    overlay->SceneToLoad = sceneToLoad;
    overlay->privacyPolicy = kPrivacyPolicy;

    auto* loading = MakeScreenPanel(root, "Loading", kPanel, false);
    MakeLabel(loading, "Text", "Loading...", {0, 80}, {600, 80});
    auto* bar = MakeElement(loading, "fillImage", {0, -40}, {1000, 40});
    auto* fill = bar->AddComponent<engine::Image>();
    fill->color = Color::FromBytes(90, 200, 90);
    // The bar starts empty.
    fill->SetFillAmount(0);
    overlay->Loading = loading;
    overlay->fillImage = fill;

    // Without consent the panel is not created and `consentPanal` keeps its default, so code that
    // uses the field has to allow for that.
    if (withConsent) {
        auto* consent = MakeScreenPanel(root, "consentPanal", kPanel, false);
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
    MakeMainCamera({0, 1.5f, -5}, {10, 0, 0});

    // The cat models of the carousel and the customisation model.
    auto* catholder = Object::Create("catholder");
    // Both pop animations play once for 0.3 seconds and return to "Idle", so they can be started
    // again for the next cat.
    auto* popup = catholder->AddComponent<engine::Animator>();
    popup->AddState({.name = "Idle"});
    popup->AddState({.name = "popup", .duration = 0.3f, .loop = false, .next = "Idle"});
    popup->AddState({.name = "Popnew", .duration = 0.3f, .loop = false, .next = "Idle"});
    std::vector<Handle<Object>> cats;
    // Makes one model per fur, in table order and hidden. They share the name "allcats", so the
    // position in `cats` is what identifies a model; their dances are named "Dance0" to "Dance3".
    for (size_t i = 0; i < CatMaterials().size(); ++i) {
        auto* cat = Object::Create("allcats", &catholder->transform());
        auto* body = Object::Create("Body", &cat->transform());
        // The shape's plain colour is replaced by the named fur material, the same one the dressed
        // model takes from its material list.
        AddShape(body, engine::PrimitiveShape::Capsule, CatMaterials()[i].color)->materials = {CatMaterials()[i]};
        auto* dance = body->AddComponent<engine::Animator>();
        dance->AddState({.name = "Idle"});
        dance->AddState({.name = "Dance" + std::to_string(i), .duration = 2.0f});
        cat->SetActive(false);
        cats.emplace_back(cat);
    }
    auto* customization = Object::Create("customizationObject");
    auto* skin = AddShape(customization, engine::PrimitiveShape::Capsule, Color::white());
    // This one manager is shared by the cat carousel and the accessory panel below, so a skin
    // chosen in the first is worn by the model shown in the second.
    auto* dress = DressableCat(customization, skin, {0, 2.1f, 0});
    customization->SetActive(false);
    auto* particle = Object::Create("customizationParticle");
    particle->AddComponent<engine::ParticleSystem>()->playOnAwake = true;
    particle->SetActive(false);
    Object::Create("DailyRewardsManager")->AddComponent<DailyRewardsManager>();

    // The menu's panels; every handler button plays "Click" through the menu.
    auto* root = MakeCanvas("MainMenuManager");
    auto* menu = root->AddComponent<MainMenuManager>();
    Handle<MainMenuManager> m(menu);
    const HandlerButtons<MainMenuManager> bind{m, "MainMenuManager"};

    // Built visible, unlike the other screen panels made in this function, so the menu opens here.
    auto* main = MakeScreenPanel(root, "mainBGPanel", kPanel, true);
    menu->mainBGPanel = main;
    menu->coinText = MakeLabel(main, "coinText", "", {700, 460}, {300, 80});
    bind(main, "SelectionNew", "Play", {0, 120}, &MainMenuManager::SelectionNew);
    bind(main, "PlayGame", "Quick play", {0, 0}, &MainMenuManager::PlayGame);
    bind(main, "PlayGameCar", "Garden 2", {0, -120}, &MainMenuManager::PlayGameCar);
    bind(main, "SettingClick", "Settings", {-700, 460}, &MainMenuManager::SettingClick);
    bind(main, "ExitClick", "Exit", {-700, -460}, &MainMenuManager::ExitClick);
    bind(main, "AddCoiins", "+100 coins", {700, 340}, &MainMenuManager::AddCoiins);

    // The cat carousel.
    auto* carousel = MakeScreenPanel(root, "characterSelection", kSeeThrough, false);
    menu->characterSelection = carousel;
    // Attached to the carousel panel itself, not to the cats, which live in the world under
    // `catholder`. The fields below are its links to those models, and the cat and price lists
    // must have equal lengths.
    auto* cat = carousel->AddComponent<PlayerSelection>();
    Handle<PlayerSelection> c(cat);
    const HandlerButtons<PlayerSelection> catButton{c, "PlayerSelection"};
    cat->menu = menu;
    cat->accessoriesManager = dress;
    cat->catholder = catholder;
    cat->allcats = cats;
    cat->allcats_price = CatPrices();
    cat->catpopup = popup;
    cat->customizationObject = customization;
    cat->customizationParticle = particle;
    catButton(carousel, "Btn_Next", ">", {700, 0}, &PlayerSelection::Btn_Next);
    catButton(carousel, "Btn_Perivious", "<", {-700, 0}, &PlayerSelection::Btn_Perivious);
    // The fields take the button's object rather than the button, so the whole control can be
    // switched on and off.
    cat->btn_select = &catButton(carousel, "btn_select", "Select", {0, -380}, &PlayerSelection::Btn_Select)->object();
    cat->btn_buy = &catButton(carousel, "btn_buy", "Buy", {-200, -380}, &PlayerSelection::Btn_Buy)->object();
    cat->btn_watchvideo =
        &catButton(carousel, "btn_watchvideo", "Watch video", {200, -380}, &PlayerSelection::Btn_WatchVideoUnlock)
             ->object();
    cat->image_lock = MakeElement(carousel, "image_lock", {0, 300}, {120, 120});
    cat->image_lock->AddComponent<engine::Image>()->sprite = engine::MakeSprite("lock");
    // The price on a badge of its own, below the model.
    cat->price_bar = MakePanel(carousel, "price_bar", {0, -260}, {240, 80}, Color::FromBytes(250, 200, 40, 235));
    cat->pricetext = MakeLabel(cat->price_bar.get(), "pricetext", "", {0, 0}, {240, 80});
    cat->pricetext->color = Color::FromBytes(50, 35, 10);
    auto* back = catButton(carousel, "Btn_Back", "Back", {-700, -460}, &PlayerSelection::Btn_Back);
    Handle<Object> mainPanel(main), carouselPanel(carousel);
    // A second listener beside Btn_Back, which catButton has already bound; this one swaps the
    // carousel for the main panel.
    back->onClick.AddPersistentListener("Object.SetActive", [mainPanel, carouselPanel] {
        carouselPanel->SetActive(false);
        mainPanel->SetActive(true);
    });
    // A child of the carousel, so leaving the carousel hides this message along with it.
    auto* shortPanel = MakeScreenPanel(carousel, "notenoughcois_panel", kPanel, false);
    MakeLabel(shortPanel, "Text", "Not enough coins", {0, 120}, {800, 80});
    catButton(shortPanel, "Btn_WatchVideoUnlockcharPanel", "Watch video", {-200, -80},
              &PlayerSelection::Btn_WatchVideoUnlockcharPanel);
    Handle<Object> shortHandle(shortPanel);
    MakeButton(shortPanel, "Close", "Close", {200, -80}, "Object.SetActive(false)",
               [shortHandle] { shortHandle->SetActive(false); });
    cat->notenoughcois_panel = shortPanel;

    // The customisation panel with the accessory list.
    auto* customise = MakeScreenPanel(root, "PlayerSelection", kSeeThrough, false);
    menu->PlayerSelection = customise;
    BuildAccessoryPanel(customise, dress);
    bind(customise, "PlantSelection", "Plants", {0, -420}, &MainMenuManager::PlantSelection);
    auto* backToMain = bind(customise, "GoBackFromPlayer", "Back", {-700, -460}, &MainMenuManager::GoBackFromPlayer);
    // Choosing a cat put the carousel's models away for the dressed model: going back puts
    // them out again, so the carousel opens on its cats.
    Handle<Object> holder(catholder), dressed(customization), sparkle(particle);
    backToMain->onClick.AddPersistentListener(
        "Object.SetActive", [holder, dressed, sparkle] {
            // The handles are checked one by one, so a missing object does not keep the others
            // from being reset.
            if (holder) holder->SetActive(true);
            if (dressed) dressed->SetActive(false);
            if (sparkle) sparkle->SetActive(false);
        });

    // The rewarded-plant carousel.
    auto* plants = MakeScreenPanel(root, "plantSelection", kPanel, false);
    menu->plantSelection = plants;
    BuildPlantCarousel(plants);
    bind(plants, "ModeSelection", "Next", {600, -420}, &MainMenuManager::ModeSelection);

    auto* mode = MakeScreenPanel(root, "ModeSelectionPanel", kPanel, false);
    menu->ModeSelectionPanel = mode;
    bind(mode, "EnvSelectionMode", "Garden", {-250, 0}, &MainMenuManager::EnvSelectionMode);
    // A second way to the handler already used by "Garden 2" on the main panel.
    bind(mode, "PlayGameCar", "Garden 2", {250, 0}, &MainMenuManager::PlayGameCar);
    bind(mode, "GoBackFromMode", "Back", {-700, -460}, &MainMenuManager::GoBackFromMode);

    auto* env = MakeScreenPanel(root, "envSelection", kPanel, false);
    menu->envSelection = env;
    // The selector lives on the panel that holds its two buttons, so they exist and vanish
    // together.
    Handle<DayNightSelector> selector(env->AddComponent<DayNightSelector>());
    MakeButton(env, "SetDayAndLoad", "Day", {-250, 0}, "DayNightSelector.SetDayAndLoad",
               [selector] { selector->SetDayAndLoad(); });
    MakeButton(env, "SetNightAndLoad", "Night", {250, 0}, "DayNightSelector.SetNightAndLoad",
               [selector] { selector->SetNightAndLoad(); });
    Handle<Object> modePanel(mode);
    // Btn_Back takes the panel as an argument, which HandlerButtons cannot pass, hence the
    // hand-written callback.
    MakeButton(env, "Btn_Back", "Back", {-700, -460}, "MainMenuManager.Btn_Back(ModeSelectionPanel)",
               [m, modePanel] { m->Btn_Back(modePanel.get()); });

    menu->SettingPanel = MakeSettingsPanel(root, "SettingPanel");
    auto* exit = MakeScreenPanel(root, "ExitPanel", kPanel, false);
    menu->ExitPanel = exit;
    MakeLabel(exit, "Text", "Leave the garden?", {0, 120}, {800, 80});
    bind(exit, "YesClick", "Yes", {-200, -80}, &MainMenuManager::YesClick);
    bind(exit, "NoClick", "No", {200, -80}, &MainMenuManager::NoClick);

    // Built before its opening button, because that button's callback needs the handle to the
    // finished panel.
    auto* daily = BuildDailyRewardsPanel(root);
    Handle<DailyRewardsPanel> d(daily);
    MakeButton(main, "Show", "Daily rewards", {700, 220}, "DailyRewardsPanel.Show", [d] { d->Show(); });

    // Built without the consent panel; its canvas rank of 100 places it over the menu.
    BuildLoadingOverlay("", false);
}

void BuildCustomization() {
    engine::BuildScope scope;
    MakeMainCamera({0, 1.5f, -4}, {10, 0, 0});
    auto* cat = Object::Create("PlayerAccessoryManager");
    auto* skin = AddShape(cat, engine::PrimitiveShape::Capsule, Color::white());
    auto* dress = DressableCat(cat, skin, {0, 2.1f, 0});
    // The loader is a separate object here, so it has to be told which manager to dress; in
    // gameplay both sit on the player.
    Object::Create("PlayerAccessoryLoader")->AddComponent<PlayerAccessoryLoader>()->playerManager = dress;

    auto* canvas = MakeCanvas("Customization");
    BuildLoadingOverlay("", false);
    // The manager is looked up when the button is pressed, and without one the press does nothing.
    MakeButton(canvas, "PlayGame", "Play", {600, -420}, "LoadingManager.PlayGame", [] {
        if (LoadingManager::Instance) LoadingManager::Instance->PlayGame();
    });
    // Goes straight to the scene manager, so leaving this way bypasses LoadingManager.
    MakeButton(canvas, "Home", "Home", {-600, -420}, "SceneManager.LoadScene(MainMenu)",
               [] { engine::SceneManager::LoadScene(kMainMenu); });
}

// The player is looked up by name and not created here, so the builder that makes "Player" has to
// run earlier for the dressing to take place.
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
    Object* player = SceneRoot("Player");
    // Without a player the sky and the sun still stand; just the skin and accessory are left out.
    if (!player) return;
    auto* skin = player->GetComponent<engine::Renderer>();
    // A player that already has a renderer keeps it and gets the skin on it. The white capsule is
    // a fallback, since DressableCat needs a renderer to work on.
    if (!skin) skin = AddShape(player, engine::PrimitiveShape::Capsule, Color::white());
    auto* dress = DressableCat(player, skin, {0, 2.1f, 0});
    player->AddComponent<PlayerAccessoryLoader>()->playerManager = dress;
}

}  // namespace scenes
