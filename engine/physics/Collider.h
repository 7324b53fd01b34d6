#pragma once
// 3D colliders: box, sphere and capsule. Each has a trigger flag, the
// component's enabled flag and its object's layer. Trigger contacts are
// computed at every fixed step (see Physics.h for the rules) and delivered to
// the behaviours on each collider's own object.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Shapes.h"

namespace engine {

class Rigidbody;
struct RaycastHit;

namespace detail {
template <class C>
class ColliderSet;
// A collider's place in its physics set (internal to engine/physics).
struct PhysicsSlot {
    uint32_t serial = 0;   // creation order: the deterministic order of contacts and queries
    size_t index = 0;      // position in the set's list
    int contacts = 0;      // pairs in the contact list, dropped ones included until the next step
    uint32_t generation = 0;  // bumped when it stops taking part: its pairs of before are over
    // Its body as last looked up, while Object::layoutVersion_ still equals the stamp.
    const Rigidbody* body = nullptr;
    uint64_t bodyStamp = 0;
};
}  // namespace detail

class Collider : public Component {
public:
    bool isTrigger = false;
    Vector3 center;  // local offset of the shape from the object's origin

    Collider();
    ~Collider() override;

    // --- shape
    // The collider's shape in world space, from its object's current pose.
    virtual WorldShape worldShape() const = 0;
    Bounds bounds() const { return worldShape().bounds(); }
    // Enabled, on an active object and not destroyed: it takes part in contacts and queries.
    bool IsLive() const { return IsActiveAndEnabled(); }
    int layer() const;

    // --- queries
    // The point of the collider closest to `position`; `position` itself when inside.
    Vector3 ClosestPoint(Vector3 position) const;
    // This collider alone (enabled or not): the ray's first entry within maxDistance.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    // The body the collider belongs to: the nearest on its object or above it.
    Rigidbody* attachedRigidbody() const;

protected:
    // The pairs of a collider that stops taking part end without an exit.
    void OnDisable() final;

private:
    friend class detail::ColliderSet<Collider>;
    detail::PhysicsSlot physicsSlot;  // bookkeeping of the physics set
};

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one();
    WorldShape worldShape() const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // scaled by the largest scale axis
    WorldShape worldShape() const override;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;    // the long axis: 0 x, 1 y, 2 z (local)
    WorldShape worldShape() const override;
};

}  // namespace engine
