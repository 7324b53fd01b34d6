// Small visual effects: the look-at that follows the main camera, the pop-in
// scale and the movement particles.

#include "engine/animation/LookAtConstraint.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "garden/LookAtCameraAssigner.h"
#include "garden/ParticleOnMove.h"
#include "garden/ScaleAnimator.h"
#include "tests/garden/GardenTest.h"

namespace {

using engine::Object;
using engine::Vector3;
using gardentest::GardenTest;

// Checks three small components by changing their object and reading the result, either at once or
// after frames of this fixed step. The look-at assigner and the scale animator react to being
// enabled and disabled, so those tests toggle the component and check before any frame runs. The
// particle switch compares positions between frames, so its test moves the object once per frame.
// The fixed step makes the sampled animation the same on every run.
constexpr float kDt = 0.02f;

class VisualEffectsTest : public GardenTest {
protected:
    // The tag is what makes this the main camera, so it is set before the camera component is
    // added.
    static engine::Camera* MakeCamera(const char* name) {
        auto* o = Object::Create(name);
        o->tag = "MainCamera";
        return o->AddComponent<engine::Camera>();
    }
    // Reads x alone, which is enough as long as the scale is the same on all axes.
    static float Scale(const Object& o) { return o.transform().localScale().x; }
};

// --- look-at

TEST_F(VisualEffectsTest, LookAtFollowsTheMainCameraOfEachEnabling) {
    engine::Camera* first = MakeCamera("FirstCamera");
    auto* label = Object::Create("Label");
    auto* constraint = label->AddComponent<engine::LookAtConstraint>();
    constraint->AddSource({&label->transform(), 0.5f});  // authored sources are replaced
    auto* assigner = label->AddComponent<LookAtCameraAssigner>();
    // No frame has run yet: adding the component is enough to swap the authored source for the
    // camera.
    ASSERT_EQ(constraint->sourceCount(), 1);
    EXPECT_EQ(constraint->GetSource(0).sourceTransform.get(), &first->transform());
    EXPECT_FLOAT_EQ(constraint->GetSource(0).weight, 1.0f);

    // The first camera goes before the second is made, so only one object carries the tag when the
    // assigner looks again.
    Object::Destroy(&first->object());
    engine::Camera* second = MakeCamera("SecondCamera");
    // The camera is looked up on enabling, so the component is switched off and on to make it find
    // the new one.
    assigner->SetEnabled(false);
    assigner->SetEnabled(true);
    ASSERT_EQ(constraint->sourceCount(), 1);
    EXPECT_EQ(constraint->GetSource(0).sourceTransform.get(), &second->transform());
}

TEST_F(VisualEffectsTest, LookAtWithoutAMainCameraWarnsAndKeepsNoSource) {
    auto* label = Object::Create("Label");
    auto* constraint = label->AddComponent<engine::LookAtConstraint>();
    constraint->AddSource({&label->transform(), 1});
    label->AddComponent<LookAtCameraAssigner>();
    // The authored source is removed even though there is no camera to put in its place.
    EXPECT_EQ(constraint->sourceCount(), 0);
    EXPECT_TRUE(log->Contains("No Main Camera found in the scene!"));
}

// --- pop-in scale

TEST_F(VisualEffectsTest, EnablingPopsInFromNothingOvershootingToExactlyUnitScale) {
    auto* panel = Object::Create("Panel");
    panel->transform().SetLocalScale(Vector3::one() * 3);  // the authored scale is not kept
    panel->AddComponent<ScaleAnimator>();
    EXPECT_FLOAT_EQ(Scale(*panel), 0.0f);
    float peak = 0;
    // Thirty steps of 0.02 s cover 0.6 s. The peak is sampled after every frame because the
    // overshoot shows only on the way; the final scale is back at 1.
    for (int i = 0; i < 30; ++i) {
        Frames(1, kDt);
        peak = std::max(peak, Scale(*panel));
    }
    EXPECT_GT(peak, 1.0f);
    EXPECT_FLOAT_EQ(Scale(*panel), 1.0f);
}

TEST_F(VisualEffectsTest, DisablingPopsOutFromUnitScaleAndReEnablingRestartsFromNothing) {
    auto* panel = Object::Create("Panel");
    auto* pop = panel->AddComponent<ScaleAnimator>();
    Seconds(0.2f, kDt);
    pop->SetEnabled(false);
    // Checked before any frame runs: the pop-out starts from exactly 1, wherever the pop-in had
    // got to.
    EXPECT_FLOAT_EQ(Scale(*panel), 1.0f);
    Frames(3, kDt);
    EXPECT_GT(Scale(*panel), 1.0f);  // in-back swells a little before it shrinks
    pop->SetEnabled(true);
    EXPECT_FLOAT_EQ(Scale(*panel), 0.0f);
    // Long enough for either animation to finish. A pop-out still running beside the pop-in would
    // pull the scale away from 1.
    Seconds(0.6f, kDt);
    EXPECT_FLOAT_EQ(Scale(*panel), 1.0f);  // only the pop-in ran to its end
    pop->SetEnabled(false);
    Seconds(0.6f, kDt);
    EXPECT_FLOAT_EQ(Scale(*panel), 0.0f);
}

// --- movement particles

TEST_F(VisualEffectsTest, ParticlesRunOnlyInFramesThatMoveMoreThanTheThreshold) {
    auto* dust = Object::Create("Dust");
    auto* ps = dust->AddComponent<engine::ParticleSystem>();
    ps->loop = true;
    dust->AddComponent<ParticleOnMove>()->minMoveThreshold = 0.25f;
    Frames(1, kDt);  // first frame: the start position is taken
    struct Step {
        float move;
        bool playing;
    };
    // The threshold itself does not count as movement: a step of 0.25 stops the particles, 0.375
    // starts them. All these distances and their running sums are exact in binary, so rounding
    // cannot tip the 0.25 case.
    const Step steps[] = {{0.5f, true}, {0.5f, true}, {0.25f, false}, {0.0f, false}, {0.375f, true}, {0.125f, false}};
    for (const Step& s : steps) {
        dust->transform().Translate({s.move, 0, 0});
        Frames(1, kDt);
        EXPECT_EQ(ps->isPlaying(), s.playing) << s.move;
    }
    // Play is called when movement begins, not in each moving frame. The first and fifth steps
    // start it, and the second 0.5 finds it already running.
    EXPECT_EQ(ps->playCount(), 2);
}

}  // namespace
