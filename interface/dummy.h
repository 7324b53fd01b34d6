#pragma once
// A test helper of the gameplay scene: logs "works" whenever the pointer's first
// button goes down. It plays no part in the game.

#include "engine/core/Component.h"

class dummy : public engine::Component {
public:
    void OnUpdate() override;
};
