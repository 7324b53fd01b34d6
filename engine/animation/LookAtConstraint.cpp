/*
 * Turns objects toward the weighted mean position of their sources once a frame. The first
 * enabling puts a constraint in a process-wide list, the render hook added by Install walks that
 * list, and Apply works out the rotation. A disabled constraint stays listed and is passed over in
 * the walk, so enabling it again keeps its place in the order.
 */
#include "engine/animation/LookAtConstraint.h"

#include <algorithm>

#include "engine/animation/LiveList.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"

namespace engine {
namespace {

// Live constraints in the order they were first enabled.
LiveList<LookAtConstraint>& Registry() {
    static LiveList<LookAtConstraint> constraints;
    return constraints;
}

}  // namespace

int LookAtConstraint::AddSource(ConstraintSource source) {
    sources_.push_back(std::move(source));
    return sourceCount() - 1;
}

void LookAtConstraint::RemoveSource(int index) {
    if (index < 0 || index >= sourceCount()) return;
    // Later sources move down by one, so indices AddSource returned for them no longer match.
    sources_.erase(sources_.begin() + index);
}

ConstraintSource LookAtConstraint::GetSource(int index) const {
    if (index < 0 || index >= sourceCount()) return {};
    return sources_[static_cast<size_t>(index)];
}

void LookAtConstraint::SetSource(int index, ConstraintSource source) {
    if (index < 0 || index >= sourceCount()) return;
    sources_[static_cast<size_t>(index)] = std::move(source);
}

// Sources at x = 0 with weight 1 and x = 4 with weight 3 give a sum of 12, a total of 4 and a
// target at x = 3.
void LookAtConstraint::Apply() {
    if (!constraintActive || weight <= 0) return;
    Vector3 sum;
    float total = 0;
    for (const auto& s : sources_) {
        Transform* t = s.sourceTransform.get();
        if (!t || s.weight <= 0) continue;
        sum += t->position() * s.weight;
        total += s.weight;
    }
    // With no usable source the rotation is left alone, and the division below never sees zero.
    if (total <= 0) return;
    Vector3 target = sum / total;
    Vector3 dir = target - transform().position();
    // Compares the squared length, so an object within about 0.00001 units of its target keeps its
    // rotation.
    if (dir.SqrMagnitude() < 1e-10f) return;
    Quaternion look = Quaternion::LookRotation(dir, worldUp);
    if (roll != 0) look = look * Quaternion::AngleAxis(roll, Vector3::forward());
    transform().SetRotation(weight >= 1 ? look : Quaternion::Slerp(transform().rotation(), look, weight));
}

void LookAtConstraint::OnEnable() {
    if (registered_) return;
    registered_ = true;
    Registry().Add(this);
}

void LookAtConstraint::OnDestroy() {
    if (!registered_) return;
    Registry().Remove(this);
    registered_ = false;
}

void LookAtConstraint::Install() {
    static bool installed = false;  // once per process, however often it is asked
    if (installed) return;
    installed = true;
    Runtime::AddFrameHook(FramePhase::Render, [] {
        if (Registry().empty()) return;
        Registry().ForEach([](LookAtConstraint& c) {
            if (c.IsActiveAndEnabled()) c.Apply();
        });
    });
    Runtime::AddResetHook([] { Registry().Clear(); });
}

}  // namespace engine
