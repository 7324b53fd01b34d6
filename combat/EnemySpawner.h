#pragma once
// One enemy path: a fixed pool of inactive copies of each enemy kind, made on
// the first frame, and an endless spawn loop that sends the kinds in turn
// from `startPoint` to `endPoint` at a steady beat. Enemies are only
// activated, moved and deactivated during play, never created or destroyed.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

class EnemyHealth;

class EnemySpawner : public engine::Component {
public:
    // --- fields (scene data)
    engine::Handle<engine::Transform> startPoint;
    engine::Handle<engine::Transform> endPoint;
    std::vector<engine::TemplateRef> enemyPrefabs;  // each with an EnemyHealth on its root
    int poolSizePerType = 3;
    std::vector<engine::Handle<EnemyHealth>> pool;  // kind by kind, each in the order made
    float spawnDelay = 1.0f;                        // seconds between two turns
    float moveDuration = 5.0f;                      // seconds of one walk

    // --- lifecycle
    void OnStart() override;

    // --- operations
    void ReturnToPool(EnemyHealth* enemy);
    // The first inactive copy whose name contains the template's name; nullptr when none.
    EnemyHealth* GetFromPool(const engine::Template& enemyPrefab) const;

private:
    engine::Routine SpawnLoop();
    engine::Routine MoveEnemy(engine::Handle<EnemyHealth> enemy);
};
