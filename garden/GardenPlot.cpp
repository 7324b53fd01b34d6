/*
 * Takes a plot from empty through growing to planted and back. Plant starts one of two routines by
 * the item's kind; each scales a model up over many frames, then records the item and its ID.
 * Plant sets isGrowing, growingItem and growth together, and EndGrowth clears them together on
 * every path by which a growth routine finishes. CancelGrowth stops a routine midway and returns
 * its item, BreakPlant moves the harvest to the inventory and empties the plot, and RestoreOnStart
 * rebuilds a plant from its ID.
 */
#include "garden/GardenPlot.h"


#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "foundation/AudioManager.h"
#include "foundation/InventoryManager.h"
#include "foundation/ItemDatabase.h"
#include "garden/DecorativeTreeGrower.h"
#include "garden/PlantFireController.h"

using engine::Object;
using engine::Vector3;

// --- lifecycle

void GardenPlot::OnStart() { StartRoutine(RestoreOnStart()); }

// --- planting

void GardenPlot::Plant(const engine::Asset<InventoryItem>& seedItem) {
    // One plant per plot: a busy plot ignores the call. An item that is both tree and seed grows
    // as a tree, and one that is neither leaves the plot unchanged.
    if (isGrowing || isPlanted || !seedItem) return;
    if (seedItem->isDecorativeTree) {
        isGrowing = true;
        growingItem = seedItem;
        growth = StartRoutine(TreeGrowth(seedItem));
    } else if (seedItem->isSeed) {
        isGrowing = true;
        growingItem = seedItem;
        growth = StartRoutine(SeedGrowth(seedItem));
    }
}

engine::Routine GardenPlot::SeedGrowth(engine::Asset<InventoryItem> item) {
    const engine::TemplateRef grownTemplate = item->grownPlantPrefab;
    const Vector3 targetScale = grownTemplate ? grownTemplate->LocalScale() : Vector3::one();
    float timer = 0;

    if (item->plantPrefab)
        currentPlant = engine::Instantiate(*item->plantPrefab, transform().position(),
                                           item->plantPrefab->LocalRotation(), &transform());
    // The wait applies even when the item has no sapling model. The sapling may be gone by the end
    // of it, hence the handle check before Destroy.
    co_await engine::WaitSeconds(kSaplingSeconds);
    if (currentPlant) Object::Destroy(currentPlant.get());
    currentPlant.Reset();

    if (!grownTemplate) {
        engine::Log::Warning("Item has no grown model: " + item->itemName);
        EndGrowth();
        co_return;
    }
    // Growth starts from unit scale, not from nothing, and ends exactly at the template's scale.
    engine::Handle<Object> model = engine::Instantiate(*grownTemplate, &transform(), false);
    // Kept in the member during growth too, so that CancelGrowth can destroy a half-grown model.
    grownPlant = model;
    model->transform().SetLocalScale(Vector3::one());
    model->transform().SetLocalRotation(grownTemplate->LocalRotation());
    do {
        timer += engine::Time::deltaTime();
        // Halfway through, a template scale of 3 gives a scale of 2, midway between 1 and 3.
        model->transform().SetLocalScale(Vector3::Lerp(Vector3::one(), targetScale, timer / kSeedGrowSeconds));
        co_await engine::NextFrame();
        if (!model) {  // removed by someone else: the plot is free again
            EndGrowth();
            co_return;
        }
    } while (timer < kSeedGrowSeconds);

    isPlanted = true;
    EndGrowth();
    if (auto* turret = model->GetComponent<PlantFireController>()) {
        if (turret->startAutoFire) turret->StartAutoFire();
    } else {
        engine::Log::Warning("Grown plant has no turret: " + model->name);
    }
    // Undoes any turn the model took while it grew or when its turret started.
    model->transform().SetLocalRotation(grownTemplate->LocalRotation());
    grownItemData = item;
    grownItemIDToSave = item->itemID;
}

engine::Routine GardenPlot::TreeGrowth(engine::Asset<InventoryItem> item) {
    const engine::TemplateRef grownTemplate = item->grownPlantPrefab;
    if (!grownTemplate) {
        engine::Log::Warning("Item has no grown model: " + item->itemName);
        EndGrowth();
        co_return;
    }
    // Drawn once per tree, so a tree grows at one steady rate while two trees may differ.
    const float duration = engine::Random::Range(kTreeGrowMinSeconds, kTreeGrowMaxSeconds);
    float timer = 0;

    // The tree grows in place as a root object and joins the plot once full-grown.
    engine::Handle<Object> tree =
        engine::Instantiate(*grownTemplate, transform().position(), grownTemplate->LocalRotation());
    grownPlant = tree;
    engine::Handle<DecorativeTreeGrower> grower = tree->GetComponent<DecorativeTreeGrower>();
    if (grower) grower->HideFruits();  // no fruit is ever seen on a growing tree
    const Vector3 fullScale = grownTemplate->LocalScale();
    // Unlike a seed's model, a tree starts from nothing: a quarter of the way through the duration
    // it stands at a quarter of its full scale.
    tree->transform().SetLocalScale(Vector3::zero());
    do {
        timer += engine::Time::deltaTime();
        tree->transform().SetLocalScale(Vector3::Lerp(Vector3::zero(), fullScale, timer / duration));
        co_await engine::NextFrame();
        if (!tree) {  // removed by someone else: the plot is free again
            grownPlant.Reset();
            EndGrowth();
            co_return;
        }
    } while (timer < duration);

    // Sets the exact scale whatever fraction the last frame reached. This is done while the tree
    // is still a root, because a local scale counts relative to the parent once it has one.
    tree->transform().SetLocalScale(fullScale);
    tree->transform().SetParent(&transform(), true);
    if (grower) grower->StartGrowingFruits();
    grownItemData = item;
    isPlanted = true;
    EndGrowth();
    grownItemIDToSave = item->itemID;
}

void GardenPlot::EndGrowth() {
    isGrowing = false;
    growingItem = nullptr;
    growth = {};
}

// Returns the item that was growing so the caller can decide what becomes of it, or null when
// nothing was growing. A fully grown plant is not touched.
engine::Asset<InventoryItem> GardenPlot::CancelGrowth() {
    if (!isGrowing) return nullptr;
    // The routine stops before its models are destroyed, so it cannot resume and take their loss
    // for an outside removal.
    StopRoutine(growth);
    if (currentPlant) Object::Destroy(currentPlant.get());
    if (grownPlant) Object::Destroy(grownPlant.get());
    currentPlant.Reset();
    grownPlant.Reset();
    // Copied out first, because EndGrowth clears growingItem.
    engine::Asset<InventoryItem> item = growingItem;
    EndGrowth();
    return item;
}

// --- harvest

void GardenPlot::BreakPlant() {
    if (!grownPlant || !grownItemData) return;
    engine::Log::Info("grown plant" + grownPlant->name);
    engine::Log::Info(std::string("Grow") + (grownItemData->isDecorativeTree ? "True" : "False"));
    if (!isPlanted || grownItemData->isDecorativeTree) return;  // trees and growing plots stay
    // Checked before anything is removed, so without an inventory the plant stays and can be
    // harvested later.
    if (!InventoryManager::Instance) {
        engine::Log::Warning("No inventory to take the harvest of " + object().name);
        return;
    }
    InventoryManager::Instance->AddGrownPlant(grownItemData);

    // The model, the planted flag, the record and the ID are dropped together; a leftover
    // isPlanted would make Plant refuse the next seed.
    Object::Destroy(grownPlant.get());
    isPlanted = false;
    grownPlant.Reset();
    grownItemData = nullptr;
    grownItemIDToSave.clear();
    engine::Log::Info("id is " + grownItemIDToSave);
    if (AudioManager::Instance) AudioManager::Instance->Play("Click", 1.0f);
}

// --- small operations

void GardenPlot::Highlight(bool show) {
    if (highlightVisual) highlightVisual->SetActive(show);
}

// Keeps the ID in step with the item, and a null item clears both. It does not touch the model or
// the planted flag.
void GardenPlot::SetGrownItemData(const engine::Asset<InventoryItem>& item) {
    grownItemData = item;
    grownItemIDToSave = item ? item->itemID : std::string();
}

// The fruit item is optional: without it, or without an inventory, the break is only logged.
void GardenPlot::BreakTreeFruit(const std::string& fruitName, const engine::Asset<InventoryItem>& fruitItem) {
    if (InventoryManager::Instance && fruitItem) InventoryManager::Instance->AddGrownPlant(fruitItem);
    engine::Log::Info("Fruit broken: " + fruitName);
}

// --- first frame

engine::Routine GardenPlot::RestoreOnStart() {
    // Waiting for the catalogue makes the start order of the two components irrelevant.
    co_await engine::WaitUntil([] { return static_cast<bool>(ItemDatabase::Instance); });
    if (grownItemIDToSave.empty()) co_return;
    engine::Asset<InventoryItem> found = ItemDatabase::Instance->GetItemByID(grownItemIDToSave);
    // A catalogue miss keeps the record that the plot already holds.
    if (found) grownItemData = found;
    // A plot that already has a model keeps it and only has its record refreshed above, so no
    // second plant is placed on top.
    if (found && !grownPlant && found->grownPlantPrefab) {
        const engine::Template& grownTemplate = *found->grownPlantPrefab;
        Object* model = nullptr;
        // Follows the two growth routines: a tree is placed as a root and then joins the plot,
        // while other plants are created under it. Both appear at full size at once, with no
        // growth.
        if (found->isDecorativeTree) {
            model = engine::Instantiate(grownTemplate, transform().position(), grownTemplate.LocalRotation());
            model->transform().SetParent(&transform(), true);
        } else {
            model = engine::Instantiate(grownTemplate, &transform(), false);
            model->transform().SetLocalRotation(grownTemplate.LocalRotation());
            model->transform().SetLocalScale(grownTemplate.LocalScale());
        }
        grownPlant = model;
        isPlanted = true;
        isGrowing = false;
        engine::Log::Info("Restored grown plant: " + found->itemName);
    } else {
        engine::Log::Warning("Item found but already has grownPlant or is null.");
    }
}
