#pragma once
// Fixture for the ad service: a fresh engine world with the simulated services
// answering at the next frame, the ad service and the remote configuration on
// one persistent object with test ad units, and helpers to read what the SDKs
// received.

#include <map>
#include <string>
#include <vector>

#include "ads/Ads_Manager.h"
#include "ads/RemoteConfigurationSetting.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "sdk/Simulation.h"
#include "engine/platform/WallClock.h"
#include "sdk/corvane/Corvane.h"
#include "sdk/kelvane/Kelvane.h"
#include "sdk/zentara/Zentara.h"
#include "tests/support/EngineTest.h"

namespace adstest {

// Test ad units: 16 hex digits each, one per slot.
inline const std::map<std::string, std::string>& Units() {
    static const std::map<std::string, std::string> units = {
        {"banner", "aaaaaaaaaaaaaa01"},   {"banner2", "aaaaaaaaaaaaaa02"},  {"mrec", "aaaaaaaaaaaaaa03"},
        {"interstitial", "aaaaaaaaaaaaaa04"}, {"rewarded", "aaaaaaaaaaaaaa05"}, {"appopen", "aaaaaaaaaaaaaa06"}};
    return units;
}

// Every remote switch on, as the published answer.
inline std::map<std::string, corvane::Value, std::less<>> AllOn() {
    return {{"adInitialization", true}, {"bannerad", true},         {"banner2", true},
            {"adaptiveBanner", false},  {"mediumad", true},         {"ingameadtime", 30.0},
            {"appopenupdate", true},    {"interstialupdate", true}, {"iskelvaneappopenadd", false},
            {"iskelvaneeinter", false}};
}

class AdsTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sdk::Install();
        engine::Application::SetInternetReachable(true);
        engine::Application::SetSystemMemorySize(4096);
        for (const auto& [slot, unit] : Units()) zentara::Script::NameAdUnit(unit, slot);
        for (const char* slot : {"banner", "interstitial", "appopen"})
            kelvane::Script::NameAdUnit(std::string("second-") + slot, slot);
        engine::WallClock::Set(*engine::WallClock::ParseUtc("2027-01-01T10:00:00Z"));
        engine::WallClock::SetLocalOffset(std::chrono::hours{2});
    }

    // The persistent object with both components; `configure` runs before their creation.
    template <class F>
    Ads_Manager* MakeService(F configure) {
        engine::BuildScope scope;
        host = engine::Object::Create("Services");
        remote = host->AddComponent<RemoteConfigurationSetting>();
        ads = host->AddComponent<Ads_Manager>();
        ads->remoteSetting = remote;
        ads->ZentaraSdkKey = std::string(86, 'k');
        ads->ZentaraBanner = Units().at("banner");
        ads->ZentaraBanner2 = Units().at("banner2");
        ads->ZentaraMRec = Units().at("mrec");
        ads->ZentaraInterstitial = Units().at("interstitial");
        ads->ZentaraRewarded = Units().at("rewarded");
        ads->ZentaraAppOpen = Units().at("appopen");
        ads->KELVANE_ID = {"second-app", "second-banner", "second-interstitial", "second-appopen"};
        configure(*ads);
        return ads;
    }
    Ads_Manager* MakeService() {
        return MakeService([](Ads_Manager&) {});
    }

    // The service started, its SDK ready and the remote answer applied (a few frames).
    Ads_Manager* StartedService(std::map<std::string, corvane::Value, std::less<>> answer = AllOn()) {
        return StartedService(std::move(answer), [](Ads_Manager&) {});
    }
    template <class F>
    Ads_Manager* StartedService(std::map<std::string, corvane::Value, std::less<>> answer, F configure) {
        corvane::Script::Publish(std::move(answer));
        MakeService(configure);
        Frames(6);
        return ads;
    }

    static int Journal(const std::string& fragment) { return sdk::Journal::Count(fragment); }
    int Logged(const std::string& fragment) const { return log->Count(fragment); }

    engine::Object* host = nullptr;
    RemoteConfigurationSetting* remote = nullptr;
    Ads_Manager* ads = nullptr;
};

}  // namespace adstest
