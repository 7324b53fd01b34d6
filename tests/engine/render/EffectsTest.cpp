// The rendering stand-in's effects: particle systems and line renderers.

#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Object;

class EffectsTest : public enginetest::EngineTest {};

TEST_F(EffectsTest, ParticleSystemPlaysStopsAndEndsAfterItsDuration) {
    auto* ps = Object::Create("Hit")->AddComponent<engine::ParticleSystem>();
    EXPECT_FALSE(ps->isPlaying());
    ps->duration = 0.5f;
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    // Twenty frames of 0.02 s make 0.4 s, still inside the 0.5 s duration. The ten that follow
    // bring it to 0.6 s, so the system stops by itself.
    Frames(20, 0.02f);
    EXPECT_TRUE(ps->isPlaying());
    Frames(10, 0.02f);
    EXPECT_FALSE(ps->isPlaying());
    ps->loop = true;
    ps->Play();
    // Two seconds is four durations, so only the loop flag keeps it playing until Stop.
    Frames(100, 0.02f);
    EXPECT_TRUE(ps->isPlaying());
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    // Counts calls to Play, not the repeats of the loop.
    EXPECT_EQ(ps->playCount(), 2);
}

TEST_F(EffectsTest, LineRendererKeepsItsPointsAndIgnoresBadIndices) {
    auto* line = Object::Create("Arrow")->AddComponent<engine::LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, {1, 2, 3});
    line->SetPosition(1, {4, 5, 6});
    // Index 2 is past the end of a two-point line: the write is dropped and the count stays 2.
    line->SetPosition(2, {7, 8, 9});
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), (engine::Vector3{4, 5, 6}));
    EXPECT_EQ(line->GetPosition(5), engine::Vector3::zero());
    line->SetEnabled(false);
    EXPECT_FALSE(line->enabled());
}

}  // namespace
