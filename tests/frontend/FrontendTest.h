#pragma once
// Fixture for the front end: a fresh engine world, the coin service on a
// persistent object, and the wall clock set to a fixed UTC moment.

#include <chrono>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/platform/WallClock.h"
#include "engine/prefs/Preferences.h"
#include "foundation/CoinManager.h"
#include "tests/support/EngineTest.h"

namespace frontendtest {

class FrontendTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CoinManager::OnCoinsChanged.Clear();
    }
    void TearDown() override {
        EngineTest::TearDown();
        CoinManager::OnCoinsChanged.Clear();
    }

    // The coin service with `balance` coins stored.
    static CoinManager* MakeCoins(int balance) {
        engine::Preferences::SetInt("PlayerCoins", balance);
        auto* services = engine::Object::Create("Services");
        engine::Object::DontDestroyOnLoad(services);
        return services->AddComponent<CoinManager>();
    }
    static void SetClock(const std::string& utc) {
        auto t = engine::WallClock::ParseUtc(utc);
        ASSERT_TRUE(t.has_value()) << utc;
        engine::WallClock::Set(*t);
    }
    // Loads an empty scene at once: everything that is not persistent goes.
    static void SceneLoad(const std::string& name = "EmptyFrontendScene") {
        if (!engine::SceneManager::IsRegistered(name)) engine::SceneManager::Register(name, 191, [] {});
        engine::SceneManager::LoadScene(name);
        engine::SceneManager::ApplyPendingLoad();
    }
};

}  // namespace frontendtest
