/*
 * Builds the cat and its accessories as meshes put together from simple shapes. The pieces are
 * modelled in one shared space, feet near y 0 and face toward +z, and not relative to their
 * joints; CatPivot gives the point each piece turns about. PatternFor derives a coat from the
 * name, and BuildCatPiece turns coat and fur into colours and extra shapes. Accessories use the
 * head's coordinates, so they have to move with the head piece. Many positions are repeated
 * between functions and must change together.
 */
#include "desktop/Models.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "desktop/ModelShapes.h"

namespace desktop {

using engine::Color;
using engine::PrimitiveShape;
using engine::Vector3;
using namespace detail;

namespace {

// --- the cat's proportions
constexpr Vector3 kHeadCentre{0, 1.37f, 0.02f};
// Half-extents, doubled where a shape wants its full size. The head's underside, 1.37 - 0.35 =
// 1.02, is the height of the head's pivot.
constexpr Vector3 kHeadRadii{0.4f, 0.35f, 0.35f};
constexpr Vector3 kTorsoCentre{0, 0.72f, 0};
constexpr Vector3 kTorsoRadii{0.3f, 0.34f, 0.26f};

// The darker or lighter colour of a fur's pattern.
Color PatternColour(Color fur, CatPattern pattern) {
    // Weighted brightness, used to keep markings visible: pale fur gets dark ones, while dark fur
    // gets a mask mixed with ink or orange patches.
    float lum = 0.3f * fur.r + 0.59f * fur.g + 0.11f * fur.b;
    switch (pattern) {
        case CatPattern::Stripes: return Shade(fur, 0.62f);
        case CatPattern::Mask: return lum > 0.5f ? Shade(fur, 0.45f) : Mix(fur, kInk, 0.7f);
        case CatPattern::Socks: return kWhite;
        case CatPattern::Patches: return lum > 0.6f ? Color::FromBytes(90, 80, 80) : Color::FromBytes(235, 150, 60);
    }
    return fur;
}

}  // namespace

CatPattern PatternFor(std::string_view name) {
    // Matches any part of the name, and the first hit wins: a name holding both "Ginger" and
    // "Snow" is striped.
    if (Contains(name, "Ginger")) return CatPattern::Stripes;
    if (Contains(name, "Tabby")) return CatPattern::Mask;
    if (Contains(name, "Night")) return CatPattern::Socks;
    if (Contains(name, "Snow")) return CatPattern::Patches;
    // Other names go through an FNV-1a hash, so a name has the same pattern on every run. The cast
    // to an unsigned byte keeps the result equal where char is signed, and the remainder relies on
    // four patterns numbered 0 to 3.
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return static_cast<CatPattern>(h % 4);
}

Vector3 CatPivot(CatPiece piece) {
    switch (piece) {
        case CatPiece::Body: return {0, 0, 0};
        case CatPiece::Head: return {0, 1.02f, 0};
        case CatPiece::LegL: return {-0.15f, 0.44f, 0};
        case CatPiece::LegR: return {0.15f, 0.44f, 0};
        case CatPiece::ArmL: return {-0.29f, 0.95f, 0};
        case CatPiece::ArmR:
        // The bat shares the right arm's pivot, so the same rotation keeps it in the paw.
        case CatPiece::Bat: return {0.29f, 0.95f, 0};
        case CatPiece::Tail: return {0, 0.5f, -0.22f};
        case CatPiece::Count: break;
    }
    return {};
}

MeshData BuildCatPiece(CatPiece piece, Color fur, CatPattern pattern) {
    MeshData m;
    const Color mark = PatternColour(fur, pattern);
    const Color light = Mix(fur, kWhite, 0.55f);
    switch (piece) {
        case CatPiece::Body: {
            Put(m, PrimitiveShape::Sphere, kTorsoCentre, kTorsoRadii * 2, fur);
            // The belly is narrower than the torso but set forward: its front reaches 0.11 + 0.17
            // = 0.28 against the torso's 0.26, so it shows only there.
            Put(m, PrimitiveShape::Sphere, kTorsoCentre + Vector3{0, -0.04f, 0.11f}, {0.4f, 0.5f, 0.34f},
                pattern == CatPattern::Socks ? kWhite : light);
            if (pattern == CatPattern::Stripes) {
                // Bands round the back, each just wider than the body where it sits.
                for (float dy : {-0.16f, 0.0f, 0.16f}) {
                    // The ellipsoid's relative width at height dy: for 0.16 it is sqrt(1 - 0.47²),
                    // about 0.88, which makes that band about 0.56 wide. The max keeps the root
                    // real should a band be placed beyond the torso's height.
                    float k = std::sqrt(std::max(0.0f, 1 - (dy / kTorsoRadii.y) * (dy / kTorsoRadii.y)));
                    Put(m, PrimitiveShape::Cylinder, kTorsoCentre + Vector3{0, dy, -0.03f},
                        {kTorsoRadii.x * 2 * k + 0.03f, 0.025f, kTorsoRadii.z * 2 * k + 0.0f}, mark);
                }
            } else if (pattern == CatPattern::Patches) {
                // The centres of both patches lie inside the torso, so just a rounded cap of each
                // stands out of the fur.
                Put(m, PrimitiveShape::Sphere, kTorsoCentre + Vector3{0.17f, 0.1f, -0.14f}, Vector3::one() * 0.26f, mark);
                Put(m, PrimitiveShape::Sphere, kTorsoCentre + Vector3{-0.2f, -0.12f, -0.08f}, Vector3::one() * 0.22f, mark);
            }
            break;
        }
        case CatPiece::Head: {
            Put(m, PrimitiveShape::Sphere, kHeadCentre, kHeadRadii * 2, fur, {}, 12);
            // Ears: three-sided spikes, a pink inside facing forward.
            for (float side : {-1.0f, 1.0f}) {
                // The base is sunk a little below the head's surface, so no gap shows under the
                // ear.
                Vector3 base{side * 0.21f, 1.6f, -0.02f};
                Vector3 tip{side * 0.3f, 1.93f, 0.0f};
                Color ear = pattern == CatPattern::Mask || pattern == CatPattern::Stripes ? mark : fur;
                Spike(m, base, tip, 0.14f, ear, 3);
                Spike(m, base + Vector3{0, 0.02f, 0.05f}, tip + Vector3{0, -0.07f, 0.04f}, 0.08f, kPink, 3);
            }
            if (pattern == CatPattern::Mask)
                Put(m, PrimitiveShape::Sphere, kHeadCentre + Vector3{0, 0.05f, 0.12f}, {0.66f, 0.26f, 0.5f}, mark);
            if (pattern == CatPattern::Stripes)
                for (float dx : {-0.09f, 0.0f, 0.09f})
                    Put(m, PrimitiveShape::Cube, kHeadCentre + Vector3{dx, 0.3f, 0.08f}, {0.04f, 0.12f, 0.2f}, mark,
                        {-30, 0, 0});
            if (pattern == CatPattern::Patches)
                Put(m, PrimitiveShape::Sphere, kHeadCentre + Vector3{-0.2f, 0.14f, 0.14f}, {0.3f, 0.28f, 0.3f}, mark);
            // The face: eyes with pupils and a shine, the muzzle, the nose and whiskers.
            for (float side : {-1.0f, 1.0f}) {
                // Each layer of the eye ends further forward than the one behind it: white at
                // 0.365, pupil at 0.38, shine at 0.388. Moving one alone can bury it.
                Put(m, PrimitiveShape::Sphere, {side * 0.14f, 1.43f, 0.32f}, {0.16f, 0.19f, 0.09f}, kWhite);
                Put(m, PrimitiveShape::Sphere, {side * 0.14f, 1.42f, 0.355f}, {0.09f, 0.13f, 0.05f}, kInk);
                Put(m, PrimitiveShape::Sphere, {side * 0.125f, 1.45f, 0.378f}, {0.03f, 0.03f, 0.02f}, kWhite, {}, 4);
                // dy also sets the tilt, 9 degrees for the upper whisker and -6 for the lower, so
                // the pair fans out; `side` mirrors it.
                for (float dy : {-0.02f, 0.03f})
                    Put(m, PrimitiveShape::Cube, {side * 0.24f, 1.27f + dy, 0.33f}, {0.2f, 0.012f, 0.012f}, kInk,
                        {0, side * 15, side * dy * 300});
            }
            Put(m, PrimitiveShape::Sphere, {0, 1.27f, 0.3f}, {0.3f, 0.17f, 0.14f}, pattern == CatPattern::Socks ? kWhite : light);
            Put(m, PrimitiveShape::Sphere, {0, 1.32f, 0.375f}, {0.08f, 0.05f, 0.05f}, kPink, {}, 6);
            Put(m, PrimitiveShape::Cube, {0, 1.22f, 0.365f}, {0.07f, 0.015f, 0.02f}, Shade(kPink, 0.6f));
            break;
        }
        case CatPiece::LegL:
        case CatPiece::LegR: {
            float x = piece == CatPiece::LegL ? -0.15f : 0.15f;
            Color sock = pattern == CatPattern::Socks ? kWhite : fur;
            Rod(m, {x, 0.46f, 0}, {x, 0.2f, 0}, 0.1f, fur);
            // Starts at 0.22, above the upper leg's end at 0.2, so the overlap hides the seam.
            Rod(m, {x, 0.22f, 0}, {x, 0.07f, 0.01f}, 0.095f, sock);
            Put(m, PrimitiveShape::Sphere, {x, 0.07f, 0.06f}, {0.19f, 0.13f, 0.27f}, sock);
            break;
        }
        case CatPiece::ArmL:
        case CatPiece::ArmR: {
            float s = piece == CatPiece::ArmL ? -1.0f : 1.0f;
            Color sock = pattern == CatPattern::Socks ? kWhite : fur;
            Rod(m, {s * 0.29f, 0.95f, 0}, {s * 0.35f, 0.66f, 0.05f}, 0.075f, fur);
            // A ball centred on the arm's pivot stays in place while the arm turns and covers the
            // joint at the body.
            Put(m, PrimitiveShape::Sphere, {s * 0.29f, 0.95f, 0}, Vector3::one() * 0.16f, fur, {}, 6);
            Put(m, PrimitiveShape::Sphere, {s * 0.355f, 0.63f, 0.06f}, Vector3::one() * 0.15f, sock, {}, 8);
            break;
        }
        case CatPiece::Tail: {
            Color tip = pattern == CatPattern::Socks ? kWhite : pattern == CatPattern::Stripes ? mark : fur;
            Tube(m, {{0, 0.48f, -0.22f}, {0, 0.47f, -0.42f}, {0, 0.62f, -0.6f}, {0, 0.88f, -0.66f}, {0, 1.1f, -0.58f},
                     {0, 1.2f, -0.46f}},
                 0.065f, fur, tip);
            break;
        }
        case CatPiece::Bat: {
            // Held in the right paw, pointing forward and a little up.
            Vector3 grip{0.355f, 0.63f, 0.06f};
            // Unit length, so the distances along the bat below are true lengths; the slope is
            // about 19 degrees upward.
            Vector3 dir = Vector3{0, 0.35f, 1}.Normalized();
            Rod(m, grip - dir * 0.08f, grip + dir * 0.28f, 0.032f, Shade(kWood, 0.7f), 6);
            Rod(m, grip + dir * 0.28f, grip + dir * 0.85f, 0.068f, kWood, 8);
            // Its diameter is twice the barrel's radius of 0.068, which rounds off the end without
            // a step.
            Put(m, PrimitiveShape::Sphere, grip + dir * 0.85f, Vector3::one() * 0.136f, kWood, {}, 8);
            Rod(m, grip + dir * 0.3f, grip + dir * 0.36f, 0.05f, Color::FromBytes(200, 50, 40), 8);
            break;
        }
        case CatPiece::Count: break;
    }
    return m;
}

// --- what a cat wears

Accessory AccessoryFor(std::string_view name) {
    // Whole names only, unlike the patterns; an unknown name means no accessory, for which
    // BuildAccessory returns an empty mesh.
    if (name == "Cap") return Accessory::Cap;
    if (name == "Bow") return Accessory::Bow;
    if (name == "Glasses") return Accessory::Glasses;
    if (name == "Crown") return Accessory::Crown;
    return Accessory::None;
}

MeshData BuildAccessory(Accessory accessory, Color color) {
    MeshData m;
    switch (accessory) {
        case Accessory::None: break;
        case Accessory::Cap:
            Put(m, PrimitiveShape::Sphere, {0, 1.6f, 0.0f}, {0.7f, 0.4f, 0.68f}, color, {-8, 0, 0}, 12);
            Put(m, PrimitiveShape::Cylinder, {0, 1.6f, 0.3f}, {0.52f, 0.018f, 0.42f}, Shade(color, 0.8f), {-12, 0, 0});
            Put(m, PrimitiveShape::Sphere, {0, 1.8f, -0.02f}, Vector3::one() * 0.07f, kWhite, {}, 6);
            break;
        case Accessory::Bow: {
            Vector3 knot{0.2f, 1.66f, 0.12f};
            // Both spikes have their tips at the knot and their wide ends on opposite sides, which
            // forms the two loops, slightly tilted.
            Spike(m, knot + Vector3{0.16f, 0.06f, 0}, knot, 0.1f, color, 6);
            Spike(m, knot + Vector3{-0.16f, -0.06f, 0}, knot, 0.1f, color, 6);
            Put(m, PrimitiveShape::Sphere, knot, Vector3::one() * 0.08f, Shade(color, 0.8f), {}, 6);
            break;
        }
        case Accessory::Glasses: {
            Color frame = Mix(color, kInk, 0.3f);
            for (float side : {-1.0f, 1.0f}) {
                // Centred on the eyes' x and y and set at 0.39, just in front of the shine at
                // 0.388. The 90 degree turn makes the flat face of the disc look forward.
                Put(m, PrimitiveShape::Cylinder, {side * 0.14f, 1.43f, 0.39f}, {0.22f, 0.01f, 0.22f}, frame, {90, 0, 0});
                Put(m, PrimitiveShape::Cylinder, {side * 0.14f, 1.43f, 0.398f}, {0.17f, 0.01f, 0.17f},
                    Color::FromBytes(150, 200, 230), {90, 0, 0});
                Put(m, PrimitiveShape::Cube, {side * 0.37f, 1.45f, 0.2f}, {0.02f, 0.025f, 0.4f}, frame, {0, side * -12, 0});
            }
            Put(m, PrimitiveShape::Cube, {0, 1.45f, 0.395f}, {0.08f, 0.025f, 0.02f}, frame);
            break;
        }
        case Accessory::Crown: {
            const Vector3 at{0, 1.74f, 0.02f};
            Put(m, PrimitiveShape::Cylinder, at, {0.42f, 0.07f, 0.42f}, color, {}, 10);
            for (int i = 0; i < 5; ++i) {
                // The quarter turn puts the first spike at the front, on +z; the others follow 72
                // degrees apart.
                float a = 2 * kPi * static_cast<float>(i) / 5 + kPi / 2;
                Vector3 p = at + Vector3{0.18f * std::cos(a), 0.06f, 0.18f * std::sin(a)};
                Spike(m, p, p + Vector3{0, 0.16f, 0}, 0.055f, color, 4);
            }
            // Set forward by the band's radius, 0.21, so the gem sits half sunk in its front edge.
            Put(m, PrimitiveShape::Sphere, at + Vector3{0, 0.0f, 0.21f}, Vector3::one() * 0.07f,
                Color::FromBytes(220, 30, 60), {}, 6);
            break;
        }
    }
    return m;
}

}  // namespace desktop
