/*
 * Takes an enemy from activation through hits to its death. Bat contacts and fractional damage
 * both end in TakeDamage, which lowers the health, redraws the bar and starts the death at zero.
 * Death creates the captured form, then gives the enemy back to its spawner, whose next activation
 * resets everything here.
 */
#include "combat/EnemyHealth.h"

#include <climits>

#include "combat/CapturedEnemy.h"
#include "combat/EnemyRegistry.h"
#include "combat/EnemySpawner.h"
#include "combat/PlayerInventory.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "interface/TutorialManager.h"

namespace {
constexpr int kBatDamage = 100;
}  // namespace

// --- lifecycle

void EnemyHealth::OnEnable() {
    // A new number tells a walk started in an earlier activation that it no longer owns this
    // enemy, so the spawner's old routine ends.
    ++activation;
    dead = false;
    currentHealth = maxHealth;
    if (healthFill) healthFill->SetFillAmount(1.0f);
    if (anim) {
        anim->SetFloat("Speed", 1.0f);
        anim->Update(0.0f);  // the first frame already shows the moving pose
    }
}

// --- contacts

void EnemyHealth::OnTriggerEnter(engine::Collider& other) {
    if (other.object().CompareTag("playerBat")) TakeDamage(kBatDamage);
}

// --- operations

void EnemyHealth::TakeDamage(int dmg) {
    if (dead) return;
    if (hitParticle) hitParticle->Play();
    if (hitSound) hitSound->Play();
    // Worked out wide, so no amount of damage (or of negative damage) can overflow.
    long long left = static_cast<long long>(currentHealth) - dmg;
    // A bat hit of 100 on 10 health gives -90, stored as 0, and the enemy dies.
    currentHealth = left < 0 ? 0 : left > INT_MAX ? INT_MAX : static_cast<int>(left);
    ShowHealth();
    if (currentHealth <= 0) Die();
}

void EnemyHealth::Damage(float dmg) { TakeDamage(engine::Mathf::RoundToInt(dmg)); }

void EnemyHealth::Init(EnemySpawner* spawnerRef) { spawner = spawnerRef; }

// --- helpers

void EnemyHealth::ShowHealth() {
    if (!healthFill) return;
    // A maximum of 0 (or less) shows an empty bar instead of dividing by it.
    float fill = maxHealth > 0 ? static_cast<float>(currentHealth) / static_cast<float>(maxHealth) : 0.0f;
    healthFill->SetFillAmount(fill);
}

void EnemyHealth::Die() {
    // Set before anything else, so a further hit during the steps below is ignored and the enemy
    // is not captured twice.
    dead = true;
    TutorialManager::Report(TutorialManager::TutorialActionType::KillZorblin);
    // ReturnToPool unregisters too, which then finds nothing to remove; an enemy without a spawner
    // leaves the turrets' list only here.
    EnemyRegistry::Unregister(this);
    if (capturedPrefab) {
        engine::Object* made = engine::Instantiate(*capturedPrefab);
        CapturedEnemy* captured = made ? made->GetComponent<CapturedEnemy>() : nullptr;
        if (!captured) {
            engine::Log::Error("The captured form '" + capturedPrefab->name() + "' has no CapturedEnemy");
            // A copy that cannot be kept is switched off so it does not stand in the scene; the
            // dead enemy still goes back to its pool.
            if (made) made->SetActive(false);
        } else if (PlayerInventory* inventory = PlayerInventory::Instance.get()) {
            inventory->AddToInventory(captured);
        } else {
            engine::Log::Warning("No player inventory in the scene: the captured enemy is not kept");
            made->SetActive(false);
        }
    }
    if (spawner) spawner->ReturnToPool(this);
    else object().SetActive(false);
}
