/*
 * Answers ray and sphere queries against the 3D colliders and advances the trigger contacts of
 * both the 3D and 2D sets. Queries visit the live colliders, filter them by trigger setting and
 * layer mask, then test shapes. Simulate hands each set the function that turns a contact phase
 * into a behaviour hook. Install ties Simulate to the frame loop and must run before frames can
 * step the contacts.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Boundary.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorldAccess.h"

namespace engine {
namespace detail {

PhysicsState& Physics() {
    // Built on first use and never deleted, so colliders constructed or destroyed during static
    // initialization or shutdown still find it.
    static PhysicsState* state = new PhysicsState();
    return *state;
}

}  // namespace detail

namespace {

bool HitsTriggers(QueryTriggerInteraction query) {
    // The global flag is read at each query, so changing it affects the next call.
    return query == QueryTriggerInteraction::Collide ||
           (query == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

// Queries look only at the caller's mask; the layer collision matrix plays no part in them.
bool Counts(const Collider& c, int layerMask, bool triggers) {
    return (triggers || !c.isTrigger) && LayerMask(layerMask).Contains(c.object().layer);
}

void Deliver3D(Component& behaviour, Collider& other, detail::ContactPhase phase) {
    // There is no default case: a new phase would reach no hook until it gets a case here and in
    // Deliver2D.
    switch (phase) {
        case detail::ContactPhase::Enter:
            Boundary::Call(&behaviour, "OnTriggerEnter", [&] { behaviour.OnTriggerEnter(other); });
            break;
        case detail::ContactPhase::Stay:
            Boundary::Call(&behaviour, "OnTriggerStay", [&] { behaviour.OnTriggerStay(other); });
            break;
        case detail::ContactPhase::Exit:
            Boundary::Call(&behaviour, "OnTriggerExit", [&] { behaviour.OnTriggerExit(other); });
            break;
    }
}

void Deliver2D(Component& behaviour, Collider2D& other, detail::ContactPhase phase) {
    switch (phase) {
        case detail::ContactPhase::Enter:
            Boundary::Call(&behaviour, "OnTriggerEnter2D", [&] { behaviour.OnTriggerEnter2D(other); });
            break;
        case detail::ContactPhase::Stay:
            Boundary::Call(&behaviour, "OnTriggerStay2D", [&] { behaviour.OnTriggerStay2D(other); });
            break;
        case detail::ContactPhase::Exit:
            Boundary::Call(&behaviour, "OnTriggerExit2D", [&] { behaviour.OnTriggerExit2D(other); });
            break;
    }
}

}  // namespace

bool Physics::queriesHitTriggers = true;

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

// --- settings

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // The matrix stores which layers collide, the opposite of the flag here, hence the negation in
    // both the setter and the getter.
    detail::Physics().layers.Set(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return !detail::Physics().layers.Collide(layer1, layer2);
}

// --- queries

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction query) {
    const Vector3 direction = ray.direction.Normalized();
    // Written as a negated comparison so that a NaN distance is refused too; maxDistance < 0 would
    // let it through.
    if (direction == Vector3::zero() || !(maxDistance >= 0)) return false;
    const Ray unit{ray.origin, direction};
    const bool triggers = HitsTriggers(query);
    bool found = false;
    RaycastHit best;
    // Doubles as the search limit, which shrinks with each nearer hit: starting at 100, a hit at 8
    // means later colliders are tried only up to 8.
    best.distance = maxDistance;
    detail::Physics().colliders.ForEachLive(!triggers, [&](Collider& c) {
        if (!Counts(c, layerMask, triggers)) return;
        RaycastHit h;
        if (!c.Raycast(unit, h, best.distance)) return;
        // A first hit at exactly maxDistance is not less than best.distance, so without the found
        // test it would be lost.
        if (!found || h.distance < best.distance) {  // a tie keeps the collider created first
            best = h;
            found = true;
        }
    });
    if (found) hit = best;
    return found;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction query) {
    return Raycast(Ray{origin, direction}, hit, maxDistance, layerMask, query);
}

bool Physics::CheckSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction query) {
    const WorldShape sphere = WorldShape::Sphere(position, radius);
    const Bounds box = sphere.bounds();
    const bool triggers = HitsTriggers(query);
    bool any = false;
    detail::Physics().colliders.ForEachLive(!triggers, [&](Collider& c) {
        // The visit is not cut short, so once something overlaps the remaining colliders return
        // here. Without this test, a later collider that misses would overwrite the true result.
        if (any || !Counts(c, layerMask, triggers)) return;
        WorldShape shape = c.worldShape();
        any = shape.bounds().Intersects(box) && shapes::Overlap(shape, sphere);
    });
    return any;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction query) {
    const WorldShape sphere = WorldShape::Sphere(position, radius);
    const Bounds box = sphere.bounds();
    const bool triggers = HitsTriggers(query);
    std::vector<Collider*> out;
    detail::Physics().colliders.ForEachLive(!triggers, [&](Collider& c) {
        if (!Counts(c, layerMask, triggers)) return;
        WorldShape shape = c.worldShape();
        // The box test is the cheap one and spares most distant shapes the exact overlap test.
        if (shape.bounds().Intersects(box) && shapes::Overlap(shape, sphere)) out.push_back(&c);
    });
    return out;
}

Vector3 Physics::ClosestPoint(Vector3 point, const Collider& collider) { return collider.ClosestPoint(point); }

// --- the step

void Physics::Simulate() {
    auto& state = detail::Physics();
    // The 3D set steps before the 2D one, and both read the same layer matrix.
    state.colliders.Step(state.layers, Deliver3D);
    state.colliders2D.Step(state.layers, Deliver2D);
}

int Physics::liveColliderCount() {
    auto& state = detail::Physics();
    return state.colliders.liveCount() + state.colliders2D.liveCount();
}

int Physics::candidatePairCount() {
    auto& state = detail::Physics();
    return state.colliders.candidateCount() + state.colliders2D.candidateCount();
}

int Physics::contactCount() {
    auto& state = detail::Physics();
    return state.colliders.contactCount() + state.colliders2D.contactCount();
}

void Physics::Install() {
    static bool installed = false;  // once per process, however often it is asked
    // A second registration would run Simulate twice in each physics phase.
    if (installed) return;
    installed = true;
    Runtime::AddFrameHook(FramePhase::Physics, &Physics::Simulate);
    // A reset empties both sets and restores the default matrix and trigger flag. The hooks stay
    // registered, and the names held by LayerMask are not touched here.
    Runtime::AddResetHook([] {
        auto& state = detail::Physics();
        state.colliders.Clear();
        state.colliders2D.Clear();
        state.layers = detail::LayerMatrix{};
        queriesHitTriggers = true;
    });
}

}  // namespace engine
