#pragma once
// One reward pack of the reward shop: presses of its watch button count up to
// `requiredAds`, the count is kept in the preferences, and a full pack grants
// its items and rests its button for a cooldown.

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

class ShopManager;

class RewardItem {
public:
    // --- fields (scene data)
    std::string rewardID;  // names the grant and the preference key
    int requiredAds = 1;
    int currentAds = 0;
    engine::Handle<engine::Object> rewardButtonObj;          // carries the watch button
    engine::Handle<engine::TextLabel> adProgressText;        // optional: shows currentAds
    float cooldownDuration = 120.0f;                         // seconds of game time after a grant

private:
    bool isOnCooldown = false;

public:
    engine::Handle<engine::Button> rewardButton;  // found on rewardButtonObj by Init

    // --- operations
    void Init();
    // One press of the watch button.
    void IncrementAdWatch();
    // Both only grant the pack.
    void GiveItemReward() { GiveReward(); }
    void GiveCoinsReward() { GiveReward(); }
    void LoadProgress();

    // --- queries
    bool IsOnCooldown() const { return isOnCooldown; }
    std::string GetSaveKey() const { return "AdProgress_" + rewardID; }

private:
    friend class ShopManager;
    engine::Handle<ShopManager> owner;  // the shop holding this pack, set before Init
    double cooldownEndsAt = 0;          // game time at which the rest is over
    engine::RoutineHandle cooldownRoutine;

    void UpdateUI();
    void SaveProgress();
    void GiveReward();
    void GiveItem(const std::string& itemID, int amount);
    void StartCooldown();
    // Restarts a rest whose routine ended with its host, for the time that is left.
    void ResumeCooldown();
    void EndCooldown();
    engine::Routine CooldownTimer(engine::Handle<ShopManager> shop, float seconds);
};
