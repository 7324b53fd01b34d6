#pragma once
// The player's input record: movement, look, jump and sprint, polled from the
// touch controls every frame while enabled. Input-action callbacks and the
// on-screen widgets' setters may store values too, but the next poll
// overwrites them.

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace Velkor {

class VelkorInputs : public engine::Component {
public:
    // --- fields (scene data)
    engine::Vector2 move;   // x right, y forward
    engine::Vector2 look;   // this frame's look: x yaw, y pitch
    bool jump = false;
    bool sprint = false;
    bool analogMovement = false;     // the controller scales its speed by |move|
    bool cursorLocked = true;        // applied whenever the focus changes
    bool cursorInputForLook = true;  // while false, OnLook is ignored

    // --- lifecycle
    void OnCreate() override;
    void OnUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;

    // --- setters for on-screen widgets
    void MoveInput(engine::Vector2 newMoveDirection) { move = newMoveDirection; }
    void LookInput(engine::Vector2 newLookDirection) { look = newLookDirection; }
    void JumpInput(bool newJumpState) { jump = newJumpState; }
    void SprintInput(bool newSprintState) { sprint = newSprintState; }

    void SetCursorState(bool newState);
};

}  // namespace Velkor
