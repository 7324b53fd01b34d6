#pragma once
// A trigger volume along the enemy path: every enemy that enters it becomes a
// target of the plant turrets. Leaving it unregisters nothing.

#include "engine/core/Component.h"

namespace engine {
class Object;
}

class FiringZone : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Registers the EnemyHealth on `other` or its nearest ancestor that has one.
    static void RegisterEnemyOf(engine::Object& other);
};
