#pragma once
// Something the player's melee sweep can hurt. Nothing in the game is one
// yet: enemies take the bat's damage through its trigger collider instead.

#include "engine/math/Vector3.h"

namespace Velkor {

class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void TakeDamage(int amount, engine::Vector3 hitDirection, engine::Vector3 hitPoint) = 0;
};

}  // namespace Velkor
