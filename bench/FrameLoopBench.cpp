// Costs of the frame loop: updating components, waiting routines, and
// creating and destroying objects from a template.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace {

using benchsupport::Fresh;
using benchsupport::PerItem;

constexpr int kCount = 10000;

class Ticker : public engine::Component {
public:
    int ticks = 0;
    void OnUpdate() override { ++ticks; }
};

// The yardstick: a plain virtual call through a base pointer, same work.
struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct PlainTicker : PlainBase {
    int ticks = 0;
    void Update() override { ++ticks; }
};

void BM_PlainVirtualCall(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> items;
    for (int i = 0; i < kCount; ++i) items.push_back(std::make_unique<PlainTicker>());
    for (auto _ : state) {
        for (auto& item : items) item->Update();
        benchmark::ClobberMemory();
    }
    state.counters["per_call"] = PerItem(state, kCount);
}
BENCHMARK(BM_PlainVirtualCall);

void BM_UpdatingComponentPerFrame(benchmark::State& state) {
    Fresh fresh;
    for (int i = 0; i < kCount; ++i) engine::Object::Create("Ticker")->AddComponent<Ticker>();
    engine::Runtime::Step(1.0f / 60.0f);  // first frames done
    for (auto _ : state) engine::Runtime::Step(1.0f / 60.0f);
    state.counters["per_component"] = PerItem(state, kCount);
}
BENCHMARK(BM_UpdatingComponentPerFrame);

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
