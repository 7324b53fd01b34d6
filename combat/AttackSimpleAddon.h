#pragma once
// The player's melee: on the attack key it sets the animator's attack trigger
// and, a moment later, arms the bat (its trigger collider, tagged
// "playerBat", which is what defeats enemies) and sweeps a sphere ahead for
// anything IDamageable. It also makes the player react to an enemy's blow
// (a collider tagged "enemyBat"): a slap, the body goes limp, control is
// lost, a knockback of 10 units over 0.5 s, and 2 s later the animator and
// the controller take over again.

#include <vector>

#include "combat/ThirdPersonController.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

namespace Velkor {

class AttackSimpleAddon : public engine::Component {
public:
    // --- fields (scene data)
    engine::Handle<engine::Animator> animator;        // the animator on this object when unset
    engine::Handle<engine::Transform> attackOrigin;   // this object when unset
    engine::KeyCode attackKey = engine::KeyCode::F;
    std::string animatorTrigger = "Attack";           // empty: none
    bool useAnimationEvent = false;                   // an animation event calls DoHit
    float hitDelay = 0.12f;
    float range = 2.0f;
    float radius = 0.5f;
    int damage = 12;
    engine::LayerMask hittableLayers{engine::Physics::AllLayers};
    bool includeTriggerColliders = false;
    float cooldown = 0.25f;
    engine::Handle<engine::Collider> playerbatCollidrTrigger;  // the bat, tagged "playerBat"
    engine::Handle<engine::AudioSource> die;
    engine::Handle<engine::AudioSource> slap;
    engine::Handle<engine::ParticleSystem> bloodParticles;
    engine::Handle<engine::Animator> playerAnimator;
    engine::Handle<ThirdPersonController> controller;
    engine::Handle<engine::Collider> colider;
    bool isStunned = false;
    float stunDuration = 0.0f;
    std::vector<engine::Handle<engine::Rigidbody>> ragdollBodies;
    engine::Handle<engine::Transform> cameraFollowTarget;  // kept at its offset during a knockback

    // --- lifecycle
    void OnCreate() override;
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // --- operations
    void DoHit();
    void TriggerOff();
    void SetWeaponCollider(engine::Collider* col) { playerbatCollidrTrigger = col; }
    void RefreshRagdollBodies();
    void SetRagdoll(bool enable);
    void ResetThirdPersonControllerState();

    // --- state (read by tests)
    float nextReadyTime() const { return _nextReadyTime; }
    bool Reacting() const { return reaction_.IsRunning(); }

private:
    engine::Routine HitDelayed();
    engine::Routine KnockbackRoutine(engine::Handle<engine::CharacterController> cc, engine::Vector3 direction,
                                     float distance, float time);
    engine::Routine Hitme();
    engine::Routine Stun();
    void CollectRagdollBodies();

    float _nextReadyTime = 0.0f;
    engine::Handle<engine::Transform> _t;
    engine::Vector3 camOffset;
    engine::RoutineHandle reaction_;  // the knockback, then the recovery, of the latest blow
};

}  // namespace Velkor
