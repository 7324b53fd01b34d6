/*
 * Polls the pointer's first button on every update and logs a press.
 */
#include "interface/dummy.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

void dummy::OnUpdate() {
    if (engine::Input::GetMouseButtonDown(0)) engine::Log::Info("works");
}
