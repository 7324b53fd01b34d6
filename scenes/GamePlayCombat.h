#pragma once
// The gameplay scene's enemies, capture and player: the enemy path with its
// spawner and two enemy kinds, the player with its captured-enemy inventory,
// three base slots with the shared collect and sell buttons, and one reward
// enemy. Objects are named after the class they carry or the field that
// refers to them, so scenarios find them by path.

#include "engine/core/Template.h"

namespace engine {
class Object;
}

namespace scenes {

// --- scene data
inline constexpr const char* kZorblin = "Zorblin";
inline constexpr const char* kGrumbler = "Grumbler";
inline constexpr const char* kRewardID = "EnemyReward_1";
inline constexpr int kGroundLayer = 6;  // "Ground": what the player stands on
// "Enemy": enemies and their bats. They never touch one another or the ground (nothing comes of
// those contacts, and a crowded path would make them the bulk of every physics step).
inline constexpr int kEnemyLayer = 10;

// --- templates (built once per process)
// The enemy kinds; their captured forms are "Captured" + the kind's name.
engine::TemplateRef EnemyKind(const char* name);
engine::TemplateRef CapturedForm(const char* name);
// One captured-enemy button: a button with an image on its root.
engine::TemplateRef CapturedEnemyButton();

// --- builder (opens its own build scope)
// `mainCamera` (the object tagged "MainCamera") becomes the follow camera of the player.
void BuildCombatGamePlay(engine::Object* mainCamera);

}  // namespace scenes
