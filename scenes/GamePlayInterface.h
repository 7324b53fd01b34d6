#pragma once
// The gameplay scene's interface: the hub with its pause menu, harvest button,
// unlock and reward panels, coin effects and pose buttons; the inventory
// panel; the walk-in seed and sell stands; the reward shop; and the tutorial
// with its steps, guide line and trigger volume. Objects are named after the
// class they carry or the field that refers to them, so scenarios find them
// by path.

#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace scenes {

// --- scene data
// Where the walk-in stands and the pose markers stand.
inline constexpr engine::Vector3 kSeedStandAt{-6, 0, -6};
inline constexpr engine::Vector3 kSellStandAt{6, 0, -6};
// What the seed stand sells, in row order.
inline const std::vector<std::string> kSeedStandItems = {"carrot", "tomato", "pumpkin", "brinjal", "appleTree"};

// --- builder (opens its own build scope; after the foundation, combat and garden
// builders: it takes over the inventory's panel and finds the player)
void BuildInterfaceGamePlay();

}  // namespace scenes
