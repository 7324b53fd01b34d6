#pragma once
// The road from gameplay to the ad service's rewarded videos. The ad service
// installs itself as the provider; while there is none, a request is logged
// and skipped and nothing is granted. The reward callback runs only when the
// provider reports the reward earned.

#include <functional>

namespace RewardedVideo {

using RewardUserDelegate = std::function<void()>;
using Provider = std::function<void(RewardUserDelegate)>;

// --- the provider (the ad service)
void SetProvider(Provider provider);
void ClearProvider();
bool HasProvider();

// --- requests
// Hands the callback to the provider; without one, logs and grants nothing.
void Show(RewardUserDelegate onReward);

}  // namespace RewardedVideo
