// Shapes and the physics queries: overlaps, ray casts (also from the camera),
// sphere checks and overlaps in creation order, closest points.

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Shapes.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Object;
using engine::Physics;
using engine::Quaternion;
using engine::Vector3;
using engine::WorldShape;

// Compares axis by axis, so a failure tells which coordinate is off. These are EXPECT checks, so
// the calling test carries on after a mismatch.
void ExpectNear(Vector3 got, Vector3 want, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// --- shape overlaps

struct OverlapCase {
    // Becomes the suffix of the generated test's name, so it must be unique in the table and made
    // of letters and digits.
    const char* name;
    WorldShape s, t;
    bool overlap;
};

class ShapeOverlap : public ::testing::TestWithParam<OverlapCase> {};

// The table lists a pair in one order; asking in both orders checks that the answer does not
// depend on which shape comes first.
TEST_P(ShapeOverlap, MatchesTheGeometry) {
    const auto& c = GetParam();
    EXPECT_EQ(engine::shapes::Overlap(c.s, c.t), c.overlap);
    EXPECT_EQ(engine::shapes::Overlap(c.t, c.s), c.overlap);  // either way round
}

// Turned about y, a box with half size 0.5 points an edge along x and reaches sqrt(0.5), about
// 0.707, instead of 0.5. The turned rows below depend on this.
const Quaternion kTurn45 = Quaternion::Euler(0, 45, 0);
// The last argument holds half sizes, so this box spans -0.5 to 0.5 on each axis.
const WorldShape kUnitBox = WorldShape::Box({0, 0, 0}, Quaternion::identity(), {0.5f, 0.5f, 0.5f});

INSTANTIATE_TEST_SUITE_P(
    Table, ShapeOverlap,
    ::testing::Values(
        OverlapCase{"SpheresApart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2.01f, 0, 0}, 1), false},
        OverlapCase{"SpheresTouchingDoNotCount", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2, 0, 0}, 1), false},
        OverlapCase{"SpheresOverlap", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({1.9f, 0, 0}, 1), true},
        OverlapCase{"SphereNearBoxCorner", kUnitBox, WorldShape::Sphere({0.9f, 0.9f, 0}, 0.5f), false},
        OverlapCase{"SphereAtBoxFace", kUnitBox, WorldShape::Sphere({0.9f, 0, 0}, 0.5f), true},
        OverlapCase{"SmallSphereInsideBox", kUnitBox, WorldShape::Sphere({0.1f, 0, 0}, 0.01f), true},
        OverlapCase{"TurnedBoxReachesFurther", WorldShape::Box({0, 0, 0}, kTurn45, {0.5f, 0.5f, 0.5f}),
                    WorldShape::Sphere({0.68f, 0, 0}, 0.05f), true},
        OverlapCase{"BoxesApart", kUnitBox, WorldShape::Box({1.01f, 0, 0}, Quaternion::identity(), {0.5f, 0.5f, 0.5f}), false},
        OverlapCase{"BoxesTouchingDoNotCount", kUnitBox, WorldShape::Box({1, 0, 0}, Quaternion::identity(), {0.5f, 0.5f, 0.5f}), false},
        OverlapCase{"BoxesOverlap", kUnitBox, WorldShape::Box({0.99f, 0.5f, 0}, Quaternion::identity(), {0.5f, 0.5f, 0.5f}), true},
        OverlapCase{"TurnedBoxCornerReachesBox", kUnitBox, WorldShape::Box({1.15f, 0, 0}, kTurn45, {0.5f, 0.5f, 0.5f}), true},
        OverlapCase{"TurnedBoxCornerFallsShort", kUnitBox, WorldShape::Box({1.25f, 0, 0}, kTurn45, {0.5f, 0.5f, 0.5f}), false},
        OverlapCase{"CapsuleSideOnBox", kUnitBox, WorldShape::Capsule({0.9f, -2, 0}, {0.9f, 2, 0}, 0.5f), true},
        OverlapCase{"CapsuleBesideBox", kUnitBox, WorldShape::Capsule({1.1f, -2, 0}, {1.1f, 2, 0}, 0.5f), false},
        OverlapCase{"CapsuleThroughBox", kUnitBox, WorldShape::Capsule({-3, 0, 0}, {3, 0, 0}, 0.1f), true},
        OverlapCase{"CapsuleEndOverBox", kUnitBox, WorldShape::Capsule({0, 0.9f, 0}, {0, 3, 0}, 0.5f), true},
        OverlapCase{"CapsuleDiagonalPastCorner", kUnitBox, WorldShape::Capsule({1.2f, 0, -1}, {0, 0, 2}, 0.05f), false},
        OverlapCase{"SphereOnCapsuleEnd", WorldShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f), WorldShape::Sphere({0, 2.9f, 0}, 0.5f), true},
        OverlapCase{"SphereBesideCapsule", WorldShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f), WorldShape::Sphere({1.01f, 1, 0}, 0.5f), false},
        OverlapCase{"CapsulesCrossing", WorldShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.2f),
                    WorldShape::Capsule({0, 0.3f, -1}, {0, 0.3f, 1}, 0.2f), true},
        OverlapCase{"CapsulesParallelApart", WorldShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.2f),
                    WorldShape::Capsule({0.5f, 0, 0}, {0.5f, 2, 0}, 0.2f), false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- ray casts and the other queries

class PhysicsQueryTest : public enginetest::EngineTest {
protected:
    // The layer is set before the collider is added. The collider keeps its default size, 1 across
    // for boxes and spheres, and tests change it through the returned pointer.
    template <class C>
    C* Make(const std::string& name, Vector3 at, int layer = 0) {
        Object* o = Object::Create(name);
        o->transform().SetPosition(at);
        o->layer = layer;
        return o->AddComponent<C>();
    }
};

TEST_F(PhysicsQueryTest, RaycastFindsTheNearestHitWithPointNormalAndDistance) {
    // The farther box is created first, so returning the first collider found would fail.
    Make<engine::BoxCollider>("Far", {0, 0, 10});
    Make<engine::SphereCollider>("Near", {0, 0, 5});
    engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.collider->object().name, "Near");
    EXPECT_EQ(hit.transform(), &hit.collider->transform());
    // Centre at 5 minus the default radius 0.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    ExpectNear(hit.point, {0, 0, 4.5f});
    ExpectNear(hit.normal, {0, 0, -1});
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit, 4.4f));  // beyond the distance
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, -1}}, hit));       // behind the origin
}

TEST_F(PhysicsQueryTest, RaycastHonoursMasksTriggersAndStartingInside) {
    auto* wall = Make<engine::BoxCollider>("Wall", {0, 0, 3}, 8);
    auto* zone = Make<engine::SphereCollider>("Zone", {0, 0, 1});
    zone->isTrigger = true;
    // Stands between the zone and the wall, so a query that fails to skip its layer would report
    // it in place of the wall.
    Make<engine::BoxCollider>("Hidden", {0, 0, 2}, engine::kIgnoreRaycastLayer);
    engine::RaycastHit hit;
    const engine::Ray ray{{0, 0, 0}, {0, 0, 1}};

    ASSERT_TRUE(Physics::Raycast(ray, hit));  // triggers count by default; layer 2 does not
    EXPECT_EQ(hit.collider, zone);
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100, Physics::DefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, wall);
    // A static switch that sets what queries do when they are given no trigger argument. The
    // remaining casts here rely on it being off.
    Physics::queriesHitTriggers = false;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, wall);
    // AllLayers also takes in the layer that the default mask leaves out, so the box at z = 2 now
    // hides the wall. The zone is nearer still, but stays skipped as a trigger.
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100, Physics::AllLayers));
    EXPECT_EQ(hit.collider->object().name, "Hidden");
    // The zone is the one collider on the default layer, and triggers are off, so nothing is left
    // to hit.
    EXPECT_FALSE(Physics::Raycast(ray, hit, 100, engine::LayerMask::GetMask({"Default"})));

    // A ray starting inside the wall does not hit it; a disabled collider is not there.
    EXPECT_FALSE(Physics::Raycast({{0, 0, 3}, {0, 0, 1}}, hit, 100, 1 << 8));
    // The wall is alone on layer 8, so the miss below can only come from its being disabled.
    wall->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(ray, hit, 100, 1 << 8));
}

TEST_F(PhysicsQueryTest, RaycastMeetsTurnedBoxesAndCapsules) {
    auto* box = Make<engine::BoxCollider>("Box", {0, 0, 5});
    box->transform().SetEulerAngles({0, 45, 0});
    engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.distance, 5 - std::sqrt(0.5f), 1e-4f);  // the box's edge points at the ray
    // The capsule goes in the same place, and the box would otherwise still be in the way.
    box->SetEnabled(false);

    auto* capsule = Make<engine::CapsuleCollider>("Capsule", {0, 0, 5});
    capsule->direction = 0;  // lying along x
    // The height includes the rounded ends: with radius 0.5 the straight part runs from x = -1.5
    // to 1.5 and the tips lie at -2 and 2.
    capsule->height = 4;
    // x = 1.5 is the very end of the straight part, where side and cap meet, and the normal must
    // still point straight back.
    ASSERT_TRUE(Physics::Raycast({{1.5f, 0, 0}, {0, 0, 1}}, hit));  // its side
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    ExpectNear(hit.normal, {0, 0, -1});
    // Runs along the capsule's own axis, where the side cannot be hit and the cap must answer: 5 -
    // 2 = 3.
    ASSERT_TRUE(Physics::Raycast({{5, 0, 5}, {-1, 0, 0}}, hit));  // its rounded end
    EXPECT_NEAR(hit.distance, 3, 1e-4f);
    ExpectNear(hit.normal, {1, 0, 0});
    ASSERT_TRUE(Physics::Raycast({{3, 0, 5}, {-1, 0, 0}}, hit, 10, Physics::AllLayers));
    EXPECT_NEAR(hit.distance, 1, 1e-4f);
}

TEST_F(PhysicsQueryTest, ScaledCollidersGrowWithTheirObject) {
    auto* sphere = Make<engine::SphereCollider>("Ball", {0, 0, 10});
    // The radius becomes 0.5 * 4 = 2, so the ray through the centre meets the ball at 10 - 2 = 8.
    sphere->transform().SetLocalScale({1, 4, 2});  // the largest axis scales the radius
    // The offset uses the scale of its own axis, 0.25 * 4 = 1, which is why the ray starts at y =
    // 1.
    sphere->center = {0, 0.25f, 0};                // scaled too: 1 unit up
    engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0, 1, 0}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.distance, 8, 1e-4f);
}

TEST_F(PhysicsQueryTest, ARayFromTheCameraThroughATapHitsWhatIsUnderIt) {
    // Fixes the pixel size before the camera is used, so that (400, 300) is the middle of the
    // view.
    engine::Screen::SetSize(800, 600);
    Object* cam = Object::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 10, -10});
    cam->transform().LookAt({0, 0, 0});
    cam->AddComponent<engine::Camera>();
    auto* plot = Make<engine::BoxCollider>("GardenPlot", {0, 0, 0});
    // Half of 0.2 puts the top of the plot at y = 0.1, the height used in the expected points.
    plot->size = {2, 0.2f, 2};
    Make<engine::BoxCollider>("GardenPlot2", {3, 0, 0})->size = {2, 0.2f, 2};

    engine::Camera* main = engine::Camera::main();
    // An ASSERT, because the pointer is dereferenced from here on.
    ASSERT_NE(main, nullptr);
    engine::RaycastHit hit;
    // The hit lies about 14 units away, so a limit of 100 reaches it and the limit of 5 used
    // further down does not.
    ASSERT_TRUE(Physics::Raycast(main->ScreenPointToRay({400, 300, 0}), hit, 100));
    EXPECT_EQ(hit.collider, plot);
    // The ray drops at 45 degrees from (0, 10, -10): after 9.9 down it is also 9.9 forward, at z =
    // -0.1. The tolerance is wider to allow for rounding in the projection.
    ExpectNear(hit.point, {0, 0.1f, -0.1f}, 1e-3f);
    // The screen point of the second plot leads back to it.
    Vector3 screen = main->WorldToScreenPoint({3, 0.1f, 0});
    // Depth is replaced by 0, so the pixel position alone has to lead back to the plot.
    ASSERT_TRUE(Physics::Raycast(main->ScreenPointToRay({screen.x, screen.y, 0}), hit, 100));
    EXPECT_EQ(hit.collider->object().name, "GardenPlot2");
    // Too short a ray, or the sky, hits nothing.
    EXPECT_FALSE(Physics::Raycast(main->ScreenPointToRay({400, 300, 0}), hit, 5));
    EXPECT_FALSE(Physics::Raycast(main->ScreenPointToRay({400, 599, 0}), hit, 100));
}

TEST_F(PhysicsQueryTest, OverlapSphereListsInCreationOrderWhateverTheDistance) {
    // The farthest of the overlapping colliders is created first, so a list sorted by distance
    // would come out differently. Its surface reaches in to x = 0.4.
    auto* c = Make<engine::SphereCollider>("C", {0.9f, 0, 0});
    auto* a = Make<engine::BoxCollider>("A", {0.2f, 0, 0});
    auto* trigger = Make<engine::SphereCollider>("T", {0, 0, 0});
    trigger->isTrigger = true;
    auto* other = Make<engine::SphereCollider>("OtherLayer", {0, 0.5f, 0}, 9);
    Make<engine::SphereCollider>("FarAway", {5, 0, 0});

    // Comparing whole vectors checks order and count as well as membership.
    std::vector<engine::Collider*> expected{c, a, trigger, other};
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1), expected);
    expected = {c, a, other};
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, Physics::AllLayers, engine::QueryTriggerInteraction::Ignore), expected);
    expected = {other};
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, 1 << 9), expected);
    // Deactivating and reactivating keeps the creation order.
    c->object().SetActive(false);
    // A list that appended colliders as they become active would now have C at the back.
    c->object().SetActive(true);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1).front(), c);
}

TEST_F(PhysicsQueryTest, CheckSphereFindsGroundOnItsLayersOnly) {
    auto* ground = Make<engine::BoxCollider>("Ground", {0, -0.5f, 0}, 6);
    ground->size = {20, 1, 20};
    const int groundLayers = 1 << 6;
    // The sphere's lowest point is 0.14 - 0.28 = -0.14, below the ground's top at 0. At height 0.3
    // it would be 0.02 above it.
    EXPECT_TRUE(Physics::CheckSphere({0, 0.14f, 0}, 0.28f, groundLayers, engine::QueryTriggerInteraction::Ignore));
    EXPECT_FALSE(Physics::CheckSphere({0, 0.3f, 0}, 0.28f, groundLayers));  // hovering
    EXPECT_FALSE(Physics::CheckSphere({0, 0.14f, 0}, 0.28f, 0));            // no layers
    // With the same shape and layer, the trigger argument alone now decides between the two
    // answers below.
    ground->isTrigger = true;
    EXPECT_FALSE(Physics::CheckSphere({0, 0.14f, 0}, 0.28f, groundLayers, engine::QueryTriggerInteraction::Ignore));
    EXPECT_TRUE(Physics::CheckSphere({0, 0.14f, 0}, 0.28f, groundLayers, engine::QueryTriggerInteraction::Collide));
}

TEST_F(PhysicsQueryTest, ClosestPointLiesOnTheSurfaceOrIsThePointInside) {
    auto* box = Make<engine::BoxCollider>("Box", {0, 0, 0});
    box->transform().SetEulerAngles({0, 90, 0});
    // After the quarter turn the box spans -1 to 1 in x and y and -2 to 2 in z.
    box->size = {4, 2, 2};  // turned: 4 long along z
    ExpectNear(Physics::ClosestPoint({0, 0, 5}, *box), {0, 0, 2});
    // Outside on two axes, so both are clamped and the answer lies on an edge.
    ExpectNear(Physics::ClosestPoint({3, 3, 0}, *box), {1, 1, 0});
    ExpectNear(Physics::ClosestPoint({0.2f, 0.3f, 0.4f}, *box), {0.2f, 0.3f, 0.4f});

    auto* sphere = Make<engine::SphereCollider>("Ball", {10, 0, 0});
    ExpectNear(sphere->ClosestPoint({10, 5, 0}), {10, 0.5f, 0});
    auto* capsule = Make<engine::CapsuleCollider>("Pill", {20, 0, 0});
    // y = 0.2 is within the straight part, which runs from -0.5 to 0.5, so the height is kept and
    // x stops at the radius. A point above the capsule gets its tip at y = 1 instead.
    ExpectNear(capsule->ClosestPoint({22, 0.2f, 0}), {20.5f, 0.2f, 0});
    ExpectNear(capsule->ClosestPoint({20, 3, 0}), {20, 1, 0});
}

TEST(LayerMaskTest, NamesAndMasks) {
    engine::LayerMask::SetLayerName(6, "Ground");
    EXPECT_EQ(engine::LayerMask::NameToLayer("Ground"), 6);
    // Callers must check for -1 before shifting by the result, since a negative shift is
    // undefined.
    EXPECT_EQ(engine::LayerMask::NameToLayer("Nothing"), -1);
    EXPECT_EQ(engine::LayerMask::LayerToName(0), "Default");
    EXPECT_EQ(engine::LayerMask::LayerToName(40), "");
    // The unknown name adds no bit: 1 + 64 = 65.
    EXPECT_EQ(engine::LayerMask::GetMask({"Default", "Ground", "Nothing"}), (1 << 0) | (1 << 6));
    // Layer 31 is the sign bit of a 32-bit int, so the mask is negative and Contains cannot rely
    // on a greater-than-zero test.
    engine::LayerMask mask = 1 << 31;
    EXPECT_TRUE(mask.Contains(31));
    EXPECT_FALSE(mask.Contains(30));
    // The value that a failed name lookup returns must count as not contained.
    EXPECT_FALSE(mask.Contains(-1));
    // This cleared bit is what lets default ray casts pass through objects on that layer.
    EXPECT_EQ(Physics::DefaultRaycastLayers & (1 << engine::kIgnoreRaycastLayer), 0);
}

}  // namespace
