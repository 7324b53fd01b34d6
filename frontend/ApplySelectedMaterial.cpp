/*
 * Reads the chosen cat index, checks it against the material list and the renderer handle, and
 * only then writes the first material slot.
 */
#include "frontend/ApplySelectedMaterial.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace frontend {

void ApplyCatSkin(const engine::Handle<engine::Renderer>& skin, const std::vector<engine::Material>& allMaterials) {
    const int index = engine::Preferences::GetInt("selectedcat", 0);
    if (index < 0 || index >= static_cast<int>(allMaterials.size())) {
        engine::Log::Warning(fmt::format("No skin material for cat: {}", index));
        return;
    }
    if (!skin) {
        engine::Log::Warning("No skin to dress for cat: " + std::to_string(index));
        return;
    }
    // Indexing slot 0 of an empty vector is undefined, so an empty list gets its first entry by
    // push_back; later slots keep their materials.
    if (skin->materials.empty()) skin->materials.push_back(allMaterials[static_cast<size_t>(index)]);
    else skin->materials[0] = allMaterials[static_cast<size_t>(index)];
}

}  // namespace frontend

void ApplySelectedMaterial::ApplyMaterial() { frontend::ApplyCatSkin(skin, allMaterials); }
