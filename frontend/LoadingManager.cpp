#include "frontend/LoadingManager.h"

#include <algorithm>
#include <utility>

#include "ads/Ads_Manager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Preferences.h"

engine::Handle<LoadingManager> LoadingManager::Instance;

namespace {
void SetShown(const engine::Handle<engine::Object>& o, bool shown) {
    if (o) o->SetActive(shown);
}
}  // namespace

// --- lifecycle

void LoadingManager::OnCreate() {
    if (Instance && Instance.get() != this) {
        engine::Object::Destroy(&object());
        return;
    }
    Instance = this;
}

void LoadingManager::OnStart() {
    const int consent = engine::Preferences::GetInt(kConsentKey, 0);
    if (consent == 0 && consentPanal) {
        consentPanal->SetActive(true);
        SetShown(Loading, false);
        return;
    }
    if (SceneToLoad.empty()) return;
    if (consent == 0) return;  // a scene without a consent panel
    SetShown(consentPanal, false);
    RunWithLoading([] {}, true, SceneToLoad);
}

// --- operations

void LoadingManager::RunWithLoading(std::function<void()> actionToRun, bool waitForScene, std::string sceneName) {
    if (isFilling) return;
    StartRoutine(LoadingRoutine(std::move(actionToRun), waitForScene, std::move(sceneName)));
}

void LoadingManager::OkAccepted() {
    SetShown(consentPanal, false);
    engine::Preferences::SetInt(kConsentKey, 1);
    // Saved at once: a kill right after accepting must not ask again.
    engine::Preferences::Save();
    if (Ads_Manager::instance) Ads_Manager::instance->UpdateConsent();
    RunWithLoading([] {}, true, SceneToLoad);
}

void LoadingManager::OpenPrivacy() {
    // The platform opens http and https addresses only and logs any other.
    engine::Application::OpenURL(privacyPolicy);
}

void LoadingManager::PlayGame() { RunWithLoading([] {}, true, "GamePlay"); }

// --- the bar

engine::Routine LoadingManager::LoadingRoutine(std::function<void()> actionToRun, bool waitForScene,
                                               std::string sceneName) {
    SetShown(Loading, true);
    isFilling = true;
    float elapsed = 0;
    if (fillImage) fillImage->SetFillAmount(0);
    while (elapsed < fillDuration) {
        elapsed += engine::Time::deltaTime();
        if (fillImage) fillImage->SetFillAmount(std::clamp(elapsed / fillDuration, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    if (waitForScene && !sceneName.empty()) {
        if (actionToRun) actionToRun();
        if (engine::SceneManager::LoadSceneAsync(sceneName)) co_return;  // the overlay stays until the scene goes
        // The engine logged the unknown name; the overlay must not stay up for good.
        engine::Log::Warning("Loading: next scene not found: " + sceneName);
        SetShown(Loading, false);
        isFilling = false;
        co_return;
    }
    SetShown(Loading, false);
    if (actionToRun) actionToRun();
    isFilling = false;
}
