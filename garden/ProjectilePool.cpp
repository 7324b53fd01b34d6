/*
 * Circulates projectiles between a queue and flight: a launch takes from the front, a return adds
 * to the back, and the waiting flag tells which side a projectile is on.
 */
#include "garden/ProjectilePool.h"

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "garden/Projectile.h"

using engine::Vector3;

void ProjectilePool::OnCreate() {
    if (!parentForPool) parentForPool = &transform();
    for (int i = 0; i < poolSize; ++i) {
        Projectile* p = Make();
        if (!p) return;
        p->object().SetActive(false);
        p->waiting = true;
        pool.push_back(p);
    }
}

// The copy comes back unqueued and not marked as waiting; OnCreate queues it, SpawnProjectile
// launches it.
Projectile* ProjectilePool::Make() {
    if (!projectilePrefab) throw engine::MissingReference("projectile pool " + object().name + " has no template");
    engine::Object* copy = engine::Instantiate(*projectilePrefab, parentForPool.get(), false);
    Projectile* p = copy->GetComponent<Projectile>();
    if (!p) p = copy->AddComponent<Projectile>();
    p->pool = this;
    ++made;
    return p;
}

Projectile* ProjectilePool::SpawnProjectile(Vector3 pos, Vector3 dir, float speed, float damage, float lifetime) {
    Projectile* p = nullptr;
    while (!p && !pool.empty()) {  // a copy destroyed by someone else is skipped
        p = pool.front().get();
        pool.pop_front();
    }
    if (p) {
        // Cleared before the flight, or ReturnProjectile would ignore this projectile when it
        // comes back.
        p->waiting = false;
        p->object().SetActive(true);
    } else {
        // With the default 12 copies, a thirteenth shot while twelve are flying makes a new one,
        // which joins the queue on its return.
        p = Make();
    }
    p->transform().SetPosition(pos);
    p->direction = dir.Normalized();
    p->speed = speed;
    p->damage = damage;
    p->lifetime = lifetime;
    p->FaceDirection();
    p->StartLife(lifetime);
    return p;
}

void ProjectilePool::ReturnProjectile(Projectile* p) {
    if (!p || p->waiting) return;  // a second return must not queue it twice
    p->object().SetActive(false);
    p->waiting = true;
    pool.push_back(p);
}
