/*
 * Advances the cat one frame at a time through state held in members. The update settles the
 * vertical velocity, tests for ground, then makes one controller move that spends both the
 * horizontal and the vertical speed. Because the ground test comes after the jump step, jumping
 * and gravity act on the Grounded value of the frame before. The input record is shared: its move,
 * look and sprint are only read here, while its jump flag is also cleared in the air. The camera
 * target turns in the late update, after the body has moved.
 */
#include "combat/ThirdPersonController.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"

namespace Velkor {
namespace {

using engine::Mathf::Clamp01;
using engine::Vector3;

// A movement input whose squared length is below this (1e-5 squared, in 32-bit floats) counts as none.
constexpr float kNoInput = 1e-5f * 1e-5f;

// The pointer form of any_cast yields null on a mismatched payload instead of throwing. The
// fallback is static so that the returned reference outlives the call; otherwise the reference
// points into `arg` and lasts only as long as it does.
const engine::AnimationEvent& EventOf(const std::any& arg) {
    static const engine::AnimationEvent none{};
    const auto* e = std::any_cast<engine::AnimationEvent>(&arg);
    return e ? *e : none;
}

}  // namespace

// --- lifecycle

void ThirdPersonController::OnCreate() {
    if (!_mainCamera) _mainCamera = engine::Object::FindWithTag("MainCamera");
    RegisterMessage("OnFootstep", [this](const std::any& e) { OnFootstep(EventOf(e)); });
    RegisterMessage("OnLand", [this](const std::any& e) { OnLand(EventOf(e)); });
}

void ThirdPersonController::OnStart() {
    // Starting from the target's own yaw keeps the first camera step from swinging the view. Pitch
    // is not read back, so it starts at 0 unless SetCameraYawPitch has set it.
    _vistrelTargetYaw = VistrelCameraTarget->transform().rotation().EulerAngles().y;
    _animator = object().GetComponent<engine::Animator>();
    _hasAnimator = static_cast<bool>(_animator);
    _controller = object().GetComponent<engine::CharacterController>();
    _input = object().GetComponent<VelkorInputs>();
    AssignAnimationIDs();
    CameraRotationSpeed = 2.0f;
    _jumpTimeoutDelta = JumpTimeout;
    _fallTimeoutDelta = FallTimeout;
}

void ThirdPersonController::OnUpdate() {
    // Fetched again on every update, so the steps below follow an animator that is added, replaced
    // or removed at run time; _hasAnimator guards each use of it.
    _animator = object().GetComponent<engine::Animator>();
    _hasAnimator = static_cast<bool>(_animator);
    JumpAndGravity();
    GroundedCheck();
    Move();
}

void ThirdPersonController::OnLateUpdate() { CameraRotation(); }

// --- operations

void ThirdPersonController::SetCameraYawPitch(float yaw, float pitch) {
    _vistrelTargetYaw = yaw;
    _vistrelTargetPitch = pitch;
}

void ThirdPersonController::ResetVelocities() {
    // _rotationVelocity is what SmoothDampAngle carries from frame to frame; left alone, an old
    // turn would go on into the next one.
    _verticalVelocity = 0.0f;
    _rotationVelocity = 0.0f;
}

// --- animation events

void ThirdPersonController::OnFootstep(const engine::AnimationEvent& animationEvent) {
    // While clips blend, more than one can raise its event; requiring over half the weight lets
    // just the dominant one sound. The empty check must come before the random index, which goes
    // into the vector unchecked.
    if (animationEvent.animatorClipWeight <= 0.5f || FootstepAudioClips.empty()) return;
    int index = engine::Random::Range(0, static_cast<int>(FootstepAudioClips.size()));
    engine::AudioSource::PlayClipAtPoint(FootstepAudioClips[static_cast<size_t>(index)], _controller->worldCenter(),
                                         FootstepAudioVolume);
}

void ThirdPersonController::OnLand(const engine::AnimationEvent& animationEvent) {
    if (animationEvent.animatorClipWeight <= 0.5f) return;
    engine::AudioSource::PlayClipAtPoint(LandingAudioClip, _controller->worldCenter(), FootstepAudioVolume);
}

// --- maths

float ThirdPersonController::ClampAngle(float lfAngle, float lfMin, float lfMax) {
    // A single wrap is enough for values that grow by small steps: 365 becomes 5, but 725 becomes
    // 365 and then meets the limits.
    if (lfAngle < -360.0f) lfAngle += 360.0f;
    if (lfAngle > 360.0f) lfAngle -= 360.0f;
    return engine::Mathf::Clamp(lfAngle, lfMin, lfMax);
}

float ThirdPersonController::NextSpeed(float currentSpeed, float targetSpeed, float inputMagnitude, float t) {
    const float speedOffset = 0.1f;
    // Easing alone would only creep up on the target, so the 0.1 band ends it. From 0 toward 2
    // with full input and t = 0.16 the result is 0.32; from 1.95 it is exactly 2.
    if (currentSpeed < targetSpeed - speedOffset || currentSpeed > targetSpeed + speedOffset) {
        float eased = currentSpeed + (targetSpeed * inputMagnitude - currentSpeed) * t;
        return engine::Mathf::Round(eased * 1000.0f) / 1000.0f;
    }
    return targetSpeed;
}

float ThirdPersonController::JumpVelocity(float height, float gravity) {
    // From v² = 2·|g|·h: height 1.2 under gravity -15 gives sqrt(36) = 6. Gravity must be negative
    // for a positive height, or the root has no real value.
    return engine::Mathf::Sqrt(height * -2.0f * gravity);
}

// --- the frame's steps

void ThirdPersonController::AssignAnimationIDs() {
    _animIDSpeed = engine::Animator::StringToHash("Speed");
    _animIDGrounded = engine::Animator::StringToHash("Grounded");
    _animIDJump = engine::Animator::StringToHash("Jump");
    _animIDFreeFall = engine::Animator::StringToHash("FreeFall");
    _animIDMotionSpeed = engine::Animator::StringToHash("MotionSpeed");
}

void ThirdPersonController::JumpAndGravity() {
    const float dt = engine::Time::deltaTime();
    if (Grounded) {
        // Refilled on every grounded frame, so a drop shorter than FallTimeout, such as a step
        // down, never starts the free-fall animation.
        _fallTimeoutDelta = FallTimeout;
        if (_hasAnimator) {
            _animator->SetBool(_animIDJump, false);
            _animator->SetBool(_animIDFreeFall, false);
        }
        // Holds a small downward speed while standing, which keeps the cat pressed to the ground.
        // Without it gravity would add up for as long as it stood, and walking off a ledge would
        // start at that speed.
        if (_verticalVelocity < 0.0f) _verticalVelocity = -2.0f;
        if (_input->jump && _jumpTimeoutDelta <= 0.0f) {
            _verticalVelocity = JumpVelocity(JumpHeight, Gravity);
            if (_hasAnimator) _animator->SetBool(_animIDJump, true);
        }
        // Runs down only on the ground and is refilled in the air, so JumpTimeout is the wait
        // between landing and the next jump. It stops just below zero, which the jump test
        // accepts.
        if (_jumpTimeoutDelta >= 0.0f) _jumpTimeoutDelta -= dt;
    } else {
        _jumpTimeoutDelta = JumpTimeout;
        if (_fallTimeoutDelta >= 0.0f) {
            _fallTimeoutDelta -= dt;
        } else if (_hasAnimator) {
            _animator->SetBool(_animIDFreeFall, true);
        }
        // Drops a press made in mid-air, so that it is not kept for the landing.
        _input->jump = false;
    }
    if (_verticalVelocity < _terminalVelocity) _verticalVelocity += Gravity * dt;
}

void ThirdPersonController::GroundedCheck() {
    Vector3 at = transform().position();
    // A negative offset raises the sphere: with -0.14 and radius 0.28 its centre lies 0.14 above
    // the position and it reaches 0.14 below.
    Vector3 spherePosition{at.x, at.y - GroundedOffset, at.z};
    Grounded = engine::Physics::CheckSphere(spherePosition, GroundedRadius, GroundLayers,
                                            engine::QueryTriggerInteraction::Ignore);
    if (_hasAnimator) _animator->SetBool(_animIDGrounded, Grounded);
}

void ThirdPersonController::Move() {
    const float dt = engine::Time::deltaTime();
    const engine::Vector2 move = _input->move;
    const bool noInput = move.SqrMagnitude() < kNoInput;

    float targetSpeed = _input->sprint ? SprintSpeed : MoveSpeed;
    if (noInput) targetSpeed = 0.0f;

    Vector3 velocity = _controller->velocity();
    // Measured from the controller's velocity rather than from _speed, so a cat stopped by a wall
    // picks up speed again from what it really had.
    float currentHorizontalSpeed = Vector3{velocity.x, 0.0f, velocity.z}.Magnitude();
    float inputMagnitude = _input->analogMovement ? move.Magnitude() : 1.0f;
    // Limited to 1 so that a long frame lands on the target instead of overshooting: 0.2 s at rate
    // 10 would give 2.
    float t = Clamp01(dt * SpeedChangeRate);

    _speed = NextSpeed(currentHorizontalSpeed, targetSpeed, inputMagnitude, t);
    _animationBlend = _animationBlend + (targetSpeed - _animationBlend) * t;
    if (_animationBlend < 0.01f) _animationBlend = 0.0f;

    Vector3 inputDirection = Vector3{move.x, 0.0f, move.y}.Normalized();
    if (!noInput) {
        // Without a main camera the input is taken in world space (yaw 0) rather than not at all.
        const float cameraYaw = _mainCamera ? _mainCamera->transform().eulerAngles().y : 0.0f;
        // Atan2 takes x first because yaw 0 faces +z: input (1, 0) is 90 degrees, and with the
        // camera at yaw 30 the heading is 120. With no input the last heading stays, so the cat
        // slows down along it.
        _targetRotation = engine::Mathf::Atan2(inputDirection.x, inputDirection.z) * engine::Mathf::Rad2Deg + cameraYaw;
        float rotation = engine::Mathf::SmoothDampAngle(transform().eulerAngles().y, _targetRotation,
                                                        _rotationVelocity, RotationSmoothTime, dt);
        transform().SetRotation(engine::Quaternion::Euler(0.0f, rotation, 0.0f));
    }

    // Movement uses the full target heading, not the smoothed one, so the path changes at once
    // while the body is still turning.
    Vector3 targetDirection = engine::Quaternion::Euler(0.0f, _targetRotation, 0.0f) * Vector3::forward();
    _controller->Move(targetDirection * (_speed * dt) + Vector3{0.0f, _verticalVelocity * dt, 0.0f});

    if (_hasAnimator) {
        _animator->SetFloat(_animIDSpeed, _animationBlend);
        _animator->SetFloat(_animIDMotionSpeed, inputMagnitude);
    }
}

void ThirdPersonController::CameraRotation() {
    const engine::Vector2 look = _input->look;
    // The threshold is compared with a squared length, so 0.01 ignores looks shorter than 0.1.
    if (look.SqrMagnitude() >= _threshold && !LockCameraPosition) {
        _vistrelTargetYaw += look.x * CameraRotationSpeed;
        _vistrelTargetPitch -= look.y * CameraRotationSpeed;
    }
    // Runs without look input too, and while the camera is locked, so angles given through
    // SetCameraYawPitch are also limited and applied.
    _vistrelTargetYaw = ClampAngle(_vistrelTargetYaw, engine::Mathf::MinValue, engine::Mathf::MaxValue);
    _vistrelTargetPitch = ClampAngle(_vistrelTargetPitch, BottomClamp, TopClamp);
    // The override is added after the clamp and not stored: it can push the pitch past TopClamp
    // but does not build up.
    VistrelCameraTarget->transform().SetRotation(
        engine::Quaternion::Euler(_vistrelTargetPitch + CameraAngleOverride, _vistrelTargetYaw, 0.0f));
}

}  // namespace Velkor
