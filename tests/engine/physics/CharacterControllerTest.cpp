// The character controller: collide and slide, ground, velocity, what blocks it.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::CharacterController;
using engine::Object;
using engine::Vector3;

// Moves its controller by `perFrame` every frame.
class Mover : public engine::Component {
public:
    Vector3 perFrame;
    engine::CollisionFlags last = engine::CollidedNone;
    // Moving inside the frame's update means that velocity is measured against that frame's delta
    // time. The controller must sit on the same object, because the lookup is dereferenced without
    // a check.
    void OnUpdate() override { last = object().GetComponent<CharacterController>()->Move(perFrame); }
};

// Gives each test a large floor and a player with a controller standing on it at the origin. Tests
// add their own obstacles through Box before they move.
class CharacterControllerTest : public enginetest::EngineTest {
protected:
    Object* player = nullptr;
    CharacterController* cc = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        // Centred at -0.5 with height 1, so the walkable top is at y = 0.
        Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
        player = Object::Create("Player");
        cc = player->AddComponent<CharacterController>();
        cc->center = {0, 1, 0};  // feet at the object's origin
    }
    // Size goes on the collider and the transform's scale is left alone. The collider is returned
    // so that a test can turn it into a trigger or rotate it.
    engine::BoxCollider* Box(const std::string& name, Vector3 at, Vector3 size) {
        Object* o = Object::Create(name);
        o->transform().SetPosition(at);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->size = size;
        return box;
    }
    Vector3 Position() const { return player->transform().position(); }
};

TEST_F(CharacterControllerTest, FallsOntoTheGroundAndRestsThere) {
    player->transform().SetPosition({0, 0.3f, 0});
    // The full step would end at y = -0.2; the ground cuts it short at 0.
    EXPECT_EQ(cc->Move({0, -0.5f, 0}), engine::CollidedBelow);
    EXPECT_NEAR(Position().y, 0, 1e-4f);
    EXPECT_TRUE(cc->isGrounded());
    cc->Move({0, -0.033f, 0});  // the small push of gravity every frame keeps it grounded, in place
    EXPECT_NEAR(Position().y, 0, 1e-4f);
    EXPECT_TRUE(cc->isGrounded());
    cc->Move({0, 1, 0});
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_NEAR(cc->worldCenter().y, 2, 1e-4f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallInsteadOfStopping) {
    Box("Wall", {2, 1, 0}, {1, 4, 40});  // its face at x = 1.5
    cc->Move({3, 0, 1});
    EXPECT_NEAR(Position().x, 1.0f, 1e-3f);  // radius 0.5 from the face
    EXPECT_NEAR(Position().z, 1.0f, 1e-3f);  // the part along the wall is kept
    EXPECT_NE(cc->collisionFlags() & engine::CollidedSides, 0);
}

TEST_F(CharacterControllerTest, AFastMoveDoesNotTunnelThroughAThinWall) {
    // The fence spans x = 2.95 to 3.05 and the requested end is at 6, well beyond it. Testing for
    // overlap at the end position alone would miss it.
    Box("Fence", {3, 1, 0}, {0.1f, 4, 40});
    cc->Move({6, 0, 0});
    EXPECT_LT(Position().x, 3.0f);
}

TEST_F(CharacterControllerTest, TriggersAndItsOwnBodyPartsDoNotBlockIt) {
    Box("Zone", {1, 1, 0}, {1, 2, 1})->isTrigger = true;
    // Parenting to the player is what makes the bat part of the character. It overlaps the capsule
    // from the start, so counting it as an obstacle would hold the player in place.
    Object* bat = Object::Create("Bat", &player->transform());
    bat->transform().SetLocalPosition({0.6f, 1, 0});
    bat->AddComponent<engine::BoxCollider>();  // solid, but part of the character
    cc->Move({2, 0, 0});
    EXPECT_NEAR(Position().x, 2, 1e-4f);
}

TEST_F(CharacterControllerTest, AnotherControllerBlocksIt) {
    Object* other = Object::Create("Other");
    other->transform().SetPosition({2, 0, 0});
    other->AddComponent<CharacterController>()->center = {0, 1, 0};
    cc->Move({2, 0, 0});
    // Both radii are 0.5, so the centres stay 1 apart: 2 - 1 = 1.
    EXPECT_NEAR(Position().x, 1, 1e-3f);
}

TEST_F(CharacterControllerTest, VelocityIsTheDisplacementOverTheFrameAndZeroAtTimeScaleZero) {
    // Frames drives the move through a component so that the displacement has a frame time to be
    // divided by: 0.1 / 0.05 = 2.
    auto* mover = player->AddComponent<Mover>();
    mover->perFrame = {0.1f, 0, 0};
    Frames(1, 0.05f);
    EXPECT_NEAR(cc->velocity().x, 2.0f, 1e-3f);
    Box("Wall", {0.75f, 1, 0}, {0.2f, 4, 4});  // face at x = 0.65: room for half a step
    Frames(1, 0.05f);
    EXPECT_NEAR(Position().x, 0.15f, 1e-3f);
    // Velocity reports the distance covered, not the one asked for: 0.05 / 0.05 = 1.
    EXPECT_NEAR(cc->velocity().x, 1.0f, 1e-3f);
    Frames(1, 0.05f);
    EXPECT_NEAR(cc->velocity().x, 0.0f, 1e-3f);  // pressed against the wall
    engine::Time::SetTimeScale(0);
    // The new motion runs along the wall, so the zero velocity below comes from the stopped time
    // and not from being blocked. Dividing by a zero frame time would give infinity or NaN.
    mover->perFrame = {0, 0, 0.1f};
    Frames(1, 0.05f);
    EXPECT_EQ(cc->velocity(), Vector3::zero());
}

TEST_F(CharacterControllerTest, ADisabledControllerOrOneOnAnInactiveObjectMovesNothing) {
    cc->SetEnabled(false);
    EXPECT_EQ(cc->Move({1, 0, 0}), engine::CollidedNone);
    EXPECT_EQ(Position(), Vector3::zero());
    // Enabled again so that the second half depends on the inactive object alone.
    cc->SetEnabled(true);
    player->SetActive(false);
    cc->Move({1, 0, 0});
    EXPECT_EQ(Position(), Vector3::zero());
}

TEST_F(CharacterControllerTest, AMotionThatIsNotFiniteIsRefusedAndTheCharacterStays) {
    // A start away from the origin shows that the character stays put and is not reset to zero.
    player->transform().SetPosition({1, 0, 1});
    cc->Move({std::nanf(""), 0, 0});
    cc->Move({0, -std::numeric_limits<float>::infinity(), 0});
    EXPECT_EQ(Position(), (Vector3{1, 0, 1}));
    EXPECT_EQ(log->Count("CharacterController.Move ignored a motion that is not finite on Player"), 2);
}

TEST_F(CharacterControllerTest, TriggersSeeTheControllerWalkIn) {
    struct Count : engine::Component {
        int enters = 0;
        void OnTriggerEnter(engine::Collider&) override { ++enters; }
    };
    auto* zone = Box("Slot", {3, 1, 0}, {2, 2, 2});
    zone->isTrigger = true;
    auto* slotCount = zone->object().AddComponent<Count>();
    auto* playerCount = player->AddComponent<Count>();
    auto* mover = player->AddComponent<Mover>();
    mover->perFrame = {0.1f, 0, 0};
    // The slot begins at x = 2, so the capsule's front enters once the player passes x = 1.5,
    // about halfway. The frames spent inside afterwards must not count as further enters.
    Frames(30, 0.02f);  // 3 units: inside the slot
    EXPECT_EQ(slotCount->enters, 1);  // the ground below only touches it
    EXPECT_EQ(playerCount->enters, 1);
    // The controller is itself a collider that queries find. The slot overlaps this sphere too,
    // but the player was created earlier and so comes first.
    EXPECT_EQ(engine::Physics::OverlapSphere(cc->worldCenter(), 0.1f).front(), static_cast<engine::Collider*>(cc));
}

}  // namespace

namespace {

// The two results are separate because a character stopped by a steep ramp still stands on the
// flat ground at its foot: grounded, yet not climbing.
struct SlopeCase {
    float degrees;
    bool grounded;
    bool climbs;
};

class CharacterControllerSlopes : public CharacterControllerTest, public ::testing::WithParamInterface<SlopeCase> {};

// Walking into a ramp: one flatter than the slope limit is ground and is climbed
// by sliding; a steeper one is a wall.
TEST_P(CharacterControllerSlopes, GroundIsWhatIsFlatterThanTheSlopeLimit) {
    const SlopeCase& sc = GetParam();
    engine::BoxCollider* ramp = Box("Ramp", {3, 0, 0}, {4, 1, 4});
    ramp->transform().SetEulerAngles({0, 0, sc.degrees});  // rises toward +x, its low end under the ground
    player->transform().SetPosition({0, 0.5f, 0});
    // The small downward part keeps the character pressed to the surface, so the ground state is
    // fresh after the last step.
    for (int i = 0; i < 50; ++i) cc->Move({0.1f, -0.05f, 0});
    EXPECT_EQ(cc->isGrounded(), sc.grounded) << sc.degrees;
    // The start height is 0.5 and the character first sinks to the floor, so ending above 0.5
    // takes a real climb.
    EXPECT_EQ(Position().y > 0.5f, sc.climbs) << sc.degrees << " y " << Position().y;
}

// The slope limit is left at its default, which these rows place between 40 and 60 degrees.
INSTANTIATE_TEST_SUITE_P(Table, CharacterControllerSlopes,
                         ::testing::Values(SlopeCase{20, true, true}, SlopeCase{40, true, true},
                                           SlopeCase{60, true, false}));

}  // namespace
