/*
 * Moves the projectile each frame until a contact or the life timer calls ReturnToPool, which
 * stops the timer and hands the object to its pool. 3D and 2D contacts share HandleHit.
 */
#include "garden/Projectile.h"

#include <string>

#include "combat/EnemyHealth.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "garden/ProjectilePool.h"

using engine::Vector3;

// --- flight

void Projectile::OnUpdate() {
    // Normalized so that speed alone sets the pace: at 10 units per second, a frame of 0.02 s
    // moves it 0.2 units.
    const Vector3 step = direction.Normalized() * speed * engine::Time::deltaTime();
    transform().SetPosition(transform().position() + step);
    FaceDirection();
}

void Projectile::FaceDirection() {
    // A zero direction gives no angle to turn to, so the last rotation is kept.
    if (direction.SqrMagnitude() < 1e-10f) return;
    transform().SetRotation(engine::Quaternion::FromToRotation(Vector3::right(), direction));
}

// --- life timer

void Projectile::StartLife(float seconds) {
    // A timer left from an earlier launch would otherwise cut the new flight short.
    if (lifeCoroutine) StopRoutine(lifeCoroutine);
    lifeCoroutine = StartRoutine(Life(seconds));
}

engine::Routine Projectile::Life(float seconds) {
    co_await engine::WaitSeconds(seconds);
    ReturnToPool();
}

void Projectile::ReturnToPool() {
    if (lifeCoroutine) StopRoutine(lifeCoroutine);
    lifeCoroutine = {};
    if (pool)
        pool->ReturnProjectile(this);
    else
        object().SetActive(false);
}

// --- contacts

void Projectile::OnTriggerEnter(engine::Collider& other) { HandleHit(&other.object(), other.isTrigger); }

void Projectile::OnTriggerEnter2D(engine::Collider2D& other) { HandleHit(&other.object(), other.isTrigger); }

void Projectile::HandleHit(engine::Object* other, bool otherIsTrigger) {
    // The active test stops a further contact from dealing damage once an earlier one has ended
    // the flight.
    if (!other || other == &object() || !object().activeInHierarchy()) return;
    const int dealt = engine::Mathf::RoundToInt(damage);
    // Looked up before the trigger test, so an enemy whose collider is a trigger is still hit.
    if (auto* enemy = other->GetComponentInParent<EnemyHealth>()) {
        enemy->TakeDamage(dealt);
    } else {
        if (otherIsTrigger) return;  // passes through other trigger volumes
        other->SendMessage("TakeDamage", dealt);
    }
    ReturnToPool();
}
