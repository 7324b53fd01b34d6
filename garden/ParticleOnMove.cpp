/*
 * Compares each frame's position with the previous one and switches the effect only when its state
 * has to change.
 */
#include "garden/ParticleOnMove.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

void ParticleOnMove::OnStart() {
    ps = object().GetComponent<engine::ParticleSystem>();
    lastPosition = transform().position();
}

void ParticleOnMove::OnUpdate() {
    const engine::Vector3 now = transform().position();
    // With the default 0.01, a frame's step of 0.02 units counts as moving and one of 0.005 does
    // not.
    const bool moving = engine::Vector3::Distance(now, lastPosition) > minMoveThreshold;
    if (ps) {
        if (moving && !ps->isPlaying())
            ps->Play();
        else if (!moving && ps->isPlaying())
            ps->Stop();
    }
    lastPosition = now;
}
