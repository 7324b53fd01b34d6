#pragma once
// Pops its object in when it is enabled and out when it is disabled. The pops
// run in real time, so a panel shown while the game is paused still appears.

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

class ScaleAnimator : public engine::Component {
public:
    // --- fields
    float duration = 0.5f;  // seconds of each pop

    // --- lifecycle
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::TweenHandle scaleTween;  // the tween started last
};
