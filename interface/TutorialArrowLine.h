#pragma once
// The tutorial's guide line: a two-point line from a fixed start to the place
// the current step sends the player.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

class TutorialArrowLine : public engine::Component {
public:
    // --- fields
    static engine::Handle<TutorialArrowLine> instance;  // the last one created; nothing reads it
    engine::Handle<engine::Transform> seedShop;  // target of a step pointing at the seed stand
    engine::Handle<engine::Transform> plantPos;  // ... at the plots
    engine::Handle<engine::Transform> basePose;  // ... at the base slots
    engine::Handle<engine::Transform> targetPosition;  // set by the tutorial
    engine::Handle<engine::Transform> startPosition;

private:
    engine::Handle<engine::LineRenderer> line;  // on its own object

public:
    float reachDistance = 2;  // nothing reads it

    // --- lifecycle
    // Takes its line renderer, gives it two points and disables it.
    void OnCreate() override;
    // Follows the start and the target while both are set.
    void OnUpdate() override;

    // --- operations
    void ShowLine();
    void HideLine();

    // --- inspection
    const engine::LineRenderer* Line() const { return line.get(); }
};
