#pragma once
// The sell stand: rebuilds the sell list and opens its panel while the player
// stands in its volume.

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "interface/Interactable.h"

class SellShop : public Interactable {
public:
    engine::Handle<engine::Object> sellPanel;

    // Rebuilds the list, then shows the panel.
    void Interact() override;
    // Hides the panel, silently.
    void Close();
};
