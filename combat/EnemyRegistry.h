#pragma once
// The run-wide list of enemies that plant turrets may shoot at, in the order
// they were registered. Firing zones add the enemies that enter them; an enemy
// leaves at its death or when it returns to its pool. The list outlives scene
// loads: entries of a scene that was left read as missing until pruned.

#include <vector>

#include "engine/core/Handle.h"

class EnemyHealth;

class EnemyRegistry {
public:
    EnemyRegistry() = delete;

    // --- the list (read by the turrets)
    static std::vector<engine::Handle<EnemyHealth>> activeEnemies;

    // --- changes
    // Appends the enemy; nothing when it is missing, destroyed or already listed.
    static void Register(engine::Handle<EnemyHealth> enemy);
    // Removes the enemy, keeping the others' order; nothing when it is missing, destroyed or not listed.
    static void Unregister(engine::Handle<EnemyHealth> enemy);
    // Drops the entries whose enemy was destroyed.
    static void Prune();
    static bool Contains(const EnemyHealth* enemy);
};
