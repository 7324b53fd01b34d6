/*
 * Puts the fighting side of the gameplay scene together: canvas, ground, enemy path, player,
 * follow camera, base slots and reward enemy, in that order and inside one build scope. Later
 * steps take pointers that earlier ones return, so the buttons exist before the slots and the
 * player before the camera that follows it. Enemies and captured forms are described by templates
 * instead: EnemyKind wraps BuildEnemy, which hands each enemy the CapturedForm of its own kind.
 * Much of the wiring rests on matching strings, such as animator parameters and events, tags and
 * child names, so a rename has to be made at both ends.
 */
#include "scenes/GamePlayCombat.h"

#include <memory>
#include <string>

#include "combat/BaseSlot.h"
#include "combat/CapturedEnemy.h"
#include "combat/EnemyBatSwing.h"
#include "combat/EnemyHealth.h"
#include "combat/EnemySpawner.h"
#include "combat/FollowCamera.h"
#include "combat/PlayerInventory.h"
#include "combat/AttackSimpleAddon.h"
#include "combat/ThirdPersonController.h"
#include "combat/VelkorInputs.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Tones.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "scenes/Layout.h"
#include "scenes/SceneObjects.h"
#include "scenes/SceneUi.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::Vector3;

// --- the map: the path runs across the far side of the garden, the slots stand
// in a row ahead of the player's start, the reward enemy to its left
constexpr Vector3 kPathStart{-15, 0, 14};
// The path runs 30 units along +x at a constant z, which is what the start point's 90 degree turn
// relies on. The firing zones in GamePlayGarden.cpp repeat z = 14 and the x range as their own
// constants, so moving the path means changing them too.
constexpr Vector3 kPathEnd{15, 0, 14};
constexpr Vector3 kPlayerStart{0, 0, 0};
constexpr Vector3 kSlotRow{0, 0, 6};   // BaseSlot1; the next ones 4 units further right each
constexpr float kSlotSpacing = 4.0f;
constexpr Vector3 kRewardEnemyAt{0, 0, 3};
constexpr Vector3 kGroundSize{80, 1, 80};

// An enemy swings its bat every few seconds of its walk: the bat's trigger is
// live for a moment, long enough to catch a player standing in the way.
constexpr float kSwingEvery = 2.0f;
// Seconds into the Walk state. The trigger is live from 1.2 to 1.2 + 0.3 = 1.5, and that end has
// to stay below kSwingEvery, or the closing event would lie beyond the state's 2 seconds.
constexpr float kSwingAt = 1.2f;
constexpr float kSwingLength = 0.3f;

// What sets one kind apart from the other. The enemy and its captured form both read their colour
// from here, so a capture keeps the look of the enemy it came from.
struct KindLook {
    Color body;
    int maxHealth;
    int coinsPerSecond;
};

// A name other than kGrumbler gets the Zorblin values, so a misspelt kind goes unnoticed instead
// of failing. EnemyKind and CapturedForm fall back the same way; a third kind needs a branch in
// all three.
KindLook LookOf(const std::string& name) {
    if (name == kGrumbler) return {Color::FromBytes(150, 70, 170), 10, 2};
    return {Color::FromBytes(90, 170, 70), 10, 1};
}

// The centre is raised by half the height so that the capsule stands on the object's origin: a
// height of 2 puts it at y = 1, reaching from 0 to 2.
engine::CapsuleCollider* Capsule(Object* o, float radius, float height, bool trigger) {
    auto* capsule = o->AddComponent<engine::CapsuleCollider>();
    capsule->radius = radius;
    capsule->height = height;
    capsule->center = {0, height / 2, 0};
    capsule->isTrigger = trigger;
    return capsule;
}

// With playOnAwake off the source stays silent until a component that holds it plays it.
engine::AudioSource* SoundSource(Object* o, engine::Asset<engine::AudioClip> clip) {
    auto* source = o->AddComponent<engine::AudioSource>();
    source->clip = std::move(clip);
    source->playOnAwake = false;
    return source;
}

// --- templates

Object* BuildCapturedForm(const std::string& rootName, const std::string& kind) {
    // `kind` must be the bare kind name, not the "Captured..." template name, because it selects
    // the look and names the icon.
    KindLook look = LookOf(kind);
    auto* root = Object::Create(rootName);
    root->transform().SetLocalScale({0.6f, 0.6f, 0.6f});
    AddShape(root, engine::PrimitiveShape::Capsule, look.body);
    auto* captured = root->AddComponent<CapturedEnemy>();
    captured->icon = engine::MakeSprite("icon_" + kind, look.body);
    captured->coinsPerSecond = look.coinsPerSecond;
    return root;
}

Object* BuildEnemy(const std::string& rootName, const std::string& kind) {
    KindLook look = LookOf(kind);
    auto* root = Object::Create(rootName);
    root->layer = kEnemyLayer;
    AddShape(root, engine::PrimitiveShape::Capsule, look.body);
    Capsule(root, 0.5f, 2.0f, true);
    root->AddComponent<engine::Rigidbody>()->isKinematic = true;  // its own colliders never touch
    // A low swing, at the legs. The bat's object stands at ground level, level
    // with the player's origin, so a blow knocks the player straight back.
    auto* bat = MakeChild(root, "enemyBat", {0, 0, 0.9f});
    bat->tag = "enemyBat";
    // The bat needs the enemy layer as well as the root, so that the layer pairs ignored in
    // BuildEnemyPath cover it too.
    bat->layer = kEnemyLayer;
    // The box reaches from y = 0.1 to 0.7 and, with the bat 0.9 ahead, from 0.4 to 1.4 in front of
    // the enemy. It starts disabled so that touching the bat between swings counts for nothing.
    auto* batCollider = AddBox(bat, {1.0f, 0.6f, 1.0f}, {0, 0.4f, 0}, true);
    batCollider->SetEnabled(false);
    root->AddComponent<EnemyBatSwing>()->bat = batCollider;

    auto* animator = root->AddComponent<engine::Animator>();
    animator->AddFloat("Speed");
    animator->AddState({.name = "Idle"});
    animator->AddState({.name = "Walk",
                        .duration = kSwingEvery,
                        .events = {{.name = "BatSwingStart", .time = kSwingAt},
                                   {.name = "BatSwingEnd", .time = kSwingAt + kSwingLength}}});
    // There is no transition back to Idle, so once Speed has passed 0.1 the enemy stays in Walk
    // and the swing cycle goes on.
    animator->AddTransition({.from = "Idle", .to = "Walk", .conditions = {{"Speed", engine::AnimatorConditionMode::Greater, 0.1f}}});
    auto* health = root->AddComponent<EnemyHealth>();
    health->maxHealth = look.maxHealth;
    health->anim = animator;
    health->capturedPrefab = CapturedForm(kind.c_str());

    // The bar's back, then its fill drawn over it; both right above the head.
    MakeChild(root, "healthBar", {0, 2.2f, 0})->AddComponent<engine::Image>()->color = Color::FromBytes(40, 40, 40);
    auto* fillImage = MakeChild(root, "healthFill", {0, 2.2f, 0})->AddComponent<engine::Image>();
    fillImage->color = Color::FromBytes(220, 60, 50);
    health->healthFill = fillImage;
    health->hitPoint = &MakeChild(root, "hitPoint", {0, 1.0f, 0})->transform();
    auto* particle = MakeChild(root, "hitParticle", {0, 1.0f, 0})->AddComponent<engine::ParticleSystem>();
    particle->duration = 0.4f;
    particle->startColor = Color::FromBytes(255, 230, 120);
    health->hitParticle = particle;
    health->hitSound = SoundSource(MakeChild(root, "hitSound"), engine::MakeTone("hit_" + kind, 220, 0.12f, 0.6f));
    return root;
}

// `name` does double duty: it names the template and is passed to `build` as the kind, while
// `rootName` is what the copy is called. The lambda holds its own copy of the string, so the
// caller's may go away.
engine::TemplateRef MakeTemplate(const std::string& name, Object* (*build)(const std::string&, const std::string&)) {
    return std::make_shared<engine::Template>(name, [name, build](const std::string& rootName) {
        return build(rootName, name);
    });
}

// --- the scene's parts

void BuildGround() {
    engine::LayerMask::SetLayerName(kGroundLayer, "Ground");
    auto* ground = Object::Create("Ground");
    ground->layer = kGroundLayer;
    // The plane shape is 10 x 10 units: its own child stretches it over the collider's size.
    MakePart(ground, "Surface", engine::PrimitiveShape::Plane, Color::FromBytes(96, 150, 70), Vector3::zero(),
             {kGroundSize.x / 10, 1, kGroundSize.z / 10});
    // The box is centred half its thickness down, at y = -0.5, so its top lies at y = 0, level
    // with the visible plane and the player's start.
    AddBox(ground, kGroundSize, {0, -kGroundSize.y / 2, 0}, false);
}

void BuildEnemyPath() {
    engine::LayerMask::SetLayerName(kEnemyLayer, "Enemy");
    // These two pairs alone are switched off. The player and its bat are given no layer here, so
    // their contacts with enemies are left as they were.
    engine::Physics::IgnoreLayerCollision(kEnemyLayer, kEnemyLayer);
    engine::Physics::IgnoreLayerCollision(kEnemyLayer, kGroundLayer);
    auto* path = Object::Create("EnemySpawner");
    auto* start = Object::Create("startPoint", &path->transform());
    start->transform().SetPosition(kPathStart);
    start->transform().SetEulerAngles({0, 90, 0});  // copies face along the path
    auto* end = Object::Create("endPoint", &path->transform());
    end->transform().SetPosition(kPathEnd);
    auto* spawner = path->AddComponent<EnemySpawner>();
    spawner->startPoint = &start->transform();
    spawner->endPoint = &end->transform();
    spawner->enemyPrefabs = {EnemyKind(kZorblin), EnemyKind(kGrumbler)};
}

// The cat's animator: the locomotion parameters and states of the controller,
// the holding pose and the attack. Footsteps weigh in with "Speed" (full at a
// walk); the attack swing ends with the bat switched off.
engine::Animator* PlayerAnimator(Object* player) {
    using engine::AnimatorConditionMode;
    // The parameter and event names are the contract with the components that set or receive them.
    // BuildHandDisplay in GamePlayGarden.cpp reuses this animator and adds "isHolding" only when
    // it has to create one itself, so that parameter must be declared here.
    auto* a = player->AddComponent<engine::Animator>();
    a->AddFloat("Speed");
    a->AddFloat("MotionSpeed", 1.0f);
    a->AddBool("Grounded", true);
    a->AddBool("Jump");
    a->AddBool("FreeFall");
    a->AddBool("isHolding");
    a->AddTrigger("Attack");
    const char* locomotion = "Idle Walk Run Blend";
    a->AddState({.name = locomotion,
                 .duration = 0.8f,
                 .events = {{.name = "OnFootstep", .time = 0.2f, .weightParameter = "Speed", .weightFull = 2.0f},
                            {.name = "OnFootstep", .time = 0.6f, .weightParameter = "Speed", .weightFull = 2.0f}}});
    // Grounded has to be false by the time this 0.2 second state hands over to InAir; otherwise
    // the landing follows straight after the take-off.
    a->AddState({.name = "JumpStart", .duration = 0.2f, .loop = false, .next = "InAir"});
    a->AddState({.name = "InAir"});
    a->AddState({.name = "JumpLand",
                 .duration = 0.3f,
                 .loop = false,
                 .next = locomotion,
                 .events = {{.name = "OnLand", .time = 0.0f}}});
    // TriggerOff has to fall inside the 0.6 seconds, since it is what ends the blow before the
    // state returns to locomotion.
    a->AddState({.name = "Attack",
                 .duration = 0.6f,
                 .loop = false,
                 .next = locomotion,
                 .events = {{.name = "TriggerOff", .time = 0.5f}}});
    // An empty `from` names no source state, so an attack is not tied to locomotion the way
    // jumping and falling are. Attack still returns to locomotion, from where FreeFall leads back
    // to InAir if the cat is in the air.
    a->AddTransition({.from = "", .to = "Attack", .conditions = {{"Attack", AnimatorConditionMode::If, 0}}});
    a->AddTransition({.from = locomotion, .to = "JumpStart", .conditions = {{"Jump", AnimatorConditionMode::If, 0}}});
    a->AddTransition({.from = locomotion, .to = "InAir", .conditions = {{"FreeFall", AnimatorConditionMode::If, 0}}});
    a->AddTransition({.from = "InAir", .to = "JumpLand", .conditions = {{"Grounded", AnimatorConditionMode::If, 0}}});
    return a;
}

// Returns the inventory, through which the caller reaches the player object. The player must stay
// a root object with this name and tag: the garden builder searches the root objects for the tag,
// and the front end dresses the root object "Player".
PlayerInventory* BuildPlayer(Object* canvas) {
    auto* player = Object::Create("Player");
    player->tag = "Player";
    player->transform().SetPosition(kPlayerStart);
    AddShape(player, engine::PrimitiveShape::Capsule, Color::FromBytes(240, 170, 80));
    player->AddComponent<engine::Rigidbody>()->isKinematic = true;  // the cat's own colliders never touch
    auto* body = player->AddComponent<engine::CharacterController>();
    body->center = {0, 1.0f, 0};
    engine::Animator* animator = PlayerAnimator(player);
    player->AddComponent<Velkor::VelkorInputs>();
    auto* hand = MakeChild(player, "handPoint", {0.4f, 1.0f, 0.6f});
    // AttachFollowCamera looks this child up by name.
    auto* cameraTarget = MakeChild(player, "VistrelCameraTarget", {0, 1.4f, 0});
    for (const char* limb : {"Spine", "Head"})  // the ragdoll
        MakeChild(player, limb, {0, 1.2f, 0})->AddComponent<engine::Rigidbody>()->isKinematic = true;

    auto* controller = player->AddComponent<Velkor::ThirdPersonController>();
    controller->VistrelCameraTarget = cameraTarget;
    // A bit mask, not a layer index: layer 6 becomes 1 << 6 = 64.
    controller->GroundLayers = 1 << kGroundLayer;
    controller->FootstepAudioClips = {engine::MakeTone("Footstep_1", 180, 0.06f, 0.5f),
                                      engine::MakeTone("Footstep_2", 200, 0.06f, 0.5f)};
    controller->LandingAudioClip = engine::MakeTone("Landing", 120, 0.15f, 0.7f);

    auto* bat = MakeChild(player, "playerBat", {0, 1.0f, 0.9f});
    bat->tag = "playerBat";
    // Centred on the bat, the box reaches from 0.2 to 1.6 ahead of the player and from y = 0.6 to
    // 1.4.
    auto* batCollider = AddBox(bat, {0.8f, 0.8f, 1.4f}, Vector3::zero(), true);
    batCollider->SetEnabled(false);  // armed by the first hit, off again when the swing ends
    auto* melee = player->AddComponent<Velkor::AttackSimpleAddon>();
    melee->playerbatCollidrTrigger = batCollider;
    melee->slap = SoundSource(MakeChild(player, "slap"), engine::MakeTone("slap", 330, 0.1f, 0.8f));
    melee->die = SoundSource(MakeChild(player, "die"), engine::MakeTone("die", 110, 0.4f, 0.8f));
    melee->bloodParticles = MakeChild(player, "bloodParticles", {0, 1.0f, 0})->AddComponent<engine::ParticleSystem>();
    melee->playerAnimator = animator;
    melee->controller = controller;
    melee->colider = body;

    // The captured enemies' tray: on the bottom edge between the kit's corners, growing upward a
    // line at a time (ten buttons a line), so every one stays in reach.
    auto* panel = MakeElement(canvas, "inventoryPanel", {0, layout::kMargin}, {1120, 112});
    layout::Anchor(panel, layout::kBottom);
    auto* trayImage = panel->AddComponent<engine::Image>();
    trayImage->color = Color::FromBytes(20, 24, 34, 70);
    trayImage->raycastTarget = false;  // taps between the buttons reach the garden
    auto* grid = panel->AddComponent<engine::GridLayout>();
    grid->cellSize = {layout::kMinButton, layout::kMinButton};
    grid->spacing = {layout::kGap, layout::kGap};
    grid->padding = {12, 12};
    grid->fitHeight = true;
    grid->hideImageWhenEmpty = true;  // no empty bar before the first capture
    auto* inventory = player->AddComponent<PlayerInventory>();
    inventory->inventoryPanel = &panel->transform();
    inventory->slotButtonPrefab = CapturedEnemyButton();
    inventory->handPoint = &hand->transform();
    return inventory;
}

struct SlotData {
    const char* name;
    int basePrice;
    int adsRequired;
};

void BuildBaseSlots(engine::Button* collect, engine::Button* sell) {
    const SlotData slots[] = {
        {"BaseSlot1", 0, 1},    // free
        {"BaseSlot2", 100, 1},  // bought with coins
        {"BaseSlot3", 250, 2},  // or unlocked by two rewarded videos
    };
    // The slots land at x = 0, 4 and 8. Their volumes are 2.5 wide, which leaves 1.5 between
    // neighbours; this matters because the slots share one pair of buttons.
    Vector3 at = kSlotRow;
    for (const SlotData& d : slots) {
        auto* object = Object::Create(d.name);
        object->transform().SetPosition(at);
        AddShape(object, engine::PrimitiveShape::Cylinder, Color::FromBytes(120, 110, 100));
        AddVolume(object, {2.5f, 2.0f, 2.5f});  // the volume the player walks into
        auto* price = MakeChild(object, "priceGameObject", {0, 2.0f, 0});
        price->AddComponent<engine::Label>()->text = "$ " + std::to_string(d.basePrice);
        auto* slot = object->AddComponent<BaseSlot>();
        // The object's name doubles as the slot's ID, so names in the table must be unique.
        slot->slotID = d.name;
        slot->basePrice = d.basePrice;
        slot->adsRequired = d.adsRequired;
        slot->collectButton = collect;
        slot->sellButton = sell;
        slot->priceGameObject = price;
        at.x += kSlotSpacing;
    }
}

// Calls BuildCapturedForm directly because this is an object of the scene, not a template's copy.
// Full scale must be set after that call, which shrinks the root to 0.6.
void BuildRewardEnemy() {
    auto* reward = BuildCapturedForm("RewardEnemy", kGrumbler);
    reward->transform().SetPosition(kRewardEnemyAt);
    reward->transform().SetLocalScale(Vector3::one());
    Capsule(reward, 0.5f, 1.2f, true);
    auto* captured = reward->GetComponent<CapturedEnemy>();
    captured->isRewardEnemy = true;
    captured->rewardID = kRewardID;
}

}  // namespace

// --- templates

engine::TemplateRef EnemyKind(const char* name) {
    // Both templates are made on the first call, whichever name is asked for, and later calls
    // share them. `name` must not be null, since it is turned into a std::string.
    static const engine::TemplateRef zorblin = MakeTemplate(kZorblin, BuildEnemy);
    static const engine::TemplateRef grumbler = MakeTemplate(kGrumbler, BuildEnemy);
    return std::string(name) == kGrumbler ? grumbler : zorblin;
}

engine::TemplateRef CapturedForm(const char* name) {
    // MakeTemplate would pass the prefixed name "CapturedZorblin" on as the kind, which LookOf
    // does not know, so the lambda ignores it and supplies the bare kind. It captures nothing,
    // which lets it convert to the plain function pointer that MakeTemplate takes.
    static const engine::TemplateRef zorblin = MakeTemplate(std::string("Captured") + kZorblin, [](const std::string& root, const std::string&) {
        return BuildCapturedForm(root, kZorblin);
    });
    static const engine::TemplateRef grumbler = MakeTemplate(std::string("Captured") + kGrumbler, [](const std::string& root, const std::string&) {
        return BuildCapturedForm(root, kGrumbler);
    });
    return std::string(name) == kGrumbler ? grumbler : zorblin;
}

engine::TemplateRef CapturedEnemyButton() {
    static const engine::TemplateRef button =
        std::make_shared<engine::Template>("CapturedEnemyButton", [](const std::string& rootName) {
            // No sprite or click handler is set, so a copy starts blank and whoever makes it has
            // to fill it in.
            auto* root = Object::Create(rootName);
            auto* rect = root->AddComponent<engine::UiRect>();
            rect->size = {120, 120};
            root->AddComponent<engine::Image>();
            root->AddComponent<engine::Button>();
            return root;
        });
    return button;
}

// --- builder

void AttachFollowCamera(Object* mainCamera, const Object& player) {
    // Without a main camera the rest of the scene is still built, just with no follow camera. The
    // player must already have its "VistrelCameraTarget" child, whose position is read below.
    if (!mainCamera) return;
    engine::Transform* target = player.transform().Find("VistrelCameraTarget");
    auto* follow = mainCamera->AddComponent<FollowCamera>();
    follow->target = target;
    // The offset and pitch are taken from the poses at this moment, so the camera must already be
    // placed as it should look in play. With the target at (0, 1.4, 0), a camera at (0, 6, -8)
    // would give an offset of (0, 4.6, -8).
    follow->offset = mainCamera->transform().position() - target->position();
    follow->basePitch = mainCamera->transform().eulerAngles().x;
}

void BuildCombatGamePlay(Object* mainCamera) {
    // Must come before the first object is created and lasts until the function returns, so
    // everything below is built within it.
    engine::BuildScope scope;
    auto* canvas = Object::Create("CombatCanvas");
    canvas->AddComponent<engine::Canvas>();
    // Right of the stand and shop panels, clear of the tray and the kit's buttons.
    engine::Button* collect = MakeButton(canvas, "collectButton", "Collect", {590, 38}, {.size = {260, 96}});
    // The two centres are 112 apart and the buttons 96 high, which leaves a gap of 16.
    engine::Button* sell = MakeButton(canvas, "sellButton", "Sell", {590, -74}, {.size = {260, 96}});

    BuildGround();
    BuildEnemyPath();
    PlayerInventory* player = BuildPlayer(canvas);
    // Added after the controller, so it follows the target's rotation of the same frame.
    AttachFollowCamera(mainCamera, player->object());
    BuildBaseSlots(collect, sell);
    BuildRewardEnemy();
}

}  // namespace scenes
