#pragma once
// The gameplay scene's garden: six plots, the firing zones along the enemy
// path, the projectile pool and its manager, the planting service, the seed
// in the player's hand and the in-world offer of the rewarded plant. Objects
// are named after the class they carry or the field that refers to them, so
// scenarios find them by path.

#include "engine/math/Vector3.h"

namespace scenes {

// --- scene data
inline constexpr int kGardenPlots = 6;
// The plots stand in two rows of three, left of the base slots, between the
// player's start and the enemy path; GardenPlot1 is the nearest on the left.
inline constexpr engine::Vector3 kFirstPlot{-13, 0, 8};
inline constexpr float kPlotSpacing = 3.0f;
inline constexpr int kSharedPoolSize = 48;  // projectiles made when the scene loads
inline constexpr const char* kRewardedPlantID = "Klonkin1";

// Where plot `index` (0-based) stands.
engine::Vector3 PlotPosition(int index);

// --- builder (opens its own build scope; after the combat builder, whose player
// gets the hand display)
void BuildGardenGamePlay();

}  // namespace scenes
