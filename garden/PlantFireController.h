#pragma once
// A grown plant's turret: picks a target among the registered enemies, turns
// its fire point toward it and fires a pooled projectile at a fixed interval.
// It has no range of its own: any registered enemy may be chosen.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class EnemyHealth;
class ProjectilePool;

class PlantFireController : public engine::Component {
public:
    enum class TargetSelectionMode { Closest = 0, FirstRegistered = 1 };

    // --- fields
    engine::Handle<ProjectilePool> pool;          // the shared pool is taken on the first frame when unset
    engine::Handle<engine::Transform> firePoint;  // where shots start and distances count from; own transform when unset
    float fireRate = 0.8f;                        // seconds between two passes of the loop
    float projectileSpeed = 10.0f;
    float projectileDamage = 12.0f;
    float projectileLifetime = 4.0f;
    bool autoFaceTarget = true;
    TargetSelectionMode selectionMode = TargetSelectionMode::Closest;
    bool startAutoFire = false;  // whether the plots start the loop when the plant is placed or grown
    engine::RoutineHandle autoFireCoroutine;

    // --- lifecycle
    void OnStart() override;

    // --- operations
    // Starts the loop; its first pass runs at once. Nothing when it already runs.
    void StartAutoFire();
    void StopAutoFire();
    void ToggleAutoFire();
    // StartAutoFire when startAutoFire is set.
    void StartAutoFireing();
    void FireOnce();
    bool IsAutoFiring() const { return autoFireCoroutine.IsRunning(); }

    // --- targeting
    // Prunes destroyed entries from the registry, then picks by selectionMode.
    EnemyHealth* ChooseTarget();
    engine::Vector3 GetAimPoint(EnemyHealth& target) const;
    void FaceTarget(EnemyHealth& target);

private:
    engine::Routine AutoFire();
    // One shot at a target just chosen (what FireOnce does after choosing).
    void FireAt(EnemyHealth& target);
    engine::Transform& FirePoint() const { return firePoint ? *firePoint : transform(); }
};
