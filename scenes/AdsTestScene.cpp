/*
 * Builds a canvas with one button per ad request plus labels for the rewards and the coin balance.
 * A press goes through WithService, which looks up the manager at that moment and then runs the
 * stored request on it. The rewarded video has its own button because it needs a callback into
 * RewardProbe; the other requests take no arguments and come from one table of member functions.
 */
#include "scenes/AdsTestScene.h"

#include <functional>
#include <string>

#include "ads/Ads_Manager.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/TextLabel.h"
#include "foundation/CoinManager.h"
#include "foundation/CoinUI.h"
#include "scenes/SceneUi.h"

namespace scenes {
namespace {

using engine::Object;

constexpr int kRewardCoins = 100;

// Counts the rewards that reached this scene and pays each one in coins.
class RewardProbe : public engine::Component {
public:
    engine::Handle<engine::TextLabel> label;
    int paid = 0;

    // Needs `label` to be set first. The count and its text change before the coins, so a reward
    // shows up even without a CoinManager: the first one turns "0" into "1" and adds 100 coins if
    // it can.
    void Pay() {
        ++paid;
        label->SetText(std::to_string(paid));
        if (CoinManager::Instance) CoinManager::Instance->AddCoins(kRewardCoins);
    }
};

// Runs `request` on the ad service; without one it is logged and skipped.
std::function<void()> WithService(const char* what, std::function<void(Ads_Manager&)> request) {
    // `what` is kept as a bare pointer until the press, so callers must pass text that lasts, such
    // as a string literal.
    return [what, request = std::move(request)] {
        if (!Ads_Manager::instance) {
            engine::Log::Warning(std::string("No ad service: ") + what + " skipped");
            return;
        }
        request(*Ads_Manager::instance);
    };
}

}  // namespace

void BuildAdsTestScene() {
    engine::BuildScope scope;
    auto* root = MakeCanvas(kAdsTest);

    auto* paid = MakeLabel(root, "RewardsPaid", "0", {700, 420}, {300, 80});
    auto* probe = paid->object().AddComponent<RewardProbe>();
    probe->label = paid;
    // The scene may be gone before a reward arrives; the handle lets the button's callback notice
    // that its probe no longer exists.
    engine::Handle<RewardProbe> owner(probe);

    MakeButton(root, "ShowRewarded", "Watch a video", {-700, 420}, "Ads_Manager.ShowRewardedVideo",
               WithService("rewarded video", [owner](Ads_Manager& ads) {
                   if (!owner) return;
                   ads.ShowRewardedVideo(Ads_Manager::RewardUserDelegate(owner.get(), &RewardProbe::Pay));
               }));
    struct Request {
        const char* name;
        const char* caption;
        const char* call;
        void (Ads_Manager::*operation)();
    };
    const Request requests[] = {
        {"ShowInterstitial", "Interstitial", "Ads_Manager.ShowInterstitial", &Ads_Manager::ShowInterstitial},
        {"ShowBanner", "Banner", "Ads_Manager.ShowSmallBanner", &Ads_Manager::ShowSmallBanner},
        {"ShowBanner2", "Banner 2", "Ads_Manager.ShowSmallBanner2", &Ads_Manager::ShowSmallBanner2},
        {"HideBanner", "Hide banner", "Ads_Manager.HideSmallBanner", &Ads_Manager::HideSmallBanner},
        {"HideBanner2", "Hide banner 2", "Ads_Manager.HideSmallBanner2", &Ads_Manager::HideSmallBanner2},
        {"ShowMRec", "Rectangle", "Ads_Manager.ShowMediumBanner", &Ads_Manager::ShowMediumBanner},
        {"HideMRec", "Hide rectangle", "Ads_Manager.HideMediumBanner", &Ads_Manager::HideMediumBanner},
        {"RestartSdk", "Restart ads", "Ads_Manager.InitializeZentara", &Ads_Manager::InitializeZentara},
        {"AdBreak", "Ad break", "Ads_Manager.ShowInterstitialWithAdBreak", &Ads_Manager::ShowInterstitialWithAdBreak},
        {"PlayerInterstitial", "Ad panel", "Ads_Manager.ShowPlayerInterstital", &Ads_Manager::ShowPlayerInterstital},
        {"ShowKelvaneInterstitial", "Second interstitial", "Ads_Manager.ShowKelvaneInterstitial",
         &Ads_Manager::ShowKelvaneInterstitial},
        {"ShowKelvaneBanner", "Second banner", "Ads_Manager.ShowKelvaneSmallBanner",
         static_cast<void (Ads_Manager::*)()>(&Ads_Manager::ShowKelvaneSmallBanner)},
        {"HideKelvaneBanner", "Hide second banner", "Ads_Manager.HideKelvaneSmallBanner",
         &Ads_Manager::HideKelvaneSmallBanner},
    };
    // Fills columns from the top: y runs 320, 220 and so on to -380, which is eight buttons, then
    // -480 falls below -420 and x moves from -700 to -350. The thirteen requests make columns of
    // eight and five.
    float x = -700, y = 320;
    for (const Request& r : requests) {
        // The member pointer is copied into the callback because `requests` is a local array and
        // is gone when the button is pressed.
        MakeButton(root, r.name, r.caption, {x, y}, r.call,
                   WithService(r.name, [op = r.operation](Ads_Manager& ads) { (ads.*op)(); }));
        y -= 100;
        if (y < -420) {
            x += 350;
            y = 320;
        }
    }

    auto* coins = MakeLabel(root, "CoinsLabel", "", {700, 320}, {300, 80});
    coins->object().AddComponent<CoinUI>()->coinText = coins;
}

}  // namespace scenes
