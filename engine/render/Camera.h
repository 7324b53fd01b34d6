#pragma once
// A pinhole camera looking down its transform's forward axis. The main camera
// is the first enabled camera on an active object tagged "MainCamera".

#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    static Camera* main();

    // --- projection (screen pixels, origin bottom-left; z is the depth along forward)
    float aspect() const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The ray from the camera through a screen point.
    Ray ScreenPointToRay(Vector3 screen) const;
};

}  // namespace engine
