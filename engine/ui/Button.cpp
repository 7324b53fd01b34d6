/*
 * Keeps a button's listeners and runs them on a click. Click checks that the button can be
 * clicked, copies both lists through Snapshot and calls the copies one by one through the error
 * boundary. A code-added listener is removed by the id AddListener gave it; a scene-bound one gets
 * no id.
 */
#include "engine/ui/Button.h"

#include <algorithm>
#include <utility>

#include "engine/core/Boundary.h"
#include "engine/core/Object.h"

namespace engine {

// --- listeners

int ButtonClickEvent::AddListener(Listener listener) {
    // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a later
    // listener.
    const int id = nextId_++;
    added_.push_back({id, std::move(listener)});
    return id;
}

void ButtonClickEvent::RemoveListener(int id) {
    std::erase_if(added_, [id](const Added& a) { return a.id == id; });
}

void ButtonClickEvent::RemoveAllListeners() { added_.clear(); }

void ButtonClickEvent::AddPersistentListener(std::string name, Listener listener) {
    persistent_.push_back({std::move(name), std::move(listener)});
}

std::vector<std::string> ButtonClickEvent::PersistentNames() const {
    std::vector<std::string> names;
    names.reserve(persistent_.size());
    for (const auto& p : persistent_) names.push_back(p.name);
    return names;
}

std::vector<ButtonClickEvent::Listener> ButtonClickEvent::Snapshot() const {
    std::vector<Listener> all;
    all.reserve(persistent_.size() + added_.size());
    for (const auto& p : persistent_) all.push_back(p.fn);
    for (const auto& a : added_) all.push_back(a.fn);
    return all;
}

// --- clicking

bool Button::IsClickable() const { return interactable && IsActiveAndEnabled(); }

bool Button::Click() {
    if (!IsClickable()) return false;
    const std::vector<ButtonClickEvent::Listener> listeners = onClick.Snapshot();
    for (const auto& listener : listeners) {
        // Calling an empty std::function would throw, so empty listeners are skipped; the click
        // still counts.
        if (!listener) continue;
        Boundary::Call(this, "onClick", listener);
    }
    return true;
}

}  // namespace engine
