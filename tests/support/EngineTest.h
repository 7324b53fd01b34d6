#pragma once
// Test fixture: a fresh engine world per test, preferences in memory, the log
// captured and not echoed.

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Preferences.h"

namespace enginetest {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Runtime::Reset();
        engine::Preferences::UseMemory();
        log.emplace();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        log.reset();
        engine::Log::SetEcho(true);
    }

    // Steps frames at 60 frames per second unless told otherwise.
    static void Frames(int n, float dt = 1.0f / 60.0f) { engine::Runtime::StepFrames(n, dt); }

    std::optional<engine::LogCapture> log;
};

}  // namespace enginetest
