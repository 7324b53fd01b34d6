/*
 * Turns names into kinds of cat, accessory, enemy and crop, and builds the coloured meshes for
 * them and for the scenery. Most builders start from an empty MeshData and add shapes with Put,
 * Rod, Spike and Tube, which take cached unit meshes from Unit and bake placement and colour into
 * the vertices through AppendMesh. The ground, the path strip and the soft disc write their
 * triangles directly and so must keep the winding right themselves. Pieces of a figure are
 * modelled where they sit in the assembled figure, while the pivot functions give the joints
 * separately, so a joint and its geometry have to be changed together.
 */
#include "desktop/Models.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>

#include "engine/math/Quaternion.h"

namespace desktop {
namespace {

using engine::Color;
using engine::Matrix4;
using engine::PrimitiveShape;
using engine::Quaternion;
using engine::Vector3;

constexpr float kPi = 3.14159265358979f;
constexpr int kRound = 10;  // segments of the models' round parts

// The unit primitives the models are put together from, built once.
const MeshData& Unit(PrimitiveShape shape, int segments = kRound) {
    // Keyed by shape and segment count, so a 6-sided and a 10-sided sphere are separate entries.
    // The map keeps its elements in place as it grows, which is why returning a reference works.
    static std::map<std::pair<int, int>, MeshData> built;
    auto key = std::make_pair(static_cast<int>(shape), segments);
    auto it = built.find(key);
    if (it == built.end()) it = built.emplace(key, BuildMesh(shape, segments)).first;
    return it->second;
}

Color Shade(Color c, float k) { return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a}; }
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

// A shape at `at`, sized `size` (the extent of the unit shape times it), turned by `euler` degrees.
void Put(MeshData& m, PrimitiveShape shape, Vector3 at, Vector3 size, Color color, Vector3 euler = {},
         int segments = kRound) {
    // The size is applied before the turn, so it is measured along the shape's own axes. A
    // cylinder is 2 high before scaling, so a y size of 0.025 makes it 0.05 thick.
    AppendMesh(m, Unit(shape, segments), Matrix4::TRS(at, Quaternion::Euler(euler), size), color);
}

// A round rod from a to b (a cylinder of the unit shape: diameter 1, height 2).
void Rod(MeshData& m, Vector3 a, Vector3 b, float radius, Color color, int segments = 8) {
    Vector3 d = b - a;
    float length = d.Magnitude();
    // Two points that coincide give no direction, and the division below would be by zero, so
    // nothing is added.
    if (length < 1e-5f) return;
    Quaternion turn = Quaternion::FromToRotation(Vector3::up(), d * (1 / length));
    // The shape is centred on its origin, so it goes to the midpoint. A rod of radius 0.1 from y =
    // 0.46 down to 0.2 gets the size (0.2, 0.13, 0.2) at y = 0.33.
    AppendMesh(m, Unit(PrimitiveShape::Cylinder, segments),
               Matrix4::TRS((a + b) * 0.5f, turn, {radius * 2, length * 0.5f, radius * 2}), color);
}

// A cone from its base centre `base` to its tip `tip`.
void Spike(MeshData& m, Vector3 base, Vector3 tip, float radius, Color color, int segments = 8) {
    Vector3 d = tip - base;
    float length = d.Magnitude();
    if (length < 1e-5f) return;
    Quaternion turn = Quaternion::FromToRotation(Vector3::up(), d * (1 / length));
    // The cone points up +y before the turn, so turning +y onto the direction from base to tip
    // puts the point at `tip`. Swapping the two arguments turns the spike round.
    AppendMesh(m, Unit(PrimitiveShape::Cone, segments),
               Matrix4::TRS((base + tip) * 0.5f, turn, {radius * 2, length, radius * 2}), color);
}

// A tube through points, with a ball at every bend so it reads as one curve.
void Tube(MeshData& m, std::initializer_list<Vector3> points, float radius, Color color, Color tip) {
    const Vector3* prev = nullptr;
    size_t i = 0, n = points.size();
    for (const Vector3& p : points) {
        // Counting before comparing makes this true for the final point only, so the tip colour
        // reaches the last rod and ball and no others.
        bool last = ++i == n;
        if (prev) Rod(m, *prev, p, radius, last ? tip : color, 6);
        // The ball is 2.05 radii across, slightly wider than the rod, so it covers the open wedge
        // where two rods meet at an angle.
        Put(m, PrimitiveShape::Sphere, p, Vector3::one() * radius * 2.05f, last ? tip : color, {}, 6);
        prev = &p;
    }
}

// Mixes the bits so that neighbouring inputs give unrelated values, without any stored state, so a
// model looks the same each time it is built. Both 0 and 1 can come out, and an input of 0 always
// gives 0. The 24 bits kept at the end fit a float exactly.
float Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return static_cast<float>(x & 0xffffff) / static_cast<float>(0xffffff);
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// --- the cat's proportions
constexpr Vector3 kHeadCentre{0, 1.37f, 0.02f};
// These are half extents; the unit sphere is 1 across, so they are doubled when passed to Put. The
// head spans y = 1.02 to 1.72 and the torso ends at 1.06, so the two overlap and show no gap.
constexpr Vector3 kHeadRadii{0.4f, 0.35f, 0.35f};
constexpr Vector3 kTorsoCentre{0, 0.72f, 0};
constexpr Vector3 kTorsoRadii{0.3f, 0.34f, 0.26f};
const Color kPink = Color::FromBytes(240, 140, 160);
const Color kWhite = Color::FromBytes(248, 246, 240);
const Color kInk = Color::FromBytes(25, 22, 28);
const Color kWood = Color::FromBytes(150, 100, 55);
const Color kLeaf = Color::FromBytes(70, 160, 55);
const Color kDarkLeaf = Color::FromBytes(45, 115, 40);
const Color kSoil = Color::FromBytes(105, 68, 38);

// The darker or lighter colour of a fur's pattern.
Color PatternColour(Color fur, CatPattern pattern) {
    // Weighted brightness, green counting most. It lets a pattern stay visible on both light and
    // dark furs.
    float lum = 0.3f * fur.r + 0.59f * fur.g + 0.11f * fur.b;
    switch (pattern) {
        case CatPattern::Stripes: return Shade(fur, 0.62f);
        // Darkening an already dark fur would hardly show, so below the limit the colour is pulled
        // 70% of the way to ink instead.
        case CatPattern::Mask: return lum > 0.5f ? Shade(fur, 0.45f) : Mix(fur, kInk, 0.7f);
        case CatPattern::Socks: return kWhite;
        // Light furs get a dark patch and the rest an orange one, so the patch contrasts either
        // way.
        case CatPattern::Patches: return lum > 0.6f ? Color::FromBytes(90, 80, 80) : Color::FromBytes(235, 150, 60);
    }
    return fur;
}

}  // namespace

void AppendMesh(MeshData& into, const MeshData& part, const Matrix4& placement, Color color) {
    Matrix4 normals = placement.Inverse().Transpose();
    into.vertices.reserve(into.vertices.size() + part.vertices.size());
    // A mirroring placement turns the winding round: swap two corners of every triangle.
    Vector3 x = placement.MultiplyVector({1, 0, 0}), y = placement.MultiplyVector({0, 1, 0}),
            z = placement.MultiplyVector({0, 0, 1});
    bool mirrored = Vector3::Dot(Vector3::Cross(x, y), z) < 0;
    for (size_t i = 0; i + 2 < part.vertices.size(); i += 3) {
        MeshVertex tri[3];
        for (int k = 0; k < 3; ++k) {
            const MeshVertex& v = part.vertices[i + static_cast<size_t>(k)];
            Vector3 n = normals.MultiplyVector(v.normal);
            float len = n.Magnitude();
            tri[k] = {placement.MultiplyPoint3x4(v.position), len > 1e-8f ? n * (1 / len) : v.normal,
                      Color{v.color.r * color.r, v.color.g * color.g, v.color.b * color.b, v.color.a * color.a}};
        }
        if (mirrored) std::swap(tri[1], tri[2]);
        into.vertices.insert(into.vertices.end(), {tri[0], tri[1], tri[2]});
    }
    into.twoSided = into.twoSided || part.twoSided;
}

// --- the cat

CatPattern PatternFor(std::string_view name) {
    // The tests are case sensitive and the first match wins: a name with both "Ginger" and "Snow"
    // in it gets stripes.
    if (Contains(name, "Ginger")) return CatPattern::Stripes;
    if (Contains(name, "Tabby")) return CatPattern::Mask;
    if (Contains(name, "Night")) return CatPattern::Socks;
    if (Contains(name, "Snow")) return CatPattern::Patches;
    // Other names are hashed byte by byte, so a given name keeps its pattern from run to run. The
    // cast to uint8_t makes the result the same whether char is signed or not, and the unsigned
    // multiplication may wrap freely. The remainder is used as the enum's value, so reordering the
    // patterns changes these cats.
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return static_cast<CatPattern>(h % 4);
}

// The joint of a piece in the cat's own coordinates. The head's is the lowest point of the head,
// 1.37 - 0.35 = 1.02, and the bat shares the right arm's so that both can swing as one. Body and
// Count give the origin.
Vector3 CatPivot(CatPiece piece) {
    switch (piece) {
        case CatPiece::Body: return {0, 0, 0};
        case CatPiece::Head: return {0, 1.02f, 0};
        case CatPiece::LegL: return {-0.15f, 0.44f, 0};
        case CatPiece::LegR: return {0.15f, 0.44f, 0};
        case CatPiece::ArmL: return {-0.29f, 0.95f, 0};
        case CatPiece::ArmR:
        case CatPiece::Bat: return {0.29f, 0.95f, 0};
        case CatPiece::Tail: return {0, 0.5f, -0.22f};
        case CatPiece::Count: break;
    }
    return {};
}

// Vertices keep the coordinates of the whole cat, with the feet near y = 0 and the face towards
// +z; they are not shifted to CatPivot. Bodies and limbs are sunk into one another rather than
// joined edge to edge. Count gives an empty mesh.
MeshData BuildCatPiece(CatPiece piece, Color fur, CatPattern pattern) {
    MeshData m;
    const Color mark = PatternColour(fur, pattern);
    const Color light = Mix(fur, kWhite, 0.55f);
    switch (piece) {
        case CatPiece::Body: {
            Put(m, PrimitiveShape::Sphere, kTorsoCentre, kTorsoRadii * 2, fur);
            // The chest patch is a smaller sphere pushed forward: it reaches z = 0.11 + 0.17 =
            // 0.28, just past the torso's 0.26, so only a shallow cap of it shows.
            Put(m, PrimitiveShape::Sphere, kTorsoCentre + Vector3{0, -0.04f, 0.11f}, {0.4f, 0.5f, 0.34f},
                pattern == CatPattern::Socks ? kWhite : light);
            if (pattern == CatPattern::Stripes) {
                // Bands round the back, each just wider than the body where it sits.
                for (float dy : {-0.16f, 0.0f, 0.16f}) {
                    // The share of the full radius left at height dy, from the equation of an
                    // ellipse. At dy = 0.16 it is sqrt(1 - 0.2215) = 0.882, which makes the band
                    // 0.6 * 0.882 + 0.03 = 0.559 wide. The max keeps the root real if a band is
                    // ever placed beyond the torso's top or bottom.
                    float k = std::sqrt(std::max(0.0f, 1 - (dy / kTorsoRadii.y) * (dy / kTorsoRadii.y)));
                    Put(m, PrimitiveShape::Cylinder, kTorsoCentre + Vector3{0, dy, -0.03f},
                        {kTorsoRadii.x * 2 * k + 0.03f, 0.025f, kTorsoRadii.z * 2 * k + 0.0f}, mark);
                }
            } else if (pattern == CatPattern::Patches) {
                // Both patch centres lie inside the torso, so only the part of the sphere that
                // breaks the surface is seen as a spot.
                Put(m, PrimitiveShape::Sphere, kTorsoCentre + Vector3{0.17f, 0.1f, -0.14f}, Vector3::one() * 0.26f, mark);
                Put(m, PrimitiveShape::Sphere, kTorsoCentre + Vector3{-0.2f, -0.12f, -0.08f}, Vector3::one() * 0.22f, mark);
            }
            break;
        }
        case CatPiece::Head: {
            Put(m, PrimitiveShape::Sphere, kHeadCentre, kHeadRadii * 2, fur, {}, 12);
            // Ears: three-sided spikes, a pink inside facing forward.
            for (float side : {-1.0f, 1.0f}) {
                Vector3 base{side * 0.21f, 1.6f, -0.02f};
                Vector3 tip{side * 0.3f, 1.93f, 0.0f};
                // The comparison pair is evaluated before the ?:, so both Mask and Stripes get
                // ears in the pattern's colour.
                Color ear = pattern == CatPattern::Mask || pattern == CatPattern::Stripes ? mark : fur;
                Spike(m, base, tip, 0.14f, ear, 3);
                // The inner ear is shorter and thinner, and sits 0.05 further forward at its base,
                // so it comes through the front of the outer spike but not its back.
                Spike(m, base + Vector3{0, 0.02f, 0.05f}, tip + Vector3{0, -0.07f, 0.04f}, 0.08f, kPink, 3);
            }
            // This flattened sphere reaches z = 0.02 + 0.12 + 0.25 = 0.39 against the head's 0.37,
            // so it surfaces across the face, while its half width of 0.33 stays inside the head's
            // 0.4.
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
                // The eye is three layers, each ending further forward than the one before: white
                // at z = 0.365, pupil at 0.38 and shine at 0.388. Moving one back lets the layer
                // behind it swallow it.
                Put(m, PrimitiveShape::Sphere, {side * 0.14f, 1.43f, 0.32f}, {0.16f, 0.19f, 0.09f}, kWhite);
                Put(m, PrimitiveShape::Sphere, {side * 0.14f, 1.42f, 0.355f}, {0.09f, 0.13f, 0.05f}, kInk);
                Put(m, PrimitiveShape::Sphere, {side * 0.125f, 1.45f, 0.378f}, {0.03f, 0.03f, 0.02f}, kWhite, {}, 4);
                // The roll comes from the whisker's own height: -0.02 gives 6 degrees one way and
                // 0.03 gives 9 the other, so the pair fans out. Multiplying by `side` mirrors the
                // fan on the other cheek.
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
            // The upper and lower rods overlap between y = 0.2 and 0.22, which hides the joint.
            // Only the lower rod and the paw take the sock colour.
            Rod(m, {x, 0.46f, 0}, {x, 0.2f, 0}, 0.1f, fur);
            Rod(m, {x, 0.22f, 0}, {x, 0.07f, 0.01f}, 0.095f, sock);
            // Half of 0.13 below the centre at 0.07 leaves the sole at y = 0.005, just above the
            // ground plane.
            Put(m, PrimitiveShape::Sphere, {x, 0.07f, 0.06f}, {0.19f, 0.13f, 0.27f}, sock);
            break;
        }
        case CatPiece::ArmL:
        case CatPiece::ArmR: {
            float s = piece == CatPiece::ArmL ? -1.0f : 1.0f;
            Color sock = pattern == CatPattern::Socks ? kWhite : fur;
            Rod(m, {s * 0.29f, 0.95f, 0}, {s * 0.35f, 0.66f, 0.05f}, 0.075f, fur);
            // A ball of radius 0.08 over the rod's 0.075 rounds off the shoulder at the pivot, so
            // it looks the same however the arm is turned.
            Put(m, PrimitiveShape::Sphere, {s * 0.29f, 0.95f, 0}, Vector3::one() * 0.16f, fur, {}, 6);
            // The bat's grip below uses this same point for the right paw. Move the two together,
            // or the bat floats beside the hand.
            Put(m, PrimitiveShape::Sphere, {s * 0.355f, 0.63f, 0.06f}, Vector3::one() * 0.15f, sock, {}, 8);
            break;
        }
        case CatPiece::Tail: {
            // White for socks, the stripe colour for stripes, otherwise the fur itself. Tube
            // paints it on the last of the five segments.
            Color tip = pattern == CatPattern::Socks ? kWhite : pattern == CatPattern::Stripes ? mark : fur;
            Tube(m, {{0, 0.48f, -0.22f}, {0, 0.47f, -0.42f}, {0, 0.62f, -0.6f}, {0, 0.88f, -0.66f}, {0, 1.1f, -0.58f},
                     {0, 1.2f, -0.46f}},
                 0.065f, fur, tip);
            break;
        }
        case CatPiece::Bat: {
            // Held in the right paw, pointing forward and a little up.
            Vector3 grip{0.355f, 0.63f, 0.06f};
            // Normalized, so the distances along the bat below are true lengths: handle from -0.08
            // to 0.28, barrel on to 0.85.
            Vector3 dir = Vector3{0, 0.35f, 1}.Normalized();
            Rod(m, grip - dir * 0.08f, grip + dir * 0.28f, 0.032f, Shade(kWood, 0.7f), 6);
            Rod(m, grip + dir * 0.28f, grip + dir * 0.85f, 0.068f, kWood, 8);
            // Its diameter is twice the barrel's radius, 2 * 0.068 = 0.136, so it rounds the flat
            // end without a step.
            Put(m, PrimitiveShape::Sphere, grip + dir * 0.85f, Vector3::one() * 0.136f, kWood, {}, 8);
            Rod(m, grip + dir * 0.3f, grip + dir * 0.36f, 0.05f, Color::FromBytes(200, 50, 40), 8);
            break;
        }
        case CatPiece::Count: break;
    }
    return m;
}

// Unlike the cat and crop names, these must match whole and in this spelling. An unknown name
// means no accessory rather than an error.
Accessory AccessoryFor(std::string_view name) {
    if (name == "Cap") return Accessory::Cap;
    if (name == "Bow") return Accessory::Bow;
    if (name == "Glasses") return Accessory::Glasses;
    if (name == "Crown") return Accessory::Crown;
    return Accessory::None;
}

// Accessories are placed in the same coordinates as the Head piece, so they fit only as long as
// the head's measurements stay as they are. None gives an empty mesh.
MeshData BuildAccessory(Accessory accessory, Color color) {
    MeshData m;
    switch (accessory) {
        case Accessory::None: break;
        case Accessory::Cap:
            // The dome's top comes to about y = 1.8, above the skull's 1.72, and the button below
            // is placed at that height.
            Put(m, PrimitiveShape::Sphere, {0, 1.6f, 0.0f}, {0.7f, 0.4f, 0.68f}, color, {-8, 0, 0}, 12);
            Put(m, PrimitiveShape::Cylinder, {0, 1.6f, 0.3f}, {0.52f, 0.018f, 0.42f}, Shade(color, 0.8f), {-12, 0, 0});
            Put(m, PrimitiveShape::Sphere, {0, 1.8f, -0.02f}, Vector3::one() * 0.07f, kWhite, {}, 6);
            break;
        case Accessory::Bow: {
            Vector3 knot{0.2f, 1.66f, 0.12f};
            // The knot is passed as the tip, so the wide ends of both cones point outward. The two
            // offsets are exact opposites, which tilts the bow: one loop 0.06 up, the other 0.06
            // down.
            Spike(m, knot + Vector3{0.16f, 0.06f, 0}, knot, 0.1f, color, 6);
            Spike(m, knot + Vector3{-0.16f, -0.06f, 0}, knot, 0.1f, color, 6);
            Put(m, PrimitiveShape::Sphere, knot, Vector3::one() * 0.08f, Shade(color, 0.8f), {}, 6);
            break;
        }
        case Accessory::Glasses: {
            Color frame = Mix(color, kInk, 0.3f);
            for (float side : {-1.0f, 1.0f}) {
                // A cylinder stands along y, so the quarter turn about x makes its round face look
                // forward. The frame ends at z = 0.40 and the lens at 0.408, so the smaller lens
                // shows in front and leaves a rim 0.025 wide.
                Put(m, PrimitiveShape::Cylinder, {side * 0.14f, 1.43f, 0.39f}, {0.22f, 0.01f, 0.22f}, frame, {90, 0, 0});
                Put(m, PrimitiveShape::Cylinder, {side * 0.14f, 1.43f, 0.398f}, {0.17f, 0.01f, 0.17f},
                    Color::FromBytes(150, 200, 230), {90, 0, 0});
                // The side pieces are 0.4 long about z = 0.2, so they run from the lenses back to
                // the middle of the head.
                Put(m, PrimitiveShape::Cube, {side * 0.37f, 1.45f, 0.2f}, {0.02f, 0.025f, 0.4f}, frame, {0, side * -12, 0});
            }
            Put(m, PrimitiveShape::Cube, {0, 1.45f, 0.395f}, {0.08f, 0.025f, 0.02f}, frame);
            break;
        }
        case Accessory::Crown: {
            const Vector3 at{0, 1.74f, 0.02f};
            Put(m, PrimitiveShape::Cylinder, at, {0.42f, 0.07f, 0.42f}, color, {}, 10);
            for (int i = 0; i < 5; ++i) {
                // Starting at a quarter turn puts the first point at +z, straight above the jewel;
                // the other four follow at steps of 72 degrees.
                float a = 2 * kPi * static_cast<float>(i) / 5 + kPi / 2;
                // The band's upper edge is 0.07 above `at`, so starting the points at 0.06 sinks
                // them a little and hides their bases.
                Vector3 p = at + Vector3{0.18f * std::cos(a), 0.06f, 0.18f * std::sin(a)};
                Spike(m, p, p + Vector3{0, 0.16f, 0}, 0.055f, color, 4);
            }
            // Its centre lies on the band's outer radius, 0.42 / 2 = 0.21, so half of the jewel
            // stands out.
            Put(m, PrimitiveShape::Sphere, at + Vector3{0, 0.0f, 0.21f}, Vector3::one() * 0.07f,
                Color::FromBytes(220, 30, 60), {}, 6);
            break;
        }
    }
    return m;
}

// --- the enemies

Creature CreatureFor(std::string_view name, Color body) {
    // The name decides first. Failing that, a body in which both red and blue exceed green counts
    // as a Grumbler; for example (0.6, 0.3, 0.7) does, while (0.3, 0.8, 0.4) is a Zorblin.
    if (Contains(name, "Grumbler")) return Creature::Grumbler;
    if (Contains(name, "Zorblin")) return Creature::Zorblin;
    return body.r > body.g && body.b > body.g ? Creature::Grumbler : Creature::Zorblin;
}

// Left is -x, and each pair differs only in the sign of x. BuildCreaturePiece starts the limbs at
// these points, so a change here moves the mesh as well as the joint.
Vector3 CreaturePivot(Creature c, CreaturePiece piece) {
    const bool g = c == Creature::Grumbler;
    switch (piece) {
        case CreaturePiece::Body: return {};
        case CreaturePiece::LegL: return {g ? -0.26f : -0.2f, g ? 0.45f : 0.38f, 0};
        case CreaturePiece::LegR: return {g ? 0.26f : 0.2f, g ? 0.45f : 0.38f, 0};
        case CreaturePiece::ArmL: return {g ? -0.6f : -0.44f, g ? 1.15f : 0.92f, 0};
        case CreaturePiece::ArmR: return {g ? 0.6f : 0.44f, g ? 1.15f : 0.92f, 0};
        case CreaturePiece::Count: break;
    }
    return {};
}

// Like the cat's pieces, these stay in the whole figure's coordinates. The right arm's mesh
// includes the bat, whereas the cat's bat is a piece of its own. Count gives an empty mesh.
MeshData BuildCreaturePiece(Creature c, CreaturePiece piece, Color body) {
    MeshData m;
    const bool g = c == Creature::Grumbler;
    // Grumblers are greyed and heavier; Zorblins bright.
    const Color skin = g ? Mix(body, Color::FromBytes(120, 110, 130), 0.35f) : body;
    const Color belly = Mix(skin, kWhite, 0.4f);
    // The origin for the body, which does not use it; for the limbs it is the upper end of the
    // rod.
    const Vector3 pivot = CreaturePivot(c, piece);
    switch (piece) {
        case CreaturePiece::Body:
            if (!g) {
                Put(m, PrimitiveShape::Sphere, {0, 0.88f, 0}, {0.9f, 1.0f, 0.8f}, skin, {}, 12);
                // The belly reaches z = 0.2 + 0.21 = 0.41, a touch past the body's 0.4, so it
                // reads as a lighter front.
                Put(m, PrimitiveShape::Sphere, {0, 0.74f, 0.2f}, {0.58f, 0.6f, 0.42f}, belly);
                // Two big eyes on stalk-less sockets, a wide mouth, antennae with glowing tips.
                for (float s : {-1.0f, 1.0f}) {
                    // White, pupil and shine end at z = 0.40, 0.42 and 0.43, so each one shows in
                    // front of the last.
                    Put(m, PrimitiveShape::Sphere, {s * 0.17f, 1.08f, 0.3f}, {0.3f, 0.32f, 0.2f}, kWhite, {}, 10);
                    Put(m, PrimitiveShape::Sphere, {s * 0.16f, 1.07f, 0.39f}, {0.14f, 0.17f, 0.06f}, kInk, {}, 8);
                    Put(m, PrimitiveShape::Sphere, {s * 0.14f, 1.11f, 0.42f}, {0.045f, 0.045f, 0.02f}, kWhite, {}, 4);
                    Rod(m, {s * 0.12f, 1.3f, 0}, {s * 0.24f, 1.62f, 0.05f}, 0.025f, Shade(skin, 0.7f), 5);
                    Put(m, PrimitiveShape::Sphere, {s * 0.24f, 1.64f, 0.05f}, Vector3::one() * 0.1f,
                        Color::FromBytes(255, 235, 90), {}, 6);
                }
                Put(m, PrimitiveShape::Sphere, {0, 0.8f, 0.39f}, {0.26f, 0.08f, 0.06f}, Color::FromBytes(70, 20, 40), {}, 8);
            } else {
                Put(m, PrimitiveShape::Cube, {0, 0.98f, 0}, {1.05f, 0.9f, 0.78f}, skin);
                // The box gives the square trunk and this wide sphere the shoulders: it reaches x
                // = 0.55 to the box's 0.525 and rises to y = 1.575.
                Put(m, PrimitiveShape::Sphere, {0, 1.3f, 0.02f}, {1.1f, 0.55f, 0.82f}, skin);
                Put(m, PrimitiveShape::Sphere, {0, 0.82f, 0.28f}, {0.7f, 0.56f, 0.3f}, belly);
                // A heavy brow over small angry eyes, horns and tusks.
                Put(m, PrimitiveShape::Cube, {0, 1.33f, 0.4f}, {0.7f, 0.1f, 0.12f}, Shade(skin, 0.55f), {8, 0, 0});
                for (float s : {-1.0f, 1.0f}) {
                    Put(m, PrimitiveShape::Sphere, {s * 0.17f, 1.22f, 0.4f}, {0.15f, 0.12f, 0.08f},
                        Color::FromBytes(255, 220, 80), {}, 8);
                    Put(m, PrimitiveShape::Sphere, {s * 0.16f, 1.21f, 0.44f}, {0.06f, 0.07f, 0.03f}, kInk, {}, 6);
                    Spike(m, {s * 0.38f, 1.48f, 0}, {s * 0.6f, 1.85f, -0.05f}, 0.09f, Color::FromBytes(235, 225, 200), 6);
                    // The tusks start at the height of the mouth box below and point upward, so
                    // base and tip must not be swapped.
                    Spike(m, {s * 0.16f, 0.98f, 0.4f}, {s * 0.18f, 1.14f, 0.45f}, 0.04f, kWhite, 5);
                }
                Put(m, PrimitiveShape::Cube, {0, 0.98f, 0.4f}, {0.4f, 0.05f, 0.04f}, Color::FromBytes(50, 20, 30));
            }
            break;
        case CreaturePiece::LegL:
        case CreaturePiece::LegR: {
            float r = g ? 0.16f : 0.1f;
            Rod(m, pivot, {pivot.x, 0.08f, 0}, r, Shade(skin, 0.85f));
            // The foot grows with the leg's radius. For a Zorblin, r = 0.1 makes it 0.14 high
            // about y = 0.07, so it stands exactly on the ground.
            Put(m, PrimitiveShape::Sphere, {pivot.x, 0.07f, 0.07f}, {r * 2.4f, r * 1.4f, r * 3}, Shade(skin, 0.7f));
            break;
        }
        case CreaturePiece::ArmL:
        case CreaturePiece::ArmR: {
            // The side is read off the pivot, so the paw always swings out from the body by 0.08.
            // A Zorblin's right paw lands at (0.52, 0.6, 0.1).
            float s = pivot.x < 0 ? -1.0f : 1.0f;
            float r = g ? 0.13f : 0.07f;
            Vector3 paw{pivot.x + s * 0.08f, pivot.y - (g ? 0.45f : 0.32f), 0.1f};
            Rod(m, pivot, paw, r, skin);
            Put(m, PrimitiveShape::Sphere, paw, Vector3::one() * r * 2.4f, Shade(skin, 0.8f), {}, 8);
            if (piece == CreaturePiece::ArmR) {
                // The bat: a plain club for a Zorblin, a studded one for a Grumbler.
                Vector3 dir = Vector3{0, 0.45f, 1}.Normalized();
                float len = g ? 1.0f : 0.8f, width = g ? 0.11f : 0.07f;
                Color wood = g ? Color::FromBytes(95, 70, 50) : Color::FromBytes(170, 120, 70);
                // The handle starts 0.08 behind the paw's centre, so the bat passes through the
                // hand instead of starting at its skin.
                Rod(m, paw - dir * 0.08f, paw + dir * 0.3f, 0.035f, Shade(wood, 0.7f), 6);
                Rod(m, paw + dir * 0.3f, paw + dir * len, width, wood, 8);
                Put(m, PrimitiveShape::Sphere, paw + dir * len, Vector3::one() * width * 2, wood, {}, 8);
                if (g)
                    for (int i = 0; i < 4; ++i) {
                        // Four studs, a quarter turn apart round the barrel.
                        float a = kPi * 0.5f * static_cast<float>(i);
                        // The factors 0.9 and -0.4 keep the stud square to the bat. Against the
                        // bat's direction (0, 0.45, 1) the product is 0.405 - 0.4, close to 0. A
                        // new slope for `dir` needs new factors here.
                        Vector3 out{std::cos(a), std::sin(a) * 0.9f, -std::sin(a) * 0.4f};
                        Vector3 at = paw + dir * (len * 0.8f);
                        // The base lies at about the barrel's surface and the tip 0.09 beyond it,
                        // so the studs follow a change of `width`.
                        Spike(m, at + out * width, at + out * (width + 0.09f), 0.03f, Color::FromBytes(200, 200, 210), 4);
                    }
            }
            break;
        }
        case CreaturePiece::Count: break;
    }
    return m;
}

// --- plants

Crop CropFor(std::string_view name) {
    // Looks for the crop anywhere in the name, so longer names that contain it match too. Four
    // crops are accepted with a capital or a small first letter, while Klonkin is matched only
    // with the capital. The first hit wins.
    if (Contains(name, "Carrot") || Contains(name, "carrot")) return Crop::Carrot;
    if (Contains(name, "Tomato") || Contains(name, "tomato")) return Crop::Tomato;
    if (Contains(name, "Pumpkin") || Contains(name, "pumpkin")) return Crop::Pumpkin;
    if (Contains(name, "Brinjal") || Contains(name, "brinjal")) return Crop::Brinjal;
    if (Contains(name, "Klonkin")) return Crop::Klonkin;
    return Crop::Other;
}

// Other has no scale of its own and gives 0, so a caller has to tell that value from a real size
// before multiplying by it.
float GrownScale(Crop crop) {
    switch (crop) {
        case Crop::Carrot: return 1.2f;
        case Crop::Tomato: return 1.3f;
        case Crop::Pumpkin: return 1.5f;
        case Crop::Brinjal: return 1.4f;
        case Crop::Klonkin: return 1.6f;
        case Crop::Other: break;
    }
    return 0;
}

MeshData BuildSapling(Crop crop) {
    MeshData m;
    // The mound is centred at ground level, so only its upper half is seen, 0.07 high. It also
    // hides the foot of the stem.
    Put(m, PrimitiveShape::Sphere, {0, 0, 0}, {0.45f, 0.14f, 0.45f}, Shade(kSoil, 0.85f), {}, 8);
    switch (crop) {
        case Crop::Carrot:  // a feathery tuft
            for (int i = 0; i < 5; ++i) {
                // Spikes at 72-degree steps share one base point and lean outward by 0.12, which
                // makes the tuft open towards the top.
                float a = 2 * kPi * static_cast<float>(i) / 5;
                Spike(m, {0, 0.04f, 0}, {0.12f * std::cos(a), 0.42f, 0.12f * std::sin(a)}, 0.035f, kLeaf, 4);
            }
            break;
        case Crop::Tomato:  // two oval leaves and a yellow bud
            Rod(m, {0, 0, 0}, {0, 0.3f, 0}, 0.025f, kDarkLeaf, 5);
            for (float s : {-1.0f, 1.0f})
                Put(m, PrimitiveShape::Sphere, {s * 0.11f, 0.26f, 0}, {0.2f, 0.04f, 0.1f}, kLeaf, {0, 0, s * 20}, 6);
            Put(m, PrimitiveShape::Sphere, {0, 0.33f, 0}, Vector3::one() * 0.07f, Color::FromBytes(250, 220, 60), {}, 6);
            break;
        case Crop::Pumpkin:  // two big round leaves close to the ground, a curl
            for (float s : {-1.0f, 1.0f})
                Put(m, PrimitiveShape::Sphere, {s * 0.15f, 0.1f, 0}, {0.3f, 0.05f, 0.28f}, kLeaf, {0, 0, s * 12}, 8);
            // Stem and tip colour are the same here, as the curl has no separate end.
            Tube(m, {{0, 0.05f, 0}, {0.02f, 0.2f, 0.05f}, {0.08f, 0.26f, 0.02f}}, 0.015f, kDarkLeaf, kDarkLeaf);
            break;
        case Crop::Brinjal:  // a purple stem with two leaves
            Rod(m, {0, 0, 0}, {0, 0.34f, 0}, 0.03f, Color::FromBytes(90, 40, 110), 5);
            for (float s : {-1.0f, 1.0f})
                Put(m, PrimitiveShape::Sphere, {s * 0.1f, 0.3f, 0}, {0.2f, 0.05f, 0.12f}, kDarkLeaf, {0, 0, s * 30}, 6);
            break;
        case Crop::Klonkin:  // a glowing crystal sprout
            Rod(m, {0, 0, 0}, {0, 0.2f, 0}, 0.025f, kDarkLeaf, 5);
            // Turned by 45 degrees about two axes, so the cube stands on an edge or corner rather
            // than flat and reads as a crystal.
            Put(m, PrimitiveShape::Cube, {0, 0.3f, 0}, Vector3::one() * 0.14f, Color::FromBytes(40, 220, 200), {45, 0, 45});
            break;
        case Crop::Other:
            Rod(m, {0, 0, 0}, {0, 0.3f, 0}, 0.025f, kDarkLeaf, 5);
            Put(m, PrimitiveShape::Sphere, {0, 0.32f, 0}, {0.22f, 0.12f, 0.22f}, kLeaf, {}, 8);
            break;
    }
    return m;
}

// The point where the head meets the stem. The body, the fruit and the rest of the head all take
// their heights from it, so changing a value here keeps the three meshes together.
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
    // Stems stop 0.1 or 0.12 short of the pivot, which is still inside the fruit. A tomato's stem
    // ends at y = 0.88 while its fruit begins at 0.78, so no end is left showing.
    const float top = PlantHeadPivot(crop).y;
    switch (crop) {
        case Crop::Pumpkin:
            Tube(m, {{0, 0, 0}, {0.05f, 0.3f, 0}, {0, top - 0.1f, 0}}, 0.05f, stem, stem);
            for (int i = 0; i < 4; ++i) {
                // The added 0.4 radians turns the ring of leaves off the axes, so the plant looks
                // less regular.
                float a = 2 * kPi * static_cast<float>(i) / 4 + 0.4f;
                // 57.3 turns radians into degrees. The sign is reversed because `a` runs from +x
                // towards +z while a positive turn about y goes the other way; with it, the leaf's
                // long side points away from the stem.
                Put(m, PrimitiveShape::Sphere, {0.4f * std::cos(a), 0.08f, 0.4f * std::sin(a)}, {0.45f, 0.07f, 0.4f},
                    i % 2 ? kLeaf : kDarkLeaf, {0, -a * 57.3f, 8}, 8);
            }
            break;
        case Crop::Carrot:
            Rod(m, {0, 0, 0}, {0, top - 0.1f, 0}, 0.06f, stem, 6);
            for (int i = 0; i < 7; ++i) {
                float a = 2 * kPi * static_cast<float>(i) / 7;
                // Hash of the leaf's number varies the tip height between 0.55 and 0.8, the same
                // way for each carrot built. Leaf 0 gets exactly 0.55.
                Spike(m, {0, 0.45f, 0}, {0.45f * std::cos(a), 0.55f + 0.25f * Hash(static_cast<uint32_t>(i)), 0.45f * std::sin(a)},
                      0.06f, i % 2 ? kLeaf : kDarkLeaf, 4);
            }
            break;
        // Tomato, Brinjal, Klonkin and Other share this shape and differ only in stem colour and
        // height.
        default:
            Rod(m, {0, 0, 0}, {0, top - 0.12f, 0}, 0.06f, stem, 6);
            for (int i = 0; i < 5; ++i) {
                float a = 2 * kPi * static_cast<float>(i) / 5 + 0.3f;
                // The remainder staggers the leaves over three heights: 0.35, 0.47, 0.59, then
                // 0.35 and 0.47 again.
                float y = 0.35f + 0.12f * static_cast<float>(i % 3);
                Put(m, PrimitiveShape::Sphere, {0.26f * std::cos(a), y, 0.26f * std::sin(a)}, {0.42f, 0.07f, 0.22f},
                    i % 2 ? kLeaf : kDarkLeaf, {0, -a * 57.3f, 15}, 8);
            }
            break;
    }
    return m;
}

// Only white and greys are used, because vertex colours multiply the drawn colour: the fruit can
// then be tinted as a whole, and the greys remain as shading. Parts that must keep their own
// colour belong in BuildPlantHeadRest.
MeshData BuildPlantFruit(Crop crop) {
    MeshData m;
    const Vector3 p = PlantHeadPivot(crop);
    switch (crop) {
        case Crop::Carrot:  // a carrot lying forward, its tip the muzzle
            Spike(m, p + Vector3{0, 0, -0.15f}, p + Vector3{0, -0.02f, 0.55f}, 0.2f, Color::white(), 10);
            // The bars are level and 0.3 wide. At z = 0.05 the cone's radius is about 0.143, so
            // their ends stand out slightly as the carrot's rings.
            for (float z : {0.05f, 0.2f})
                Put(m, PrimitiveShape::Cube, p + Vector3{0, 0.0f, z}, {0.3f, 0.02f, 0.02f}, Color{0.8f, 0.8f, 0.8f, 1});
            break;
        case Crop::Tomato:
            Put(m, PrimitiveShape::Sphere, p, {0.5f, 0.44f, 0.5f}, Color::white(), {}, 12);
            break;
        case Crop::Pumpkin:  // ribbed: lobes round the middle
            // Six spheres 0.13 from the middle, 60 degrees apart, overlap into one body that
            // reaches 0.34. Alternating white and grey brings out the ribs.
            for (int i = 0; i < 6; ++i) {
                float a = 2 * kPi * static_cast<float>(i) / 6;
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

// The parts of the head with fixed colours: leaves, stalks, muzzles and eyes. They are placed from
// the same pivot as the fruit and sized to break its surface, so a change in the fruit's size has
// to be carried over here. Other has none and gives an empty mesh.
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
                // The strips lie at 0.21 above the pivot, just under the tomato's top at 0.22, and
                // point outward like a star.
                Put(m, PrimitiveShape::Cube, p + Vector3{0.08f * std::cos(a), 0.21f, 0.08f * std::sin(a)},
                    {0.16f, 0.02f, 0.05f}, kDarkLeaf, {0, -a * 57.3f, 0});
            }
            // The quarter turn lays the cylinder along z. It spans z = 0.21 to 0.29 and the tomato
            // ends at 0.25, so the muzzle is half sunk.
            Put(m, PrimitiveShape::Cylinder, p + Vector3{0, 0, 0.25f}, {0.14f, 0.04f, 0.14f}, muzzle, {90, 0, 0}, 8);
            break;
        case Crop::Pumpkin:
            Rod(m, p + Vector3{0, 0.18f, 0}, p + Vector3{0.03f, 0.34f, -0.02f}, 0.04f, Color::FromBytes(110, 90, 40), 5);
            // Set further out than the tomato's: it ends at 0.36, beyond the lobes' reach of 0.34.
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
            // The pupil ends at z = 0.29 and the yellow eye at 0.28, so the dark spot stays
            // visible.
            Put(m, PrimitiveShape::Sphere, p + Vector3{0, 0.02f, 0.27f}, {0.06f, 0.06f, 0.04f}, kInk, {}, 6);
            for (float s : {-1.0f, 1.0f}) Spike(m, p + Vector3{s * 0.12f, 0.2f, 0}, p + Vector3{s * 0.3f, 0.5f, -0.05f}, 0.05f, kLeaf, 4);
            break;
        case Crop::Other: break;
    }
    return m;
}

MeshData BuildTreeTrunk() {
    MeshData m;
    // The trunk ends at 1.5 while the crown's largest clump begins at 1.95 - 0.6 = 1.35. The two
    // branches also end inside clumps, so trunk and crown must be resized together.
    Rod(m, {0, 0, 0}, {0, 1.5f, 0}, 0.2f, kWood, 8);
    Rod(m, {0, 1.2f, 0}, {0.35f, 1.75f, 0.1f}, 0.08f, kWood, 6);
    Rod(m, {0, 1.3f, 0}, {-0.3f, 1.8f, -0.15f}, 0.08f, kWood, 6);
    for (int i = 0; i < 4; ++i) {
        float a = kPi * 0.5f * static_cast<float>(i) + 0.4f;
        // Roots start inside the trunk, 0.1 from its axis against a radius of 0.2, and taper down
        // to the ground at 0.38.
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
        // A grey, not a green: the crown is tinted by the drawn colour, and these factors between
        // 0.88 and 1.08 only make the clumps differ. The counter moves on within this line, so the
        // test below for 1 picks the first clump, which is the large one.
        float k = 0.88f + 0.2f * Hash(static_cast<uint32_t>(i++) * 31u);
        Put(m, PrimitiveShape::Sphere, c, Vector3::one() * (i == 1 ? 1.2f : 0.8f), Color{k, k, k, 1}, {}, 10);
    }
    return m;
}

// --- the world

MeshData BuildGround(int cells) {
    MeshData m;
    const Color grass[] = {Color::FromBytes(96, 150, 70), Color::FromBytes(104, 160, 74), Color::FromBytes(86, 140, 64),
                           Color::FromBytes(112, 158, 80), Color::FromBytes(92, 146, 60)};
    // The mesh spans -5 to 5 whatever the number of cells; 20 cells make a step of 0.5 and 6 * 400
    // = 2400 vertices. With 0 cells or fewer the loops add nothing.
    const float step = 10.0f / static_cast<float>(cells);
    // The colour depends only on the corner's indices, so neighbouring cells agree on the corners
    // they share and the shades blend across the grid without seams.
    auto colourAt = [&](int i, int j) {
        // Low-frequency patches of one green over a fine mottle of the others.
        uint32_t patch = static_cast<uint32_t>((i / 4) * 977 + (j / 4) * 131);
        uint32_t fine = static_cast<uint32_t>(i * 7919 + j * 104729);
        // Hash can return 1, and 4.99 then still gives index 4. A factor of 5 would read past the
        // five greens. Integer division by 4 in `patch` holds the base colour over blocks of four
        // by four corners.
        Color base = grass[static_cast<int>(Hash(patch) * 4.99f)];
        return Color::Lerp(base, grass[static_cast<int>(Hash(fine) * 4.99f)], 0.35f);
    };
    const Vector3 up{0, 1, 0};
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            float x0 = -5 + step * static_cast<float>(i), z0 = -5 + step * static_cast<float>(j);
            // The right and far corners ask for index i + 1 or j + 1, so indices run up to `cells`
            // inclusive.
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
    // The strip is one unit square, with lanes 0.18, 0.64 and 0.18 wide. Neighbouring lanes have
    // separate vertices, so their colours meet in a sharp line instead of blending.
    for (int k = 0; k < 3; ++k) {
        Color c = k == 1 ? earth : edge;
        MeshVertex a{{xs[k], 0, -0.5f}, up, c}, b{{xs[k + 1], 0, -0.5f}, up, c};
        MeshVertex d{{xs[k], 0, 0.5f}, up, c}, e{{xs[k + 1], 0, 0.5f}, up, c};
        // This order makes the cross product of the edges point up, as the normal does. Reversing
        // it would turn the front of the strip to the ground.
        m.vertices.insert(m.vertices.end(), {a, d, e, a, e, b});
    }
    return m;
}

MeshData BuildSoilBed() {
    MeshData m;
    const Color plank = Color::FromBytes(160, 110, 60);
    for (float s : {-1.0f, 1.0f}) {
        Put(m, PrimitiveShape::Cube, {0, 0.12f, s * 1.2f}, {2.5f, 0.24f, 0.12f}, plank);
        // The side planks are 2.3 long, so they fit between the 2.5 long ones and overlap them by
        // 0.01 at the corners.
        Put(m, PrimitiveShape::Cube, {s * 1.2f, 0.12f, 0}, {0.12f, 0.24f, 2.3f}, Shade(plank, 0.9f));
    }
    // The soil's top is at 0.16, below the planks' 0.24, so the frame stands up as a rim.
    Put(m, PrimitiveShape::Cube, {0, 0.08f, 0}, {2.3f, 0.16f, 2.3f}, kSoil);
    // Each furrow is a cylinder laid along z, 2 * 1.1 = 2.2 long. After the turn its z size is the
    // height, so it tops out at 0.17 + 0.05 = 0.22: above the soil, yet below the rim. The four
    // sit at x = -0.82, -0.27, 0.28 and 0.83.
    for (int i = 0; i < 4; ++i)  // furrows
        Put(m, PrimitiveShape::Cylinder, {-0.82f + 0.55f * static_cast<float>(i), 0.17f, 0}, {0.22f, 1.1f, 0.1f},
            Shade(kSoil, 1.2f), {90, 0, 0}, 6);
    return m;
}

MeshData BuildBasePad() {
    MeshData m;
    // Three discs, each narrower and a little higher than the last, with tops at 0.12, 0.16 and
    // 0.18. The steps keep the surfaces apart, so the lower ones show as rings.
    Put(m, PrimitiveShape::Cylinder, {0, 0.06f, 0}, {2.4f, 0.06f, 2.4f}, Color::FromBytes(150, 145, 140), {}, 16);
    Put(m, PrimitiveShape::Cylinder, {0, 0.1f, 0}, {2.0f, 0.06f, 2.0f}, Color::FromBytes(120, 170, 210), {}, 16);
    Put(m, PrimitiveShape::Cylinder, {0, 0.13f, 0}, {1.5f, 0.05f, 1.5f}, Color::FromBytes(185, 180, 170), {}, 16);
    for (int i = 0; i < 8; ++i) {  // studs round the rim
        float a = 2 * kPi * static_cast<float>(i) / 8;
        // The studs reach from 1.02 to 1.14 from the middle, which keeps them on the outer ring
        // between the radii 1.0 and 1.2.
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
    // The painted face comes forward to z = 0.83 while the board stops at 0.86, so it lies clearly
    // in front.
    Put(m, PrimitiveShape::Cube, {0, 2.0f, 0.85f}, {1.75f, 0.5f, 0.04f}, Color::FromBytes(60, 110, 60));
    return m;
}

MeshData BuildStall(Color color, bool seeds) {
    MeshData m;
    const Color plank = Color::FromBytes(170, 120, 70);
    // The counter, its front panel in the stand's colour, and the posts.
    Put(m, PrimitiveShape::Cube, {0, 0.55f, 0}, {3.0f, 1.1f, 1.2f}, plank);
    // The panel stands 0.03 out from the counter's front at z = -0.6, so the two surfaces don't
    // share a plane.
    Put(m, PrimitiveShape::Cube, {0, 0.55f, -0.61f}, {2.8f, 0.8f, 0.04f}, color);
    // The top ends at y = 1.17. The goods below are set to that height, so raising the counter
    // means raising them as well.
    Put(m, PrimitiveShape::Cube, {0, 1.13f, 0}, {3.2f, 0.08f, 1.4f}, Shade(plank, 0.8f));
    for (float sx : {-1.45f, 1.45f})
        for (float sz : {-0.55f, 0.55f}) Put(m, PrimitiveShape::Cube, {sx, 1.4f, sz}, {0.1f, 2.8f, 0.1f}, Shade(plank, 0.75f));
    // A striped awning sloping down to the front.
    for (int i = 0; i < 8; ++i) {
        float x = -1.53f + 0.4375f * static_cast<float>(i) + 0.219f;
        // Even strips take the stand's colour and odd ones white; the same test colours the flap
        // beneath, so it matches its strip.
        Put(m, PrimitiveShape::Cube, {x, 2.75f, 0}, {0.4375f, 0.06f, 1.7f}, i % 2 ? kWhite : color, {-14, 0, 0});
        // Turned by 180 degrees, the cone points down and hangs as a flap from the awning's lower
        // edge.
        Put(m, PrimitiveShape::Cone, {x, 2.5f, -0.9f}, {0.44f, 0.22f, 0.06f}, i % 2 ? kWhite : color, {180, 0, 0}, 4);
    }
    if (seeds) {
        const Color packets[] = {Color::FromBytes(250, 130, 30), Color::FromBytes(220, 40, 30), Color::FromBytes(250, 170, 20),
                                 Color::FromBytes(110, 40, 140), Color::FromBytes(40, 200, 180)};
        // The count matches the five packet colours; adding a colour needs a new spacing too, as
        // 0.55 spreads five from x = -1.1 to 1.1.
        for (int i = 0; i < 5; ++i) {
            float x = -1.1f + 0.55f * static_cast<float>(i);
            Put(m, PrimitiveShape::Cube, {x, 1.37f, -0.2f}, {0.36f, 0.44f, 0.05f}, packets[i], {-15, 0, 0});
            // The label has the same tilt as its packet and sits 0.03 nearer the front, so it
            // stays on the packet's face.
            Put(m, PrimitiveShape::Cube, {x, 1.42f, -0.23f}, {0.22f, 0.16f, 0.02f}, kWhite, {-15, 0, 0});
            Put(m, PrimitiveShape::Sphere, {x, 1.24f, 0.3f}, {0.34f, 0.22f, 0.34f}, Color::FromBytes(200, 170, 110), {}, 8);
        }
    } else {
        const Color veg[] = {Color::FromBytes(250, 130, 30), Color::FromBytes(220, 40, 30), Color::FromBytes(110, 40, 140)};
        for (int i = 0; i < 3; ++i) {
            float x = -0.95f + 0.95f * static_cast<float>(i);
            // A crate is 0.3 high about 1.32, so its underside rests exactly on the counter at
            // 1.17.
            Put(m, PrimitiveShape::Cube, {x, 1.32f, 0}, {0.8f, 0.3f, 0.7f}, Shade(plank, 1.1f));
            // k % 2 picks the column and k / 2 the row, giving two by two. The vegetables start at
            // 1.37, below the crate's top at 1.47, so they look heaped in it.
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
    // Centred on the origin rather than standing on the ground, so whoever places it decides the
    // height.
    Put(m, PrimitiveShape::Cube, {0, 0, 0}, {1.0f, 1.0f, 0.08f}, Color::FromBytes(235, 210, 140));
    for (float s : {-1.0f, 1.0f}) {
        Put(m, PrimitiveShape::Cube, {0, s * 0.5f, 0}, {1.08f, 0.1f, 0.12f}, frame);
        Put(m, PrimitiveShape::Cube, {s * 0.52f, 0, 0}, {0.06f, 1.0f, 0.12f}, frame);
    }
    // A painted flower and two rows of letters, on both faces.
    for (float face : {-1.0f, 1.0f}) {
        // The board's faces are at 0.04 either side, so 0.045 lets the thin painted parts stand
        // out a little instead of sharing the face's plane.
        float z = face * 0.045f;
        Put(m, PrimitiveShape::Cylinder, {-0.3f, 0.05f, z}, {0.22f, 0.01f, 0.35f}, Color::FromBytes(230, 80, 90), {90, 0, 0}, 8);
        // The factor 1.05 moves the flower's centre outward on both faces, as z carries the sign,
        // so it ends about 0.002 in front of the petals.
        Put(m, PrimitiveShape::Cylinder, {-0.3f, 0.05f, z * 1.05f}, {0.09f, 0.01f, 0.14f}, Color::FromBytes(250, 210, 60), {90, 0, 0}, 6);
        Put(m, PrimitiveShape::Cube, {-0.3f, -0.22f, z}, {0.03f, 0.32f, 0.01f}, kDarkLeaf);
        for (int row = 0; row < 2; ++row)
            for (int k = 0; k < 4; ++k)
                Put(m, PrimitiveShape::Cube, {0.02f + 0.11f * static_cast<float>(k), 0.12f - 0.26f * static_cast<float>(row), z},
                    {0.07f, 0.16f, 0.01f}, Color::FromBytes(90, 55, 30));
    }
    return m;
}

// A disc of radius 1 that fades to nothing at its rim, made of 16 sectors with three triangles
// each. The alpha falls in two stages, so the middle stays fairly solid: with centreAlpha 0.5 it
// goes 0.5, then 0.4 at radius 0.55, then 0 at the edge. The colour is white, so the drawn colour
// tints it, and the fade appears only if it is drawn with blending.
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
        m.vertices.insert(m.vertices.end(), {centre, inner1, inner0, inner0, inner1, outer1, inner0, outer1, outer0});
    }
    return m;
}

}  // namespace desktop
