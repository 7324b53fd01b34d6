#pragma once
// A pool of projectiles: made inactive when the pool is created, handed out
// oldest-returned first, grown by one whenever none is waiting. It owns every
// projectile it made, in flight or waiting, for the life of its scene.

#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class Projectile;

class ProjectilePool : public engine::Component {
public:
    // --- fields
    engine::TemplateRef projectilePrefab;             // scene data; a copy without a Projectile gets one
    int poolSize = 12;                                // copies made when the pool is created
    engine::Handle<engine::Transform> parentForPool;  // parent of every copy; the pool's own transform when unset
    std::deque<engine::Handle<Projectile>> pool;      // waiting projectiles, oldest return first

    // --- lifecycle
    void OnCreate() override;

    // --- operations
    // Launches the projectile that has waited longest, or a new one when none waits.
    Projectile* SpawnProjectile(engine::Vector3 pos, engine::Vector3 dir, float speed, float damage, float lifetime);
    // Deactivates the projectile and queues it; a projectile already waiting stays where it is.
    void ReturnProjectile(Projectile* p);

    // --- queries
    // Projectiles this pool has made so far (the count only grows).
    int MadeCount() const { return made; }

private:
    Projectile* Make();
    int made = 0;
};
