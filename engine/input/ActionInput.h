#pragma once
// The input-action component: an object that carries one receives the values
// of named input actions as messages "On" + action name (OnMove, OnLook,
// OnJump, ...), each with an ActionValue argument. Drivers queue values with
// Send; they are delivered in the next frame's input phase.

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

struct ActionValue {
    Vector2 vector;        // stick and look actions
    bool pressed = false;  // button actions
    float axis = 0;        // one-dimensional actions
};

class ActionInput : public Component {
public:
    // --- feeding (drivers and tests)
    static void Send(const std::string& action, ActionValue value);

    // --- driven by the runtime
    static void Deliver();
    static void Reset();
    static void Install();
};

}  // namespace engine
