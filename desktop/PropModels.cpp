/*
 * Builds the scenery as meshes with their colours stored in the vertices. The flat pieces (ground,
 * path, soft disc) write their triangles by hand, with upward normals and the same winding, while
 * the solid ones are put together from primitive shapes. Each builder fills a fresh MeshData and
 * shares no state with the others, so they can be called in any order.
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

// A 10 by 10 tile centred on the origin, with 6 unshared vertices per cell: 20 cells a side give a
// step of 0.5 and 2400 vertices. cells must be positive; below 1 the loops do not run and the mesh
// comes back empty.
MeshData BuildGround(int cells) {
    MeshData m;
    const Color grass[] = {Color::FromBytes(96, 150, 70), Color::FromBytes(104, 160, 74), Color::FromBytes(86, 140, 64),
                           Color::FromBytes(112, 158, 80), Color::FromBytes(92, 146, 60)};
    const float step = 10.0f / static_cast<float>(cells);
    // The colour depends on the corner's grid index alone, so cells that meet at a corner get the
    // same colour there and the shading has no seams.
    auto colourAt = [&](int i, int j) {
        // Low-frequency patches of one green over a fine mottle of the others.
        uint32_t patch = static_cast<uint32_t>((i / 4) * 977 + (j / 4) * 131);
        uint32_t fine = static_cast<uint32_t>(i * 7919 + j * 104729);
        // Integer division by 4 has given blocks of 4 by 4 corners one base colour. The factor
        // 4.99 rather than 5 keeps the index at 4 even if Hash returns 1.
        Color base = grass[static_cast<int>(Hash(patch) * 4.99f)];
        return Color::Lerp(base, grass[static_cast<int>(Hash(fine) * 4.99f)], 0.35f);
    };
    const Vector3 up{0, 1, 0};
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            float x0 = -5 + step * static_cast<float>(i), z0 = -5 + step * static_cast<float>(j);
            MeshVertex a{{x0, 0, z0}, up, colourAt(i, j)}, b{{x0 + step, 0, z0}, up, colourAt(i + 1, j)};
            MeshVertex c{{x0 + step, 0, z0 + step}, up, colourAt(i + 1, j + 1)}, d{{x0, 0, z0 + step}, up, colourAt(i, j + 1)};
            // Clockwise seen from above (the normal's side).
            m.vertices.insert(m.vertices.end(), {a, d, c, a, c, b});
        }
    return m;
}

MeshData BuildPathStrip() {
    MeshData m;
    const Vector3 up{0, 1, 0};
    const Color earth = Color::FromBytes(170, 135, 90), edge = Color::FromBytes(140, 125, 80);
    // Three lanes across: worn edges either side of a lighter middle.
    const float xs[] = {-0.5f, -0.32f, 0.32f, 0.5f};
    // Neighbouring lanes repeat the vertices on their shared line, each in its own colour, which
    // keeps the border sharp instead of blended.
    for (int k = 0; k < 3; ++k) {
        Color c = k == 1 ? earth : edge;
        MeshVertex a{{xs[k], 0, -0.5f}, up, c}, b{{xs[k + 1], 0, -0.5f}, up, c};
        MeshVertex d{{xs[k], 0, 0.5f}, up, c}, e{{xs[k + 1], 0, 0.5f}, up, c};
        m.vertices.insert(m.vertices.end(), {a, d, e, a, e, b});
    }
    return m;
}

MeshData BuildSoilBed() {
    MeshData m;
    const Color plank = Color::FromBytes(160, 110, 60);
    for (float s : {-1.0f, 1.0f}) {
        Put(m, PrimitiveShape::Cube, {0, 0.12f, s * 1.2f}, {2.5f, 0.24f, 0.12f}, plank);
        Put(m, PrimitiveShape::Cube, {s * 1.2f, 0.12f, 0}, {0.12f, 0.24f, 2.3f}, Shade(plank, 0.9f));
    }
    Put(m, PrimitiveShape::Cube, {0, 0.08f, 0}, {2.3f, 0.16f, 2.3f}, kSoil);
    // Centred at 0.17, just above the soil's top at 0.16, so the lower part of a furrow is buried.
    // The scale applies before the turn: after 90 degrees about x the 1.1 runs along z and the 0.1
    // is the height.
    for (int i = 0; i < 4; ++i)  // furrows
        Put(m, PrimitiveShape::Cylinder, {-0.82f + 0.55f * static_cast<float>(i), 0.17f, 0}, {0.22f, 1.1f, 0.1f},
            Shade(kSoil, 1.2f), {90, 0, 0}, 6);
    return m;
}

MeshData BuildBasePad() {
    MeshData m;
    Put(m, PrimitiveShape::Cylinder, {0, 0.06f, 0}, {2.4f, 0.06f, 2.4f}, Color::FromBytes(150, 145, 140), {}, 16);
    Put(m, PrimitiveShape::Cylinder, {0, 0.1f, 0}, {2.0f, 0.06f, 2.0f}, Color::FromBytes(120, 170, 210), {}, 16);
    Put(m, PrimitiveShape::Cylinder, {0, 0.13f, 0}, {1.5f, 0.05f, 1.5f}, Color::FromBytes(185, 180, 170), {}, 16);
    for (int i = 0; i < 8; ++i) {  // studs round the rim
        float a = 2 * kPi * static_cast<float>(i) / 8;
        // 1.08 puts the studs on the ring left bare between the outer disc's radius of 1.2 and the
        // next one's of 1.0. The turn by -a faces them outwards.
        Put(m, PrimitiveShape::Cube, {1.08f * std::cos(a), 0.13f, 1.08f * std::sin(a)}, {0.12f, 0.06f, 0.12f},
            Color::FromBytes(250, 210, 80), {0, -a * 57.3f, 0});
    }
    return m;
}

MeshData BuildPriceSign() {
    MeshData m;
    // On the pad's far side, its painted face towards the player's side (-z).
    for (float s : {-1.0f, 1.0f}) Rod(m, {s * 0.85f, 0, 0.9f}, {s * 0.85f, 2.2f, 0.9f}, 0.06f, kWood, 6);
    Put(m, PrimitiveShape::Cube, {0, 2.0f, 0.9f}, {1.9f, 0.62f, 0.08f}, Color::FromBytes(90, 60, 35));
    // The green panel's front lies at z = 0.83, ahead of the board's at 0.86, so it is not hidden
    // inside the board.
    Put(m, PrimitiveShape::Cube, {0, 2.0f, 0.85f}, {1.75f, 0.5f, 0.04f}, Color::FromBytes(60, 110, 60));
    return m;
}

MeshData BuildStall(Color color, bool seeds) {
    MeshData m;
    const Color plank = Color::FromBytes(170, 120, 70);
    // The counter, its front panel in the stand's colour, and the posts.
    Put(m, PrimitiveShape::Cube, {0, 0.55f, 0}, {3.0f, 1.1f, 1.2f}, plank);
    Put(m, PrimitiveShape::Cube, {0, 0.55f, -0.61f}, {2.8f, 0.8f, 0.04f}, color);
    Put(m, PrimitiveShape::Cube, {0, 1.13f, 0}, {3.2f, 0.08f, 1.4f}, Shade(plank, 0.8f));
    for (float sx : {-1.45f, 1.45f})
        for (float sz : {-0.55f, 0.55f}) Put(m, PrimitiveShape::Cube, {sx, 1.4f, sz}, {0.1f, 2.8f, 0.1f}, Shade(plank, 0.75f));
    // A striped awning sloping down to the front.
    for (int i = 0; i < 8; ++i) {
        // The 0.4375 step equals the strip width, so the stripes meet without gaps or overlap.
        float x = -1.53f + 0.4375f * static_cast<float>(i) + 0.219f;
        Put(m, PrimitiveShape::Cube, {x, 2.75f, 0}, {0.4375f, 0.06f, 1.7f}, i % 2 ? kWhite : color, {-14, 0, 0});
        // Turned by 180 degrees, the cones hang point down as a fringe at the awning's front edge,
        // which the slope brings down to about 2.54.
        Put(m, PrimitiveShape::Cone, {x, 2.5f, -0.9f}, {0.44f, 0.22f, 0.06f}, i % 2 ? kWhite : color, {180, 0, 0}, 4);
    }
    if (seeds) {
        const Color packets[] = {Color::FromBytes(250, 130, 30), Color::FromBytes(220, 40, 30), Color::FromBytes(250, 170, 20),
                                 Color::FromBytes(110, 40, 140), Color::FromBytes(40, 200, 180)};
        for (int i = 0; i < 5; ++i) {
            float x = -1.1f + 0.55f * static_cast<float>(i);
            Put(m, PrimitiveShape::Cube, {x, 1.37f, -0.2f}, {0.36f, 0.44f, 0.05f}, packets[i], {-15, 0, 0});
            Put(m, PrimitiveShape::Cube, {x, 1.42f, -0.23f}, {0.22f, 0.16f, 0.02f}, kWhite, {-15, 0, 0});
            Put(m, PrimitiveShape::Sphere, {x, 1.24f, 0.3f}, {0.34f, 0.22f, 0.34f}, Color::FromBytes(200, 170, 110), {}, 8);
        }
    } else {
        const Color veg[] = {Color::FromBytes(250, 130, 30), Color::FromBytes(220, 40, 30), Color::FromBytes(110, 40, 140)};
        for (int i = 0; i < 3; ++i) {
            float x = -0.95f + 0.95f * static_cast<float>(i);
            Put(m, PrimitiveShape::Cube, {x, 1.32f, 0}, {0.8f, 0.3f, 0.7f}, Shade(plank, 1.1f));
            // k % 2 picks the column and k / 2 the row, a 2 by 2 layout 0.18 either side of x and
            // 0.15 either side of z. The crate's top at 1.47 hides the lower part of the
            // vegetables.
            for (int k = 0; k < 4; ++k)
                Put(m, PrimitiveShape::Sphere, {x - 0.18f + 0.36f * static_cast<float>(k % 2), 1.5f, -0.15f + 0.3f * static_cast<float>(k / 2)},
                    Vector3::one() * 0.26f, veg[i], {}, 8);
        }
    }
    return m;
}

MeshData BuildSignBoard() {
    MeshData m;
    const Color frame = Color::FromBytes(120, 80, 40);
    Put(m, PrimitiveShape::Cube, {0, 0, 0}, {1.0f, 1.0f, 0.08f}, Color::FromBytes(235, 210, 140));
    for (float s : {-1.0f, 1.0f}) {
        Put(m, PrimitiveShape::Cube, {0, s * 0.5f, 0}, {1.08f, 0.1f, 0.12f}, frame);
        Put(m, PrimitiveShape::Cube, {s * 0.52f, 0, 0}, {0.06f, 1.0f, 0.12f}, frame);
    }
    // A painted flower and two rows of letters, on both faces.
    for (float face : {-1.0f, 1.0f}) {
        // The board's faces lie 0.04 from its middle, so 0.045 lifts the paint clear of them.
        float z = face * 0.045f;
        Put(m, PrimitiveShape::Cylinder, {-0.3f, 0.05f, z}, {0.22f, 0.01f, 0.35f}, Color::FromBytes(230, 80, 90), {90, 0, 0}, 8);
        // Scaling z keeps its sign, so the yellow middle moves outwards on both faces.
        Put(m, PrimitiveShape::Cylinder, {-0.3f, 0.05f, z * 1.05f}, {0.09f, 0.01f, 0.14f}, Color::FromBytes(250, 210, 60), {90, 0, 0}, 6);
        Put(m, PrimitiveShape::Cube, {-0.3f, -0.22f, z}, {0.03f, 0.32f, 0.01f}, kDarkLeaf);
        for (int row = 0; row < 2; ++row)
            for (int k = 0; k < 4; ++k)
                Put(m, PrimitiveShape::Cube, {0.02f + 0.11f * static_cast<float>(k), 0.12f - 0.26f * static_cast<float>(row), z},
                    {0.07f, 0.16f, 0.01f}, Color::FromBytes(90, 55, 30));
    }
    return m;
}

// A flat disc of radius 1 that fades towards its rim: alpha is centreAlpha in the middle, 0.8 of
// it at radius 0.55 and 0 at the edge, so 0.5 gives 0.5, 0.4 and 0. The colour stays white
// throughout, so just the opacity changes across it.
MeshData BuildSoftDisc(float centreAlpha) {
    MeshData m;
    m.twoSided = true;
    const int n = 16;
    const Vector3 up{0, 1, 0};
    MeshVertex centre{{0, 0, 0}, up, Color{1, 1, 1, centreAlpha}};
    for (int i = 0; i < n; ++i) {
        float a0 = 2 * kPi * static_cast<float>(i) / n, a1 = 2 * kPi * static_cast<float>(i + 1) / n;
        MeshVertex inner0{{0.55f * std::cos(a0), 0, 0.55f * std::sin(a0)}, up, Color{1, 1, 1, centreAlpha * 0.8f}};
        MeshVertex inner1{{0.55f * std::cos(a1), 0, 0.55f * std::sin(a1)}, up, Color{1, 1, 1, centreAlpha * 0.8f}};
        MeshVertex outer0{{std::cos(a0), 0, std::sin(a0)}, up, Color{1, 1, 1, 0}};
        MeshVertex outer1{{std::cos(a1), 0, std::sin(a1)}, up, Color{1, 1, 1, 0}};
        // Three triangles per segment, one in the middle and two for the outer band, wound like
        // the ground's; 16 segments make 144 vertices.
        m.vertices.insert(m.vertices.end(), {centre, inner1, inner0, inner0, inner1, outer1, inner0, outer1, outer0});
    }
    return m;
}

}  // namespace desktop
