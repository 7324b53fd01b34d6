#include "combat/EnemySpawner.h"

#include "combat/EnemyHealth.h"
#include "combat/EnemyRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"

// --- lifecycle

void EnemySpawner::OnStart() {
    for (const engine::TemplateRef& prefab : enemyPrefabs) {
        if (!prefab) continue;
        for (int i = 0; i < poolSizePerType; ++i) {
            engine::Object* copy = engine::Instantiate(*prefab, startPoint->position(), startPoint->rotation());
            if (!copy) continue;
            copy->SetActive(false);
            auto* health = copy->GetComponent<EnemyHealth>();
            if (!health) {
                engine::Log::Error("The enemy template '" + prefab->name() + "' has no EnemyHealth on its root");
                continue;
            }
            health->Init(this);
            pool.emplace_back(health);
        }
    }
    StartRoutine(SpawnLoop());
}

// --- operations

void EnemySpawner::ReturnToPool(EnemyHealth* enemy) {
    if (!enemy) return;
    EnemyRegistry::Unregister(enemy);
    enemy->object().SetActive(false);
    enemy->transform().SetPosition(startPoint->position());
}

EnemyHealth* EnemySpawner::GetFromPool(const engine::Template& enemyPrefab) const {
    for (const engine::Handle<EnemyHealth>& copy : pool) {
        EnemyHealth* health = copy.get();
        if (!health || health->object().activeSelf()) continue;
        if (health->object().name.find(enemyPrefab.name()) != std::string::npos) return health;
    }
    return nullptr;
}

// --- routines

engine::Routine EnemySpawner::SpawnLoop() {
    size_t index = 0;
    for (;;) {
        if (!enemyPrefabs.empty()) {
            if (index >= enemyPrefabs.size()) index = 0;
            const engine::TemplateRef& prefab = enemyPrefabs[index];
            if (EnemyHealth* enemy = prefab ? GetFromPool(*prefab) : nullptr) {
                enemy->transform().SetPosition(startPoint->position());
                enemy->object().SetActive(true);
                StartRoutine(MoveEnemy(enemy));
            }
            index = (index + 1) % enemyPrefabs.size();
        }
        co_await engine::WaitSeconds(spawnDelay);
    }
}

engine::Routine EnemySpawner::MoveEnemy(engine::Handle<EnemyHealth> enemy) {
    const engine::Vector3 from = startPoint->position();
    const engine::Vector3 to = endPoint->position();
    // A walk belongs to the activation that started it: once the enemy has
    // died and been sent out again, the new walk alone moves it.
    const int activation = enemy->Activation();
    // Its object and transform last as long as it does: held here, each frame reads them beside
    // its health, once the handle says it is alive, rather than one after the other through it.
    const engine::Object& body = enemy->object();
    engine::Transform& place = enemy->transform();
    float t = 0.0f;
    for (;;) {
        EnemyHealth* e = enemy.get();
        if (!e || !body.activeSelf() || e->Activation() != activation) co_return;
        if (t >= 1.0f) {
            ReturnToPool(e);
            co_return;
        }
        float dt = engine::Time::deltaTime();
        // A walk of no duration reaches the end point at its next step.
        if (moveDuration > 0.0f) t += dt / moveDuration;
        else if (dt > 0.0f) t = 1.0f;
        place.SetPosition(engine::Vector3::Lerp(from, to, t));
        co_await engine::NextFrame(enemy.lifeToken(), e, &body, &place);
    }
}
