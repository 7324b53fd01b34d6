#pragma once
// The trigger volume of a walk-in stand: the player walking in opens the
// stand, walking out closes it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "interface/Interactable.h"

class InteractionTrigger : public engine::Component {
public:
    engine::Handle<Interactable> interactableTarget;  // the stand it opens and closes

    // --- contacts (only colliders tagged "Player" count)
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
