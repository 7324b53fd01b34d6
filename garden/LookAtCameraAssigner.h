#pragma once
// Makes the look-at constraint of its object follow the main camera, set
// again each time the component is enabled.

#include "engine/animation/LookAtConstraint.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class LookAtCameraAssigner : public engine::Component {
public:
    void OnEnable() override;

private:
    engine::Handle<engine::LookAtConstraint> lookAtConstraint;
};
