#pragma once
// A cat model that can wear accessories: the chosen cat's skin when enabled,
// and at most one of the model's accessory objects shown.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

class PlayerAccessoryManager : public engine::Component {
public:
    // --- fields (scene data)
    engine::Handle<engine::Renderer> skin;
    std::vector<engine::Material> allMaterials;             // one per cat index
    std::vector<engine::Handle<engine::Object>> accessories;  // one per accessory index

    void OnEnable() override { ApplyMaterial(); }

    void ApplyMaterial();
    // Hides every accessory, then shows the one at `index` when there is one.
    void ActivateAccessory(int index);
    // The accessory shown, or -1.
    int ShownAccessory() const;
};
