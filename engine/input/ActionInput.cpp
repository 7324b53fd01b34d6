/*
 * Queues named action values and sends them as messages to active, enabled receivers in the
 * frame's input phase. Send only appends to one shared queue, which Deliver empties; Install hooks
 * delivery and reset into the runtime once.
 */
#include "engine/input/ActionInput.h"

#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

std::vector<std::pair<std::string, ActionValue>>& Queue() {
    static std::vector<std::pair<std::string, ActionValue>> queue;
    return queue;
}

}  // namespace

void ActionInput::Send(const std::string& action, ActionValue value) { Queue().emplace_back(action, value); }

void ActionInput::Deliver() {
    if (Queue().empty()) return;
    std::vector<std::pair<std::string, ActionValue>> batch;
    // A value sent by a handler lands in the emptied queue and waits for the next delivery,
    // leaving this loop's batch untouched.
    batch.swap(Queue());
    auto receivers = Object::FindObjectsOfType<ActionInput>();
    for (auto& [action, value] : batch) {
        const std::string message = "On" + action;
        for (ActionInput* receiver : receivers)
            if (receiver->IsActiveAndEnabled()) receiver->object().SendMessage(message, value);
    }
}

void ActionInput::Reset() { Queue().clear(); }

void ActionInput::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Runtime::AddFrameHook(FramePhase::Input, [] { ActionInput::Deliver(); });
    Runtime::AddResetHook([] { ActionInput::Reset(); });
}

}  // namespace engine
