#pragma once
// The game's scenes, registered by name with their build index.

namespace scenes {

inline constexpr const char* kBoot = "Boot";
inline constexpr const char* kGamePlay = "GamePlay";

// Registers every scene of the game; call once per process (or after a reset of the registry).
void RegisterScenes();

// --- builders
// Build index 0: the persistent services and the loading overlay with the consent gate.
void BuildBoot();
// Build index 1: the garden; "GamePlay2" (build index 3) is built the same way.
void BuildGamePlay();

}  // namespace scenes
