#pragma once
// Collision geometry in world space, shared by the colliders, the queries,
// the trigger step and the character controller. A 2D collider is the same
// geometry lying in the z = 0 plane.

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class ShapeKind { Box, Sphere, Capsule };

struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vector3 center;                    // every kind
    Quaternion rotation;               // box orientation
    Vector3 halfExtents;               // box
    float radius = 0;                  // sphere, capsule
    Vector3 a, b;                      // capsule: ends of the inner segment

    static WorldShape Box(Vector3 center, Quaternion rotation, Vector3 halfExtents);
    static WorldShape Sphere(Vector3 center, float radius);
    static WorldShape Capsule(Vector3 a, Vector3 b, float radius);

    Bounds bounds() const;
};

namespace shapes {

// The point of the shape closest to `p`; `p` itself when it lies inside.
Vector3 ClosestPoint(const WorldShape& shape, Vector3 p);
// Whether the two shapes overlap (touching surfaces do not count).
bool Overlap(const WorldShape& s, const WorldShape& t);
// The first entry of the ray into the shape within maxDistance. A ray that
// starts inside the shape does not hit it.
bool Raycast(const WorldShape& shape, const Ray& ray, float maxDistance, float& distance, Vector3& normal);
// For a capsule overlapping `other`: the smallest displacement of the capsule
// that separates them. False when they do not overlap.
bool Depenetrate(const WorldShape& capsule, const WorldShape& other, Vector3& push);

// Closest points between segments p1q1 and p2q2 (parameters s and t in 0..1).
void ClosestPointsOfSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, float& s, float& t, Vector3& c1,
                             Vector3& c2);
Vector3 ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 p);

}  // namespace shapes
}  // namespace engine
