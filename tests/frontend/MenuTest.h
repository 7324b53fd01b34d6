#pragma once
// Fixture for the menu's components that ask the ad service: the ad service
// started with its SDK ready, the coin and audio services beside it, and the
// wall clock set.

#include <string>

#include "engine/audio/AudioLog.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/platform/WallClock.h"
#include "engine/prefs/Preferences.h"
#include "foundation/AudioManager.h"
#include "foundation/CoinManager.h"
#include "scenes/FoundationData.h"
#include "sdk/zentara/Zentara.h"
#include "tests/ads/AdsTest.h"

namespace frontendtest {

class MenuTest : public adstest::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        CoinManager::OnCoinsChanged.Clear();
        engine::WallClock::Set(*engine::WallClock::ParseUtc("2024-05-01T12:00:00Z"));
    }
    void TearDown() override {
        AdsTest::TearDown();
        CoinManager::OnCoinsChanged.Clear();
    }
    // The ad service and the coin (with `balance` stored) and audio services, started.
    void Services(int balance) {
        engine::Preferences::SetInt("PlayerCoins", balance);
        StartedService();
        coins = host->AddComponent<CoinManager>();
        engine::Object::DontDestroyOnLoad(host);
        engine::BuildScope scope;
        auto* audio = engine::Object::Create("Audio")->AddComponent<AudioManager>();
        audio->sounds = scenes::SoundTable();
        engine::Object::DontDestroyOnLoad(&audio->object());
    }
    // The next rewarded video pays (or is closed early) once it is shown.
    static void NextVideo(zentara::ShowOutcome::Kind kind) { zentara::Script::SetNextShow("rewarded", {kind}); }
    static int Plays(const char* sound) { return engine::AudioLog::Count(engine::AudioEvent::OneShot, sound); }

    CoinManager* coins = nullptr;
};

}  // namespace frontendtest
