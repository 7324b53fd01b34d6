/*
 * Leads two paths to a GardenPlot. While a seed is selected, a mouse press or new touch becomes a
 * ray from the main camera; if it hits a free plot, growth starts there, the item is removed from
 * the inventory, and the selection, hand model and highlights are cleared. A rewarded plant skips
 * growth: it is placed at full size on a free plot, or on one drawn to give way, and the plot's
 * state is then filled in directly. The inventory, its panel and the hand display are each skipped
 * when absent.
 */
#include "garden/PlantingSystem.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiEvents.h"
#include "foundation/InventoryManager.h"
#include "garden/GardenPlot.h"
#include "garden/PlantFireController.h"
#include "garden/PlayerItemDisplay.h"
#include "interface/InventoryUI.h"
#include "interface/TutorialManager.h"

using engine::Object;
using engine::Vector3;

engine::Handle<PlantingSystem> PlantingSystem::Instance;

void PlantingSystem::OnCreate() { Instance = this; }

// --- taps

void PlantingSystem::OnUpdate() {
    if (!selectedSeed) return;
    // At most one tap is handled per frame: touches are read only when no mouse press was seen,
    // and then only the first finger as it lands, so a finger held down does not plant again.
    if (engine::Input::GetMouseButtonDown(0)) {
        engine::Log::Info("Touch detected");
        HandleInput(engine::Input::mousePosition());
    } else if (engine::Input::touchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Began) HandleInput({touch.position.x, touch.position.y, 0});
    }
}

void PlantingSystem::HandleInput(Vector3 screenPos) {
    // A tap that presses a button of the interface never plants the plot behind it.
    if (engine::UiEvents::ButtonAt({screenPos.x, screenPos.y})) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(screenPos), hit, kTapRayLength)) return;
    Object& hitObject = hit.collider->object();
    auto* plot = hitObject.GetComponent<GardenPlot>();
    engine::Log::Info("Hit " + hitObject.name);
    // A tap that misses a free plot returns before anything is spent, so the seed stays selected
    // for the next tap.
    if (!plot || !plot->IsFree()) return;

    // Held in a local so that the plot and the inventory work on the same record, whatever the
    // calls in between do to selectedSeed.
    const engine::Asset<InventoryItem> seed = selectedSeed;
    plot->Plant(seed);
    TutorialManager::Report(TutorialManager::TutorialActionType::PlantSeed);
    if (InventoryManager::Instance) InventoryManager::Instance->RemoveItem(seed);
    if (InventoryUI::Instance) InventoryUI::Instance->RefreshUI();
    if (PlayerItemDisplay::Instance) PlayerItemDisplay::Instance->ClearItemInHand();
    // One tap uses up the choice: OnUpdate ignores further taps until another seed is selected.
    selectedSeed = nullptr;
    ClearAllHighlights();
}

// --- highlights

void PlantingSystem::HighlightAvailablePlots() {
    for (GardenPlot* plot : Object::FindObjectsOfType<GardenPlot>()) plot->Highlight(plot->IsFree());
}

void PlantingSystem::ClearAllHighlights() {
    for (GardenPlot* plot : Object::FindObjectsOfType<GardenPlot>()) plot->Highlight(false);
}

// --- rewarded plants

void PlantingSystem::PlantRewardedPlant(const engine::Asset<InventoryItem>& rewardPlant) {
    // Tested before a plot is touched, so a reward without a model never costs the player a
    // standing plant.
    if (!rewardPlant || !rewardPlant->grownPlantPrefab) {
        engine::Log::Warning("Rewarded plant has no grown model");
        return;
    }
    const std::vector<GardenPlot*> plots = Object::FindObjectsOfType<GardenPlot>();
    if (plots.empty()) {
        engine::Log::Warning(" No garden plots found in scene!");
        return;
    }
    GardenPlot* plot = nullptr;
    for (GardenPlot* p : plots)
        if (p->IsFree()) {
            plot = p;
            break;
        }
    if (!plot) {
        // No plot is free, so one has to give way. BreakPlant leaves a growing plot alone, which
        // is why CancelGrowth follows it.
        plot = DrawPlotToClear(plots);
        plot->BreakPlant();
        // A growth still running there would go on over the rewarded plant: it ends, and
        // its seed or tree goes back to the owned items.
        if (engine::Asset<InventoryItem> growing = plot->CancelGrowth())
            if (InventoryManager::Instance) InventoryManager::Instance->AddItem(growing);
    }

    const engine::Template& grownTemplate = *rewardPlant->grownPlantPrefab;
    Object* model = engine::Instantiate(grownTemplate, &plot->transform(), false);
    // Only the position is reset, to the plot's origin; rotation and scale are the template's own,
    // which gives the full size at once.
    model->transform().SetLocalPosition(Vector3::zero());
    model->transform().SetLocalRotation(grownTemplate.LocalRotation());
    model->transform().SetLocalScale(grownTemplate.LocalScale());
    if (auto* turret = model->GetComponent<PlantFireController>())
        if (turret->startAutoFire) turret->StartAutoFire();

    // Plant() is bypassed, so its results are set by hand. Without isPlanted, IsFree() would stay
    // true and a tap could plant over the model.
    plot->isPlanted = true;
    plot->isGrowing = false;
    plot->grownPlant = model;
    // DrawPlotToClear counts a planted plot as harvestable only when it has a record, so this lets
    // a later reward replace the plant.
    plot->SetGrownItemData(rewardPlant);
    engine::Log::Info(" Rewarded plant instantly planted on " + plot->object().name);
}

GardenPlot* PlantingSystem::DrawPlotToClear(const std::vector<GardenPlot*>& plots) {
    // A plot whose grown plant the harvest can take first; failing that a growing plot;
    // only when every plot holds a grown tree, any plot.
    std::vector<GardenPlot*> harvestable, growing;
    for (GardenPlot* p : plots) {
        if (p->isGrowing)
            growing.push_back(p);
        else if (p->isPlanted && p->GrownItemData() && !p->GrownItemData()->isDecorativeTree)
            harvestable.push_back(p);
    }
    // With two harvestable plots, one growing and three with trees, the draw is between the two
    // harvestable ones. The chosen list is never empty, because the caller returns early when
    // there are no plots.
    const std::vector<GardenPlot*>& from = !harvestable.empty() ? harvestable : !growing.empty() ? growing : plots;
    return from[engine::Random::Range(0, static_cast<int>(from.size()))];
}
