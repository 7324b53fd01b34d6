#pragma once
// The player's carried captured enemies: one button each on the captured-enemy
// panel, and the enemy in hand. The buttons are added and removed one at a
// time. Nothing of it outlives the scene. The last inventory created wins.

#include <vector>

#include "combat/CapturedEnemy.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

class PlayerInventory : public engine::Component {
public:
    // --- fields (scene data)
    static engine::Handle<PlayerInventory> Instance;
    engine::Handle<engine::Transform> inventoryPanel;  // parent of the buttons
    engine::TemplateRef slotButtonPrefab;              // a button with an image on its root
    engine::Handle<engine::Transform> handPoint;       // where the held enemy sits
    std::vector<engine::Handle<CapturedEnemy>> capturedList;  // in the order added
    engine::Handle<CapturedEnemy> currentInHand;
    engine::Handle<engine::Animator> animator;  // taken from the player object on the first frame

    // --- lifecycle
    void OnCreate() override;
    void OnStart() override;

    // --- operations
    void AddToInventory(CapturedEnemy* captured);
    // Takes the enemy in hand, or puts it away when it is the one in hand.
    void SelectEnemy(CapturedEnemy* captured);
    CapturedEnemy* GetInHand() const { return currentInHand.get(); }
    void RemoveFromInventory(CapturedEnemy* captured);

    // The holding pose: the animator's bool "isHolding".
    void SetHolding(bool holding);
};
