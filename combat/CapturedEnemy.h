#pragma once
// The captured form of a defeated enemy, and the reward enemies that stand in
// the scene from the start: carried in the player's inventory, held in hand,
// and placed on a base slot, where it stores coins each full second. A reward
// enemy is unlocked for good (its `rewardID` preference) by a rewarded video.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Sprite.h"

class CapturedEnemy : public engine::Component {
public:
    // --- fields (scene data)
    engine::Asset<engine::Sprite> icon;  // the picture on its button
    int coinsPerSecond = 1;
    int storedCoins = 0;                 // earned and not yet paid out
    bool isAtBase = false;               // standing on a base slot and earning
    float timer = 0.0f;                  // seconds gathered toward the next coin step
    bool isRewardEnemy = false;
    std::string rewardID = "EnemyReward_1";  // preference key of the reward unlock
    bool isUnlocked = false;
    engine::Handle<engine::Collider> col;  // the collider on its own object, taken on the first frame

    // --- lifecycle
    void OnStart() override;
    void OnUpdate() override;

    // --- contacts
    void OnTriggerEnter(engine::Collider& other) override;
    // A reward enemy touched by the player: a locked one opens the reward
    // panel, an unlocked one joins the inventory (once).
    void OnContact(engine::Object& other);

    // --- operations
    // Becomes a child of the slot and takes its world position and rotation; starts earning.
    void PlaceAtBase(engine::Transform* baseSlot);
    // The stored coins, which go back to 0.
    int CollectCoins();
    void Sell();
    bool IsAtBase() const { return isAtBase; }
    // After a rewarded video: unlocked for good, into the inventory and in hand.
    void UnlockAndAddToInventory();

private:
    void SwitchOffCollider();
};
