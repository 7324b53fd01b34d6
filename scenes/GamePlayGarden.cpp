#include "scenes/GamePlayGarden.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/LookAtConstraint.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "foundation/InventoryItem.h"
#include "garden/FiringZone.h"
#include "garden/GardenPlot.h"
#include "garden/GardenPlotTrigger.h"
#include "garden/LookAtCameraAssigner.h"
#include "garden/PlantingSystem.h"
#include "garden/PlayerItemDisplay.h"
#include "garden/ProjectilePool.h"
#include "garden/ProjectilePoolManager.h"
#include "garden/RewardPlantTrigger.h"
#include "garden/ScaleAnimator.h"
#include "scenes/FoundationData.h"
#include "scenes/GardenTemplates.h"
#include "scenes/Layout.h"
#include "scenes/SceneObjects.h"
#include "scenes/SceneUi.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Object;
using engine::PrimitiveShape;
using engine::Vector3;

// The enemy path runs along z = 14 from x = -15 to x = 15; three zones cover its last two
// thirds (x = -5 to 15). Turrets take their targets only from the zones, so an enemy walks
// the first third (two seconds at its pace) in plain sight before any plant can fire at it.
constexpr float kPathZ = 14;
constexpr float kZoneWidth = 20.0f / 3.0f;
constexpr float kZoneXs[] = {-5 + kZoneWidth * 0.5f, -5 + kZoneWidth * 1.5f, -5 + kZoneWidth * 2.5f};
constexpr Vector3 kZoneSize{kZoneWidth, 4, 3};
constexpr Vector3 kRewardOfferAt{-16, 0, 3};
constexpr Vector3 kGardenSignAt{-10, 0, 4.5f};

void BuildPlots() {
    for (int i = 0; i < kGardenPlots; ++i) {
        auto* plot = Object::Create("GardenPlot" + std::to_string(i + 1));
        plot->layer = kGardenLayer;
        plot->transform().SetPosition(PlotPosition(i));
        MakePart(plot, "Soil", PrimitiveShape::Cube, Color{0.4f, 0.26f, 0.13f, 1}, {0, 0.05f, 0}, {2.4f, 0.1f, 2.4f});
        // Shown while the plot is highlighted as free; it pops in when shown.
        Object* highlight = MakePart(plot, "highlightVisual", PrimitiveShape::Plane, Color{1, 1, 0.6f, 0.5f},
                                     {0, 0.12f, 0}, {0.26f, 1, 0.26f});
        highlight->AddComponent<ScaleAnimator>()->duration = 0.25f;
        highlight->SetActive(false);
        // One trigger volume: the tap ray reaches it and the player standing on it is seen.
        AddVolume(plot, {2.4f, 0.6f, 2.4f});
        auto* garden = plot->AddComponent<GardenPlot>();
        garden->highlightVisual = highlight;
        plot->AddComponent<GardenPlotTrigger>();
    }
}

void BuildFiringZones() {
    int n = 0;
    for (float x : kZoneXs) {
        auto* zone = Object::Create("FiringZone" + std::to_string(++n));
        zone->transform().SetPosition({x, 0, kPathZ});
        AddVolume(zone, kZoneSize);
        zone->AddComponent<FiringZone>();
    }
}

void BuildProjectiles() {
    auto* pool = Object::Create("ProjectilePool")->AddComponent<ProjectilePool>();
    pool->projectilePrefab = ProjectileTemplate();
    pool->poolSize = kSharedPoolSize;
    Object::Create("ProjectilePoolManager")->AddComponent<ProjectilePoolManager>()->pool = pool;
}

// The scene's player (tagged "Player"), built but not yet awake.
Object* FindPlayer() {
    for (Object* root : engine::SceneManager::RootObjects(false))
        if (root->CompareTag("Player")) return root;
    return nullptr;
}

// The seed in the player's hand: a hand point on the player and the player's animator.
void BuildHandDisplay() {
    Object* player = FindPlayer();
    if (!player) {
        engine::Log::Error("The gameplay scene has no player to hold the seeds");
        return;
    }
    auto* hand = Object::Create("handHolder", &player->transform());
    hand->transform().SetLocalPosition({-0.4f, 1.0f, 0.6f});
    auto* animator = player->GetComponentInChildren<engine::Animator>(true);
    if (!animator) {
        animator = player->AddComponent<engine::Animator>();
        animator->AddBool("isHolding");
    }
    auto* display = player->AddComponent<PlayerItemDisplay>();
    display->handHolder = &hand->transform();
    display->animator = animator;
}

void BuildRewardOffer() {
    // The shared offer panel with its watch button; every offer hides it on its first frame.
    auto* panel = MakeCanvas("watchAdPanel", layout::kPanelRank);
    // A card in the middle, where the stand and shop panels open.
    MakePanel(panel, "Frame", {0, -23.5f}, {760, 300}, Color::FromBytes(20, 60, 60, 240));
    MakeLabel(panel, "Text", "Watch a video to plant a Klonkin here", {0, 40}, {720, 80});
    // Bound by the offer the player stands in.
    auto* watch = MakeButton(panel, "watchButton", "Watch", {0, -80}, "RewardPlantTrigger.OnWatchAdClicked", [] {});

    auto* offer = Object::Create("RewardPlantTrigger");
    offer->transform().SetPosition(kRewardOfferAt);
    MakePart(offer, "Pedestal", PrimitiveShape::Cylinder, Color{0.1f, 0.8f, 0.7f, 1}, {0, 0.25f, 0},
             {1.2f, 0.25f, 1.2f});
    AddVolume(offer, {2, 2, 2});
    auto* trigger = offer->AddComponent<RewardPlantTrigger>();
    trigger->rewardPlant = CatalogueRecord(kRewardedPlantID);
    trigger->watchAdPanel = panel;
    trigger->watchButton = watch;
}

// A sign by the garden that always turns to the camera.
void BuildGardenSign() {
    auto* sign = Object::Create("GardenSign");
    sign->transform().SetPosition(kGardenSignAt);
    MakePart(sign, "Post", PrimitiveShape::Cylinder, Color{0.45f, 0.3f, 0.15f, 1}, {0, 0.6f, 0}, {0.1f, 0.6f, 0.1f});
    auto* board = MakePart(sign, "Board", PrimitiveShape::Quad, Color{0.9f, 0.8f, 0.5f, 1}, {0, 1.4f, 0},
                           {1.4f, 0.7f, 1});
    board->AddComponent<engine::LookAtConstraint>();
    board->AddComponent<LookAtCameraAssigner>();
}

}  // namespace

Vector3 PlotPosition(int index) {
    const int column = index % 3, row = index / 3;
    return kFirstPlot + Vector3{kPlotSpacing * static_cast<float>(column), 0, kPlotSpacing * static_cast<float>(row)};
}

void BuildGardenGamePlay() {
    engine::BuildScope scope;
    engine::LayerMask::SetLayerName(kGardenLayer, "Garden");
    engine::LayerMask::SetLayerName(kProjectileLayer, "Projectile");
    engine::Physics::IgnoreLayerCollision(kProjectileLayer, kProjectileLayer);
    engine::Physics::IgnoreLayerCollision(kProjectileLayer, kGardenLayer);

    BuildPlots();
    BuildFiringZones();
    BuildProjectiles();
    Object::Create("PlantingSystem")->AddComponent<PlantingSystem>();
    BuildHandDisplay();
    BuildRewardOffer();
    BuildGardenSign();
}

}  // namespace scenes
