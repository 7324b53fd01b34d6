#pragma once
// One garden plot. It takes one seed or one decorative tree at a time: a seed
// shows a sapling for a second and then grows into a plant whose turret may
// start firing; a tree grows from nothing and then shows its fruit. A grown
// plant (never a tree) can be harvested into the harvested plants. Nothing of
// the garden is saved.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/InventoryItem.h"

class GardenPlot : public engine::Component {
public:
    // --- fields
    bool isPlanted = false;  // a grown plant or grown tree stands on the plot
    bool isGrowing = false;  // a growth routine runs on the plot
    engine::Handle<engine::Object> grownPlant;        // the grown (or growing) plant or tree
    engine::Handle<engine::Object> highlightVisual;   // scene data, may be empty: shown while highlighted as free

    // Growth timing of a seed: the sapling second, then the growth to full scale.
    static constexpr float kSaplingSeconds = 1.0f;
    static constexpr float kSeedGrowSeconds = 7.0f;
    // A tree's growth time is drawn from this range at each planting.
    static constexpr float kTreeGrowMinSeconds = 25.0f;
    static constexpr float kTreeGrowMaxSeconds = 35.0f;

    // --- lifecycle
    void OnStart() override;

    // --- operations
    // Starts growth on a free plot: a decorative tree (tested first) or a seed.
    void Plant(const engine::Asset<InventoryItem>& seedItem);
    // Harvests a grown plant into the harvested plants; trees and growing plots stay.
    void BreakPlant();
    // Shows or hides highlightVisual when it is set.
    void Highlight(bool show);
    void SetGrownItemData(const engine::Asset<InventoryItem>& item);
    // Adds the fruit's record to the harvested plants.
    void BreakTreeFruit(const std::string& fruitName, const engine::Asset<InventoryItem>& fruitItem);
    // Ends a growth that is still running and removes what it shows (the sapling or
    // the growing model); the plot is free afterwards. Returns the record that was
    // growing, or nothing when nothing grows.
    engine::Asset<InventoryItem> CancelGrowth();

    // --- queries
    bool IsFree() const { return !isPlanted && !isGrowing; }
    const engine::Asset<InventoryItem>& GrownItemData() const { return grownItemData; }
    const std::string& GrownItemID() const { return grownItemIDToSave; }
    engine::Object* CurrentPlant() const { return currentPlant.get(); }

private:
    engine::Routine SeedGrowth(engine::Asset<InventoryItem> item);
    engine::Routine TreeGrowth(engine::Asset<InventoryItem> item);
    engine::Routine RestoreOnStart();
    void EndGrowth();

    engine::Handle<engine::Object> currentPlant;  // the sapling during a seed's first second
    engine::Asset<InventoryItem> grownItemData;   // the record of what stands on the plot
    std::string grownItemIDToSave;                // itemID of what stands on the plot; never saved
    engine::RoutineHandle growth;                 // the running growth, if any
    engine::Asset<InventoryItem> growingItem;     // the record that growth works on
};
