#pragma once
// Physics services: the trigger contacts of every fixed step, layers, and
// queries against the live colliders (enabled, on active objects).
//
// Trigger contacts, at each fixed step after the fixed hooks:
// - a pair begins (enter) when two live colliders of different objects
//   overlap, at least one is a trigger and their layers collide; it continues
//   (stay, every later step) while they overlap and ends (exit) when they part;
// - colliders under one rigid body never touch each other;
// - a collider enabled (or its object activated) while already overlapping
//   begins a contact at the next step;
// - a pair whose collider is disabled, deactivated or destroyed is dropped at
//   once, without an exit; enabled again, it begins anew;
// - a step delivers its exits, then its enters, then its stays, each group
//   in creation order of the pair's colliders; within a pair, the object of
//   the collider created first hears first;
// - a behaviour hears only while it is enabled and its object active; once a
//   delivery deactivated or destroyed an object, nothing more of that step
//   reaches it or is told about it. A collider merely switched off by a
//   delivery still takes part in the rest of that step's deliveries; its
//   pairs are gone by the next step.
// 3D and 2D colliders never touch each other; the layer matrix serves both.

#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class Collider;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Transform* transform() const;
};

class Physics {
public:
    static constexpr int DefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr int AllLayers = ~0;

    // --- settings (back to defaults on a runtime reset; scene builders set them)
    // Whether queries with UseGlobal hit triggers (default true).
    static bool queriesHitTriggers;
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // --- queries (live colliders only; ties in creation order)
    // The nearest hit within maxDistance. A ray starting inside a collider does not hit it.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers, QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers, QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // Whether any collider overlaps the sphere.
    static bool CheckSphere(Vector3 position, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // Every collider overlapping the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // The point of `collider` closest to `point` (the point itself when inside).
    static Vector3 ClosestPoint(Vector3 point, const Collider& collider);

    // --- the step
    // Computes the trigger contacts and delivers them; the engine calls it at every fixed step.
    static void Simulate();
    // Live 3D and 2D colliders, current contacts, and the pairs that the last step's broad
    // phase passed on to the exact test (tests and benchmarks read them).
    static int liveColliderCount();
    static int contactCount();
    static int candidatePairCount();

    static void Install();
};

}  // namespace engine
