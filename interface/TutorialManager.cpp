#include "interface/TutorialManager.h"

#include "engine/prefs/Preferences.h"

engine::Handle<TutorialManager> TutorialManager::Instance;

namespace {
constexpr const char* kCompletedKey = "TutorialCompleted";
}  // namespace

// --- lifecycle

void TutorialManager::OnCreate() { Instance = this; }

// --- operations (the steps arrive with the tutorial itself)

void TutorialManager::TriggerNextStep(TutorialActionType) {}

// --- helpers for the reporters

bool TutorialManager::IsRunning() { return engine::Preferences::GetInt(kCompletedKey, 0) != 1; }

void TutorialManager::Report(TutorialActionType action) {
    if (!IsRunning()) return;
    if (TutorialManager* tutorial = Instance.get()) tutorial->TriggerNextStep(action);
}
