/*
 * Creates the ad service on a host object and, for gameplay, the placements and two timers.
 * BuildAdServices adds the components, loads the configuration and lets Configure copy it into
 * Ads_Manager before ads are marked as configured; BuildPanels then runs whether or not the load
 * worked. BuildAdsGamePlay uses TimerRoot for both timers: it makes the widgets and hands them
 * back through pointers, and the caller assigns them to the timer's component. The wiring is plain
 * field assignment, so an object has to exist before the field that refers to it is set.
 */
#include "scenes/AdsData.h"

#include <variant>

#include "ads/AdCooldownManager.h"
#include "ads/Ads_Manager.h"
#include "ads/AdsConfiguration.h"
#include "ads/BonusRewardManager.h"
#include "ads/PlacementComponents.h"
#include "ads/RemoteConfigurationSetting.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "interface/UIManager.h"
#include "scenes/Layout.h"
#include "scenes/SceneObjects.h"
#include "scenes/SceneUi.h"
#include "sdk/kelvane/Kelvane.h"
#include "sdk/zentara/Zentara.h"

namespace scenes {
namespace {

// Expects a configuration that loaded successfully, as the values are copied without a check. The
// identifiers go to the manager, and the same unit strings go to the two simulated services, which
// learn from them what slot a unit fills.
void Configure(Ads_Manager& ads, const AdsConfiguration& c) {
    ads.ZentaraSdkKey = c.sdkKey;
    ads.ZentaraBanner = c.banner;
    ads.ZentaraBanner2 = c.banner2;
    ads.ZentaraMRec = c.mrec;
    ads.ZentaraInterstitial = c.interstitial;
    ads.ZentaraRewarded = c.rewarded;
    ads.ZentaraAppOpen = c.appOpen;
    ads.KELVANE_ID = {c.secondAppId, c.secondBanner, c.secondInterstitial, c.secondAppOpen};

    // The simulated service's dashboard: which of this build's units serves which slot.
    const std::pair<const std::string*, const char*> units[] = {
        {&c.banner, "banner"},           {&c.banner2, "banner2"},   {&c.mrec, "mrec"},
        {&c.interstitial, "interstitial"}, {&c.rewarded, "rewarded"}, {&c.appOpen, "appopen"}};
    // The table holds pointers to the strings inside `c`, which outlives this call, so building it
    // copies no text.
    for (const auto& [unit, slot] : units) zentara::Script::NameAdUnit(*unit, slot);
    kelvane::Script::NameAdUnit(c.secondBanner, "banner");
    kelvane::Script::NameAdUnit(c.secondInterstitial, "interstitial");
    kelvane::Script::NameAdUnit(c.secondAppOpen, "appopen");
}

using engine::Color;
using engine::Object;

// The service's modal panels cover the screen, their content in the middle.
constexpr engine::Vector2 kModalSize{900, 600};

void BuildPanels(Ads_Manager& ads, Object* host) {
    Object* root = MakeCanvas("AdPanels", layout::kModalRank, host);

    Object* adBreak = MakeScreenPanel(root, "adBreakPanel", Color::FromBytes(10, 10, 20, 240), false, kModalSize);
    MakeLabel(adBreak, "Title", "Ad break", {0, 200}, {600, 80});
    Object* filler = MakeElement(adBreak, "fillerImage", {0, 0}, {500, 40});
    Object* countdown = MakeElement(adBreak, "countdownImage", {0, -120}, {120, 120});
    ads.adBreakPanel = adBreak;
    // The duration matches the three countdown sprites pushed below, which run from "3" at index 0
    // to "1" at index 2; change both together.
    ads.adBreakDuration = 3;
    ads.fillerImage = filler->AddComponent<engine::Image>();
    ads.countdownImage = countdown->AddComponent<engine::Image>();
    for (const char* digit : {"3", "2", "1"}) ads.countdownSprites.push_back(engine::MakeSprite(digit));

    Object* adPanel = MakeScreenPanel(root, "adPanel", Color::FromBytes(10, 10, 20, 240), false, kModalSize);
    MakeLabel(adPanel, "Title", "An ad is coming", {0, 0}, {600, 80});
    ads.adPanel = adPanel;

    Object* offline = MakeScreenPanel(root, "noInterntPanal", Color::FromBytes(60, 20, 20, 240), false, kModalSize);
    MakeLabel(offline, "Title", "No internet connection", {0, 120}, {700, 80});
    // The callback holds a handle instead of the reference, so a press after the manager is gone
    // does nothing.
    engine::Handle<Ads_Manager> service(&ads);
    MakeButton(offline, "RetryButton", "Retry", {0, -120}, "Ads_Manager.RefreshInternet", [service] {
        if (service) service->RefreshInternet();
    });
    ads.noInterntPanal = offline;
}

// A timer's root: a layer with the count label and, under it, the hidden panel with its
// button, hanging from the top edge `x` from the middle: beside the tutorial, clear of the
// HUD's columns and of the stand and shop panels below.
constexpr engine::Vector2 kTimerSize{240, 210};

// Writes through the three pointers it is given, so none may be null. The button's callback is
// empty and the root carries no timer yet: the caller adds the component and gives it the widgets.
Object* TimerRoot(const char* name, float x, Object** panel, engine::Button** button, engine::TextLabel** label) {
    Object* root = MakeCanvas(name, layout::kAdTimerRank);
    *label = MakeLabel(root, "countdownText", "", {x, -layout::kMargin}, {kTimerSize.x, 56});
    (*label)->fontSize = 24;  // "  Ad Show In :   12" on one line
    layout::Anchor(&(*label)->object(), layout::kTop);
    *panel = MakePanel(root, "adPanel", {x, -layout::kMargin - 64}, kTimerSize, Color::FromBytes(30, 40, 70, 240));
    layout::Anchor(*panel, layout::kTop);
    *button = MakeButton(*panel, "adButton", "Watch", {0, -47}, "OnAdButtonClicked", [] {}, {.size = {208, 88}});
    (*panel)->SetActive(false);  // shown when the count runs out
    return root;
}

}  // namespace

void BuildAdServices(engine::Object* host) {
    engine::BuildScope scope;
    auto* remote = host->AddComponent<RemoteConfigurationSetting>();
    auto* ads = host->AddComponent<Ads_Manager>();
    ads->remoteSetting = remote;
    ads->isShowBanner = true;

    // Off until a usable configuration is in place: the SDK never starts with an empty key.
    ads->adsConfigured = false;
    // Load yields either a configuration or a text with the reason; get_if picks the first case
    // and the else branch logs the second.
    auto loaded = AdsConfiguration::Load(AdsConfiguration::AdsFile());
    if (const auto* config = std::get_if<AdsConfiguration>(&loaded)) {
        Configure(*ads, *config);
        ads->adsConfigured = true;
    } else {
        engine::Log::Error("Ads configuration: " + std::get<std::string>(loaded) + "; ads stay off");
    }
    // Runs after a failed load too, so the manager's panel fields are filled even while ads are
    // off.
    BuildPanels(*ads, host);
}

void BuildAdsGamePlay() {
    engine::BuildScope scope;
    Object* placements = Object::Create("AdPlacements");
    placements->AddComponent<BannerAdz>();
    // The pause menu shows the medium rectangle while it is open.
    UIManager* hub = SceneRootComponent<UIManager>();
    // A missing menu and a menu without a pause panel end in the same warning, and the timers
    // below are still built.
    if (hub && hub->pausePanel)
        hub->pausePanel->AddComponent<ShowMediumRectangle>();
    else
        engine::Log::Warning("Ad placements: the pause menu is missing; no medium rectangle on it");

    // Shared by both timers: the first component has to take these before the second TimerRoot
    // call overwrites them.
    Object* panel = nullptr;
    engine::Button* button = nullptr;
    engine::TextLabel* label = nullptr;
    Object* cooldownRoot = TimerRoot("AdCooldownManager", -560, &panel, &button, &label);
    auto* cooldown = cooldownRoot->AddComponent<AdCooldownManager>();
    cooldown->adPanel = panel;
    cooldown->adButton = button;
    cooldown->countdownText = label;

    Object* bonusRoot = TimerRoot("BonusRewardManager", 560, &panel, &button, &label);
    auto* bonus = bonusRoot->AddComponent<BonusRewardManager>();
    bonus->adPanel = panel;
    bonus->adButton = button;
    bonus->countdownText = label;
    // By now `panel` points to the bonus timer's own panel, so this label and the highlights land
    // there.
    bonus->panelCountdownText = MakeLabel(panel, "panelCountdownText", "", {0, 62}, {200, 50});
    bonus->rewardAmounts = {50, 100, 200};
    const char* highlights[] = {"rewardHighlight1", "rewardHighlight2", "rewardHighlight3"};
    // Three marks 50 wide at -70, 0 and 70 leave gaps of 20 and reach 95 to either side, inside
    // the 240 wide panel.
    float x = -70;
    for (const char* name : highlights) {
        bonus->rewardHighlights.push_back(MakeElement(panel, name, {x, 22}, {50, 16}));
        x += 70;
    }
}

}  // namespace scenes
