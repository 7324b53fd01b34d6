/*
 * Builds the meshes of two creatures from primitive shapes, one separately movable piece at a
 * time. CreatureFor settles the kind, CreaturePivot gives the joint of a piece, and
 * BuildCreaturePiece starts each limb at that joint. Vertices are placed in the coordinates of the
 * whole creature, not relative to the joint, so whoever turns a limb needs the same pivot. The
 * face looks along +z, and the left side has negative x.
 */
#include "desktop/Models.h"

#include <cmath>

#include "desktop/ModelShapes.h"

namespace desktop {

using engine::Color;
using engine::PrimitiveShape;
using engine::Vector3;
using namespace detail;

// The name decides first, and Grumbler wins if both words occur. Otherwise red and blue both above
// green make a Grumbler: (0.6, 0.3, 0.7) is one, (0.4, 0.8, 0.3) is a Zorblin. The comparisons are
// strict, so plain grey gives a Zorblin.
Creature CreatureFor(std::string_view name, Color body) {
    if (Contains(name, "Grumbler")) return Creature::Grumbler;
    if (Contains(name, "Zorblin")) return Creature::Zorblin;
    return body.r > body.g && body.b > body.g ? Creature::Grumbler : Creature::Zorblin;
}

// Hips and shoulders, mirrored in x. The limbs are built from these points, so changing one moves
// both the shape and the point it turns about.
Vector3 CreaturePivot(Creature c, CreaturePiece piece) {
    const bool g = c == Creature::Grumbler;
    switch (piece) {
        case CreaturePiece::Body: return {};
        case CreaturePiece::LegL: return {g ? -0.26f : -0.2f, g ? 0.45f : 0.38f, 0};
        case CreaturePiece::LegR: return {g ? 0.26f : 0.2f, g ? 0.45f : 0.38f, 0};
        case CreaturePiece::ArmL: return {g ? -0.6f : -0.44f, g ? 1.15f : 0.92f, 0};
        case CreaturePiece::ArmR: return {g ? 0.6f : 0.44f, g ? 1.15f : 0.92f, 0};
        // Count is only the number of pieces; it gets the zero pivot, as the body does.
        case CreaturePiece::Count: break;
    }
    return {};
}

MeshData BuildCreaturePiece(Creature c, CreaturePiece piece, Color body) {
    MeshData m;
    const bool g = c == Creature::Grumbler;
    // Grumblers are greyed and heavier; Zorblins bright.
    const Color skin = g ? Mix(body, Color::FromBytes(120, 110, 130), 0.35f) : body;
    const Color belly = Mix(skin, kWhite, 0.4f);
    const Vector3 pivot = CreaturePivot(c, piece);
    switch (piece) {
        case CreaturePiece::Body:
            if (!g) {
                Put(m, PrimitiveShape::Sphere, {0, 0.88f, 0}, {0.9f, 1.0f, 0.8f}, skin, {}, 12);
                Put(m, PrimitiveShape::Sphere, {0, 0.74f, 0.2f}, {0.58f, 0.6f, 0.42f}, belly);
                // Two big eyes on stalk-less sockets, a wide mouth, antennae with glowing tips.
                for (float s : {-1.0f, 1.0f}) {
                    // s mirrors each part to the other side. White, pupil and glint are centred at
                    // z 0.3, 0.39 and 0.42, so each shows in front of the one before.
                    Put(m, PrimitiveShape::Sphere, {s * 0.17f, 1.08f, 0.3f}, {0.3f, 0.32f, 0.2f}, kWhite, {}, 10);
                    Put(m, PrimitiveShape::Sphere, {s * 0.16f, 1.07f, 0.39f}, {0.14f, 0.17f, 0.06f}, kInk, {}, 8);
                    Put(m, PrimitiveShape::Sphere, {s * 0.14f, 1.11f, 0.42f}, {0.045f, 0.045f, 0.02f}, kWhite, {}, 4);
                    Rod(m, {s * 0.12f, 1.3f, 0}, {s * 0.24f, 1.62f, 0.05f}, 0.025f, Shade(skin, 0.7f), 5);
                    // Centred just past the antenna's end at y 1.62, so the tip overlaps the rod
                    // and leaves no gap.
                    Put(m, PrimitiveShape::Sphere, {s * 0.24f, 1.64f, 0.05f}, Vector3::one() * 0.1f,
                        Color::FromBytes(255, 235, 90), {}, 6);
                }
                Put(m, PrimitiveShape::Sphere, {0, 0.8f, 0.39f}, {0.26f, 0.08f, 0.06f}, Color::FromBytes(70, 20, 40), {}, 8);
            } else {
                Put(m, PrimitiveShape::Cube, {0, 0.98f, 0}, {1.05f, 0.9f, 0.78f}, skin);
                // Wider than the cube below it, this rounds off the cube's upper edges into
                // shoulders and head.
                Put(m, PrimitiveShape::Sphere, {0, 1.3f, 0.02f}, {1.1f, 0.55f, 0.82f}, skin);
                Put(m, PrimitiveShape::Sphere, {0, 0.82f, 0.28f}, {0.7f, 0.56f, 0.3f}, belly);
                // A heavy brow over small angry eyes, horns and tusks.
                Put(m, PrimitiveShape::Cube, {0, 1.33f, 0.4f}, {0.7f, 0.1f, 0.12f}, Shade(skin, 0.55f), {8, 0, 0});
                for (float s : {-1.0f, 1.0f}) {
                    Put(m, PrimitiveShape::Sphere, {s * 0.17f, 1.22f, 0.4f}, {0.15f, 0.12f, 0.08f},
                        Color::FromBytes(255, 220, 80), {}, 8);
                    Put(m, PrimitiveShape::Sphere, {s * 0.16f, 1.21f, 0.44f}, {0.06f, 0.07f, 0.03f}, kInk, {}, 6);
                    Spike(m, {s * 0.38f, 1.48f, 0}, {s * 0.6f, 1.85f, -0.05f}, 0.09f, Color::FromBytes(235, 225, 200), 6);
                    // The tusks start at y 0.98, the height of the mouth slab added after the
                    // loop, and so rise out of it.
                    Spike(m, {s * 0.16f, 0.98f, 0.4f}, {s * 0.18f, 1.14f, 0.45f}, 0.04f, kWhite, 5);
                }
                Put(m, PrimitiveShape::Cube, {0, 0.98f, 0.4f}, {0.4f, 0.05f, 0.04f}, Color::FromBytes(50, 20, 30));
            }
            break;
        case CreaturePiece::LegL:
        case CreaturePiece::LegR: {
            float r = g ? 0.16f : 0.1f;
            // From the hip almost to the ground. The foot is pushed forward in z and scales with
            // r: for a Grumbler, 0.16 gives 0.384 by 0.224 by 0.48.
            Rod(m, pivot, {pivot.x, 0.08f, 0}, r, Shade(skin, 0.85f));
            Put(m, PrimitiveShape::Sphere, {pivot.x, 0.07f, 0.07f}, {r * 2.4f, r * 1.4f, r * 3}, Shade(skin, 0.7f));
            break;
        }
        case CreaturePiece::ArmL:
        case CreaturePiece::ArmR: {
            // The sign of the pivot points away from the body, so one branch serves both arms. A
            // Zorblin's left paw lands at (-0.52, 0.60, 0.1).
            float s = pivot.x < 0 ? -1.0f : 1.0f;
            float r = g ? 0.13f : 0.07f;
            Vector3 paw{pivot.x + s * 0.08f, pivot.y - (g ? 0.45f : 0.32f), 0.1f};
            Rod(m, pivot, paw, r, skin);
            Put(m, PrimitiveShape::Sphere, paw, Vector3::one() * r * 2.4f, Shade(skin, 0.8f), {}, 8);
            // The bat is part of the right arm's mesh, so it swings with the arm and needs no
            // piece of its own.
            if (piece == CreaturePiece::ArmR) {
                // The bat: a plain club for a Zorblin, a studded one for a Grumbler.
                Vector3 dir = Vector3{0, 0.45f, 1}.Normalized();
                // len is measured from the paw along dir, which works because dir has unit length.
                float len = g ? 1.0f : 0.8f, width = g ? 0.11f : 0.07f;
                Color wood = g ? Color::FromBytes(95, 70, 50) : Color::FromBytes(170, 120, 70);
                // The thin grip starts a little behind the paw, so the paw closes around it; the
                // thick part takes over at 0.3.
                Rod(m, paw - dir * 0.08f, paw + dir * 0.3f, 0.035f, Shade(wood, 0.7f), 6);
                Rod(m, paw + dir * 0.3f, paw + dir * len, width, wood, 8);
                Put(m, PrimitiveShape::Sphere, paw + dir * len, Vector3::one() * width * 2, wood, {}, 8);
                if (g)
                    for (int i = 0; i < 4; ++i) {
                        float a = kPi * 0.5f * static_cast<float>(i);
                        // Four quarter turns around the club. The second gives (0, 0.9, -0.4),
                        // whose dot product with (0, 0.45, 1) is 0.005, so the studs stand almost
                        // square to the club.
                        Vector3 out{std::cos(a), std::sin(a) * 0.9f, -std::sin(a) * 0.4f};
                        Vector3 at = paw + dir * (len * 0.8f);
                        // Starts at the club's radius, so only the 0.09 beyond the surface is
                        // built.
                        Spike(m, at + out * width, at + out * (width + 0.09f), 0.03f, Color::FromBytes(200, 200, 210), 4);
                    }
            }
            break;
        }
        // Leaves the mesh empty.
        case CreaturePiece::Count: break;
    }
    return m;
}

}  // namespace desktop
