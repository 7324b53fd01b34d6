#pragma once
// Moves the player's cat in third person: jump and gravity, the ground
// check, and movement at walking or sprint speed along the movement input
// taken relative to the main camera's yaw, turning the body smoothly toward
// it; after every frame's updates it turns the camera target from the look
// input. Animation events of the locomotion clips play the footsteps and the
// landing. Angles are degrees: yaw 0 faces +z, a positive pitch looks down.

#include <any>
#include <vector>

#include "combat/VelkorInputs.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"

namespace Velkor {

class ThirdPersonController : public engine::Component {
public:
    // --- fields (scene data), in the order the scene data lists them
    float MoveSpeed = 2.0f;
    float SprintSpeed = 5.335f;
    float RotationSmoothTime = 0.12f;
    float SpeedChangeRate = 10.0f;
    engine::Asset<engine::AudioClip> LandingAudioClip;
    std::vector<engine::Asset<engine::AudioClip>> FootstepAudioClips;
    float FootstepAudioVolume = 0.5f;
    float JumpHeight = 1.2f;
    float Gravity = -15.0f;
    float JumpTimeout = 0.5f;
    float FallTimeout = 0.15f;
    bool Grounded = true;
    float GroundedOffset = -0.14f;
    float GroundedRadius = 0.28f;
    engine::LayerMask GroundLayers{0};
    engine::Handle<engine::Object> VistrelCameraTarget;
    float TopClamp = 70.0f;
    float BottomClamp = -30.0f;
    float CameraAngleOverride = 0.0f;
    bool LockCameraPosition = false;
    float CameraRotationSpeed = 2.0f;  // set to 2.0 again on the first frame

    // --- lifecycle
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    // --- operations
    // Hands the camera's orientation over (degrees); the next camera step applies it.
    void SetCameraYawPitch(float yaw, float pitch);
    void SetRotationSpeed(float value) { CameraRotationSpeed = value; }
    // Clears the vertical and turn velocities (the end of a knockback).
    void ResetVelocities();

    // --- animation events
    void OnFootstep(const engine::AnimationEvent& animationEvent);
    void OnLand(const engine::AnimationEvent& animationEvent);

    // --- maths
    // Adds or takes 360 once when beyond ±360, then limits to lfMin..lfMax.
    static float ClampAngle(float lfAngle, float lfMin, float lfMax);
    // The horizontal speed of a frame's move: eased toward target × input
    // magnitude and rounded to 3 decimals (halves to even), or exactly the
    // target when the current speed lies within 0.1 of it.
    static float NextSpeed(float currentSpeed, float targetSpeed, float inputMagnitude, float t);
    // Vertical speed that reaches `height` under `gravity` (negative is down).
    static float JumpVelocity(float height, float gravity);

    // --- runtime state (read by tests and the interface hub)
    float targetYaw() const { return _vistrelTargetYaw; }
    float targetPitch() const { return _vistrelTargetPitch; }
    float speed() const { return _speed; }
    float animationBlend() const { return _animationBlend; }
    float targetRotation() const { return _targetRotation; }
    float rotationVelocity() const { return _rotationVelocity; }
    float verticalVelocity() const { return _verticalVelocity; }
    float jumpTimeoutDelta() const { return _jumpTimeoutDelta; }
    float fallTimeoutDelta() const { return _fallTimeoutDelta; }

private:
    void AssignAnimationIDs();
    void JumpAndGravity();
    void GroundedCheck();
    void Move();
    void CameraRotation();

    float _vistrelTargetYaw = 0.0f;
    float _vistrelTargetPitch = 0.0f;
    float _speed = 0.0f;
    float _animationBlend = 0.0f;
    float _targetRotation = 0.0f;
    float _rotationVelocity = 0.0f;
    float _verticalVelocity = 0.0f;
    float _terminalVelocity = 53.0f;
    float _jumpTimeoutDelta = 0.0f;
    float _fallTimeoutDelta = 0.0f;
    int _animIDSpeed = 0;
    int _animIDGrounded = 0;
    int _animIDJump = 0;
    int _animIDFreeFall = 0;
    int _animIDMotionSpeed = 0;
    engine::Handle<engine::Animator> _animator;
    engine::Handle<engine::CharacterController> _controller;
    engine::Handle<VelkorInputs> _input;
    engine::Handle<engine::Object> _mainCamera;
    static constexpr float _threshold = 0.01f;
    bool _hasAnimator = false;
};

}  // namespace Velkor
