#pragma once
// The seed stand: opens its panel of seed rows while the player stands in its volume.

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "interface/Interactable.h"

class BuyShop : public Interactable {
public:
    engine::Handle<engine::Object> shopPanel;  // the seed panel

    // Shows the panel.
    void Interact() override;
    // Plays "Click" and hides the panel.
    void Close();
};
