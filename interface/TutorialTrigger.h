#pragma once
// A scene volume that reports a tutorial action when the player walks in, at
// its step or at any step.

#include <cstdint>

#include "engine/core/Component.h"
#include "interface/TutorialManager.h"

class TutorialTrigger : public engine::Component {
public:
    TutorialManager::TutorialActionType triggerAction = TutorialManager::TutorialActionType::None;
    int32_t requiredStep = -1;        // negative: at any step
    bool destroyAfterTrigger = true;  // removes its object once it has reported

    void OnTriggerEnter(engine::Collider& other) override;
};
