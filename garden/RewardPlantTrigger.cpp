#include "garden/RewardPlantTrigger.h"

#include <string>

#include "engine/prefs/Preferences.h"
#include "garden/PlantingSystem.h"

void RewardPlantTrigger::OnStart() {
    if (watchAdPanel) watchAdPanel->SetActive(false);
    const std::string selected = engine::Preferences::GetString("SelectedPlant", "");
    if (selected.empty() || !rewardPlant || selected != rewardPlant->itemName) return;
    if (PlantingSystem::Instance) PlantingSystem::Instance->PlantRewardedPlant(rewardPlant);
}
