#pragma once
// Runs its object's particle effect while the object moves more than a
// threshold per frame (a per-frame test, so it depends on the frame rate).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"

class ParticleOnMove : public engine::Component {
public:
    // --- fields
    float minMoveThreshold = 0.01f;  // world units per frame

    // --- lifecycle
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Handle<engine::ParticleSystem> ps;
    engine::Vector3 lastPosition;
};
