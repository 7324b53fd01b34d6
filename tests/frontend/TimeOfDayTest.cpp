// Time of day: the stored choice and the lighting it gives the gameplay scene.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Lighting.h"
#include "frontend/DayNightSelector.h"
#include "frontend/LoadingManager.h"
#include "frontend/SkyboxLoader.h"
#include "tests/frontend/FrontendTest.h"

namespace {

using engine::Object;
using engine::Preferences;
using engine::RenderSettings;

// Two tests run a SkyboxLoader for one frame and read the lighting back from the global
// RenderSettings. The third works from the other end and checks what the selector's buttons write
// under the same "TimeOfDay" key.
class TimeOfDayTest : public frontendtest::FrontendTest {
protected:
    // The fields are filled in while the BuildScope is still open; it closes on return, before the
    // caller steps a frame. Passing false leaves both skyboxes unset but still makes the sun.
    SkyboxLoader* MakeLoader(bool withSkyboxes = true) {
        engine::BuildScope scope;
        auto* loader = Object::Create("SkyboxLoader")->AddComponent<SkyboxLoader>();
        if (withSkyboxes) {
            loader->daySkybox = std::make_shared<engine::Material>(engine::Material{"DaySky"});
            loader->nightSkybox = std::make_shared<engine::Material>(engine::Material{"NightSky"});
        }
        loader->sunLight = Object::Create("Sun")->AddComponent<engine::Light>();
        return loader;
    }
};

struct LightCase {
    const char* name;
    // Empty means the key is absent, which is a different case from a stored 0 even though both
    // expect day.
    std::optional<int> stored;
    const char* skybox;
    float sun, ambient, reflection;
};

TEST_F(TimeOfDayTest, TheStoredChoiceLightsTheScene) {
    // Day needs 0 or no key at all. The rows for 2 and -1 expect the night values, so the rule is
    // "not zero" rather than "equal to one".
    const LightCase cases[] = {
        {"fresh install", std::nullopt, "DaySky", 1.2f, 1.0f, 1.0f},
        {"day", 0, "DaySky", 1.2f, 1.0f, 1.0f},
        {"night", 1, "NightSky", 0.2f, 0.3f, 0.4f},
        {"two", 2, "NightSky", 0.2f, 0.3f, 0.4f},
        {"minus one", -1, "NightSky", 0.2f, 0.3f, 0.4f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences::DeleteAll();
        if (c.stored) Preferences::SetInt("TimeOfDay", *c.stored);
        // The counter runs on from row to row, so each row compares with the count taken before
        // its own loader.
        const int refreshes = RenderSettings::environmentUpdates();
        auto* loader = MakeLoader();
        Frames(1);
        ASSERT_TRUE(RenderSettings::skybox());
        EXPECT_EQ(RenderSettings::skybox()->name, c.skybox);
        EXPECT_FLOAT_EQ(loader->sunLight->intensity, c.sun);
        EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity(), c.ambient);
        EXPECT_FLOAT_EQ(RenderSettings::reflectionIntensity(), c.reflection);
        EXPECT_EQ(RenderSettings::environmentUpdates(), refreshes + 1);
        SceneLoad();
    }
}

TEST_F(TimeOfDayTest, MissingSkyboxAndSunAreSkipped) {
    Preferences::SetInt("TimeOfDay", 1);
    auto* loader = MakeLoader(false);
    loader->sunLight = nullptr;
    Frames(1);
    EXPECT_FALSE(RenderSettings::skybox());
    // Night still has to reach the ambient light when there is no sky or sun to set.
    EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity(), 0.3f);
    EXPECT_EQ(RenderSettings::environmentUpdates(), 1);
}

TEST_F(TimeOfDayTest, TheButtonsStoreBeforeTheBarAndLoadTheGame) {
    engine::SceneManager::Register("GamePlay", 152, [] {});
    LoadingManager* overlay;
    DayNightSelector* selector;
    {
        engine::BuildScope scope;
        auto* root = Object::Create("Menu");
        overlay = root->AddComponent<LoadingManager>();
        overlay->Loading = Object::Create("Loading", &root->transform());
        selector = root->AddComponent<DayNightSelector>();
    }
    Frames(1);
    selector->SetNightAndLoad();
    // The fallback is the opposite of the expected value, here and after the second press, so a
    // missing key fails the check.
    EXPECT_EQ(Preferences::GetInt("TimeOfDay", 0), 1);
    EXPECT_FALSE(Preferences::Dirty());
    selector->SetDayAndLoad();  // the bar is running: stored all the same
    EXPECT_EQ(Preferences::GetInt("TimeOfDay", 1), 0);
    // The scene changes only as frames run, so the bar gets 310 of them to finish and load.
    Frames(310);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "GamePlay");
}

}  // namespace
