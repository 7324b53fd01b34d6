#pragma once
// Character controller: an upright capsule that moves by a displacement,
// sliding along the solid (non-trigger) live colliders in its way. It is a
// collider itself, so triggers see it, and other controllers block it.
// Colliders on its own object and below it (the character's body parts) do
// not block it. A disabled controller, or one on an inactive object, moves nothing.

#include "engine/physics/Collider.h"

namespace engine {

enum CollisionFlags : int { CollidedNone = 0, CollidedSides = 1, CollidedAbove = 2, CollidedBelow = 4 };

class CharacterController : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;      // end to end, caps included; upright whatever the rotation
    float slopeLimit = 45.0f; // degrees: a contact flatter than this counts as ground

    // --- movement
    // Moves by `motion`, collides and slides; returns where it was touched.
    CollisionFlags Move(Vector3 motion);
    // The displacement of the last move divided by that frame's game delta
    // (zero at time scale 0), in units per second.
    Vector3 velocity() const { return velocity_; }
    // Touched ground during the last move.
    bool isGrounded() const { return (flags_ & CollidedBelow) != 0; }
    CollisionFlags collisionFlags() const { return flags_; }
    // The capsule's centre in world space.
    Vector3 worldCenter() const;

    WorldShape worldShape() const override;

private:
    Vector3 velocity_;
    CollisionFlags flags_ = CollidedNone;
};

}  // namespace engine
