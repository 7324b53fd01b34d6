#pragma once
// Internal to engine/physics: the process-wide collider sets.

#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::detail {

struct PhysicsState {
    ColliderSet<Collider> colliders;
    ColliderSet<Collider2D> colliders2D;
    LayerMatrix layers;
};

// Never destroyed, so colliders freed at process exit still find it.
PhysicsState& Physics();

}  // namespace engine::detail
