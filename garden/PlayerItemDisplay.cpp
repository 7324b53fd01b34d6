/*
 * Keeps at most one model in the hand: showing and clearing both destroy the previous one first,
 * and both set the animator's holding flag.
 */
#include "garden/PlayerItemDisplay.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"

engine::Handle<PlayerItemDisplay> PlayerItemDisplay::Instance;

void PlayerItemDisplay::OnCreate() { Instance = this; }

void PlayerItemDisplay::ShowItemInHand(const engine::Asset<InventoryItem>& item) {
    if (currentItemObj) engine::Object::Destroy(currentItemObj.get());
    currentItemObj.Reset();
    if (!item || !item->plantPrefab) {
        engine::Log::Warning("No model to show in the hand");
        return;
    }
    // Without a hand point the model hangs from this component's own transform.
    engine::Object* model = engine::Instantiate(*item->plantPrefab, handHolder ? handHolder.get() : &transform(), false);
    // Replaces the template's scale, so the model's size follows the scale of its parent.
    model->transform().SetLocalScale(engine::Vector3::one());
    currentItemObj = model;
    if (animator) animator->SetBool("isHolding", true);
}

void PlayerItemDisplay::ClearItemInHand() {
    if (currentItemObj) engine::Object::Destroy(currentItemObj.get());
    currentItemObj.Reset();
    if (animator) animator->SetBool("isHolding", false);
}
