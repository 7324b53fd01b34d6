#include "combat/EnemyRegistry.h"

#include <algorithm>

#include "combat/EnemyHealth.h"

std::vector<engine::Handle<EnemyHealth>> EnemyRegistry::activeEnemies;

void EnemyRegistry::Register(engine::Handle<EnemyHealth> enemy) {
    if (!enemy || Contains(enemy.get())) return;
    activeEnemies.push_back(enemy);
}

// A live enemy's entries are the ones holding its life token: the scans compare the tokens
// stored in the list and never visit the enemies themselves (a long list of enemies spread
// over memory would cost a cache miss an entry).

void EnemyRegistry::Unregister(engine::Handle<EnemyHealth> enemy) {
    if (!enemy) return;
    auto it = std::find(activeEnemies.begin(), activeEnemies.end(), enemy);
    if (it != activeEnemies.end()) activeEnemies.erase(it);
}

void EnemyRegistry::Prune() {
    std::erase_if(activeEnemies, [](const engine::Handle<EnemyHealth>& e) { return e.IsMissing(); });
}

bool EnemyRegistry::Contains(const EnemyHealth* enemy) {
    if (!enemy) return false;
    const engine::LifeToken* token = enemy->PeekLifeToken();
    if (!token || !token->alive) return false;  // no handle was ever made to it, or it is destroyed
    return std::any_of(activeEnemies.begin(), activeEnemies.end(),
                       [&](const engine::Handle<EnemyHealth>& e) { return e == enemy; });
}
