/*
 * Runs a captured enemy's life from pickup to sale. Contact or a finished video hands it to the
 * inventory, placing it sets the flag that lets the frame update earn coins, and collecting
 * empties the store for the caller to pay out.
 */
#include "combat/CapturedEnemy.h"

#include "combat/PlayerInventory.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "interface/UIManager.h"

// --- lifecycle

void CapturedEnemy::OnStart() {
    isUnlocked = engine::Preferences::GetInt(rewardID, 0) == 1;
    col = object().GetComponent<engine::Collider>();
}

void CapturedEnemy::OnUpdate() {
    if (!isAtBase) return;
    timer += engine::Time::deltaTime();
    // At most one step is paid per frame: with frames of 0.3 seconds the timer passes 0.9, pays at
    // 1.2 and restarts from 0.
    if (timer >= 1.0f) {
        storedCoins += coinsPerSecond;
        timer = 0.0f;  // whatever lay above the second is dropped
    }
}

// --- contacts

void CapturedEnemy::OnTriggerEnter(engine::Collider& other) { OnContact(other.object()); }

void CapturedEnemy::OnContact(engine::Object& other) {
    if (!isRewardEnemy || !other.CompareTag("Player")) return;
    if (!isUnlocked) {
        if (UIManager* ui = UIManager::Instance.get()) ui->ShowRewardPanel(this);
        return;
    }
    if (PlayerInventory* inventory = PlayerInventory::Instance.get()) inventory->AddToInventory(this);
    // With the collider off, another touch cannot add the same enemy a second time.
    SwitchOffCollider();
}

// --- operations

void CapturedEnemy::PlaceAtBase(engine::Transform* baseSlot) {
    if (baseSlot) {
        transform().SetParent(baseSlot, true);
        transform().SetPositionAndRotation(baseSlot->position(), baseSlot->rotation());
    }
    isAtBase = true;
}

int CapturedEnemy::CollectCoins() {
    int coins = storedCoins;
    storedCoins = 0;
    return coins;
}

void CapturedEnemy::Sell() { engine::Object::Destroy(&object()); }

void CapturedEnemy::UnlockAndAddToInventory() {
    isUnlocked = true;
    engine::Preferences::SetInt(rewardID, 1);
    engine::Preferences::Save();
    SwitchOffCollider();
    if (PlayerInventory* inventory = PlayerInventory::Instance.get()) {
        inventory->AddToInventory(this);
        // Has to follow AddToInventory, which switches the object off; selecting switches it on
        // again.
        inventory->SelectEnemy(this);
    }
}

// --- helpers

void CapturedEnemy::SwitchOffCollider() {
    if (col) col->SetEnabled(false);
}
