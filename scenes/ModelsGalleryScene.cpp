/*
 * Lays the models out in three rows along x, at z -2, 2 and 7, in front of a camera at z -13.
 * Within a row, x is a running cursor: each piece is placed at x, then x grows by a step suited to
 * that piece's width, so inserting a piece shifts those after it. Most models come from the
 * templates and catalogues used by the game, while the cats, plot, slot, stands and sign are put
 * together here from primitives. Each piece gets a ground label through Name.
 */
#include "scenes/ModelsGalleryScene.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Lighting.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextLabel.h"
#include "foundation/InventoryItem.h"
#include "scenes/FoundationData.h"
#include "scenes/FrontendScenes.h"
#include "scenes/GamePlayCombat.h"
#include "scenes/SceneObjects.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Object;
using engine::PrimitiveShape;
using engine::Vector3;

constexpr float kLabelSize = 13;  // the names are small: the rows stand close

// The name on the ground in front of a model.
void Name(Vector3 at, const std::string& text) {
    auto* label = Object::Create("Name")->AddComponent<engine::Label>();
    // The camera looks from negative z, so taking 0.9 off z moves the name towards the viewer,
    // clear of the model's foot.
    label->transform().SetPosition(at + Vector3{0, 0, -0.9f});
    label->text = text;
    label->fontSize = kLabelSize;
}

// Instantiates the template with a half turn about y, so its forward side faces the camera at
// negative z, and labels it. The object is returned so that callers can adjust its scale or hide
// parts of it.
Object* Place(const engine::TemplateRef& t, Vector3 at, const std::string& name) {
    Object* o = engine::Instantiate(*t, at, engine::Quaternion::Euler(0, 180, 0));
    Name(at, name);
    return o;
}

// A cat as the menus show one: a body wearing a fur, perhaps an accessory on its head.
void Cat(Vector3 at, const engine::Material& fur, const char* accessory, Color accessoryColor) {
    auto* cat = Object::Create("allcats");
    cat->transform().SetPosition(at);
    AddShape(Object::Create("Body", &cat->transform()), PrimitiveShape::Capsule, fur.color)->materials = {fur};
    // AddShape returned the renderer, not the object, so the body is fetched by name. It was
    // created just above, so Find has a match; renaming one "Body" means renaming both.
    Object* body = &cat->transform().Find("Body")->object();
    if (accessory)
        MakePart(body, accessory, PrimitiveShape::Cylinder, accessoryColor, {0, 2.1f, 0}, {0.4f, 0.2f, 0.4f});
    // A cat is named after what it demonstrates: the accessory when it wears one, otherwise the
    // fur.
    std::string name = fur.name;
    if (accessory) name = accessory;
    Name(at, name);
}

}  // namespace

void BuildModelsGalleryScene() {
    engine::BuildScope scope;
    MakeMainCamera({0, 9, -13}, {30, 0, 0});
    auto* sun = Object::Create("sunLight");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<engine::Light>()->intensity = 1.2f;
    auto* ground = Object::Create("Ground");
    MakePart(ground, "Surface", PrimitiveShape::Plane, Color::FromBytes(96, 150, 70), {0, 0, 0}, {4, 1, 3});

    // The front row: the cats, then the enemies and their captured forms.
    float x = -11.5f;
    // With four furs the cats stand at -11.5, -9.4, -7.3 and -5.2, and the first accessory cat
    // follows at -3.1.
    for (const engine::Material& fur : CatMaterials()) {
        Cat({x, 0, -2}, fur, nullptr, Color::white());
        x += 2.1f;
    }
    size_t i = 0;
    for (const auto& accessory : Accessories()) {
        // Every accessory is shown on the first fur, so CatMaterials() must not be empty when
        // there are accessories. The index `i` advances with the loop to pair each accessory with
        // its own colour.
        Cat({x, 0, -2}, CatMaterials()[0], accessory.name.c_str(), AccessoryColor(i++));
        x += 2.1f;
    }
    for (const char* kind : {kZorblin, kGrumbler}) {
        Object* enemy = Place(EnemyKind(kind), {x, 0, -2}, kind);
        // Their health bars would float over the row behind.
        for (const char* bar : {"healthBar", "healthFill"})
            if (engine::Transform* t = enemy->transform().Find(bar)) t->object().SetActive(false);
        // The test on Find lets a kind without one of these bars pass through unchanged.
        x += 2.3f;
    }
    for (const char* kind : {kZorblin, kGrumbler}) {
        Object* held = Place(CapturedForm(kind), {x, 0, -2}, std::string("Captured") + kind);
        // Overrides the scale the instance came with, so both captured forms are shown at unit
        // size.
        held->transform().SetLocalScale(Vector3::one());
        x += 1.9f;
    }

    // The middle row: every plant as a sapling, growing and grown; then the apple tree.
    x = -12.0f;
    for (const auto& item : ItemCatalogue()) {
        if (item->isDecorativeTree) continue;
        Place(item->plantPrefab, {x, 0, 2}, item->itemName + " sapling");
        x += 1.6f;
        Object* growing = Place(item->grownPlantPrefab, {x, 0, 2}, item->itemName + " growing");
        // Stands for a plant 35% of the way from unit size to its full scale: a template scaled to
        // 2 is shown at 1 + 0.35 * (2 - 1) = 1.35. The scale is set once and the grown instance
        // below keeps its own.
        growing->transform().SetLocalScale(Vector3::Lerp(Vector3::one(), item->grownPlantPrefab->LocalScale(), 0.35f));
        x += 1.6f;
        Place(item->grownPlantPrefab, {x, 0, 2}, item->itemName);
        x += 1.9f;
    }

    // The back row: the tree and the garden's pieces.
    x = -10.0f;
    // The cursor does not move inside this loop: the row reserves one spot, at x -10, for the
    // decorative tree, and steps on to the plot at -5 afterwards.
    for (const auto& item : ItemCatalogue())
        if (item->isDecorativeTree) Place(item->grownPlantPrefab, {x, 0, 7}, item->itemName);
    x += 5;
    auto* plot = Object::Create("GardenPlot1");
    plot->transform().SetPosition({x, 0, 7});
    MakePart(plot, "Soil", PrimitiveShape::Cube, Color{0.4f, 0.26f, 0.13f, 1}, {0, 0.05f, 0}, {2.4f, 0.1f, 2.4f});
    // Given z 6 instead of the plot's 7, because the soil reaches forward 1.2 to z 5.8; Name then
    // puts the text at 5.1, in front of it.
    Name({x, 0, 6}, "Plot");
    x += 4;
    auto* slot = Object::Create("BaseSlot2");
    slot->transform().SetPosition({x, 0, 7});
    AddShape(slot, PrimitiveShape::Cylinder, Color::FromBytes(120, 110, 100));
    auto* price = Object::Create("priceGameObject", &slot->transform());
    price->transform().SetLocalPosition({0, 2, 0});
    price->AddComponent<engine::Label>()->text = "$ 100";
    Name({x, 0, 6}, "Base slot");
    x += 4.5f;
    for (const char* stand : {"SeedStand", "SellStand"}) {
        auto* root = Object::Create(stand);
        root->transform().SetPosition({x, 0, 7});
        // The literal is wrapped in a std::string so that == compares the characters; on two const
        // char pointers it would compare addresses.
        MakePart(root, "Body", PrimitiveShape::Cube,
                 std::string(stand) == "SeedStand" ? Color::FromBytes(90, 160, 70) : Color::FromBytes(170, 120, 60),
                 {0, 1, 0}, {3, 2, 1.5f});
        Name({x, 0, 6}, std::string(stand) == "SeedStand" ? "Seed stand" : "Market");
        x += 4.5f;
    }
    auto* sign = Object::Create("GardenSign");
    sign->transform().SetPosition({x, 0, 7});
    MakePart(sign, "Post", PrimitiveShape::Cylinder, Color{0.45f, 0.3f, 0.15f, 1}, {0, 0.6f, 0}, {0.1f, 0.6f, 0.1f});
    MakePart(sign, "Board", PrimitiveShape::Quad, Color{0.9f, 0.8f, 0.5f, 1}, {0, 1.4f, 0}, {1.4f, 0.7f, 1});
    Name({x, 0, 6}, "Garden sign");
}

}  // namespace scenes
