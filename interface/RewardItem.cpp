#include "interface/RewardItem.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "foundation/InventoryManager.h"
#include "foundation/ItemDatabase.h"
#include "interface/ShopManager.h"

namespace {

struct GrantRow {
    const char* itemID;
    int amount;
};

// What each pack grants, row by row in this order.
const std::vector<GrantRow>* GrantOf(const std::string& rewardID) {
    static const std::vector<GrantRow> pack1 = {{"carrot", 2}, {"tomato", 1}, {"Klonkin1", 3}};
    static const std::vector<GrantRow> pack2 = {{"pumpkin", 1}, {"carrot", 1}, {"brinjal", 1}};
    if (rewardID == "Pack1") return &pack1;
    if (rewardID == "Pack2") return &pack2;
    return nullptr;
}

}  // namespace

// --- operations

void RewardItem::Init() {
    if (engine::Object* obj = rewardButtonObj.get()) rewardButton = obj->GetComponent<engine::Button>();
    LoadProgress();
    UpdateUI();
}

void RewardItem::IncrementAdWatch() {
    if (isOnCooldown) {
        // A rest whose routine ended early is over once its time is up.
        if (cooldownRoutine.IsRunning() || engine::Time::timePrecise() < cooldownEndsAt) return;
        EndCooldown();
    }
    // The count, and at the full count the grant and the count starting again, in one save:
    // a stored full count would grant again after one press on the next launch.
    engine::Preferences::SaveScope oneSave;
    ++currentAds;
    SaveProgress();
    UpdateUI();
    if (currentAds < requiredAds) return;

    GiveReward();
    currentAds = 0;
    engine::Preferences::DeleteKey(GetSaveKey());
    engine::Preferences::Save();
    UpdateUI();
    StartCooldown();
}

void RewardItem::LoadProgress() { currentAds = engine::Preferences::GetInt(GetSaveKey(), 0); }

// --- helpers

void RewardItem::UpdateUI() {
    if (engine::TextLabel* label = adProgressText.get()) label->SetText(std::to_string(currentAds));
}

void RewardItem::SaveProgress() {
    engine::Preferences::SetInt(GetSaveKey(), currentAds);
    engine::Preferences::Save();
}

void RewardItem::GiveReward() {
    engine::Log::Info("Reward given for " + rewardID);
    const std::vector<GrantRow>* grant = GrantOf(rewardID);
    if (!grant) {
        engine::Log::Warning("Unknown rewardID: " + rewardID);
        return;
    }
    for (const GrantRow& row : *grant) GiveItem(row.itemID, row.amount);
}

void RewardItem::GiveItem(const std::string& itemID, int amount) {
    engine::Asset<InventoryItem> record = ItemDatabase::Instance ? ItemDatabase::Instance->GetItemByID(itemID) : nullptr;
    if (!record) {
        engine::Log::Warning("Item not found in database: " + itemID);
        return;
    }
    for (int i = 0; i < amount; ++i)
        if (InventoryManager::Instance) InventoryManager::Instance->AddItem(engine::MakeCopy(record));
}

void RewardItem::StartCooldown() {
    engine::Button* button = rewardButton.get();
    if (!button) return;  // a pack without a button never rests
    button->interactable = false;
    isOnCooldown = true;
    cooldownEndsAt = engine::Time::timePrecise() + cooldownDuration;
    ResumeCooldown();
}

void RewardItem::ResumeCooldown() {
    if (!isOnCooldown || cooldownRoutine.IsRunning()) return;
    const double left = cooldownEndsAt - engine::Time::timePrecise();
    if (left <= 0) {
        EndCooldown();
        return;
    }
    ShopManager* host = ShopManager::Instance ? ShopManager::Instance.get() : owner.get();
    if (host && host->object().activeInHierarchy())
        cooldownRoutine = host->StartRoutine(CooldownTimer(owner, static_cast<float>(left)));
}

void RewardItem::EndCooldown() {
    if (engine::Button* button = rewardButton.get()) button->interactable = true;
    isOnCooldown = false;
    cooldownRoutine = {};
    engine::Log::Info("Cooldown finished for " + rewardID);
}

engine::Routine RewardItem::CooldownTimer(engine::Handle<ShopManager> shop, float seconds) {
    co_await engine::WaitSeconds(seconds);
    // The pack lives in its shop's list: touch it only while that shop does.
    if (shop) EndCooldown();
}
