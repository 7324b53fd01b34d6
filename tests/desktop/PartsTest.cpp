// Parts of the desktop front end that need no window: meshes, icons, key codes and the kit's layout.

#include <gtest/gtest.h>

#include <set>
#include <algorithm>
#include <vector>
#include <string>
#include <tuple>

#include "app/scenario/ScreenChecks.h"
#include "desktop/Painter2D.h"
#include "desktop/Icons.h"
#include "desktop/InputBridge.h"
#include "desktop/Meshes.h"
#include "desktop/Models.h"
#include "desktop/Poses.h"
#include "desktop/WorldPainter.h"
#include "desktop/TouchOverlay.h"
#include "scenes/Layout.h"
#include "engine/input/TouchControls.h"
#include "engine/animation/Animator.h"

namespace {

using engine::PrimitiveShape;
using engine::Vector3;

// Every triangle winds clockwise seen from where its normals point, so culling keeps the outside.
TEST(Meshes, TrianglesFaceOutAndFitTheirSizes) {
    // The expected size is stored as half extents because the meshes are centred on the origin: a
    // capsule with half.y = 1 is 2 tall, and a plane with half.x = 5 is 10 wide.
    struct Case {
        PrimitiveShape shape;
        Vector3 half;  // half the extent along each axis
    };
    const Case cases[] = {{PrimitiveShape::Cube, {0.5f, 0.5f, 0.5f}},     {PrimitiveShape::Sphere, {0.5f, 0.5f, 0.5f}},
                          {PrimitiveShape::Capsule, {0.5f, 1, 0.5f}},      {PrimitiveShape::Cylinder, {0.5f, 1, 0.5f}},
                          {PrimitiveShape::Plane, {5, 0, 5}},             {PrimitiveShape::Quad, {0.5f, 0.5f, 0}},
                          {PrimitiveShape::Cone, {0.5f, 0.5f, 0.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        desktop::MeshData mesh = desktop::BuildMesh(c.shape);
        ASSERT_FALSE(mesh.vertices.empty());
        ASSERT_EQ(mesh.vertices.size() % 3, 0u);
        // Collects the largest absolute coordinate on each axis. It starts at zero, which is also
        // the right answer for the flat axis of the plane and the quad.
        Vector3 most{};
        for (size_t i = 0; i < mesh.vertices.size(); i += 3) {
            const auto &a = mesh.vertices[i], &b = mesh.vertices[i + 1], &d = mesh.vertices[i + 2];
            // The cross product of two edges points to the side from which the triangle has the
            // wanted winding. Its dot product with the summed corner normals is negative when the
            // two disagree. The sum is used because the corners of a curved surface each have
            // their own normal. A triangle without area gives zero and passes.
            Vector3 face = Vector3::Cross(b.position - a.position, d.position - a.position);
            EXPECT_GE(Vector3::Dot(face, a.normal + b.normal + d.normal), 0) << "triangle " << i / 3;
            for (const auto* v : {&a, &b, &d}) {
                EXPECT_NEAR(v->normal.Magnitude(), 1, 1e-3);
                most = Vector3::Max(most, {std::abs(v->position.x), std::abs(v->position.y), std::abs(v->position.z)});
            }
        }
        EXPECT_NEAR(most.x, c.half.x, 1e-3);
        EXPECT_NEAR(most.y, c.half.y, 1e-3);
        EXPECT_NEAR(most.z, c.half.z, 1e-3);
    }
    // None is a valid shape that draws nothing: it gives an empty mesh, so callers must cope with
    // zero vertices.
    EXPECT_TRUE(desktop::BuildMesh(PrimitiveShape::None).vertices.empty());
}

TEST(Icons, ItemsOfTheCatalogueLookApart) {
    const char* names[] = {"coin", "seed_carrot", "tomato", "pumpkin", "brinjal", "icon_Zorblin", "lock", "video"};
    // Colours are cut to steps of 0.05 before they are compared, so a tiny difference does not
    // count as a different look: 0.52 and 0.54 both become 10. Two names that share a shape and
    // all three steps collapse into one entry and make the set smaller than the list.
    std::set<std::tuple<int, int, int, int>> looks;
    for (const char* name : names) {
        desktop::Icon icon = desktop::IconFor(name, engine::Color::white());
        looks.insert({static_cast<int>(icon.shape), static_cast<int>(icon.color.r * 20),
                      static_cast<int>(icon.color.g * 20), static_cast<int>(icon.color.b * 20)});
    }
    EXPECT_EQ(looks.size(), std::size(names));
}

TEST(Icons, ANameKeepsItsIconAndATintWins) {
    // Asking twice with the same name must give the same answer, so the choice may depend on the
    // name and the tint but not on chance or on earlier calls.
    desktop::Icon a = desktop::IconFor("mystery_box_7", engine::Color::white());
    desktop::Icon b = desktop::IconFor("mystery_box_7", engine::Color::white());
    EXPECT_EQ(a.shape, b.shape);
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(desktop::IconFor("Coin", engine::Color::white()).shape, desktop::Shape::Coin);  // any case
    engine::Color red{1, 0, 0, 1};
    EXPECT_EQ(desktop::IconFor("icon_Zorblin", red).color, red);
}

TEST(InputBridge, KeysMapToTheirCodes) {
    using engine::KeyCode;
    // SDL's codes for letters are the lower-case ASCII values, while the expected codes are the
    // engine's own, so the two columns are matched by meaning and not by number.
    const std::pair<SDL_Keycode, KeyCode> cases[] = {
        {SDLK_i, KeyCode::I},           {105, KeyCode::I},  // "I" is 105 on the way in
        {SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},          {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},      {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_SPACE, KeyCode::Space},
        {SDLK_LSHIFT, KeyCode::LeftShift}, {SDLK_UP, KeyCode::UpArrow}, {SDLK_F12, KeyCode::F12}};
    for (auto [key, code] : cases) EXPECT_EQ(desktop::InputBridge::KeyCodeFor(key), code) << key;
    // A key without a counterpart gives nullopt rather than some default code, so the caller has
    // to check before using the result.
    EXPECT_EQ(desktop::InputBridge::KeyCodeFor(SDLK_CAPSLOCK), std::nullopt);
}

// A right drag turns the camera by drawable pixels: each axis is scaled by its own factor when
// the drawable's size differs from the window's (a high-density screen, or a stretched one).
TEST(InputBridge, RightDragScalesEachAxisByItsOwnFactor) {
    struct Case {
        int windowW, windowH, drawableW, drawableH;
    };
    // The cases cover equal factors (2 and 2), only the height scaled (1 and 2), and opposite
    // directions (0.5 and 2). In the last one a drag of 10 window pixels counts as 5 across and 20
    // up, so using one factor for both axes would fail.
    for (Case c : {Case{640, 360, 1280, 720}, Case{1280, 720, 1280, 1440}, Case{800, 800, 400, 1600}}) {
        SCOPED_TRACE(std::to_string(c.drawableW) + "x" + std::to_string(c.drawableH));
        desktop::InputBridge input;
        input.Resize(c.windowW, c.windowH, c.drawableW, c.drawableH);
        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        // The button goes down before the motion is sent, since motion is meant to turn the camera
        // only as part of a right drag.
        down.button.button = SDL_BUTTON_RIGHT;
        input.Handle(down);
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.xrel = 10;
        // SDL's y grows downwards, so -10 is an upward move. The expected Mouse Y is positive,
        // which means the bridge flips the sign.
        move.motion.yrel = -10;  // up the window
        input.Handle(move);
        input.Apply();
        const float k = desktop::InputBridge::kLookPerPixel;
        EXPECT_NEAR(engine::TouchControls::GetAxis("Mouse X"), 10.0f * c.drawableW / c.windowW * k, 1e-4);
        EXPECT_NEAR(engine::TouchControls::GetAxis("Mouse Y"), 10.0f * c.drawableH / c.windowH * k, 1e-4);
        // The axes are static and would carry over into the next case, so the drag is ended and
        // the controls are cleared each time round.
        input.ReleaseEverything();
        engine::TouchControls::Reset();
    }
}

// --- the window's models

// Every triangle of a mesh winds clockwise seen from where its normals point, and its normals
// are unit length: what the culling and the lighting rely on.
void ExpectWellFormed(const desktop::MeshData& mesh) {
    // A failed ASSERT returns from this helper only. The calling test goes on to its next piece,
    // so one run can report several broken meshes.
    ASSERT_FALSE(mesh.vertices.empty());
    ASSERT_EQ(mesh.vertices.size() % 3, 0u);
    // Badly wound triangles are counted and reported once for each mesh, so a mesh that is inside
    // out gives one failure and not hundreds.
    int wrong = 0;
    for (size_t i = 0; i < mesh.vertices.size(); i += 3) {
        const auto &a = mesh.vertices[i], &b = mesh.vertices[i + 1], &d = mesh.vertices[i + 2];
        Vector3 face = Vector3::Cross(b.position - a.position, d.position - a.position);
        // The small negative limit lets through triangles with almost no area, whose dot product
        // may fall just below zero by rounding.
        if (Vector3::Dot(face, a.normal + b.normal + d.normal) < -1e-6f) ++wrong;
        for (const auto* v : {&a, &b, &d}) ASSERT_NEAR(v->normal.Magnitude(), 1, 1e-3);
    }
    EXPECT_EQ(wrong, 0) << "triangles facing in";
}

// Starts inside out, with min above max, so the first vertex replaces both ends. For a mesh
// without vertices it stays that way.
struct Box {
    Vector3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
};
Box BoundsOf(const desktop::MeshData& mesh) {
    Box b;
    for (const auto& v : mesh.vertices) {
        b.min = Vector3::Min(b.min, v.position);
        b.max = Vector3::Max(b.max, v.position);
    }
    return b;
}

TEST(Models, EveryPieceIsWellFormed) {
    using namespace desktop;
    const engine::Color fur{0.9f, 0.6f, 0.3f, 1};
    // The pieces are counted by kCatPieces and so follow the enum, but the patterns here and the
    // accessories below use written-out bounds. A new pattern or accessory is covered only once
    // its bound is raised.
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < kCatPieces; ++i) {
            SCOPED_TRACE("cat pattern " + std::to_string(p) + " piece " + std::to_string(i));
            ExpectWellFormed(BuildCatPiece(static_cast<CatPiece>(i), fur, static_cast<CatPattern>(p)));
        }
    for (Creature c : {Creature::Zorblin, Creature::Grumbler})
        for (int i = 0; i < kCreaturePieces; ++i) {
            SCOPED_TRACE("creature " + std::to_string(static_cast<int>(c)) + " piece " + std::to_string(i));
            ExpectWellFormed(BuildCreaturePiece(c, static_cast<CreaturePiece>(i), fur));
        }
    for (int a = 1; a <= 4; ++a) {
        SCOPED_TRACE("accessory " + std::to_string(a));
        ExpectWellFormed(BuildAccessory(static_cast<Accessory>(a), fur));
    }
    // Other is the upper bound and is included, so a new crop is covered as long as it is declared
    // before Other.
    for (int c = 0; c <= static_cast<int>(Crop::Other); ++c) {
        SCOPED_TRACE("crop " + std::to_string(c));
        auto crop = static_cast<Crop>(c);
        ExpectWellFormed(BuildSapling(crop));
        ExpectWellFormed(BuildPlantBody(crop));
        ExpectWellFormed(BuildPlantFruit(crop));
    }
    for (const MeshData& m : {BuildTreeTrunk(), BuildTreeCrown(), BuildGround(8), BuildPathStrip(), BuildSoilBed(),
                              BuildBasePad(), BuildPriceSign(), BuildStall(fur, true), BuildStall(fur, false),
                              BuildSignBoard()})
        ExpectWellFormed(m);
}

TEST(Models, AMirroringPlacementKeepsTrianglesFacingOut) {
    desktop::MeshData cube = desktop::BuildMesh(PrimitiveShape::Cube);
    desktop::MeshData mirrored;
    // A scale of -1 on one axis mirrors the cube and would turn each triangle's winding round, so
    // AppendMesh has to make up for it. The factor 2 on y checks the normals as well: they must
    // come out at unit length and not stretched with the positions.
    desktop::AppendMesh(mirrored, cube, engine::Matrix4::Scale({-1, 2, 1}), engine::Color{1, 0, 0, 1});
    ExpectWellFormed(mirrored);
    EXPECT_EQ(mirrored.vertices.front().color, (engine::Color{1, 0, 0, 1}));
}

// The cat: the head about 40% of its height, its face on the front (+z), its tail behind, and
// the four skins told apart by their colours.
TEST(Models, TheCatHasABigHeadAFaceInFrontAndSkinsThatDiffer) {
    using namespace desktop;
    const engine::Color fur{0.94f, 0.67f, 0.31f, 1};
    Box head = BoundsOf(BuildCatPiece(CatPiece::Head, fur, CatPattern::Stripes));
    Box legs = BoundsOf(BuildCatPiece(CatPiece::LegL, fur, CatPattern::Stripes));
    // The pieces are built in one shared model space, so the boxes of different pieces can be
    // compared directly: here from the soles to the highest point of the head piece.
    const float height = head.max.y - legs.min.y;
    EXPECT_NEAR(height, 1.95f, 0.1f);
    // The head is measured up to kCatHeadTop and not to the top of its box, so whatever the piece
    // has above that mark does not help to pass. At a height of 1.95 the head must span more than
    // about 0.64.
    EXPECT_GT((kCatHeadTop - head.min.y) / height, 0.33f);
    // The darkest corners of the head (the pupils) look forward.
    float pupilZ = -1;
    // pupilZ starts at -1, so a head without any dark vertex fails the check below. The mesh is a
    // temporary, and the loop keeps it alive because its member is bound directly.
    for (const auto& v : BuildCatPiece(CatPiece::Head, fur, CatPattern::Stripes).vertices)
        if (v.color.r + v.color.g + v.color.b < 0.4f) pupilZ = std::max(pupilZ, v.position.z);
    EXPECT_GT(pupilZ, 0.3f);
    EXPECT_LT(BoundsOf(BuildCatPiece(CatPiece::Tail, fur, CatPattern::Stripes)).min.z, -0.5f);

    // Each skin becomes a set of its colours in steps of 0.02, and the outer set merges skins
    // whose sets are equal. The same fur is passed for all four, so a difference can only come
    // from the pattern that PatternFor picks.
    std::set<std::set<std::tuple<int, int, int>>> looks;
    for (const char* skin : {"GingerFur", "TabbyFur", "NightFur", "SnowFur"}) {
        std::set<std::tuple<int, int, int>> colours;
        for (CatPiece piece : {CatPiece::Body, CatPiece::Head, CatPiece::LegL, CatPiece::Tail})
            for (const auto& v : BuildCatPiece(piece, fur, PatternFor(skin)).vertices)
                colours.insert({static_cast<int>(v.color.r * 50), static_cast<int>(v.color.g * 50),
                                static_cast<int>(v.color.b * 50)});
        looks.insert(colours);
    }
    EXPECT_EQ(looks.size(), 4u) << "two skins share their colours even on one base fur";
}

TEST(Models, KindsAreReadFromNamesAndColours) {
    using desktop::Creature;
    using desktop::Crop;
    const engine::Color green = engine::Color::FromBytes(90, 170, 70), purple = engine::Color::FromBytes(150, 70, 170);
    // Names and colours are crossed on purpose: a purple Zorblin stays a Zorblin, so a kind found
    // in the name wins. RewardEnemy names no kind, so there the colour decides: purple gives
    // Grumbler and green gives Zorblin.
    const std::tuple<const char*, engine::Color, Creature> creatures[] = {
        {"Zorblin(Clone)", purple, Creature::Zorblin},   {"Grumbler(Clone)", green, Creature::Grumbler},
        {"CapturedGrumbler(Clone)", green, Creature::Grumbler}, {"RewardEnemy", purple, Creature::Grumbler},
        {"RewardEnemy", green, Creature::Zorblin}};
    for (auto [name, colour, kind] : creatures) EXPECT_EQ(desktop::CreatureFor(name, colour), kind) << name;
    // The crop is found inside a longer name, so growth stage, digits and the clone suffix do not
    // matter. A name with no known crop gives Other.
    const std::pair<const char*, Crop> crops[] = {{"CarrotSapling(Clone)", Crop::Carrot}, {"TomatoPlant(Clone)", Crop::Tomato},
                                                  {"PumpkinPlant", Crop::Pumpkin},       {"BrinjalSapling", Crop::Brinjal},
                                                  {"Klonkin1Plant(Clone)", Crop::Klonkin}, {"MysteryPlant", Crop::Other}};
    for (auto [name, crop] : crops) EXPECT_EQ(desktop::CropFor(name), crop) << name;
    EXPECT_EQ(desktop::AccessoryFor("Crown"), desktop::Accessory::Crown);
    // Unlike creatures and crops, accessories are matched on the whole name, so one extra letter
    // gives None.
    EXPECT_EQ(desktop::AccessoryFor("Crowns"), desktop::Accessory::None);
    // Any other fur keeps one pattern.
    EXPECT_EQ(desktop::PatternFor("StrangeFur"), desktop::PatternFor("StrangeFur"));
}

// --- poses from the animator's state

TEST(Poses, TheCatsActionFollowsItsAnimator) {
    using desktop::CatAction;
    // One row holds the animator's readings and the action they must lead to. sinceAnimating is
    // how long the animator has been running again: 10 is long past any recovery, while 0.2 is
    // still within it.
    struct Case {
        const char* state;
        float speed;
        bool grounded, jump, freeFall, animating;
        float sinceAnimating;
        CatAction action;
    };
    const char* loco = "Idle Walk Run Blend";
    // The rows fix which reading wins. A stopped animator gives Lying even in the Attack state,
    // and a recent restart gives GettingUp instead of Idle. Free fall beats the locomotion state.
    // InAir alone does not decide: with the jump flag it is Jump, with the free fall flag it is
    // Fall. Speed matters only on the ground in the locomotion state, where 2 walks and 5.3 runs.
    const Case cases[] = {
        {loco, 0, true, false, false, true, 10, CatAction::Idle},
        {loco, 2, true, false, false, true, 10, CatAction::Walk},
        {loco, 5.3f, true, false, false, true, 10, CatAction::Run},
        {"JumpStart", 2, false, true, false, true, 10, CatAction::Jump},
        {"InAir", 0, false, true, false, true, 10, CatAction::Jump},
        {"InAir", 0, false, false, true, true, 10, CatAction::Fall},
        {loco, 0, false, false, true, true, 10, CatAction::Fall},
        {"JumpLand", 0, true, false, false, true, 10, CatAction::Land},
        {"Attack", 2, true, false, false, true, 10, CatAction::Attack},
        {"Attack", 0, true, false, false, false, 10, CatAction::Lying},  // knocked down: the animator is off
        {loco, 0, true, false, false, true, 0.2f, CatAction::GettingUp},
    };
    for (const Case& c : cases) {
        desktop::CatInputs in;
        in.state = c.state;
        in.speed = c.speed;
        in.grounded = c.grounded;
        in.jump = c.jump;
        in.freeFall = c.freeFall;
        in.animating = c.animating;
        in.sinceAnimating = c.sinceAnimating;
        EXPECT_EQ(desktop::SelectCatAction(in), c.action) << c.state << " at speed " << c.speed;
    }
}

TEST(Poses, TheCatsAnimatorIsReadAsTheGameSetsIt) {
    engine::Animator animator;
    // Jump and free fall parameters are left out on purpose, so that ReadCat also meets an
    // animator that lacks some of what it looks for.
    animator.AddFloat("Speed");
    animator.AddBool("Grounded", true);
    animator.AddBool("isHolding");
    animator.AddState({.name = "Idle Walk Run Blend"});
    animator.AddState({.name = "Attack", .duration = 0.6f, .loop = false});
    animator.Play("Attack");
    // Advances 0.1 into a clip of 0.6 that does not loop, so the animator is still in Attack and
    // stateTime has a known value.
    animator.Update(0.1f);
    animator.SetFloat("Speed", 3);
    animator.SetBool("isHolding", true);
    desktop::CatInputs in = desktop::ReadCat(animator);
    EXPECT_EQ(in.state, "Attack");
    EXPECT_NEAR(in.stateTime, 0.1f, 1e-4);
    EXPECT_EQ(in.speed, 3);
    EXPECT_TRUE(in.holding);
    EXPECT_FALSE(in.jump);  // no such parameter: its default
    EXPECT_EQ(desktop::SelectCatAction(in), desktop::CatAction::Attack);
}

TEST(Poses, TheBatSweepsAcrossTheFrontDuringTheAttackAndTheKnockedDownCatLies) {
    using namespace desktop;
    // The bat's far end at rest, in model space: the grip plus 0.85 along the bat's direction,
    // which comes to about (0.36, 0.91, 0.86). The piece matrix moves points from this rest
    // position, so the tip can be followed without building the mesh.
    const Vector3 tip = Vector3{0.355f, 0.63f, 0.06f} + Vector3{0, 0.35f, 1}.Normalized() * 0.85f;
    CatInputs in;
    in.state = "Attack";
    std::vector<Vector3> tips;
    // The times span the whole attack, and the checks below go by index: 1 is t = 0.2, 2 is 0.3, 3
    // is 0.4 and 4 is 0.6, the end of the clip. Adding a time in the middle shifts them.
    for (float t : {0.0f, 0.2f, 0.3f, 0.4f, 0.6f}) {
        in.stateTime = t;
        tips.push_back(CatPieceMatrix(PoseCat(in, 0, 0), CatPiece::Bat).MultiplyPoint3x4(tip));
    }
    EXPECT_GT(tips[1].x, 0.5f);                     // wound back out to the right
    EXPECT_LT(tips[3].x, -0.3f);                    // swept across to the left
    EXPECT_GT(tips[2].z, 0.4f);                     // in front of the cat mid-swing
    EXPECT_GT(PoseCat({.state = "Attack", .stateTime = 0.3f}, 0, 0).batTrail, 0.5f);
    // The end of the swing has to meet its start, or the bat would jump when the attack gives way
    // to another state.
    EXPECT_NEAR((tips[4] - tips[0]).Magnitude(), 0, 0.05f);  // back to rest

    CatInputs down;
    down.animating = false;
    Vector3 head = CatPieceMatrix(PoseCat(down, 0, 0), CatPiece::Head).MultiplyPoint3x4({0, kCatHeadTop, 0});
    EXPECT_LT(head.y, 0.8f) << "lying on the ground";
    // The cat faces +z, so a head far along -z means that it lies on its back.
    EXPECT_LT(head.z, -1.0f);
    CatInputs walking;
    walking.speed = 2;
    // Follows a point near the foot, where the swing is widest, at two moments half a cycle apart.
    // Equal values would mean that the leg ignores the cycle.
    float a = CatPieceMatrix(PoseCat(walking, 0.25f, 0), CatPiece::LegL).MultiplyPoint3x4({-0.15f, 0.05f, 0}).z;
    float b = CatPieceMatrix(PoseCat(walking, 0.75f, 0), CatPiece::LegL).MultiplyPoint3x4({-0.15f, 0.05f, 0}).z;
    EXPECT_GT(std::abs(a - b), 0.3f) << "the legs swing with the walk cycle";
}

// --- light

TEST(Light, NightStaysDarkerThanDayButKeepsItsShapes) {
    desktop::SceneLook day, night;
    day.sunIntensity = 1.2f;
    day.ambient = 1.0f;
    night.sunIntensity = 0.2f;
    night.ambient = 0.3f;
    night.sky = engine::Color::FromBytes(15, 20, 50);
    // Works out the brightness of a white surface: ambient plus sun scaled by how far the face
    // turns to it (1 is full on, 0 is away), weighted by channel and multiplied by the exposure.
    // The floor comes last, so with a floor of 0.15 a result of 0.1 becomes 0.15.
    auto lit = [](const desktop::ToneLight& t, float facing) {
        float light = (0.3f * (t.ambient.r + t.sun.r * facing) + 0.59f * (t.ambient.g + t.sun.g * facing) +
                       0.11f * (t.ambient.b + t.sun.b * facing)) * t.exposure;
        return std::max(light, t.floor);
    };
    desktop::ToneLight d = desktop::ToneFor(day), n = desktop::ToneFor(night);
    EXPECT_LT(lit(n, 1), lit(d, 1) * 0.75f);  // darker
    EXPECT_GT(lit(n, 1), 0.35f);              // but a lit face still shows its colour
    // If the floor caught both the lit and the unlit face, they would come out equal and shapes
    // would look flat. The gap shows that the night light stays above it.
    EXPECT_GT(lit(n, 1) - lit(n, 0), 0.1f);   // and shapes keep their shading
    EXPECT_NEAR(n.floor, 0.15f, 1e-6);
    EXPECT_EQ(d.exposure, 1.0f);  // a day scene is drawn as its light says
}

// The scenes lay the game's UI out around the same corners.
static_assert(desktop::kKitStickCorner.x == scenes::layout::kKitStick.x &&
              desktop::kKitStickCorner.y == scenes::layout::kKitStick.y);
// Checked at compile time: a corner changed in the overlay or in the scene layout alone stops the
// build, so both have to be changed together.
static_assert(desktop::kKitButtonsCorner.x == scenes::layout::kKitButtons.x &&
              desktop::kKitButtonsCorner.y == scenes::layout::kKitButtons.y);

TEST(TouchOverlay, PartsDoNotOverlapAndTheStickStaysWithinReach) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{640, 480}}) {
        auto l = desktop::TouchOverlay::LayoutFor(w, h);
        // Circles are apart when their centres are at least the sum of their radii away from each
        // other, so two that just touch still pass.
        auto apart = [](const desktop::Circle& a, const desktop::Circle& b) {
            return (a.centre - b.centre).Magnitude() >= a.radius + b.radius;
        };
        EXPECT_TRUE(apart(l.jump, l.sprint));
        EXPECT_TRUE(apart(l.stick, l.jump));
        EXPECT_GE(l.jump.centre.x + l.jump.radius, 0);
        EXPECT_LE(l.jump.centre.x + l.jump.radius, static_cast<float>(w));
        // The kit keeps to the corners the game's layout leaves it, in the UI's units.
        const float unit = std::min(static_cast<float>(w) / 1920, static_cast<float>(h) / 1080);
        // Half a pixel of room for rounding. The unit is the smaller of the two ratios to 1920 by
        // 1080, so a 720 by 1280 screen gives 0.375 from its width and not 1.19 from its height.
        const float slack = 0.5f;
        EXPECT_LE(l.stick.centre.x + l.stick.radius, desktop::kKitStickCorner.x * unit + slack);
        EXPECT_LE(l.stick.centre.y + l.stick.radius, desktop::kKitStickCorner.y * unit + slack);
        for (const desktop::Circle& c : {l.jump, l.sprint}) {
            // The buttons' corner is measured from the right edge, so its width is taken off the
            // screen's. The stick's corner is measured from the left.
            EXPECT_GE(c.centre.x - c.radius, static_cast<float>(w) - desktop::kKitButtonsCorner.x * unit - slack);
            EXPECT_LE(c.centre.y + c.radius, desktop::kKitButtonsCorner.y * unit + slack);
        }
    }
    desktop::TouchOverlay kit;
    kit.Resize(1280, 720);
    auto l = kit.layout();
    // The first argument identifies a finger. Finger 3 holds the stick while finger 4 turns the
    // view, and each keeps the part that it pressed first.
    EXPECT_EQ(kit.Press(3, l.stick.centre), desktop::TouchOverlay::Part::Stick);
    kit.Move(3, l.stick.centre + engine::Vector2{0, l.stick.radius * 5});
    EXPECT_NEAR(kit.Stick().y, 1, 1e-4);  // pushed past the rim: full deflection, no more
    EXPECT_EQ(kit.Press(4, {l.look.x + 10, l.look.height - 10}), desktop::TouchOverlay::Part::Look);
    kit.Move(4, {l.look.x + 30, l.look.height - 10});
    // Taking the delta also clears it: the move from +10 to +30 gives 20 once, and the next call
    // gives zero, so a drag is not applied twice.
    EXPECT_EQ(kit.TakeLookDelta(), (engine::Vector2{20, 0}));
    EXPECT_EQ(kit.TakeLookDelta(), (engine::Vector2{0, 0}));
    kit.Release(3);
    EXPECT_EQ(kit.Stick(), (engine::Vector2{0, 0}));
    EXPECT_EQ(kit.Press(5, {5, 700}), desktop::TouchOverlay::Part::None);  // top left: the world's
}

TEST(Text, TheHeadlessMeasureMatchesTheWindowsFont) {
    // The painter is never initialised for drawing. Loading the font is enough to measure text,
    // which is why this test needs no window.
    desktop::Painter2D painter;
    std::string error;
    ASSERT_TRUE(painter.LoadFont(error)) << error;
    struct Case {
        const char* text;
        float pixelSize, wrap;
    };
    // Some texts appear with a wide and a narrow wrap, so the same words are measured both on one
    // line and broken over several. The leading and repeated spaces check that both measures count
    // blanks alike.
    const Case cases[] = {
        {"Apple Tree", 36, 1000},
        {"Apple Tree", 36, 150},  // "Tree" on a second line
        {"  Ad Show In :   60", 28, 1000},
        {"  Ad Show In :   60", 28, 240},
        {"Watch a video to take this Zorblin", 19, 400},
        {"Not enough coins! Watch a video to unlock this cat", 24, 300},
        {"Day 7", 30, 200},
        {"$ 1200", 30, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const engine::Vector2 drawn = painter.MeasureWrapped(c.text, c.pixelSize, c.wrap);
        const engine::Vector2 headless = app::ApproximateTextSize(c.text, c.pixelSize, c.wrap);
        // Two pixels is far less than a line even at the smallest size, 19, so a different number
        // of lines cannot pass. Below, a drawn height above 1.5 times the pixel size, such as 54
        // at size 36, is taken as more than one line. For a single line the width may differ by 3%
        // plus 2 pixels, which is 8 for a width of 200.
        EXPECT_NEAR(headless.y, drawn.y, 2);  // as many lines
        // A wrapped text is drawn as wide as its rect; one line as wide as its glyphs.
        if (drawn.y > c.pixelSize * 1.5f) EXPECT_LE(headless.x, c.wrap);
        else EXPECT_NEAR(headless.x, drawn.x, 0.03f * drawn.x + 2);
    }
    painter.Shutdown();
}

}  // namespace
