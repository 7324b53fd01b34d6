#include "combat/EnemyRegistry.h"

#include <algorithm>

#include "combat/EnemyHealth.h"

std::vector<engine::Handle<EnemyHealth>> EnemyRegistry::activeEnemies;

void EnemyRegistry::Register(engine::Handle<EnemyHealth> enemy) {
    if (!enemy || Contains(enemy.get())) return;
    activeEnemies.push_back(enemy);
}

void EnemyRegistry::Unregister(engine::Handle<EnemyHealth> enemy) {
    if (!enemy) return;
    auto it = std::find_if(activeEnemies.begin(), activeEnemies.end(),
                           [&](const engine::Handle<EnemyHealth>& e) { return e.get() == enemy.get(); });
    if (it != activeEnemies.end()) activeEnemies.erase(it);
}

void EnemyRegistry::Prune() {
    std::erase_if(activeEnemies, [](const engine::Handle<EnemyHealth>& e) { return e.IsMissing(); });
}

bool EnemyRegistry::Contains(const EnemyHealth* enemy) {
    if (!enemy) return false;
    return std::any_of(activeEnemies.begin(), activeEnemies.end(),
                       [&](const engine::Handle<EnemyHealth>& e) { return e.get() == enemy; });
}
