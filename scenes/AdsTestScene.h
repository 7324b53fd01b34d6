#pragma once
// A test scene that asks the ad service for ads, so scenarios can see what a
// rewarded video paid. Under the root "AdsTest":
// - "ShowRewarded": asks for a rewarded video whose reward adds 100 coins and
//   counts one paid reward on "RewardsPaid" (the callback belongs to this scene,
//   so it never pays once the scene is left);
// - "ShowInterstitial", "ShowBanner", "ShowBanner2", "HideBanner", "HideBanner2",
//   "ShowMRec", "HideMRec": the service's other requests; "RestartSdk" starts
//   the mediation SDK again; "AdBreak" and "PlayerInterstitial" the ad panels;
//   "ShowKelvaneInterstitial", "ShowKelvaneBanner", "HideKelvaneBanner" the
//   second network;
// - "CoinsLabel": the balance.

namespace scenes {

inline constexpr const char* kAdsTest = "AdsTest";
inline constexpr int kAdsTestBuildIndex = 98;

void BuildAdsTestScene();

}  // namespace scenes
