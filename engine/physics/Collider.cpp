/*
 * Each 3D collider joins the shared physics set when constructed and leaves it when destroyed. The
 * worldShape overrides turn local dimensions and the transform into a world-space shape, and the
 * single-collider queries build that shape anew on each call, so they follow the current pose.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorldAccess.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float Largest(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

}  // namespace

Collider::Collider() { detail::Physics().colliders.Add(this); }
Collider::~Collider() { detail::Physics().colliders.Remove(this); }

void Collider::OnDisable() { detail::Physics().colliders.Drop(this); }

int Collider::layer() const { return object().layer; }

Vector3 Collider::ClosestPoint(Vector3 position) const { return shapes::ClosestPoint(worldShape(), position); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    float distance = 0;
    Vector3 normal;
    // With a unit direction, distances are world units whatever length the caller passed:
    // direction (0, 0, 2) meeting a surface 5 away reports 5, not 2.5.
    Ray unit{ray.origin, ray.direction.Normalized()};
    if (unit.direction == Vector3::zero()) return false;
    if (!shapes::Raycast(worldShape(), unit, maxDistance, distance, normal)) return false;
    // The hit is written only from here on, so a miss leaves the caller's struct untouched.
    hit.collider = const_cast<Collider*>(this);
    hit.distance = distance;
    hit.point = unit.GetPoint(distance);
    hit.normal = normal;
    return true;
}

Rigidbody* Collider::attachedRigidbody() const { return object().GetComponentInParent<Rigidbody>(); }

WorldShape BoxCollider::worldShape() const {
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    Quaternion rotation = t.rotation();
    // The offset keeps the scale's sign, so a negative scale mirrors it, while the half sizes must
    // stay positive and take absolute values.
    return WorldShape::Box(t.position() + rotation * Vector3::Scale(center, scale), rotation,
                           Abs(Vector3::Scale(size, scale)) * 0.5f);
}

WorldShape SphereCollider::worldShape() const {
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    return WorldShape::Sphere(t.position() + t.rotation() * Vector3::Scale(center, scale),
                              std::fabs(radius) * Largest(scale));
}

WorldShape CapsuleCollider::worldShape() const {
    const Transform& t = transform();
    const Vector3 lossy = t.lossyScale();
    Vector3 scale = Abs(lossy);
    Quaternion rotation = t.rotation();
    // Out-of-range values fall to the nearest axis: -1 acts as x, 5 as z.
    const int axis = std::clamp(direction, 0, 2);
    Vector3 local = axis == 0 ? Vector3::right() : axis == 1 ? Vector3::up() : Vector3::forward();
    float along = axis == 0 ? scale.x : axis == 1 ? scale.y : scale.z;
    // The cross-section stays round, so the larger of the two other axes scales the radius.
    float across = axis == 0 ? std::max(scale.y, scale.z) : axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y);
    float r = std::fabs(radius) * across;
    // With height 2, radius 0.5 and the y axis, scale (4, 1, 1) gives r = 2 and 1 - 2 < 0, so half
    // is 0 and the shape is a sphere.
    float half = std::max(0.0f, std::fabs(height) * along * 0.5f - r);
    Vector3 c = t.position() + rotation * Vector3::Scale(center, lossy);
    Vector3 dir = rotation * local;
    return WorldShape::Capsule(c - dir * half, c + dir * half, r);
}

}  // namespace engine
