#pragma once
// A place where the player puts a captured enemy so that it earns coins. A
// slot starts locked unless it is free (`basePrice` 0) and is unlocked for
// good with coins or by rewarded videos; the unlock state is kept in the
// preferences under `slotID`. Walking in with an enemy in hand places it;
// every entry pays out what it stored, and the shared collect and sell
// buttons act on the occupied slot entered last.

#include <string>

#include "combat/CapturedEnemy.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"

class PlayerInventory;

class BaseSlot : public engine::Component {
public:
    // --- fields (scene data)
    engine::Handle<CapturedEnemy> currentPlaced;
    engine::Handle<engine::Button> collectButton;
    engine::Handle<engine::Button> sellButton;
    std::string slotID;
    bool isUnlocked = false;
    int adsRequired = 1;
    int adsWatched = 0;
    int basePrice = 100;  // 0: free and always unlocked
    engine::Handle<engine::Object> priceGameObject;

    // adsRequired - adsWatched, at least 0; a stored count at the end of the int range saturates.
    int RemainingAds() const;

    // --- lifecycle
    void OnStart() override;

    // --- contacts
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // The player's collider (the one carrying the inventory) walked in.
    void OnPlayerEnter(PlayerInventory& inventory);
    // A collider tagged "Player" walked out.
    void OnPlayerExit();

    // --- operations
    void UnlockBase();
    // One counted rewarded video (the hub's reward callback for this slot).
    void AddAdProgress();

    // --- button handlers
    void CollectCoins();
    void SellEnemy();

    // --- state
    void LoadState();
    void SaveState();

private:
    void ShowButtons(bool shown);
};
