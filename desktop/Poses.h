#pragma once
// Poses of the window's characters, chosen from what their animators say
// (state, parameters, whether the animator runs), so that the picture agrees
// with the animator the game and its tests read. A pose turns each piece of a
// model about its pivot and moves the whole; see Models.h for the pieces.

#include <array>
#include <string_view>

#include "desktop/Models.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
}

namespace desktop {

// --- the cat
enum class CatAction { Idle, Walk, Run, Jump, Fall, Land, Attack, Lying, GettingUp };

struct CatInputs {
    std::string_view state;     // the animator's current state
    float stateTime = 0;        // seconds into it
    float speed = 0;            // "Speed"
    bool grounded = true;       // "Grounded"
    bool jump = false;          // "Jump"
    bool freeFall = false;      // "FreeFall"
    bool holding = false;       // "isHolding"
    bool animating = true;      // the animator is enabled (off while knocked down)
    float sinceAnimating = 10;  // seconds since it was last switched back on
    bool showcase = false;      // a model on show in a menu, without a controller
};

// Reads the cat's inputs from its animator (a missing parameter reads as its default).
CatInputs ReadCat(const engine::Animator& animator);
CatAction SelectCatAction(const CatInputs& in);

// Seconds a knocked-down cat takes to stand up once its animator runs again.
inline constexpr float kGetUpSeconds = 0.6f;
// The walk speed and the run speed the cycles are drawn for.
inline constexpr float kWalkSpeed = 2.0f;
inline constexpr float kRunSpeed = 5.3f;
// The attack state's length: the swing's arc runs over its first 0.2 s after a wind-up.
inline constexpr float kAttackSeconds = 0.6f;

struct Pose {
    engine::Matrix4 root = engine::Matrix4::identity();  // the whole model, in the object's space
    std::array<engine::Quaternion, 8> turn{};             // per piece, about its pivot
    bool showBat = true;
    float batTrail = 0;  // 0..1: how strong the swing's trail is
};

// `cycle` is the walk cycle's phase in turns (it advances with the speed), `time` a clock in seconds.
Pose PoseCat(const CatInputs& in, float cycle, float time);
// The piece's matrix in the object's space under a pose.
engine::Matrix4 CatPieceMatrix(const Pose& pose, CatPiece piece);

// --- the enemies
struct CreatureInputs {
    bool walking = false;   // the walk state plays
    float swing = -1;       // seconds into a bat swing, or < 0
    bool captured = false;  // held or placed: no walk, a wriggle
};
Pose PoseCreature(Creature creature, const CreatureInputs& in, float cycle, float time);
engine::Matrix4 CreaturePieceMatrix(Creature creature, const Pose& pose, CreaturePiece piece);

}  // namespace desktop
