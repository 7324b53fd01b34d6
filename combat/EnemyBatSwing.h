#pragma once
// An enemy's bat swing, driven by the timed events of its walk animation:
// "BatSwingStart" makes the bat's trigger live, "BatSwingEnd" ends it, and
// an enemy switched off mid-swing leaves its bat off.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"

class EnemyBatSwing : public engine::Component {
public:
    engine::Handle<engine::Collider> bat;

    void OnCreate() override;
    void OnDisable() override;

private:
    void Swing(bool on);
};
