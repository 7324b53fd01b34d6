/*
 * Turns a key press into a delayed sphere sweep and an enemy's blow into a limp, knocked-back
 * player who later recovers. OnUpdate gates attacks by time and reaches DoHit directly, through a
 * short routine or through an animation message. OnTriggerEnter starts one chained routine that
 * runs KnockbackRoutine, then ResetThirdPersonControllerState, then Hitme. Both paths share the
 * handles set in the scene, and most are tested before use because a scene may leave them unset.
 */
#include "combat/AttackSimpleAddon.h"

#include <any>

#include "combat/IDamageable.h"
#include "combat/VelkorInputs.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Velkor {
namespace {

using engine::Vector3;

constexpr float kKnockbackDistance = 10.0f;
constexpr float kKnockbackTime = 0.5f;
constexpr float kLyingTime = 2.0f;

// The first IDamageable on the object or one of its ancestors.
IDamageable* FindDamageable(engine::Object& o) {
    // The search starts at the object itself, so the nearest match wins: a damageable limb is
    // found before its damageable owner.
    for (engine::Object* at = &o; at; at = at->Parent())
        for (engine::Component* c : at->GetComponents<engine::Component>())
            if (auto* d = dynamic_cast<IDamageable*>(c)) return d;
    return nullptr;
}

}  // namespace

// --- lifecycle

void AttackSimpleAddon::OnCreate() {
    _t = &transform();
    if (!attackOrigin) attackOrigin = _t;
    if (!animator) animator = object().GetComponent<engine::Animator>();
    CollectRagdollBodies();
    // Needs the list collected just above, since SetRagdoll only walks ragdollBodies.
    SetRagdoll(false);
    // Animation events of the attack clip.
    RegisterMessage("DoHit", [this](const std::any&) { DoHit(); });
    RegisterMessage("TriggerOff", [this](const std::any&) { TriggerOff(); });
}

void AttackSimpleAddon::OnUpdate() {
    if (engine::Time::time() < _nextReadyTime) return;  // a press in the cooldown is dropped
    if (!engine::Input::GetKeyDown(attackKey)) return;
    // With the default 0.25 s cooldown, a press at 1.00 s blocks presses until 1.25 s, while its
    // hit lands at about 1.12 s.
    _nextReadyTime = engine::Time::time() + cooldown;
    if (animator && !animatorTrigger.empty()) animator->SetTrigger(animatorTrigger);
    // The clip's DoHit message delivers the hit in this mode; going on would strike twice for one
    // press.
    if (useAnimationEvent) return;
    if (hitDelay > 0.0f) StartRoutine(HitDelayed());
    else DoHit();
}

void AttackSimpleAddon::OnTriggerEnter(engine::Collider& other) {
    engine::Log::Info("trugger name is " + other.object().name);
    if (!other.object().CompareTag("enemyBat") || isStunned) return;
    if (slap) slap->Play();
    engine::Log::Info("this works for attacks");
    if (playerAnimator) playerAnimator->SetEnabled(false);
    SetRagdoll(true);
    if (controller) controller->SetEnabled(false);

    engine::Handle<engine::CharacterController> cc = object().GetComponent<engine::CharacterController>();
    if (!cc) engine::Log::Warning("AttackSimpleAddon: the player has no character controller to knock back");
    Vector3 direction = (transform().position() - other.transform().position()).Normalized();
    // Taken before the body moves, so KnockbackRoutine can hold the camera target at this
    // distance.
    if (cameraFollowTarget) camOffset = cameraFollowTarget->position() - transform().position();

    // A later blow takes over: one knockback at a time, and control comes back
    // 2 s after the last one ends.
    StopRoutine(reaction_);
    // The lambda captures nothing and takes its values as parameters: a coroutine keeps its
    // parameters in its own frame, while captures would die with this temporary lambda at the
    // first suspension.
    reaction_ = StartRoutine([](AttackSimpleAddon* self, engine::Handle<engine::CharacterController> body,
                                Vector3 away) -> engine::Routine {
        co_await self->KnockbackRoutine(body, away, kKnockbackDistance, kKnockbackTime);
        self->ResetThirdPersonControllerState();
        co_await self->Hitme();
    }(this, cc, direction));
}

// --- operations

void AttackSimpleAddon::DoHit() {
    // The bat stays armed after this call; only TriggerOff disarms it here.
    if (playerbatCollidrTrigger) playerbatCollidrTrigger->SetEnabled(true);
    Vector3 origin = attackOrigin->position();
    // The centre lies half the range ahead: with range 2 and radius 0.5 the sphere spans 0.5 to
    // 1.5 units in front of the origin.
    Vector3 centre = origin + attackOrigin->forward() * (range * 0.5f);
    auto triggers = includeTriggerColliders ? engine::QueryTriggerInteraction::Collide
                                            : engine::QueryTriggerInteraction::Ignore;
    for (engine::Collider* col : engine::Physics::OverlapSphere(centre, radius, hittableLayers, triggers)) {
        IDamageable* target = FindDamageable(col->object());
        if (!target) continue;
        Vector3 hitPoint = engine::Physics::ClosestPoint(origin, *col);
        Vector3 direction = (col->transform().position() - origin).Normalized();
        target->TakeDamage(damage, direction, hitPoint);
    }
}

void AttackSimpleAddon::TriggerOff() {
    if (playerbatCollidrTrigger) playerbatCollidrTrigger->SetEnabled(false);
}

// For a body whose parts changed after OnCreate: the new rigidbodies must be listed before they
// can be made kinematic.
void AttackSimpleAddon::RefreshRagdollBodies() {
    CollectRagdollBodies();
    if (playerAnimator) playerAnimator->Rebind();
    SetRagdoll(false);
}

void AttackSimpleAddon::SetRagdoll(bool enable) {
    for (const auto& body : ragdollBodies) {
        engine::Rigidbody* b = body.get();
        // Skips bodies that are gone and the one on this object itself, whose kinematic setting
        // stays as it was.
        if (!b || &b->object() == &object()) continue;
        b->isKinematic = !enable;
    }
}

// The controller may sit on another object, so it is brought to where the knockback left this one,
// and its speed and held input are cleared so that neither carries over into the recovery.
void AttackSimpleAddon::ResetThirdPersonControllerState() {
    if (!controller) return;
    controller->transform().SetPosition(transform().position());
    controller->ResetVelocities();
    if (auto* inputs = controller->object().GetComponent<VelkorInputs>()) {
        inputs->move = {0, 0};
        inputs->look = {0, 0};
    }
}

// --- routines

engine::Routine AttackSimpleAddon::HitDelayed() {
    co_await engine::WaitSeconds(hitDelay);
    DoHit();
}

engine::Routine AttackSimpleAddon::KnockbackRoutine(engine::Handle<engine::CharacterController> cc,
                                                    Vector3 direction, float distance, float time) {
    // 10 units over 0.5 s gives 20 units per second, or 0.4 units in a 0.02 s frame. Frames count
    // whole, so three frames of 0.2 s move 12 units.
    const Vector3 motionPerSecond = direction * (distance / time);
    float elapsed = 0.0f;
    while (elapsed < time) {
        const float dt = engine::Time::deltaTime();
        // Tested every frame because the handle can go missing midway; the time still runs out, so
        // the recovery follows even with no body to move.
        if (cc) cc->Move(motionPerSecond * dt);
        if (cameraFollowTarget) cameraFollowTarget->SetPosition(transform().position() + camOffset);
        elapsed += dt;
        co_await engine::NextFrame();
    }
}

engine::Routine AttackSimpleAddon::Hitme() {
    co_await engine::WaitSeconds(kLyingTime);
    if (playerAnimator) {
        playerAnimator->SetEnabled(true);
        playerAnimator->Rebind();
    }
    if (controller) {
        controller->SetEnabled(true);
        // Placed again because this object may have moved during the lying time.
        controller->transform().SetPosition(transform().position());
    }
    SetRagdoll(false);
}

// Nothing starts it; kept for scene bindings.
engine::Routine AttackSimpleAddon::Stun() {
    // While this is set, OnTriggerEnter ignores further blows.
    isStunned = true;
    if (controller) controller->SetEnabled(false);
    if (colider) colider->SetEnabled(false);
    if (die) die->Play();
    if (playerAnimator) playerAnimator->SetEnabled(false);
    SetRagdoll(true);
    co_await engine::WaitSeconds(stunDuration - 3.0f);
    SetRagdoll(false);
    if (playerAnimator) {
        playerAnimator->SetEnabled(true);
        playerAnimator->Update(0.0f);
    }
    if (controller) controller->SetEnabled(true);
    if (colider) colider->SetEnabled(true);
    isStunned = false;
    co_await engine::WaitSeconds(0.5f);
}

// --- helpers

void AttackSimpleAddon::CollectRagdollBodies() {
    // Cleared first so that a repeated collection lists no body twice.
    ragdollBodies.clear();
    for (engine::Rigidbody* body : object().GetComponentsInChildren<engine::Rigidbody>())
        ragdollBodies.emplace_back(body);
}

}  // namespace Velkor
