// World and local poses through a hierarchy, and re-parenting.

#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Object;
using engine::Quaternion;
using engine::Vector3;

// Builds hierarchies of one to three objects and checks how world and local poses follow from each
// other, how names are looked up and how a change of parent affects pose and activity. Poses are
// compared here component by component within 1e-4, since rotations and divisions leave rounding
// errors. The last tests hand over a parent that is already destroyed, by three different routes,
// and expect the object to end up as an active root with a log entry.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public enginetest::EngineTest {};

TEST_F(TransformTest, ChildWorldPoseComposesParentTranslationRotationAndScale) {
    auto* parent = Object::Create("P");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});  // forward turns to +x
    parent->transform().SetLocalScale({2, 2, 2});
    auto* child = Object::Create("C", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 1});
    // Scale comes first, then rotation, then translation: (0,0,1) doubles to (0,0,2), turns to
    // (2,0,0) and moves by 10 to (12,0,0).
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(child->transform().forward(), {1, 0, 0});
    ExpectNear(child->transform().lossyScale(), {2, 2, 2});
    // The same steps backwards: 12 - 10 = 2 along x, turned back to z and halved to 1.
    ExpectNear(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, SettingWorldPositionUnderAParentComputesTheLocalOne) {
    auto* parent = Object::Create("P");
    parent->transform().SetPosition({0, 5, 0});
    parent->transform().SetLocalScale({2, 1, 1});
    auto* child = Object::Create("C", &parent->transform());
    child->transform().SetPosition({4, 5, 0});
    // The parent's offset is taken off before its scale is divided out: x is (4 - 0) / 2 = 2 and y
    // is 5 - 5 = 0.
    ExpectNear(child->transform().localPosition(), {2, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
    auto* a = Object::Create("A");
    a->transform().SetPosition({1, 2, 3});
    auto* parent = Object::Create("P");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 2});

    // With true the world pose is kept and the local one recomputed; under a parent scaled by 2, a
    // world scale of 1 needs a local 0.5.
    a->transform().SetParent(&parent->transform(), true);
    ExpectNear(a->transform().position(), {1, 2, 3});
    ExpectNear(a->transform().lossyScale(), {1, 1, 1});
    ExpectNear(a->transform().localScale(), {0.5f, 0.5f, 0.5f});

    auto* b = Object::Create("B");
    b->transform().SetPosition({1, 0, 0});
    // With false the local values are kept and the world pose follows from the new parent: 10 + 2
    // * 1 = 12.
    b->transform().SetParent(&parent->transform(), false);
    ExpectNear(b->transform().localPosition(), {1, 0, 0});
    ExpectNear(b->transform().position(), {12, 0, 0});
}

TEST_F(TransformTest, ReparentingUnderADescendantIsRefused) {
    auto* a = Object::Create("A");
    auto* b = Object::Create("B", &a->transform());
    // B already hangs under A, so accepting this would close a loop in the hierarchy. The call is
    // logged and A stays a root.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(log->Count("its own ancestor"), 1);
}

TEST_F(TransformTest, MovingUnderAnInactiveParentDeactivatesInTheHierarchy) {
    auto* hidden = Object::Create("Hidden");
    hidden->SetActive(false);
    auto* a = Object::Create("A");
    a->transform().SetParent(&hidden->transform());
    EXPECT_FALSE(a->activeInHierarchy());
    // The object was never deactivated itself, so leaving the inactive parent is enough to make it
    // active again, with no call to SetActive.
    a->transform().SetParent(nullptr);
    EXPECT_TRUE(a->activeInHierarchy());
}

TEST_F(TransformTest, FindDescendsByNameAndSkipsDestroyedChildren) {
    auto* root = Object::Create("Root");
    auto* panel = Object::Create("Panel", &root->transform());
    auto* first = Object::Create("Button", &panel->transform());
    auto* second = Object::Create("Button", &panel->transform());
    // Two children share the name; the one added first is found.
    EXPECT_EQ(root->transform().Find("Panel/Button"), &first->transform());
    // No frame runs after this, so the destroyed button has not been freed yet and Find has to
    // pass over it by itself.
    Object::Destroy(first);
    EXPECT_EQ(root->transform().Find("Panel/Button"), &second->transform());
    EXPECT_EQ(root->transform().Find("Panel/Missing"), nullptr);
}

TEST_F(TransformTest, LookAtTurnsForwardTowardTheTarget) {
    auto* a = Object::Create("A");
    a->transform().SetPosition({0, 0, 0});
    // The target lies as far down as ahead, so the normalized direction is about (0, -0.707,
    // 0.707) and the pitch is 45 degrees.
    a->transform().LookAt(Vector3{0, -10, 10});
    ExpectNear(a->transform().forward(), Vector3{0, -1, 1}.Normalized());
    EXPECT_NEAR(a->transform().eulerAngles().x, 45.0f, 1e-3f);  // positive pitch looks down
}

// A destroyed parent, however it is given, leaves the object a live root in the scene.
struct DestroyedParentCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything. It gets the
    // transform of a destroyed parent and returns the object it tried to place there.
    Object* (*place)(engine::Transform& destroyedParent);
};

class DestroyedParentTest : public enginetest::EngineTest,
                            public ::testing::WithParamInterface<DestroyedParentCase> {};

TEST_P(DestroyedParentTest, IsRefusedAndTheObjectStaysALiveRoot) {
    auto* gone = Object::Create("Gone");
    // Away from the origin, so that an object created under this parent after all would end up at
    // x = 5 and fail the position check.
    gone->transform().SetPosition({5, 0, 0});
    Object::Destroy(gone);
    // The parent is destroyed but not yet freed, since no frame has run, so its transform can
    // still be passed on.
    Object* placed = GetParam().place(gone->transform());
    ASSERT_NE(placed, nullptr);
    Frames(1);  // the destroyed parent is freed here
    EXPECT_EQ(placed->transform().parent(), nullptr);
    EXPECT_TRUE(placed->activeInHierarchy());
    ExpectNear(placed->transform().position(), {0, 0, 0});
    EXPECT_TRUE(log->Contains("Gone"));
}

// At namespace scope because the captureless lambda in the Instantiate case needs to reach it.
const engine::Template kSapling("Sapling", [](const std::string& name) { return Object::Create(name); });

INSTANTIATE_TEST_SUITE_P(
    Transform, DestroyedParentTest,
    ::testing::Values(
        DestroyedParentCase{"SetParent",
                            [](engine::Transform& p) {
                                auto* b = Object::Create("B");
                                b->transform().SetParent(&p);
                                return b;
                            }},
        DestroyedParentCase{"Create", [](engine::Transform& p) { return Object::Create("B", &p); }},
        DestroyedParentCase{"Instantiate", [](engine::Transform& p) { return engine::Instantiate(kSapling, &p); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
