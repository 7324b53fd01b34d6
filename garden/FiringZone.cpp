/*
 * Both trigger callbacks, 3D and 2D, pass the entering collider's object to one shared lookup,
 * which registers the enemy it finds and ignores objects without an EnemyHealth.
 */
#include "garden/FiringZone.h"

#include "combat/EnemyHealth.h"
#include "combat/EnemyRegistry.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"

void FiringZone::OnTriggerEnter(engine::Collider& other) { RegisterEnemyOf(other.object()); }

void FiringZone::OnTriggerEnter2D(engine::Collider2D& other) { RegisterEnemyOf(other.object()); }

void FiringZone::RegisterEnemyOf(engine::Object& other) {
    if (auto* enemy = other.GetComponentInParent<EnemyHealth>()) EnemyRegistry::Register(enemy);
}
