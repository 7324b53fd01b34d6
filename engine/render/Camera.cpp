/*
 * Converts between world positions and screen pixels, both ways scaling by tan(fieldOfView / 2),
 * the half-height of the view at depth 1. WorldToScreenPoint undoes the camera's position and
 * rotation, then divides by depth; ScreenPointToRay takes the steps backwards from a point at
 * depth 1.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

Camera* Camera::main() {
    for (Object* o : Object::FindAllWithTag("MainCamera"))
        for (Camera* c : o->GetComponents<Camera>())
            if (c->enabled()) return c;
    return nullptr;
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 local = Quaternion::Inverse(transform().rotation()) * (world - transform().position());
    float halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    float depth = local.z;
    // Keeps the divisions finite for a point level with the camera. The returned z stays the
    // unadjusted local.z, negative for points behind, whose x and y come out mirrored.
    if (std::fabs(depth) < 1e-6f) depth = depth < 0 ? -1e-6f : 1e-6f;
    float ndcX = local.x / (depth * halfHeight * aspect());
    float ndcY = local.y / (depth * halfHeight);
    return {(ndcX + 1) * 0.5f * static_cast<float>(Screen::width()),
            (ndcY + 1) * 0.5f * static_cast<float>(Screen::height()), local.z};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    float halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // At width 800, x = 600 gives 600 / 800 * 2 - 1 = 0.5, halfway from centre to right edge.
    float ndcX = screen.x / static_cast<float>(Screen::width()) * 2 - 1;
    float ndcY = screen.y / static_cast<float>(Screen::height()) * 2 - 1;
    Vector3 local{ndcX * halfHeight * aspect(), ndcY * halfHeight, 1};
    Vector3 dir = (transform().rotation() * local).Normalized();
    return Ray{transform().position() + dir * nearClipPlane, dir};
}

}  // namespace engine
