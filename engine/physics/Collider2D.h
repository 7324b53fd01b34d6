#pragma once
// 2D colliders: box and circle in the x-y plane (z is ignored; a box turns
// with its object's z rotation). They touch only other 2D colliders, with the
// same trigger rules and layers as the 3D ones, delivered as the 2D hooks.

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Shapes.h"

namespace engine {

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vector2 offset;  // local offset of the shape

    Collider2D();
    ~Collider2D() override;

    // --- shape (lying in the z = 0 plane)
    virtual WorldShape worldShape() const = 0;
    Bounds bounds() const { return worldShape().bounds(); }
    bool IsLive() const { return IsActiveAndEnabled(); }
    int layer() const;
    Vector2 ClosestPoint(Vector2 position) const;
    bool OverlapPoint(Vector2 point) const;

protected:
    void OnDisable() final;

private:
    friend class detail::ColliderSet<Collider2D>;
    detail::PhysicsSlot physicsSlot;  // bookkeeping of the physics set
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size = Vector2::one();
    WorldShape worldShape() const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;  // scaled by the larger of the x and y scales
    WorldShape worldShape() const override;
};

}  // namespace engine
