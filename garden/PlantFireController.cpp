#include "garden/PlantFireController.h"

#include <string>

#include "combat/EnemyHealth.h"
#include "combat/EnemyRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "garden/ProjectilePool.h"
#include "garden/ProjectilePoolManager.h"

using engine::Vector3;

void PlantFireController::OnStart() {
    if (!pool && ProjectilePoolManager::Instance) pool = ProjectilePoolManager::Instance->pool;
}

// --- the loop

void PlantFireController::StartAutoFire() {
    if (autoFireCoroutine.IsRunning()) return;
    autoFireCoroutine = StartRoutine(AutoFire());
}

void PlantFireController::StopAutoFire() {
    if (!autoFireCoroutine.IsRunning()) return;
    StopRoutine(autoFireCoroutine);
    autoFireCoroutine = {};
}

void PlantFireController::ToggleAutoFire() {
    if (autoFireCoroutine.IsRunning())
        StopAutoFire();
    else
        StartAutoFire();
}

void PlantFireController::StartAutoFireing() {
    if (startAutoFire) StartAutoFire();
}

engine::Routine PlantFireController::AutoFire() {
    for (;;) {
        if (EnemyHealth* target = ChooseTarget()) {
            if (autoFaceTarget) FaceTarget(*target);
            // Facing turns the fire point in place and changes no enemy: the target FireOnce
            // would choose again is this one, so the registry is scanned once a shot.
            FireAt(*target);
        }
        co_await engine::WaitSeconds(fireRate);
    }
}

// --- targeting

EnemyHealth* PlantFireController::ChooseTarget() {
    auto& enemies = EnemyRegistry::activeEnemies;
    if (selectionMode == TargetSelectionMode::FirstRegistered) {
        EnemyRegistry::Prune();
        return enemies.empty() ? nullptr : enemies.front().get();
    }

    // The registry is pruned and searched in one pass: with thousands listed, each entry's
    // life token is read once a scan, not once to prune and again to measure.
    const Vector3 from = FirePoint().position();
    EnemyHealth* best = nullptr;
    float bestDistance = engine::Mathf::MaxValue;
    std::erase_if(enemies, [&](const engine::Handle<EnemyHealth>& entry) {
        EnemyHealth* enemy = entry.get();
        if (!enemy) return true;  // destroyed: pruned
        const float d = Vector3::Distance(from, enemy->transform().position());
        if (d < bestDistance) {  // strictly: the earlier registration wins a tie
            bestDistance = d;
            best = enemy;
        }
        return false;
    });
    return best;
}

Vector3 PlantFireController::GetAimPoint(EnemyHealth& target) const {
    return target.hitPoint ? target.hitPoint->position() : target.transform().position();
}

void PlantFireController::FaceTarget(EnemyHealth& target) {
    const Vector3 d = GetAimPoint(target) - FirePoint().position();
    if (d.SqrMagnitude() <= 0.001f) return;
    const float degrees = engine::Mathf::Atan2(d.y, d.x) * engine::Mathf::Rad2Deg;
    FirePoint().SetRotation(engine::Quaternion::AngleAxis(degrees, Vector3::forward()));
}

// --- one shot

void PlantFireController::FireOnce() {
    if (EnemyHealth* target = ChooseTarget()) FireAt(*target);
}

void PlantFireController::FireAt(EnemyHealth& target) {
    const Vector3 start = FirePoint().position();
    const Vector3 direction = (GetAimPoint(target) - start).Normalized();
    if (!pool) {
        engine::Log::Warning("ProjectilePool not assigned on " + object().name);
        return;
    }
    pool->SpawnProjectile(start, direction, projectileSpeed, projectileDamage, projectileLifetime);
}
