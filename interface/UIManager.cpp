#include "interface/UIManager.h"

engine::Handle<UIManager> UIManager::Instance;

// --- lifecycle

void UIManager::OnCreate() {
    if (!Instance) Instance = this;
}

// --- operations (the panels arrive with the hub itself)

void UIManager::ShowBreakButton(GardenPlot*) {}

void UIManager::HideBreakButton() {}

void UIManager::ShowUnlockPanel(BaseSlot*) {}

void UIManager::ShowRewardPanel(CapturedEnemy*) {}

void UIManager::PlayCoinEffect() {}
