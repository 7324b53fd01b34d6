#pragma once
// A pooled projectile: flies straight, damages the first enemy it touches and
// goes back to its pool at its first contact or when its lifetime runs out.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace engine {
class Object;
}
class ProjectilePool;

class Projectile : public engine::Component {
public:
    // --- fields
    float speed = 8.0f;                                  // world units per second
    float damage = 10.0f;                                // rounded when dealt
    engine::Vector3 direction = engine::Vector3::right();
    engine::Handle<ProjectilePool> pool;                 // set by the pool that made it
    float lifetime = 5.0f;                               // seconds from a launch until it returns by itself
    engine::RoutineHandle lifeCoroutine;                 // the running life timer

    // --- lifecycle
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // --- operations
    // Restarts the life timer with this launch's lifetime.
    void StartLife(float seconds);
    // One contact. Damage goes to the nearest EnemyHealth in or above `other`, else as
    // the message "TakeDamage" to `other`. An enemy or a solid collider ends the
    // flight; another trigger volume (a firing zone, a plot, a projectile) does not.
    void HandleHit(engine::Object* other, bool otherIsTrigger = false);
    void ReturnToPool();

    // --- queries
    // In its pool's queue, waiting for a launch.
    bool IsWaiting() const { return waiting; }

private:
    friend class ProjectilePool;
    engine::Routine Life(float seconds);
    void FaceDirection();

    bool waiting = false;
};
