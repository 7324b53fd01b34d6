#pragma once
// A test scene that stands every template of the game side by side under one
// camera, each named on the ground in front of it, so the window's models can
// be looked at in one picture: the four cat skins and the accessories worn,
// both enemy kinds walking and their captured forms, every plant as a sapling,
// growing and grown, the apple tree, and the garden's plot, pad, stalls and sign.
// Nothing in it plays: no spawner, no firing zone, no player.

namespace scenes {

inline constexpr const char* kModelsGallery = "ModelsGallery";
inline constexpr int kModelsGalleryBuildIndex = 97;

void BuildModelsGalleryScene();

}  // namespace scenes
