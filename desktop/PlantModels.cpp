/*
 * Builds the meshes of the crop plants and of a tree by appending simple shapes to a MeshData. A
 * name is first mapped to a Crop, and the builders switch on that. A grown plant comes in three
 * meshes, body, fruit and head rest, which share one coordinate space and meet at PlantHeadPivot,
 * so a change to the pivot shifts them together. The tree's trunk and crown share a space in the
 * same way.
 */
#include "desktop/Models.h"

#include <cmath>
#include <cstdint>

#include "desktop/ModelShapes.h"

namespace desktop {

using engine::Color;
using engine::PrimitiveShape;
using engine::Vector3;
using namespace detail;

// Matches by substring, and the first hit wins: a name holding both Carrot and Tomato gives
// Carrot. The four vegetables are accepted with a capital or small first letter, Klonkin with the
// capital alone. A name without a match gives Other.
Crop CropFor(std::string_view name) {
    if (Contains(name, "Carrot") || Contains(name, "carrot")) return Crop::Carrot;
    if (Contains(name, "Tomato") || Contains(name, "tomato")) return Crop::Tomato;
    if (Contains(name, "Pumpkin") || Contains(name, "pumpkin")) return Crop::Pumpkin;
    if (Contains(name, "Brinjal") || Contains(name, "brinjal")) return Crop::Brinjal;
    if (Contains(name, "Klonkin")) return Crop::Klonkin;
    return Crop::Other;
}

float GrownScale(Crop crop) {
    switch (crop) {
        case Crop::Carrot: return 1.2f;
        case Crop::Tomato: return 1.3f;
        case Crop::Pumpkin: return 1.5f;
        case Crop::Brinjal: return 1.4f;
        case Crop::Klonkin: return 1.6f;
        case Crop::Other: break;
    }
    // Other has no grown size and yields 0, which would collapse a mesh if used as a factor
    // unchecked. With no default label, a compiler can warn when a new Crop is left out.
    return 0;
}

MeshData BuildSapling(Crop crop) {
    MeshData m;
    Put(m, PrimitiveShape::Sphere, {0, 0, 0}, {0.45f, 0.14f, 0.45f}, Shade(kSoil, 0.85f), {}, 8);
    switch (crop) {
        case Crop::Carrot:  // a feathery tuft
            for (int i = 0; i < 5; ++i) {
                float a = 2 * kPi * static_cast<float>(i) / 5;
                Spike(m, {0, 0.04f, 0}, {0.12f * std::cos(a), 0.42f, 0.12f * std::sin(a)}, 0.035f, kLeaf, 4);
            }
            break;
        case Crop::Tomato:  // two oval leaves and a yellow bud
            Rod(m, {0, 0, 0}, {0, 0.3f, 0}, 0.025f, kDarkLeaf, 5);
            // s flips both the offset and the tilt, which makes the second leaf a mirror image of
            // the first: x -0.11 with -20 degrees, then 0.11 with 20.
            for (float s : {-1.0f, 1.0f})
                Put(m, PrimitiveShape::Sphere, {s * 0.11f, 0.26f, 0}, {0.2f, 0.04f, 0.1f}, kLeaf, {0, 0, s * 20}, 6);
            Put(m, PrimitiveShape::Sphere, {0, 0.33f, 0}, Vector3::one() * 0.07f, Color::FromBytes(250, 220, 60), {}, 6);
            break;
        case Crop::Pumpkin:  // two big round leaves close to the ground, a curl
            for (float s : {-1.0f, 1.0f})
                Put(m, PrimitiveShape::Sphere, {s * 0.15f, 0.1f, 0}, {0.3f, 0.05f, 0.28f}, kLeaf, {0, 0, s * 12}, 8);
            Tube(m, {{0, 0.05f, 0}, {0.02f, 0.2f, 0.05f}, {0.08f, 0.26f, 0.02f}}, 0.015f, kDarkLeaf, kDarkLeaf);
            break;
        case Crop::Brinjal:  // a purple stem with two leaves
            Rod(m, {0, 0, 0}, {0, 0.34f, 0}, 0.03f, Color::FromBytes(90, 40, 110), 5);
            for (float s : {-1.0f, 1.0f})
                Put(m, PrimitiveShape::Sphere, {s * 0.1f, 0.3f, 0}, {0.2f, 0.05f, 0.12f}, kDarkLeaf, {0, 0, s * 30}, 6);
            break;
        case Crop::Klonkin:  // a glowing crystal sprout
            Rod(m, {0, 0, 0}, {0, 0.2f, 0}, 0.025f, kDarkLeaf, 5);
            Put(m, PrimitiveShape::Cube, {0, 0.3f, 0}, Vector3::one() * 0.14f, Color::FromBytes(40, 220, 200), {45, 0, 45});
            break;
        case Crop::Other:
            Rod(m, {0, 0, 0}, {0, 0.3f, 0}, 0.025f, kDarkLeaf, 5);
            Put(m, PrimitiveShape::Sphere, {0, 0.32f, 0}, {0.22f, 0.12f, 0.22f}, kLeaf, {}, 8);
            break;
    }
    return m;
}

// The joint where the head meets the stem. The body ends its stem a little below it, and the fruit
// and head rest are placed relative to it, so the three must go on reading it from here. Carrot,
// Tomato, Klonkin and Other share the default of 1.0.
Vector3 PlantHeadPivot(Crop crop) {
    switch (crop) {
        case Crop::Pumpkin: return {0, 0.62f, 0};
        case Crop::Brinjal: return {0, 1.05f, 0};
        default: return {0, 1.0f, 0};
    }
}

MeshData BuildPlantBody(Crop crop) {
    MeshData m;
    const Color stem = crop == Crop::Brinjal ? Color::FromBytes(80, 60, 95) : kDarkLeaf;
    Put(m, PrimitiveShape::Sphere, {0, 0, 0}, {0.6f, 0.16f, 0.6f}, Shade(kSoil, 0.85f), {}, 8);
    // Stems stop 0.1 or 0.12 below the pivot, where the head takes over: the pumpkin's ends at
    // 0.62 - 0.1 = 0.52.
    const float top = PlantHeadPivot(crop).y;
    switch (crop) {
        case Crop::Pumpkin:
            Tube(m, {{0, 0, 0}, {0.05f, 0.3f, 0}, {0, top - 0.1f, 0}}, 0.05f, stem, stem);
            for (int i = 0; i < 4; ++i) {
                float a = 2 * kPi * static_cast<float>(i) / 4 + 0.4f;
                // 57.3 turns radians into degrees. The minus sign is needed because a positive
                // turn about y carries +x towards -z, while the angle a grows from +x towards +z;
                // with it the leaf's long side points away from the stem.
                Put(m, PrimitiveShape::Sphere, {0.4f * std::cos(a), 0.08f, 0.4f * std::sin(a)}, {0.45f, 0.07f, 0.4f},
                    i % 2 ? kLeaf : kDarkLeaf, {0, -a * 57.3f, 8}, 8);
            }
            break;
        case Crop::Carrot:
            Rod(m, {0, 0, 0}, {0, top - 0.1f, 0}, 0.06f, stem, 6);
            for (int i = 0; i < 7; ++i) {
                float a = 2 * kPi * static_cast<float>(i) / 7;
                // Hash of the index gives the leaves uneven tip heights, starting from 0.55, with
                // no random state to carry.
                Spike(m, {0, 0.45f, 0}, {0.45f * std::cos(a), 0.55f + 0.25f * Hash(static_cast<uint32_t>(i)), 0.45f * std::sin(a)},
                      0.06f, i % 2 ? kLeaf : kDarkLeaf, 4);
            }
            break;
        default:
            Rod(m, {0, 0, 0}, {0, top - 0.12f, 0}, 0.06f, stem, 6);
            for (int i = 0; i < 5; ++i) {
                float a = 2 * kPi * static_cast<float>(i) / 5 + 0.3f;
                float y = 0.35f + 0.12f * static_cast<float>(i % 3);
                Put(m, PrimitiveShape::Sphere, {0.26f * std::cos(a), y, 0.26f * std::sin(a)}, {0.42f, 0.07f, 0.22f},
                    i % 2 ? kLeaf : kDarkLeaf, {0, -a * 57.3f, 15}, 8);
            }
            break;
    }
    return m;
}

// This part of the head carries no hue, just white and light greys, so ribs and bands show as
// brightness and would survive a tint multiplied over the mesh. Parts with a colour of their own
// go in BuildPlantHeadRest. Forward is +z.
MeshData BuildPlantFruit(Crop crop) {
    MeshData m;
    const Vector3 p = PlantHeadPivot(crop);
    switch (crop) {
        case Crop::Carrot:  // a carrot lying forward, its tip the muzzle
            Spike(m, p + Vector3{0, 0, -0.15f}, p + Vector3{0, -0.02f, 0.55f}, 0.2f, Color::white(), 10);
            for (float z : {0.05f, 0.2f})
                Put(m, PrimitiveShape::Cube, p + Vector3{0, 0.0f, z}, {0.3f, 0.02f, 0.02f}, Color{0.8f, 0.8f, 0.8f, 1});
            break;
        case Crop::Tomato:
            Put(m, PrimitiveShape::Sphere, p, {0.5f, 0.44f, 0.5f}, Color::white(), {}, 12);
            break;
        case Crop::Pumpkin:  // ribbed: lobes round the middle
            for (int i = 0; i < 6; ++i) {
                float a = 2 * kPi * static_cast<float>(i) / 6;
                // The lobe centres lie 0.13 from the axis while a lobe is scaled to 0.42, so
                // neighbours overlap deeply and merge into one ribbed body.
                Put(m, PrimitiveShape::Sphere, p + Vector3{0.13f * std::cos(a), 0, 0.13f * std::sin(a)},
                    {0.42f, 0.45f, 0.42f}, i % 2 ? Color::white() : Color{0.88f, 0.88f, 0.88f, 1}, {}, 10);
            }
            break;
        case Crop::Brinjal:  // long and drooping forward
            Put(m, PrimitiveShape::Capsule, p + Vector3{0, -0.05f, 0.18f}, {0.3f, 0.28f, 0.3f}, Color::white(),
                {75, 0, 0}, 10);
            break;
        case Crop::Klonkin:  // a crystal block turned on its point
            Put(m, PrimitiveShape::Cube, p, Vector3::one() * 0.4f, Color::white(), {0, 45, 0});
            Put(m, PrimitiveShape::Cube, p + Vector3{0, 0.24f, 0}, Vector3::one() * 0.22f, Color{0.85f, 0.85f, 0.85f, 1},
                {45, 45, 0});
            break;
        case Crop::Other:
            Put(m, PrimitiveShape::Sphere, p, Vector3::one() * 0.4f, Color::white(), {}, 10);
            break;
    }
    return m;
}

// Holds the head's parts that have their own colours, placed about the same pivot as the fruit so
// that the two meshes fit under one transform. Other adds nothing and gives an empty mesh, which
// the caller must accept.
MeshData BuildPlantHeadRest(Crop crop) {
    MeshData m;
    const Vector3 p = PlantHeadPivot(crop);
    const Color muzzle = Color::FromBytes(40, 50, 35);
    switch (crop) {
        case Crop::Carrot:
            for (int i = 0; i < 3; ++i)
                Spike(m, p + Vector3{0, 0.05f, -0.15f}, p + Vector3{(static_cast<float>(i) - 1) * 0.15f, 0.35f, -0.4f},
                      0.05f, kLeaf, 4);
            break;
        case Crop::Tomato:
            for (int i = 0; i < 5; ++i) {
                float a = 2 * kPi * static_cast<float>(i) / 5;
                Put(m, PrimitiveShape::Cube, p + Vector3{0.08f * std::cos(a), 0.21f, 0.08f * std::sin(a)},
                    {0.16f, 0.02f, 0.05f}, kDarkLeaf, {0, -a * 57.3f, 0});
            }
            Put(m, PrimitiveShape::Cylinder, p + Vector3{0, 0, 0.25f}, {0.14f, 0.04f, 0.14f}, muzzle, {90, 0, 0}, 8);
            break;
        case Crop::Pumpkin:
            Rod(m, p + Vector3{0, 0.18f, 0}, p + Vector3{0.03f, 0.34f, -0.02f}, 0.04f, Color::FromBytes(110, 90, 40), 5);
            // Turning the cylinder 90 degrees about x points its flat end along z. The 0.32
            // matches the front of the lobes, 0.13 * sin 60 + 0.21, so a fatter fruit needs a
            // larger offset here.
            Put(m, PrimitiveShape::Cylinder, p + Vector3{0, 0, 0.32f}, {0.16f, 0.04f, 0.16f}, muzzle, {90, 0, 0}, 8);
            for (float s : {-1.0f, 1.0f})  // a carved face
                Spike(m, p + Vector3{s * 0.12f, 0.05f, 0.33f}, p + Vector3{s * 0.12f, 0.13f, 0.335f}, 0.05f,
                      Color::FromBytes(60, 30, 10), 3);
            break;
        case Crop::Brinjal:
            Put(m, PrimitiveShape::Cone, p + Vector3{0, 0.03f, -0.05f}, {0.24f, 0.14f, 0.24f}, kDarkLeaf, {-75, 0, 0}, 6);
            break;
        case Crop::Klonkin:
            Put(m, PrimitiveShape::Sphere, p + Vector3{0, 0.02f, 0.24f}, {0.14f, 0.14f, 0.08f}, Color::FromBytes(255, 240, 120), {}, 8);
            // The pupil sits 0.03 further forward than the yellow eye; at the same depth the
            // larger ball would swallow it.
            Put(m, PrimitiveShape::Sphere, p + Vector3{0, 0.02f, 0.27f}, {0.06f, 0.06f, 0.04f}, kInk, {}, 6);
            for (float s : {-1.0f, 1.0f}) Spike(m, p + Vector3{s * 0.12f, 0.2f, 0}, p + Vector3{s * 0.3f, 0.5f, -0.05f}, 0.05f, kLeaf, 4);
            break;
        case Crop::Other: break;
    }
    return m;
}

// --- trees

MeshData BuildTreeTrunk() {
    MeshData m;
    Rod(m, {0, 0, 0}, {0, 1.5f, 0}, 0.2f, kWood, 8);
    // Both branches start below the trunk's top at 1.5, so their lower ends are buried in the
    // wood, and their tips reach into the crown's clumps.
    Rod(m, {0, 1.2f, 0}, {0.35f, 1.75f, 0.1f}, 0.08f, kWood, 6);
    Rod(m, {0, 1.3f, 0}, {-0.3f, 1.8f, -0.15f}, 0.08f, kWood, 6);
    for (int i = 0; i < 4; ++i) {
        float a = kPi * 0.5f * static_cast<float>(i) + 0.4f;
        Spike(m, {0.1f * std::cos(a), 0.12f, 0.1f * std::sin(a)}, {0.38f * std::cos(a), 0.0f, 0.38f * std::sin(a)}, 0.09f,
              Shade(kWood, 0.85f), 5);
    }
    return m;
}

MeshData BuildTreeCrown() {
    MeshData m;
    const Vector3 clumps[] = {{0, 1.95f, 0},      {0.45f, 1.8f, 0.2f}, {-0.42f, 1.85f, 0.25f},
                              {0.1f, 1.8f, -0.45f}, {0.05f, 2.35f, 0.05f}, {-0.3f, 2.2f, -0.25f}};
    int i = 0;
    for (const Vector3& c : clumps) {
        // The increment runs here, before the size test on the next line, so i is already 1 for
        // the first clump and that one gets the large 1.2 scale. Moving i++ to the end of the loop
        // would give it to the second. Equal r, g and b vary the brightness without adding a hue.
        float k = 0.88f + 0.2f * Hash(static_cast<uint32_t>(i++) * 31u);
        Put(m, PrimitiveShape::Sphere, c, Vector3::one() * (i == 1 ? 1.2f : 0.8f), Color{k, k, k, 1}, {}, 10);
    }
    return m;
}

}  // namespace desktop
