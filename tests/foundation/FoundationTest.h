#pragma once
// Fixture for the foundation services: a fresh engine world, and the
// process-wide channels emptied so one test's subscribers never reach the next.

#include <string>

#include "engine/core/Scene.h"
#include "foundation/CoinManager.h"
#include "foundation/EventManager.h"
#include "tests/support/EngineTest.h"

namespace foundationtest {

class FoundationTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ClearChannels();
    }
    void TearDown() override {
        EngineTest::TearDown();
        ClearChannels();
    }

    // Loads an empty scene at once: everything that is not persistent goes.
    static void SceneLoad(const std::string& name = "EmptyTestScene") {
        engine::SceneManager::Register(name, 190, [] {});
        engine::SceneManager::LoadScene(name);
        engine::SceneManager::ApplyPendingLoad();
    }

private:
    static void ClearChannels() {
        CoinManager::OnCoinsChanged.Clear();
        EventManager::OnWatchRequested.Clear();
        EventManager::OnClosePanel.Clear();
        EventManager::OnAdWatched.Clear();
        EventManager::OnCoinsChanged.Clear();
    }
};

}  // namespace foundationtest
