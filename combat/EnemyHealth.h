#pragma once
// One enemy's health: on the root object of every enemy template. Plant
// projectiles and the player's bat take health away; at zero the enemy is
// captured into the player's inventory and goes back to its spawner's pool.
// Health is given again on every activation, and an enemy dies once per
// activation.

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"

class EnemySpawner;

class EnemyHealth : public engine::Component {
    // Read by the walk every frame: declared first, so they share the base's cache line.
    bool dead = false;
    int activation = 0;

public:
    // --- fields (scene data)
    int maxHealth = 10;
    int currentHealth = 0;                    // never below 0
    engine::Handle<engine::Image> healthFill;  // optional: shows currentHealth / maxHealth
    engine::TemplateRef capturedPrefab;       // optional: the captured form made at death
    engine::Handle<EnemySpawner> spawner;     // set by the spawner
    engine::Handle<engine::Animator> anim;    // optional
    engine::Handle<engine::Transform> hitPoint;  // where the turrets aim
    engine::Handle<engine::ParticleSystem> hitParticle;  // played on every hit
    engine::Handle<engine::AudioSource> hitSound;        // played on every hit

    // --- lifecycle
    void OnEnable() override;

    // --- contacts
    // A collider tagged "playerBat" (the armed bat) deals a hit of 100.
    void OnTriggerEnter(engine::Collider& other) override;

    // --- operations
    // One hit: ignored after the death of this activation.
    void TakeDamage(int dmg);
    // Rounds to the nearest integer (halves to even) and applies it.
    void Damage(float dmg);
    void Init(EnemySpawner* spawnerRef);

    // --- queries
    bool IsDead() const { return dead; }
    // Counts the activations; a walk belongs to one of them.
    int Activation() const { return activation; }

private:
    void Die();
    void ShowHealth();
};
