#pragma once
// Dresses a cat model in the chosen cat's skin whenever its object is enabled,
// in any scene.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"

class ApplySelectedMaterial : public engine::Component {
public:
    // --- fields (scene data)
    engine::Handle<engine::Renderer> skin;
    std::vector<engine::Material> allMaterials;  // one per cat index

    void OnEnable() override { ApplyMaterial(); }
    // The material at the index stored in "selectedcat"; an index without one is logged and skipped.
    void ApplyMaterial();
};

namespace frontend {
// Puts allMaterials["selectedcat"] in the skin's first material slot (shared by both skin components).
void ApplyCatSkin(const engine::Handle<engine::Renderer>& skin, const std::vector<engine::Material>& allMaterials);
}  // namespace frontend
