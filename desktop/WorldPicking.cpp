/*
 * Chooses what the world painter draws for one scene renderer. AddRenderer offers the renderer to
 * AddModel first, and a true return means it is dealt with, even when nothing was added because
 * another part draws it; false falls back to the renderer's plain shape. AddModel sorts by names,
 * parent, tag and components, and the first test that matches wins, so the order of the blocks
 * matters. Models made of several parts are placed by the parent's matrix, with one part standing
 * for the whole or for its share of it.
 */
#include "desktop/WorldPainter.h"

#include <algorithm>
#include <string>

#include "desktop/WorldPass.h"
#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace desktop {

using engine::Color;
using engine::Matrix4;
using engine::Object;
using engine::Quaternion;
using engine::Vector3;
using namespace detail;

namespace {

// Plants stand in raised beds: lifted onto the soil, and drawn a size larger than their parts.
constexpr float kBedTop = 0.16f;
constexpr float kPlantSize = 1.35f;
// The lift is multiplied on the left, so it is 0.16 in world height whatever the plant's scale,
// while the size goes on the right and enlarges the plant about its own root. With an unscaled
// root at height 0 in a bed, a point 1 up the plant ends at 0.16 + 1.35 = 1.51.
Matrix4 PlantMatrix(const Object& root, float size, bool inBed) {
    return Matrix4::Translate({0, inBed ? kBedTop : 0, 0}) * WorldPainter::WorldMatrix(root.transform()) *
           Matrix4::Scale(Vector3::one() * size);
}

bool IsCatRenderer(const engine::Renderer& r) {
    // One material with "Fur" in its name is enough; the object names below only matter when there
    // is none.
    for (const engine::Material& m : r.materials)
        if (Has(m.name, "Fur")) return true;
    const Object& o = r.object();
    const Object* parent = o.Parent();
    return o.name == "Player" || o.name == "customizationObject" || o.name == "PlayerAccessoryManager" ||
           (parent && parent->name == "allcats");
}

}  // namespace

void WorldPainter::AddRenderer(engine::Renderer& r) {
    Color color = ShownColor(r);
    // Set before AddModel, so its meshes and the fallback shape are added with the same targets.
    target_ = &opaque_;
    targetSee_ = &see_;
    if (AddModel(r, color)) return;
    Add(static_cast<int>(r.shape), carry_ * WorldMatrix(r.transform()), color);
}

bool WorldPainter::AddModel(engine::Renderer& r, Color color) {
    Object& o = r.object();
    const std::string& name = o.name;
    Object* parent = o.Parent();
    // A root object gets its own name here, so the tests on parentName also check parent; without
    // that a root could match as if it were its own child.
    const std::string& parentName = parent ? parent->name : name;

    if (IsCatRenderer(r)) {
        AddCat(r, color);
        return true;
    }
    // An accessory a cat wears is drawn on its head (AddAccessories).
    if (parent && AccessoryFor(name) != Accessory::None)
        if (const auto* wearer = parent->GetComponent<engine::Renderer>(); wearer && IsCatRenderer(*wearer)) return true;
    if (o.GetComponent<engine::Animator>() && o.transform().Find("enemyBat")) {
        AddCreature(o, color, false);
        return true;
    }
    if (!parent && (StartsWith(name, "Captured") || name == "RewardEnemy")) {
        AddCreature(o, color, true);
        return true;
    }
    if (parent && StartsWith(name, "Captured")) {
        AddCreature(o, color, true);
        return true;
    }
    // Plants: the stem or stalk draws the whole plant from its root; the other parts are in it.
    if (parent && Has(parentName, "Sapling")) {
        // Leaves count as drawn, being part of the stem's mesh; any other part returns false and
        // gets its plain shape.
        if (name != "Stem") return name == "Leaves";
        Crop crop = CropFor(parentName);
        // The bed lift is used only while carry_ is the identity; under any other carry_ the
        // sapling gets neither the lift nor the shadow below.
        Matrix4 at = carry_ * PlantMatrix(*parent, 1.8f, carry_ == Matrix4::identity());
        Add(MeshFor("sapling " + std::to_string(static_cast<int>(crop)), [crop] { return BuildSapling(crop); }), at,
            Color::white());
        if (carry_ == Matrix4::identity()) AddShadow(PositionOf(at), 0.35f);
        return true;
    }
    if (parent && Has(parentName, "Plant") && (name == "Stalk" || name == "Foliage" || name == "Head")) {
        if (name == "Foliage") return true;
        Crop crop = CropFor(parentName);
        Matrix4 at = carry_ * PlantMatrix(*parent, kPlantSize, carry_ == Matrix4::identity());
        if (name == "Stalk") {
            Add(MeshFor("plant " + std::to_string(static_cast<int>(crop)), [crop] { return BuildPlantBody(crop); }), at,
                Color::white());
            AddShadow(PositionOf(at), 0.6f * kPlantSize * parent->transform().localScale().x);
            return true;
        }
        // The head: turned to the nearest enemy, ripening from green as the plant grows.
        Vector3 pivot = PlantHeadPivot(crop);
        // The pivot is a point in the plant's own space; this is where it lies in the world, which
        // is what enemy distances are measured from.
        Vector3 head = at.MultiplyPoint3x4(pivot);
        Quaternion turn = Quaternion::identity();
        float best = 1e9f;
        for (const Vector3& e : enemiesAt_) {
            float d = Vector3::Distance(e, head);
            // Enemies 30 or more away are ignored. With none in range the turn stays the identity
            // and the head faces as the plant does.
            if (d < best && d < 30) {
                best = d;
                Quaternion world = YawTowards(head, e);
                // The matrix at already holds the plant's rotation, so it is taken out here or it
                // would count twice. A plant yawed 90 degrees with its enemy at a yaw of 120 turns
                // its head by 30.
                turn = Quaternion::Inverse(parent->transform().rotation()) * world;
            }
        }
        // Moving to the pivot, turning and moving back makes the head spin about its joint instead
        // of the plant's root.
        Matrix4 headAt = at * Matrix4::Translate(pivot) * Matrix4::Rotate(turn) * Matrix4::Translate(pivot * -1.0f);
        float grown = GrownScale(crop);
        float scale = parent->transform().localScale().x;
        // Progress from scale 1 to the full-grown scale: grown 1.5 and scale 1.25 give 0.25 / 0.5
        // = 0.5, and so a head size of 0.775. A crop that hardly grows counts as ripe, which also
        // avoids dividing by zero.
        float ripe = grown > 1.001f ? std::clamp((scale - 1) / (grown - 1), 0.0f, 1.0f) : 1.0f;
        Color fruit = Color::Lerp(Color{0.45f, 0.75f, 0.3f, 1}, color, ripe);
        float size = 0.55f + 0.45f * ripe;
        // Scaled about the same pivot, so a small head stays on its stalk.
        Matrix4 sized = headAt * Matrix4::Translate(pivot) * Matrix4::Scale(Vector3::one() * size) *
                        Matrix4::Translate(pivot * -1.0f);
        // The fruit is a mesh apart from the rest of the head because only it takes the ripening
        // tint.
        Add(MeshFor("fruit " + std::to_string(static_cast<int>(crop)), [crop] { return BuildPlantFruit(crop); }), sized,
            fruit);
        Add(MeshFor("head " + std::to_string(static_cast<int>(crop)), [crop] { return BuildPlantHeadRest(crop); }), sized,
            Color::white());
        return true;
    }
    if (parent && name == "Trunk" && parent->CompareTag("trees")) {
        Matrix4 at = WorldMatrix(parent->transform());
        Add(MeshFor("trunk", BuildTreeTrunk), at, Color::white());
        AddShadow(PositionOf(at), 1.3f * parent->transform().localScale().x);
        return true;
    }
    if (parent && name == "Crown" && parent->CompareTag("trees")) {
        Add(MeshFor("crown", BuildTreeCrown), WorldMatrix(parent->transform()), color);
        return true;
    }
    if (parent && name == "Soil" && StartsWith(parentName, "GardenPlot")) {
        Add(MeshFor("soil bed", BuildSoilBed), WorldMatrix(parent->transform()), Color::white());
        return true;
    }
    if (!parent && StartsWith(name, "BaseSlot")) {
        Matrix4 at = WorldMatrix(o.transform());
        Add(MeshFor("base pad", BuildBasePad), at, Color::white());
        // The sign shares the pad's matrix, so moving the price object does not move it; only its
        // active state counts.
        if (engine::Transform* price = o.transform().Find("priceGameObject"))
            if (price->object().activeInHierarchy()) Add(MeshFor("price sign", BuildPriceSign), at, Color::white());
        return true;
    }
    if (parent && name == "Body" && (parentName == "SeedStand" || parentName == "SellStand")) {
        const bool seeds = parentName == "SeedStand";
        // The key holds both inputs of the builder, colour and kind of stall, so differing stalls
        // do not ask for the same mesh.
        Add(MeshFor("stall " + parentName + ColourKey(color), [color, seeds] { return BuildStall(color, seeds); }),
            WorldMatrix(parent->transform()), Color::white());
        return true;
    }
    if (parent && name == "Surface" && parentName == "Ground") {
        Add(MeshFor("ground", [] { return BuildGround(32); }, true), WorldMatrix(o.transform()), Color::white());
        // The enemies' way across it, trodden earth from the spawner's start to its end.
        for (Object* root : engine::SceneManager::RootObjects(false)) {
            if (root->name != "EnemySpawner") continue;
            engine::Transform* from = root->transform().Find("startPoint");
            engine::Transform* to = root->transform().Find("endPoint");
            if (!from || !to) break;
            Vector3 a = from->position(), b = to->position();
            // Height is dropped so the strip lies level even when its ends do not.
            Vector3 d{b.x - a.x, 0, b.z - a.z};
            // Ends less than 0.01 apart give no usable direction to normalise.
            if (d.SqrMagnitude() < 1e-4f) break;
            // Centred between the ends and raised slightly above the lower one. The length gets
            // one extra width, so ends 10 apart give 12.6, or 1.3 beyond each.
            Matrix4 strip = Matrix4::TRS({(a.x + b.x) * 0.5f, std::min(a.y, b.y) + 0.012f, (a.z + b.z) * 0.5f},
                                         Quaternion::LookRotation(d.Normalized(), Vector3::up()),
                                         {2.6f, 1, d.Magnitude() + 2.6f});
            Add(MeshFor("path strip", BuildPathStrip), strip, Color::white());
            break;
        }
        return true;
    }
    if (parent && name == "Board" && parentName == "GardenSign") {
        Add(MeshFor("sign board", BuildSignBoard), WorldMatrix(o.transform()), Color::white());
        return true;
    }
    // The pool's name starts with "Projectile" too, so it is ruled out by name.
    if (StartsWith(name, "Projectile") && !StartsWith(name, "ProjectilePool")) {
        // A glowing ball, larger than its body, with a fading trail behind it.
        Memory& m = Remember(o);
        Vector3 at = o.transform().position();
        // A point is stored only after a move of more than 0.05, so a ball at rest does not fill
        // its trail with one spot.
        if (m.trailCount == 0 || Vector3::Distance(m.trail[0], at) > 0.05f) {
            // Shifted from the back, so no point is overwritten before it is copied; index 0 is
            // the newest of at most four.
            for (int i = 3; i > 0; --i) m.trail[static_cast<size_t>(i)] = m.trail[static_cast<size_t>(i - 1)];
            m.trail[0] = at;
            m.trailCount = std::min(4, m.trailCount + 1);
        }
        // A scale of 0.5 gives 0.8, while 0.2 would give 0.32 and is raised to 0.4.
        float size = std::max(0.4f, o.transform().lossyScale().x * 1.6f);
        Add(sphere_, Matrix4::TRS(at, Quaternion::identity(), Vector3::one() * size), Color::Lerp(color, Color::white(), 0.35f), 0);
        return true;
    }
    return false;
}

}  // namespace desktop
