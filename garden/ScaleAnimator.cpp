/*
 * Sets a fixed starting scale on each switch, 0 on enable and 1 on disable, and kills the previous
 * tween before starting the next.
 */
#include "garden/ScaleAnimator.h"

#include "engine/core/Transform.h"

void ScaleAnimator::OnEnable() {
    transform().SetLocalScale(engine::Vector3::zero());
    scaleTween.Kill();
    scaleTween = engine::Tweens::Scale(transform(), 1.0f, duration).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

void ScaleAnimator::OnDisable() {
    scaleTween.Kill();
    transform().SetLocalScale(engine::Vector3::one());
    scaleTween = engine::Tweens::Scale(transform(), 0.0f, duration).SetEase(engine::Ease::InBack).SetUpdate(true);
}
