// Parts of the desktop front end that need no window: meshes, icons, key codes and the kit's layout.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "desktop/Icons.h"
#include "desktop/InputBridge.h"
#include "desktop/Meshes.h"
#include "desktop/TouchOverlay.h"
#include "engine/input/TouchControls.h"

namespace {

using engine::PrimitiveShape;
using engine::Vector3;

// Every triangle winds clockwise seen from where its normals point, so culling keeps the outside.
TEST(Meshes, TrianglesFaceOutAndFitTheirSizes) {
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
        Vector3 most{};
        for (size_t i = 0; i < mesh.vertices.size(); i += 3) {
            const auto &a = mesh.vertices[i], &b = mesh.vertices[i + 1], &d = mesh.vertices[i + 2];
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
    EXPECT_TRUE(desktop::BuildMesh(PrimitiveShape::None).vertices.empty());
}

TEST(Icons, ItemsOfTheCatalogueLookApart) {
    const char* names[] = {"coin", "seed_carrot", "tomato", "pumpkin", "brinjal", "icon_Zorblin", "lock", "video"};
    std::set<std::tuple<int, int, int, int>> looks;
    for (const char* name : names) {
        desktop::Icon icon = desktop::IconFor(name, engine::Color::white());
        looks.insert({static_cast<int>(icon.shape), static_cast<int>(icon.color.r * 20),
                      static_cast<int>(icon.color.g * 20), static_cast<int>(icon.color.b * 20)});
    }
    EXPECT_EQ(looks.size(), std::size(names));
}

TEST(Icons, ANameKeepsItsIconAndATintWins) {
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
    const std::pair<SDL_Keycode, KeyCode> cases[] = {
        {SDLK_i, KeyCode::I},           {105, KeyCode::I},  // "I" is 105 on the way in
        {SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},          {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},      {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_SPACE, KeyCode::Space},
        {SDLK_LSHIFT, KeyCode::LeftShift}, {SDLK_UP, KeyCode::UpArrow}, {SDLK_F12, KeyCode::F12}};
    for (auto [key, code] : cases) EXPECT_EQ(desktop::InputBridge::KeyCodeFor(key), code) << key;
    EXPECT_EQ(desktop::InputBridge::KeyCodeFor(SDLK_CAPSLOCK), std::nullopt);
}

// A right drag turns the camera by drawable pixels: each axis is scaled by its own factor when
// the drawable's size differs from the window's (a high-density screen, or a stretched one).
TEST(InputBridge, RightDragScalesEachAxisByItsOwnFactor) {
    struct Case {
        int windowW, windowH, drawableW, drawableH;
    };
    for (Case c : {Case{640, 360, 1280, 720}, Case{1280, 720, 1280, 1440}, Case{800, 800, 400, 1600}}) {
        SCOPED_TRACE(std::to_string(c.drawableW) + "x" + std::to_string(c.drawableH));
        desktop::InputBridge input;
        input.Resize(c.windowW, c.windowH, c.drawableW, c.drawableH);
        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        down.button.button = SDL_BUTTON_RIGHT;
        input.Handle(down);
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.xrel = 10;
        move.motion.yrel = -10;  // up the window
        input.Handle(move);
        input.Apply();
        const float k = desktop::InputBridge::kLookPerPixel;
        EXPECT_NEAR(engine::TouchControls::GetAxis("Mouse X"), 10.0f * c.drawableW / c.windowW * k, 1e-4);
        EXPECT_NEAR(engine::TouchControls::GetAxis("Mouse Y"), 10.0f * c.drawableH / c.windowH * k, 1e-4);
        input.ReleaseEverything();
        engine::TouchControls::Reset();
    }
}

TEST(TouchOverlay, PartsDoNotOverlapAndTheStickStaysWithinReach) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{640, 480}}) {
        auto l = desktop::TouchOverlay::LayoutFor(w, h);
        auto apart = [](const desktop::Circle& a, const desktop::Circle& b) {
            return (a.centre - b.centre).Magnitude() >= a.radius + b.radius;
        };
        EXPECT_TRUE(apart(l.jump, l.sprint));
        EXPECT_TRUE(apart(l.stick, l.jump));
        EXPECT_GE(l.jump.centre.x + l.jump.radius, 0);
        EXPECT_LE(l.jump.centre.x + l.jump.radius, static_cast<float>(w));
        // The kit keeps to the corners the game's layout leaves it, in the UI's units.
        const float unit = std::min(static_cast<float>(w) / 1920, static_cast<float>(h) / 1080);
        const float slack = 0.5f;
        EXPECT_LE(l.stick.centre.x + l.stick.radius, desktop::kKitStickCorner.x * unit + slack);
        EXPECT_LE(l.stick.centre.y + l.stick.radius, desktop::kKitStickCorner.y * unit + slack);
        for (const desktop::Circle& c : {l.jump, l.sprint}) {
            EXPECT_GE(c.centre.x - c.radius, static_cast<float>(w) - desktop::kKitButtonsCorner.x * unit - slack);
            EXPECT_LE(c.centre.y + c.radius, desktop::kKitButtonsCorner.y * unit + slack);
        }
    }
    desktop::TouchOverlay kit;
    kit.Resize(1280, 720);
    auto l = kit.layout();
    EXPECT_EQ(kit.Press(3, l.stick.centre), desktop::TouchOverlay::Part::Stick);
    kit.Move(3, l.stick.centre + engine::Vector2{0, l.stick.radius * 5});
    EXPECT_NEAR(kit.Stick().y, 1, 1e-4);  // pushed past the rim: full deflection, no more
    EXPECT_EQ(kit.Press(4, {l.look.x + 10, l.look.height - 10}), desktop::TouchOverlay::Part::Look);
    kit.Move(4, {l.look.x + 30, l.look.height - 10});
    EXPECT_EQ(kit.TakeLookDelta(), (engine::Vector2{20, 0}));
    EXPECT_EQ(kit.TakeLookDelta(), (engine::Vector2{0, 0}));
    kit.Release(3);
    EXPECT_EQ(kit.Stick(), (engine::Vector2{0, 0}));
    EXPECT_EQ(kit.Press(5, {5, 700}), desktop::TouchOverlay::Part::None);  // top left: the world's
}

}  // namespace
