/*
 * Entering and staying run the same test, so the harvest button also appears when the plot becomes
 * planted while the player is already standing on it; leaving hides the button.
 */
#include "garden/GardenPlotTrigger.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "garden/GardenPlot.h"
#include "interface/UIManager.h"

void GardenPlotTrigger::OnTriggerEnter(engine::Collider& other) { Offer(other); }

void GardenPlotTrigger::OnTriggerStay(engine::Collider& other) { Offer(other); }

void GardenPlotTrigger::Offer(engine::Collider& other) {
    if (!other.object().CompareTag("Player")) return;
    auto* plot = object().GetComponent<GardenPlot>();
    if (!plot || !plot->isPlanted || !UIManager::Instance) return;
    // One direct child tagged "trees" is enough to hide the button and return before it can be
    // shown.
    for (engine::Transform* child : transform().Children()) {
        if (child->object().CompareTag("trees")) {
            UIManager::Instance->HideBreakButton();
            return;
        }
    }
    UIManager::Instance->ShowBreakButton(plot);
}

void GardenPlotTrigger::OnTriggerExit(engine::Collider& other) {
    if (other.object().CompareTag("Player") && UIManager::Instance) UIManager::Instance->HideBreakButton();
}
