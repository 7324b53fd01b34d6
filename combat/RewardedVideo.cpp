/*
 * Holds one replaceable provider and passes video requests on to it.
 */
#include "combat/RewardedVideo.h"

#include <utility>

#include "engine/core/Log.h"

namespace RewardedVideo {
namespace {
// A local static is built on first use, so a provider can be installed even while other globals
// are still being initialised.
Provider& Current() {
    static Provider provider;
    return provider;
}
}  // namespace

void SetProvider(Provider provider) { Current() = std::move(provider); }

void ClearProvider() { Current() = nullptr; }

bool HasProvider() { return static_cast<bool>(Current()); }

void Show(RewardUserDelegate onReward) {
    if (!Current()) {
        engine::Log::Warning("No ad service in this run: the rewarded video is skipped");
        return;
    }
    Provider provider = Current();  // the provider may replace itself while it runs
    provider(std::move(onReward));
}

}  // namespace RewardedVideo
