// Costs of the frame loop: updating components against a real virtual call,
// an empty frame, memory per object, waiting routines, and creating and
// destroying objects from a template.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/Yardstick.h"
#include "engine/core/Object.h"
#include "engine/core/Pool.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace {

constexpr int kCount = 10000;

class Ticker : public engine::Component {
public:
    int ticks = 0;
    void OnUpdate() override { ++ticks; }
};

using benchsupport::Fresh;
using benchsupport::PerItem;

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {100, 1000, 10000, 100000}) b->Arg(n);
}

// The yardstick: a real virtual call per item (see Yardstick.h), the same work.
void BM_VirtualCall(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    auto items = bench::MakeTickers(count);
    for (auto _ : state) {
        for (auto& item : items) item->Update();
        benchmark::ClobberMemory();
    }
    state.counters["per_call"] = PerItem(state, count);
}
BENCHMARK(BM_VirtualCall)->Apply(Sizes);

// One frame in which `count` components, one per object, each increment a counter.
void BM_UpdatingComponentPerFrame(benchmark::State& state) {
    Fresh fresh;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine::Object::Create("Ticker")->AddComponent<Ticker>();
    engine::Runtime::Step(1.0f / 60.0f);  // first frames done
    for (auto _ : state) engine::Runtime::Step(1.0f / 60.0f);
    state.counters["per_component"] = PerItem(state, count);
}
BENCHMARK(BM_UpdatingComponentPerFrame)->Apply(Sizes);

// A frame with nothing in the world: the loop's own cost.
void BM_EmptyFrame(benchmark::State& state) {
    Fresh fresh;
    engine::Runtime::Step(1.0f / 60.0f);
    for (auto _ : state) engine::Runtime::Step(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame);

// Bytes held per object with one updating component, once its first frame is done:
// what the heap hands out, with pooled blocks counted by the slots in use.
size_t BytesInUse() {
    const struct mallinfo2 m = mallinfo2();
    const engine::PoolUsage pool = engine::CurrentPoolUsage();
    return m.uordblks + m.hblkhd - pool.reserved + pool.inUse;
}

void BM_MemoryPerObject(benchmark::State& state) {
    Fresh fresh;
    const int count = kCount * 10;
    double perObject = 0;
    for (auto _ : state) {
        engine::Runtime::Reset();
        const size_t before = BytesInUse();
        for (int i = 0; i < count; ++i) engine::Object::Create("Ticker")->AddComponent<Ticker>();
        engine::Runtime::Step(1.0f / 60.0f);
        perObject = static_cast<double>(BytesInUse() - before) / count;
    }
    state.counters["bytes_per_object"] = perObject;
}
BENCHMARK(BM_MemoryPerObject)->Iterations(3);

class Waiter : public engine::Component {
public:
    engine::Routine Wait() { co_await engine::WaitSeconds(1e9f); }
    engine::Routine Tick() {
        for (;;) co_await engine::NextFrame();
    }
};

void BM_WaitingRoutinePerFrame(benchmark::State& state) {
    Fresh fresh;
    auto* host = engine::Object::Create("Host")->AddComponent<Waiter>();
    for (int i = 0; i < kCount; ++i) host->StartRoutine(host->Wait());
    for (auto _ : state) engine::Runtime::Step(1.0f / 60.0f);
    state.counters["per_routine"] = PerItem(state, kCount);
}
BENCHMARK(BM_WaitingRoutinePerFrame);

void BM_ResumingRoutinePerFrame(benchmark::State& state) {
    Fresh fresh;
    auto* host = engine::Object::Create("Host")->AddComponent<Waiter>();
    for (int i = 0; i < kCount; ++i) host->StartRoutine(host->Tick());
    for (auto _ : state) engine::Runtime::Step(1.0f / 60.0f);
    state.counters["per_routine"] = PerItem(state, kCount);
}
BENCHMARK(BM_ResumingRoutinePerFrame);

void BM_CreateAndDestroyFromTemplate(benchmark::State& state) {
    Fresh fresh;
    engine::Template plant("Plant", [](const std::string& name) {
        auto* root = engine::Object::Create(name);
        root->AddComponent<Ticker>();
        engine::Object::Create("Model", &root->transform());
        return root;
    });
    std::vector<engine::Object*> made;
    made.reserve(1000);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) made.push_back(engine::Instantiate(plant));
        for (auto* o : made) engine::Object::Destroy(o);
        made.clear();
        engine::Runtime::Step(1.0f / 60.0f);  // frees them
    }
    state.counters["per_1000_objects"] = PerItem(state, 1);
}
BENCHMARK(BM_CreateAndDestroyFromTemplate);

}  // namespace
