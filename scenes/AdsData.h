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
void BuildAdServices(engine::Object* host);

}  // namespace scenes
