#pragma once
// A walk-in stand: its trigger volume opens it when the player walks in.

#include <string>

#include "engine/core/Component.h"

class Interactable : public engine::Component {
public:
    std::string interactionText = "Talk";  // nothing reads it

    virtual void Interact() = 0;
};
