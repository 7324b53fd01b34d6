/*
 * Places the camera after the frame's ordinary updates, ignoring the target's roll; the base pitch
 * tilts the view without moving the camera.
 */
#include "combat/FollowCamera.h"

#include "engine/math/Quaternion.h"

void FollowCamera::OnLateUpdate() {
    if (!target) return;
    engine::Vector3 angles = target->eulerAngles();
    engine::Quaternion turn = engine::Quaternion::Euler(angles.x, angles.y, 0.0f);
    transform().SetPosition(target->position() + turn * offset);
    transform().SetRotation(engine::Quaternion::Euler(angles.x + basePitch, angles.y, 0.0f));
}
