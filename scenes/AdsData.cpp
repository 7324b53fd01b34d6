#include "scenes/AdsData.h"

#include <variant>

#include "ads/Ads_Manager.h"
#include "ads/AdsConfiguration.h"
#include "ads/RemoteConfigurationSetting.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "sdk/zentara/Zentara.h"

namespace scenes {
namespace {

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
    for (const auto& [unit, slot] : units) zentara::Script::NameAdUnit(*unit, slot);
}

}  // namespace

void BuildAdServices(engine::Object* host) {
    engine::BuildScope scope;
    auto* remote = host->AddComponent<RemoteConfigurationSetting>();
    auto* ads = host->AddComponent<Ads_Manager>();
    ads->remoteSetting = remote;
    ads->isShowBanner = true;

    auto loaded = AdsConfiguration::Load(AdsConfiguration::AdsFile());
    if (const auto* config = std::get_if<AdsConfiguration>(&loaded)) {
        Configure(*ads, *config);
    } else {
        engine::Log::Error("Ads configuration: " + std::get<std::string>(loaded) + "; ads stay off");
        ads->adsConfigured = false;
    }
}

}  // namespace scenes
