#pragma once
// The camera that follows the player: it keeps its offset from the camera
// target, turned by the target's yaw and pitch, and looks down by its own
// pitch on top. At the target's rest pose it stays where the scene put it.
// Added after the third-person controller, so it follows the target's
// rotation of the same frame.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class FollowCamera : public engine::Component {
public:
    engine::Handle<engine::Transform> target;
    engine::Vector3 offset;  // from the target, in the target's unturned frame
    float basePitch = 0.0f;

    void OnLateUpdate() override;
};
