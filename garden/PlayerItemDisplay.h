#pragma once
// On the player: shows the chosen seed or tree in the hand and switches the
// holding pose on and off.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "foundation/InventoryItem.h"

class PlayerItemDisplay : public engine::Component {
public:
    // --- fields
    static engine::Handle<PlayerItemDisplay> Instance;  // the last one created
    engine::Handle<engine::Transform> handHolder;      // scene data: the hand point
    engine::Handle<engine::Animator> animator;         // scene data: receives "isHolding"

    // --- lifecycle
    void OnCreate() override;

    // --- operations
    // Replaces the model in the hand with a copy of the item's sapling model.
    void ShowItemInHand(const engine::Asset<InventoryItem>& item);
    void ClearItemInHand();

    // --- queries
    engine::Object* CurrentItem() const { return currentItemObj.get(); }

private:
    engine::Handle<engine::Object> currentItemObj;
};
