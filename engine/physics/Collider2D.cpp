/*
 * 2D colliders are expressed as 3D shapes centred on the z = 0 plane, so the same shape routines
 * serve both kinds. They register in a physics set of their own, apart from the 3D colliders.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorldAccess.h"

namespace engine {
namespace {

constexpr float kFlatDepth = 1.0f;  // a 2D box is a 3D box this thick, centred on z = 0

Vector3 Flat(Vector3 v) { return {v.x, v.y, 0}; }

// The object's turn in the plane: its z rotation.
Quaternion PlaneRotation(const Transform& t) { return Quaternion::Euler(0, 0, t.eulerAngles().z); }

// Flattening comes last, so the object's own z never separates two shapes that meet in the plane.
Vector3 PlaneCenter(const Transform& t, Vector2 offset) {
    Vector3 scale = t.lossyScale();
    return Flat(t.position() + PlaneRotation(t) * Vector3{offset.x * scale.x, offset.y * scale.y, 0});
}

}  // namespace

Collider2D::Collider2D() { detail::Physics().colliders2D.Add(this); }
Collider2D::~Collider2D() { detail::Physics().colliders2D.Remove(this); }

void Collider2D::OnDisable() { detail::Physics().colliders2D.Drop(this); }

int Collider2D::layer() const { return object().layer; }

Vector2 Collider2D::ClosestPoint(Vector2 position) const {
    Vector3 p = shapes::ClosestPoint(worldShape(), {position.x, position.y, 0});
    return {p.x, p.y};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    Vector2 d = ClosestPoint(point) - point;
    // The limit is on the squared distance, so it allows about 1e-5 units. A unit box at the
    // origin and point (2, 0) give 1.5 squared = 2.25, which is outside.
    return d.SqrMagnitude() <= 1e-10f;  // inside or on the edge, give or take rounding
}

WorldShape BoxCollider2D::worldShape() const {
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    return WorldShape::Box(PlaneCenter(t, offset), PlaneRotation(t),
                           {std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f, kFlatDepth});
}

WorldShape CircleCollider2D::worldShape() const {
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    // A circle stays a circle under uneven scale: radius 0.5 at scale (2, 3) becomes 1.5.
    return WorldShape::Sphere(PlaneCenter(t, offset), std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y)));
}

}  // namespace engine
