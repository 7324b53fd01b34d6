// Cost of the trigger step: moving trigger colliders, found through the
// sweep-and-prune broad phase, against the all-pairs test it replaces.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Shapes.h"

namespace {

using benchsupport::Fresh;

// The colliders wander over a square that grows with their number, so the
// crowd stays as dense as a thousand over 100 x 100 units at every size.
float AreaFor(int count) { return 100.0f * std::sqrt(static_cast<float>(count) / 1000.0f); }

// Hears every contact, as an enemy or a projectile would.
class Listener : public engine::Component {
public:
    int heard = 0;
    void OnTriggerEnter(engine::Collider&) override { ++heard; }
    void OnTriggerStay(engine::Collider&) override { ++heard; }
    void OnTriggerExit(engine::Collider&) override { ++heard; }
};

struct Walker {
    engine::Transform* transform;
    engine::Vector3 velocity;
    float area;
};

// Deterministic scatter: positions and headings from a fixed sequence.
std::vector<Walker> MakeWalkers(int count) {
    std::vector<Walker> out;
    const float area = AreaFor(count);
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        engine::Object* o = engine::Object::Create("Enemy");
        o->transform().SetPosition({next() * area, 0, next() * area});
        auto* c = o->AddComponent<engine::SphereCollider>();
        c->isTrigger = true;
        o->AddComponent<Listener>();
        float heading = next() * 6.2831853f;
        out.push_back({&o->transform(), {std::cos(heading) * 2.0f, 0, std::sin(heading) * 2.0f}, area});
    }
    return out;
}

void MoveAll(std::vector<Walker>& walkers, float dt) {
    for (auto& w : walkers) {
        engine::Vector3 p = w.transform->position() + w.velocity * dt;
        p.x = std::fmod(p.x + w.area, w.area);
        p.z = std::fmod(p.z + w.area, w.area);
        w.transform->SetPosition(p);
    }
}

// One trigger step (gather, broad phase, narrow phase, contact diff and
// delivery) after every collider moved.
void BM_TriggerStepMovingColliders(benchmark::State& state) {
    Fresh fresh;
    auto walkers = MakeWalkers(static_cast<int>(state.range(0)));
    engine::Physics::Simulate();
    for (auto _ : state) {
        MoveAll(walkers, 0.02f);
        engine::Physics::Simulate();
    }
    state.counters["contacts"] = engine::Physics::contactCount();
}
BENCHMARK(BM_TriggerStepMovingColliders)->Arg(10)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// The same thousand colliders through whole frames of one fixed step each.
void BM_FrameWithThousandMovingTriggers(benchmark::State& state) {
    Fresh fresh;
    auto walkers = MakeWalkers(1000);
    engine::Runtime::Step(0.02f);
    for (auto _ : state) {
        MoveAll(walkers, 0.02f);
        engine::Runtime::Step(0.02f);
    }
    state.counters["contacts"] = engine::Physics::contactCount();
}
BENCHMARK(BM_FrameWithThousandMovingTriggers)->Unit(benchmark::kMicrosecond);

// Yardstick: the narrow-phase test of every pair of the same thousand spheres,
// shapes already in world space: what a step would cost without a broad phase.
void BM_AllPairsOverlapTest(benchmark::State& state) {
    Fresh fresh;
    auto walkers = MakeWalkers(1000);
    std::vector<engine::WorldShape> shapes;
    for (auto& w : walkers) shapes.push_back(w.transform->object().GetComponent<engine::SphereCollider>()->worldShape());
    for (auto _ : state) {
        int overlaps = 0;
        for (size_t i = 0; i < shapes.size(); ++i)
            for (size_t j = i + 1; j < shapes.size(); ++j) overlaps += engine::shapes::Overlap(shapes[i], shapes[j]);
        benchmark::DoNotOptimize(overlaps);
    }
}
BENCHMARK(BM_AllPairsOverlapTest)->Unit(benchmark::kMicrosecond);

}  // namespace
