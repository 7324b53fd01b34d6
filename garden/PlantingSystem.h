#pragma once
// The gameplay scene's planting service: holds the seed or tree chosen in the
// inventory panel, turns a tap on a free plot into a planting, and places
// rewarded plants on a plot at once, fully grown.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "foundation/InventoryItem.h"

class GardenPlot;

class PlantingSystem : public engine::Component {
public:
    // --- fields
    static engine::Handle<PlantingSystem> Instance;  // the last one created
    engine::Asset<InventoryItem> selectedSeed;       // empty when nothing is chosen

    // How far a tap's ray reaches from the camera.
    static constexpr float kTapRayLength = 100.0f;

    // --- lifecycle
    void OnCreate() override;
    void OnUpdate() override;

    // --- operations
    // Every active plot shows its highlight when it is free and hides it otherwise.
    void HighlightAvailablePlots();
    // Puts a full-size grown plant on the first free plot; when none is free, on a
    // drawn plot whose plant is harvested first.
    void PlantRewardedPlant(const engine::Asset<InventoryItem>& rewardPlant);

private:
    // Plants on the free plot under a screen point (pixels, origin bottom-left).
    void HandleInput(engine::Vector3 screenPos);
    void ClearAllHighlights();
    // The plot a rewarded plant takes when none is free.
    static GardenPlot* DrawPlotToClear(const std::vector<GardenPlot*>& plots);
};
