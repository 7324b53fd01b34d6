/*
 * Offers a plant in exchange for a rewarded video. The player's entry makes this the current
 * offer, opens the panel and binds the button; a click requests the video, and the reward places
 * the plant and retires the offer. Separately, OnStart places the plant at once when the stored
 * selection names it.
 */
#include "garden/RewardPlantTrigger.h"

#include <string>

#include "ads/Ads_Manager.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Preferences.h"
#include "garden/PlantingSystem.h"

engine::Handle<RewardPlantTrigger> RewardPlantTrigger::currentTrigger;

void RewardPlantTrigger::OnStart() {
    if (watchAdPanel) watchAdPanel->SetActive(false);
    const std::string selected = engine::Preferences::GetString("SelectedPlant", "");
    // The stored name must equal itemName exactly; it is only read here, so the plant is placed at
    // each start while the name stays stored.
    if (selected.empty() || !rewardPlant || selected != rewardPlant->itemName) return;
    if (PlantingSystem::Instance) PlantingSystem::Instance->PlantRewardedPlant(rewardPlant);
}

void RewardPlantTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.object().CompareTag("Player")) return;
    currentTrigger = this;
    if (watchAdPanel) watchAdPanel->SetActive(true);
    if (watchButton) {
        // Cleared first, so that entering again does not stack listeners and a click serves only
        // the offer entered last.
        watchButton->onClick.RemoveAllListeners();
        // The listener can outlive this offer, so it holds a handle and does nothing once the
        // offer is destroyed.
        engine::Handle<RewardPlantTrigger> self(this);
        watchButton->onClick.AddListener([self] {
            if (self) self->OnWatchAdClicked();
        });
    }
}

void RewardPlantTrigger::OnTriggerExit(engine::Collider& other) {
    // Where two offers overlap, leaving the earlier one must not close the panel that now belongs
    // to the later one.
    if (!other.object().CompareTag("Player") || currentTrigger.get() != this) return;
    currentTrigger.Reset();
    if (watchAdPanel) watchAdPanel->SetActive(false);
}

void RewardPlantTrigger::OnWatchAdClicked() {
    if (!Ads_Manager::instance) {
        engine::Log::Warning("RewardPlantTrigger: no ad service");
        return;
    }
    // Owned by this offer: a reward that arrives after the offer is gone places nothing.
    Ads_Manager::instance->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, &RewardPlantTrigger::OnRewarded));
}

void RewardPlantTrigger::OnRewarded() {
    if (PlantingSystem::Instance) PlantingSystem::Instance->PlantRewardedPlant(rewardPlant);
    else engine::Log::Warning("RewardPlantTrigger: no planting system");
    if (watchAdPanel) watchAdPanel->SetActive(false);
    object().SetActive(false);
    currentTrigger.Reset();
}
