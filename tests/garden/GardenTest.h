#pragma once
// Fixture for the garden: a fresh engine world, the run-wide target registry
// emptied, a fixed random seed, and small templates for saplings, plants and
// trees.

#include <memory>
#include <string>
#include <vector>

#include "combat/EnemyHealth.h"
#include "combat/EnemyRegistry.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Tones.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "foundation/AudioManager.h"
#include "foundation/InventoryItem.h"
#include "foundation/InventoryManager.h"
#include "foundation/ItemDatabase.h"
#include "garden/DecorativeTreeGrower.h"
#include "garden/GardenPlot.h"
#include "garden/PlantFireController.h"
#include "garden/Projectile.h"
#include "garden/ProjectilePool.h"
#include "tests/foundation/FoundationTest.h"

namespace gardentest {

using engine::Object;
using engine::Vector3;

class GardenTest : public foundationtest::FoundationTest {
protected:
    void SetUp() override {
        engine::AudioMixer::Install();
        FoundationTest::SetUp();
        engine::AudioLog::Clear();
        EnemyRegistry::activeEnemies.clear();
        engine::Random::InitState(7);
    }
    void TearDown() override {
        FoundationTest::TearDown();
        EnemyRegistry::activeEnemies.clear();
    }

    // A plain object template: a root with nothing on it.
    static engine::TemplateRef Plain(std::string name) {
        return std::make_shared<engine::Template>(std::move(name),
                                                  [](const std::string& root) { return Object::Create(root); });
    }
    // A grown plant: root scale `scale`, turned `yaw` degrees, with a turret.
    static engine::TemplateRef GrownPlant(std::string name, float scale, float yaw = 30, bool autoFire = false) {
        return std::make_shared<engine::Template>(std::move(name), [=](const std::string& rootName) {
            auto* root = Object::Create(rootName);
            root->transform().SetLocalScale(Vector3::one() * scale);
            root->transform().SetLocalEulerAngles({0, yaw, 0});
            root->transform().SetLocalPosition({0, 0.1f, 0});
            root->AddComponent<PlantFireController>()->startAutoFire = autoFire;
            return root;
        });
    }
    // A tree with the "trees" tag, full scale `scale`, and fruit children; the
    // fruit list holds an empty entry between the first and the second fruit.
    static engine::TemplateRef Tree(std::string name, float scale, int fruits) {
        return std::make_shared<engine::Template>(std::move(name), [=](const std::string& rootName) {
            auto* root = Object::Create(rootName);
            root->tag = "trees";
            root->transform().SetLocalScale(Vector3::one() * scale);
            root->transform().SetLocalEulerAngles({0, 45, 0});
            auto* grower = root->AddComponent<DecorativeTreeGrower>();
            for (int i = 0; i < fruits; ++i) {
                auto* fruit = Object::Create("Fruit" + std::to_string(i + 1), &root->transform());
                grower->breakableChildren.push_back(&fruit->transform());
                if (i == 0) grower->breakableChildren.push_back(nullptr);
            }
            return root;
        });
    }
    static engine::Asset<InventoryItem> Seed(std::string id, float grownScale, bool autoFire = false) {
        auto item = std::make_shared<InventoryItem>();
        item->itemID = id;
        item->itemName = id + " name";
        item->price = 10;
        item->isSeed = true;
        item->plantPrefab = Plain(id + "Sapling");
        item->grownPlantPrefab = GrownPlant(id + "Plant", grownScale, 30, autoFire);
        return item;
    }
    static engine::Asset<InventoryItem> TreeItem(std::string id, int fruits = 3) {
        auto item = std::make_shared<InventoryItem>();
        item->itemID = id;
        item->itemName = id + " name";
        item->price = 100;
        item->isDecorativeTree = true;
        item->plantPrefab = Plain(id + "Sapling");
        item->grownPlantPrefab = Tree(id, 2.0f, fruits);
        return item;
    }

    // The scene services the garden calls: the owned and harvested lists, the
    // catalogue (with `records`) and the audio service with its "Click".
    InventoryManager* Services(std::vector<engine::Asset<InventoryItem>> records = {}) {
        engine::BuildScope scope;
        auto* audio = Object::Create("AudioManager")->AddComponent<AudioManager>();
        audio->sounds = {{"Click", engine::MakeSilence("click", 0.1f)}};
        Object::Create("ItemDatabase")->AddComponent<ItemDatabase>()->allItems = std::move(records);
        return Object::Create("InventoryManager")->AddComponent<InventoryManager>();
    }
    static GardenPlot* MakePlot(const std::string& name = "GardenPlot", Vector3 at = {}) {
        auto* plot = Object::Create(name);
        plot->transform().SetPosition(at);
        return plot->AddComponent<GardenPlot>();
    }
    static int Clicks() { return engine::AudioLog::Count(engine::AudioEvent::OneShot, "click"); }

    // An enemy standing at `at` with its aim point `aimHeight` above it.
    static EnemyHealth* MakeEnemy(const std::string& name, Vector3 at, int maxHealth = 100, float aimHeight = 1) {
        engine::BuildScope scope;
        auto* root = Object::Create(name);
        root->transform().SetPosition(at);
        auto* aim = Object::Create("hitPoint", &root->transform());
        aim->transform().SetLocalPosition({0, aimHeight, 0});
        auto* health = root->AddComponent<EnemyHealth>();
        health->maxHealth = maxHealth;
        health->hitPoint = &aim->transform();
        return health;
    }
    // A pool of `size` plain projectiles on an object named "ProjectilePool".
    static ProjectilePool* MakePool(int size = 12, engine::TemplateRef projectile = nullptr) {
        engine::BuildScope scope;
        auto* pool = Object::Create("ProjectilePool")->AddComponent<ProjectilePool>();
        pool->projectilePrefab = projectile ? projectile : Plain("Projectile");
        pool->poolSize = size;
        return pool;
    }
    // A turret standing at `at`, firing from its own transform.
    static PlantFireController* MakeTurret(Vector3 at, ProjectilePool* pool = nullptr) {
        auto* root = Object::Create("Turret");
        root->transform().SetPosition(at);
        auto* turret = root->AddComponent<PlantFireController>();
        turret->pool = pool;
        return turret;
    }

    // Steps whole frames of `dt` until `seconds` of game time have gone by.
    static void Seconds(float seconds, float dt = 0.02f) { Frames(static_cast<int>(seconds / dt + 0.5f), dt); }
};

}  // namespace gardentest
