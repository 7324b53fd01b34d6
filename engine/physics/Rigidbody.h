#pragma once
// Rigid-body stand-in. Bodies are not simulated: a body carries only its
// kinematic flag (a ragdoll switches it), and colliders under one body (on
// its object or below it, up to the next body) never touch each other.

#include "engine/core/Component.h"

namespace engine {

class Rigidbody : public Component {
public:
    bool isKinematic = false;  // true: moved by code and animation; false: left to physics
};

}  // namespace engine
