/*
 * Turns the player's visits and button clicks into coins, and keeps a priced slot's unlock state
 * across runs. Unlocking and ad progress are written to the preferences at once and read back at
 * start. Entering an unlocked slot first moves the held enemy over from the inventory, then pays
 * out, then points the two buttons at this slot; leaving hides them. A payout empties the enemy's
 * store first and then goes through one helper to the coin service.
 */
#include "combat/BaseSlot.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "combat/PlayerInventory.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "foundation/AudioManager.h"
#include "foundation/CoinManager.h"
#include "interface/UIManager.h"

namespace {

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->Play(name, 1.0f);
}

void PlayCoinEffect() {
    if (UIManager* ui = UIManager::Instance.get()) ui->PlayCoinEffect();
}

// By the time this runs the enemy's store is already back at 0, so without a coin service the
// amount survives only in the warning.
void Pay(int coins) {
    if (CoinManager* bank = CoinManager::Instance.get()) bank->AddCoins(coins);
    else engine::Log::Warning("No coin service: " + std::to_string(coins) + " coins are not paid");
}

}  // namespace

// --- lifecycle

void BaseSlot::OnStart() {
    LoadState();
    ShowButtons(false);
}

// --- contacts

void BaseSlot::OnTriggerEnter(engine::Collider& other) {
    if (PlayerInventory* inventory = other.object().GetComponent<PlayerInventory>()) OnPlayerEnter(*inventory);
}

// Entry looks for the inventory component, exit only for the tag, so the player's object needs
// both for the buttons to show and hide.
void BaseSlot::OnTriggerExit(engine::Collider& other) {
    if (other.object().CompareTag("Player")) OnPlayerExit();
}

void BaseSlot::OnPlayerEnter(PlayerInventory& inventory) {
    if (!isUnlocked) {
        if (UIManager* ui = UIManager::Instance.get()) ui->ShowUnlockPanel(this);
        return;
    }
    CapturedEnemy* inHand = inventory.GetInHand();
    // An occupied slot leaves the enemy in hand, and the visit goes on with the one already
    // placed.
    if (inHand && !currentPlaced) {
        currentPlaced = inHand;
        inHand->PlaceAtBase(&transform());
        // RemoveFromInventory clears the hand but not the holding pose, so the pose is ended here.
        inventory.SetHolding(false);
        inventory.RemoveFromInventory(inHand);
    }
    CapturedEnemy* placed = currentPlaced.get();
    if (!placed) return;

    int coins = placed->CollectCoins();
    if (coins > 0) {
        PlaySound("coin");
        PlayCoinEffect();
        Pay(coins);
    }
    ShowButtons(true);
    engine::Handle<BaseSlot> self(this);
    if (collectButton) {
        // The buttons are shared between slots: without clearing, one click would also act on
        // slots entered earlier, and repeated entries would stack up listeners.
        collectButton->onClick.RemoveAllListeners();
        collectButton->onClick.AddListener([self] { self->CollectCoins(); });
    }
    if (sellButton) {
        sellButton->onClick.RemoveAllListeners();
        sellButton->onClick.AddListener([self] { self->SellEnemy(); });
    }
}

void BaseSlot::OnPlayerExit() { ShowButtons(false); }

// --- operations

void BaseSlot::UnlockBase() {
    isUnlocked = true;
    engine::Log::Info("Slot unlocked!");
    if (priceGameObject) priceGameObject->SetActive(false);
    SaveState();
}

int BaseSlot::RemainingAds() const {
    // Subtracted in 64 bits because a very negative stored count would overflow int: 1 required
    // and -2147483648 watched gives 2147483649, which is clamped to 2147483647. With 3 required
    // and 5 watched, -2 becomes 0.
    const int64_t remaining = static_cast<int64_t>(adsRequired) - adsWatched;
    return static_cast<int>(std::clamp<int64_t>(remaining, 0, std::numeric_limits<int>::max()));
}

void BaseSlot::AddAdProgress() {
    engine::Preferences::SaveScope oneSave;  // the count and the unlock it completes
    if (adsWatched < std::numeric_limits<int>::max()) ++adsWatched;  // a stored count at the top stays there
    // With 3 required, the third video takes the count from 2 to 3 and unlocks the slot. The save
    // below also covers videos that do not complete the unlock.
    if (adsWatched >= adsRequired) UnlockBase();
    SaveState();
}

// --- button handlers

void BaseSlot::CollectCoins() {
    CapturedEnemy* placed = currentPlaced.get();
    if (!placed) return;
    int coins = placed->CollectCoins();
    Pay(coins);
    PlayCoinEffect();
    PlaySound("coin");
    engine::Log::Info("Collected " + std::to_string(coins) + " coins");
}

void BaseSlot::SellEnemy() {
    CapturedEnemy* placed = currentPlaced.get();
    if (!placed) return;
    // The remaining coins have to be taken out before Sell destroys the enemy that holds them.
    Pay(placed->CollectCoins());
    PlayCoinEffect();
    PlaySound("sold");
    placed->Sell();
    currentPlaced.Reset();
    ShowButtons(false);
}

// --- state

void BaseSlot::LoadState() {
    // A free slot ignores stored keys and counts its videos as watched, so RemainingAds gives 0.
    if (basePrice == 0) {
        isUnlocked = true;
        adsWatched = adsRequired;
        if (priceGameObject) priceGameObject->SetActive(false);
        return;
    }
    isUnlocked = engine::Preferences::GetInt(slotID + "_unlocked", 0) == 1;
    adsWatched = engine::Preferences::GetInt(slotID + "_adsWatched", 0);
    if (isUnlocked && priceGameObject) priceGameObject->SetActive(false);
}

void BaseSlot::SaveState() {
    if (basePrice == 0) return;  // a free slot keeps no keys
    engine::Preferences::SetInt(slotID + "_unlocked", isUnlocked ? 1 : 0);
    engine::Preferences::SetInt(slotID + "_adsWatched", adsWatched);
    engine::Preferences::Save();
}

// --- helpers

void BaseSlot::ShowButtons(bool shown) {
    if (collectButton) collectButton->object().SetActive(shown);
    if (sellButton) sellButton->object().SetActive(shown);
}
