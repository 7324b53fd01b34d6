#pragma once
// Scene data of the ad service: the remote configuration and `Ads_Manager` on
// the first scene's persistent object, with the keys and ad unit identifiers
// of the ads configuration file.

#include <filesystem>

namespace engine {
class Object;
}

namespace scenes {

// Adds RemoteConfigurationSetting and Ads_Manager to `host` (which keeps them
// across loads). A missing or malformed ads configuration is logged as an
// error and the service is built with ads off.
// Also puts the service's panels under `host` ("AdPanels": "adBreakPanel" with its
// "fillerImage" and "countdownImage", "adPanel", "noInterntPanal" with its "RetryButton"),
// all hidden until an operation shows them.
void BuildAdServices(engine::Object* host);

// The gameplay scene's ad placements and timers: "AdPlacements" (BannerAdz, and the
// medium rectangle on the pause menu when the scene has one), "AdCooldownManager" and
// "BonusRewardManager" (each with "countdownText", "adPanel" and its "adButton"; the bonus
// panel also has "panelCountdownText" and "rewardHighlight1".."rewardHighlight3").
void BuildAdsGamePlay();

}  // namespace scenes
