// Frame cost (the Time column: milliseconds per frame) of the gameplay scene under a full defence: 100 grown turret
// plants firing from the shared projectile pool at a wave of walking enemies
// (10 to 10,000 on the path at once), headless, through the real frame loop
// with every phase (physics contacts included).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "combat/EnemyHealth.h"
#include "combat/EnemyRegistry.h"
#include "combat/EnemySpawner.h"
#include "combat/CapturedEnemy.h"
#include "combat/PlayerInventory.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Preferences.h"
#include "foundation/InventoryItem.h"
#include "garden/PlantFireController.h"
#include "garden/ProjectilePool.h"
#include "garden/ProjectilePoolManager.h"
#include "scenes/FoundationData.h"

namespace {

using engine::Object;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTurrets = 100;

// The game booted headless, its preferences in memory, and "GamePlay" loaded as the game loads it.
void LoadGamePlay() {
    app::DriverOptions options;
    options.headless = true;
    app::Driver::SetUp(options);
    engine::Preferences::UseMemory();
    engine::Log::SetEcho(false);
    app::Driver::Boot();
    engine::SceneManager::LoadScene("GamePlay");
    engine::SceneManager::ApplyPendingLoad();
}

// The gameplay scene, loaded as the game loads it, with `enemies` walking the
// path at once and, when `defended`, kTurrets grown plants firing at them.
class DefendedGarden {
public:
    // The garden of the last run when it is the same wave and still stands, else a new one:
    // the library calls a benchmark more than once, and filling the path takes one frame an
    // enemy (a minute at 10,000), so the wave is set up once per size.
    static DefendedGarden& Get(int enemies, bool defended) {
        static DefendedGarden* current = nullptr;  // never deleted at exit, when the world may be gone
        if (!current || current->enemies_ != enemies || current->defended_ != defended || !current->spawnerLive_) {
            delete current;
            current = nullptr;
            current = new DefendedGarden(enemies, defended);
        }
        return *current;
    }

    DefendedGarden(int enemies, bool defended) : enemies_(enemies), defended_(defended) {
        // The registry outlives a reset; a garden before this one left its enemies there.
        EnemyRegistry::activeEnemies.clear();
        LoadGamePlay();

        // A steady wave: the spawner sends one enemy a frame (it waits whole frames), and a
        // walk of `enemies` frames keeps `enemies` on the path. They cannot die, so the count
        // holds while the turrets hit them.
        spawner = Object::FindObjectOfType<EnemySpawner>();
        spawnerLive_ = spawner;
        const int kinds = static_cast<int>(spawner->enemyPrefabs.size());
        spawner->poolSizePerType = enemies / kinds + 2;
        spawner->spawnDelay = kFrame * 0.5f;
        spawner->moveDuration = kFrame * static_cast<float>(enemies);
        if (defended) PlantTurrets();
        engine::Runtime::Step(kFrame);  // the spawner's first frame makes the pool
        for (const auto& enemy : spawner->pool) {
            enemy->maxHealth = 1 << 30;
            enemy->currentHealth = 1 << 30;
        }
        // The wave fills the path, the pool has grown to what the turrets need.
        engine::Runtime::StepFrames(enemies + 120, kFrame);
    }
    ~DefendedGarden() { engine::Runtime::Reset(); }

    int Walking() const {
        int n = 0;
        for (const auto& enemy : spawner->pool) n += enemy && enemy->object().activeSelf() ? 1 : 0;
        return n;
    }
    int Flying() const {
        const ProjectilePool& pool = *ProjectilePoolManager::Instance->pool;
        return pool.MadeCount() - static_cast<int>(pool.pool.size());
    }

private:
    // Twenty columns of five plants, of every seed kind, between the plots and the path.
    static void PlantTurrets() {
        std::vector<engine::Asset<InventoryItem>> seeds;
        for (const auto& item : scenes::ItemCatalogue())
            if (item->isSeed) seeds.push_back(item);
        ProjectilePool* shared = ProjectilePoolManager::Instance->pool.get();
        for (int i = 0; i < kTurrets; ++i) {
            const auto& seed = seeds[static_cast<size_t>(i) % seeds.size()];
            Object* plant = engine::Instantiate(*seed->grownPlantPrefab);
            plant->transform().SetPosition({-14.25f + 1.5f * static_cast<float>(i % 20), 0,
                                            4.0f + 1.5f * static_cast<float>(i / 20)});
            auto* turret = plant->GetComponent<PlantFireController>();
            turret->pool = shared;
            turret->StartAutoFire();
        }
    }

    EnemySpawner* spawner = nullptr;
    engine::Handle<EnemySpawner> spawnerLive_;  // missing once another benchmark reset the world
    int enemies_;
    bool defended_;
};

void BM_GardenDefenceFrame(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    DefendedGarden& garden = DefendedGarden::Get(enemies, true);
    for (auto _ : state) engine::Runtime::Step(kFrame);
    state.counters["walking"] = garden.Walking();
    state.counters["registered"] = static_cast<double>(EnemyRegistry::activeEnemies.size());
    state.counters["projectiles"] = garden.Flying();
    // Seconds of frame per walking enemy (the goal: flat from 300 to 10,000).
    state.counters["per_enemy"] = benchmark::Counter(enemies, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["pair_tests"] = engine::Physics::candidatePairCount();
    state.counters["contacts"] = engine::Physics::contactCount();
}
BENCHMARK(BM_GardenDefenceFrame)
    ->Arg(10)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// The yardstick: the same scene and wave without the turrets, so the difference
// is the defence's share of the frame.
void BM_UndefendedWaveFrame(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    DefendedGarden& garden = DefendedGarden::Get(enemies, false);
    for (auto _ : state) engine::Runtime::Step(kFrame);
    state.counters["walking"] = garden.Walking();
}
BENCHMARK(BM_UndefendedWaveFrame)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

// One frame of the gameplay scene, its wave held back, with N captured enemies waiting in the
// inventory as defeats leave them: each a hidden captured form that has not had its first frame,
// and its button in the captured tray (shown, laid out by the tray's grid). Goal: 10,000 of
// them within 10% of none, a waiting enemy costing the frame nothing.
void BM_CapturedEnemiesWaitingFrame(benchmark::State& state) {
    const int captured = static_cast<int>(state.range(0));
    LoadGamePlay();
    auto* spawner = Object::FindObjectOfType<EnemySpawner>();
    spawner->spawnDelay = 1e9f;  // no wave: the frame is the scene's own
    engine::Runtime::Step(kFrame);  // the spawner's first frame makes the pool, and its captured forms' template
    engine::TemplateRef form = spawner->pool.front()->capturedPrefab;
    PlayerInventory* inventory = PlayerInventory::Instance.get();
    for (int i = 0; i < captured; ++i)
        inventory->AddToInventory(engine::Instantiate(*form)->GetComponent<CapturedEnemy>());
    engine::Runtime::StepFrames(120, kFrame);  // the buttons have had their first frames
    for (auto _ : state) engine::Runtime::Step(kFrame);
    state.counters["buttons"] = inventory->inventoryPanel->childCount();
    engine::Runtime::Reset();
}
BENCHMARK(BM_CapturedEnemiesWaitingFrame)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
