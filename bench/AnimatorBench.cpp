// Cost of the animator stand-in: a crowd of walking enemies whose animators
// check their transitions and advance their states every frame.

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace {

using benchsupport::Fresh;

// An enemy's animator: idle and walk on "Speed", an attack on a trigger, a
// footstep event in the walk.
engine::Animator* MakeEnemyAnimator() {
    auto* anim = engine::Object::Create("Enemy")->AddComponent<engine::Animator>();
    anim->AddFloat("Speed");
    anim->AddTrigger("Attack");
    anim->AddState({.name = "Idle", .duration = 1.0f});
    anim->AddState({.name = "Walk", .duration = 0.8f, .events = {{.name = "OnFootstep", .time = 0.4f}}});
    anim->AddState({.name = "Attack", .duration = 0.5f, .loop = false, .next = "Idle"});
    anim->AddTransition({.from = "Idle", .to = "Walk", .conditions = {{"Speed", engine::AnimatorConditionMode::Greater, 0.1f}}});
    anim->AddTransition({.from = "Walk", .to = "Idle", .conditions = {{"Speed", engine::AnimatorConditionMode::Less, 0.1f}}});
    anim->AddTransition({.to = "Attack", .conditions = {{"Attack", engine::AnimatorConditionMode::If}}});
    return anim;
}

void BM_AnimatorsPerFrame(benchmark::State& state) {
    Fresh fresh;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) MakeEnemyAnimator()->SetFloat("Speed", 1.0f);
    engine::Runtime::Step(1.0f / 60.0f);
    for (auto _ : state) engine::Runtime::Step(1.0f / 60.0f);
    state.counters["per_animator"] = benchsupport::PerItem(state, count);
}
BENCHMARK(BM_AnimatorsPerFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
