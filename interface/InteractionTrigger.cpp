/*
 * Turns the player's contacts into calls on the linked stand, opening through the virtual
 * Interact.
 */
#include "interface/InteractionTrigger.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "interface/BuyShop.h"
#include "interface/SellShop.h"

// --- contacts

void InteractionTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.object().CompareTag("Player")) return;
    // Like the exit: a volume without its stand does nothing.
    if (Interactable* target = interactableTarget.get()) target->Interact();
}

void InteractionTrigger::OnTriggerExit(engine::Collider& other) {
    if (!other.object().CompareTag("Player")) return;
    Interactable* target = interactableTarget.get();
    // Interactable declares no Close, so the concrete type is found by cast and a further kind of
    // stand needs its own branch. A null target fails both casts.
    if (auto* seeds = dynamic_cast<BuyShop*>(target)) seeds->Close();
    else if (auto* market = dynamic_cast<SellShop*>(target)) market->Close();
}
