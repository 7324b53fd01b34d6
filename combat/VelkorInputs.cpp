/*
 * Fills the same fields by two routes, named messages unpacked through Value and a poll of the
 * touch controls on update, so a reader's result depends on whether it runs before or after the
 * poll.
 */
#include "combat/VelkorInputs.h"

#include <any>

#include "engine/input/ActionInput.h"
#include "engine/input/Cursor.h"
#include "engine/input/TouchControls.h"

namespace Velkor {
namespace {

engine::ActionValue Value(const std::any& arg) {
    // A payload of another type gives a default ActionValue instead of an exception.
    if (const auto* v = std::any_cast<engine::ActionValue>(&arg)) return *v;
    return {};
}

}  // namespace

// --- lifecycle

void VelkorInputs::OnCreate() {
    // Input-action callbacks, by name.
    RegisterMessage("OnMove", [this](const std::any& v) { MoveInput(Value(v).vector); });
    // The flag is read when the message arrives, so it can be switched at run time. It gates this
    // route only; the poll writes look regardless.
    RegisterMessage("OnLook", [this](const std::any& v) {
        if (cursorInputForLook) LookInput(Value(v).vector);
    });
    RegisterMessage("OnJump", [this](const std::any& v) { JumpInput(Value(v).pressed); });
    RegisterMessage("OnSprint", [this](const std::any& v) { SprintInput(Value(v).pressed); });
}

void VelkorInputs::OnUpdate() {
    using engine::TouchControls;
    move.x = TouchControls::GetAxis(TouchControls::kMoveX);
    move.y = TouchControls::GetAxis(TouchControls::kMoveY);
    look.x = TouchControls::GetAxis(TouchControls::kLookX);
    look.y = TouchControls::GetAxis(TouchControls::kLookY);
    jump = TouchControls::GetButton(TouchControls::kJump);
    sprint = TouchControls::GetButton(TouchControls::kSprint);
}

// Gaining and losing focus are treated alike: the argument is ignored.
void VelkorInputs::OnApplicationFocus(bool) { SetCursorState(cursorLocked); }

// --- operations

void VelkorInputs::SetCursorState(bool newState) {
    engine::Cursor::SetLockState(newState ? engine::CursorLockMode::Locked : engine::CursorLockMode::None);
}

}  // namespace Velkor
