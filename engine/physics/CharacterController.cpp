/*
 * Move gathers nearby solid shapes once, advances the capsule in substeps and pushes it out of
 * whatever it overlaps. The transform is written once at the end, together with the velocity and
 * contact flags that the header's getters return. Until then the capsule's place exists only as an
 * offset from the start.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorldAccess.h"

namespace engine {
namespace {

constexpr int kMaxSubsteps = 64;     // a longer move may pass through thin colliders
constexpr int kResolvePasses = 4;    // push-outs per substep, for corners between colliders

WorldShape Translated(WorldShape s, Vector3 by) {
    s.center += by;
    s.a += by;
    s.b += by;
    return s;
}

}  // namespace

Vector3 CharacterController::worldCenter() const { return transform().TransformPoint(center); }

WorldShape CharacterController::worldShape() const {
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    float across = std::max(std::fabs(scale.x), std::fabs(scale.z));
    float r = std::fabs(radius) * across;
    // Distance from the centre to each cap's centre: height 2 and radius 0.5 at scale 1 give 1 -
    // 0.5 = 0.5. A capsule shorter than its diameter clamps to 0 and becomes a sphere.
    float half = std::max(0.0f, std::fabs(height * scale.y) * 0.5f - r);
    Vector3 c = worldCenter();
    return WorldShape::Capsule(c - Vector3::up() * half, c + Vector3::up() * half, r);
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    // Both early returns leave the velocity and flags of the previous move in place.
    if (!IsLive()) return CollidedNone;
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
        Log::Error("CharacterController.Move ignored a motion that is not finite on " + object().name);
        return CollidedNone;
    }
    Transform& self = transform();
    const Vector3 start = self.position();
    const WorldShape here = worldShape();

    // The solid colliders the whole move may reach, in creation order.
    Bounds reach = here.bounds();
    // Adding both moved corners makes the box cover the capsule at the start and at the end of the
    // motion.
    reach.Encapsulate(here.bounds().min() + motion);
    reach.Encapsulate(here.bounds().max() + motion);
    reach.Expand(0.1f);
    auto& state = detail::Physics();
    const int myLayer = object().layer;
    std::vector<WorldShape> solids;
    state.colliders.ForEachLive(true, [&](Collider& c) {
        if (&c == this || c.isTrigger || !state.layers.Collide(myLayer, c.object().layer)) return;
        if (c.transform().IsChildOf(self)) return;  // the character's own body parts
        WorldShape shape = c.worldShape();
        if (shape.bounds().Intersects(reach)) solids.push_back(shape);
    });

    // A unit normal's y is the cosine of the slope's angle: at limit 45 this is about 0.707, so a
    // 30 degree slope (0.866) is ground and a 60 degree one (0.5) is not.
    const float groundCos = std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad);
    const float length = motion.Magnitude();
    const float substepLength = std::max(here.radius * 0.5f, 1e-3f);
    // Radius 0.5 gives substeps of 0.25, so a move of 1 takes 4. A zero motion still runs one,
    // which resolves overlaps and refreshes the flags.
    const int steps = std::clamp(static_cast<int>(std::ceil(length / substepLength)), 1, kMaxSubsteps);
    const Vector3 stepMotion = motion / static_cast<float>(steps);

    int flags = CollidedNone;
    Vector3 offset;  // from the start
    for (int s = 0; s < steps; ++s) {
        offset += stepMotion;
        for (int pass = 0; pass < kResolvePasses; ++pass) {
            bool pushed = false;
            for (const WorldShape& solid : solids) {
                Vector3 push;
                if (!shapes::Depenetrate(Translated(here, offset), solid, push)) continue;
                Vector3 n = push.Normalized();
                if (n.y > 0 && n.y < groundCos) {
                    // Too steep to stand on: push out sideways only, so the slope is not climbed.
                    Vector3 side{n.x, 0, n.z};
                    float side2 = side.SqrMagnitude();
                    // Lengthens the sideways push so that it still covers the full depth along the
                    // normal. For n (0.8, 0.6, 0) and depth 0.1 it is 0.8 * 0.1 / 0.64 = 0.125,
                    // and 0.125 * 0.8 = 0.1.
                    if (side2 > 1e-6f) push = side * (push.Magnitude() / side2);
                }
                // Applied at once, so the next solid is tested against the corrected place.
                offset += push;
                pushed = true;
                // At limit 90 groundCos is about zero; the sign test keeps a vertical wall from
                // counting as ground.
                if (n.y >= groundCos && n.y > 0)
                    flags |= CollidedBelow;
                else if (n.y <= -groundCos && n.y < 0)
                    flags |= CollidedAbove;
                else
                    flags |= CollidedSides;
            }
            if (!pushed) break;
        }
    }

    self.SetPosition(start + offset);
    const float dt = Time::deltaTime();
    velocity_ = dt > 0 ? offset / dt : Vector3::zero();
    flags_ = static_cast<CollisionFlags>(flags);
    return flags_;
}

}  // namespace engine
