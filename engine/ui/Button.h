#pragma once
// A clickable UI element. Its click listeners are of two kinds: scene-bound
// ones, wired by the scene builder and kept for the button's life, and
// code-added ones, which RemoveAllListeners takes away.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class ButtonClickEvent {
public:
    using Listener = std::function<void()>;

    // --- code-added listeners
    // Returns an id for RemoveListener.
    int AddListener(Listener listener);
    void RemoveListener(int id);
    // Removes the code-added listeners only.
    void RemoveAllListeners();
    int ListenerCount() const { return static_cast<int>(added_.size()); }

    // --- scene-bound listeners
    // `name` says what it calls ("GameManager.StartGame"), for logs and checks.
    void AddPersistentListener(std::string name, Listener listener);
    int PersistentCount() const { return static_cast<int>(persistent_.size()); }
    std::vector<std::string> PersistentNames() const;

    // --- invocation
    // The listeners as they stand: scene-bound first, then code-added, each in
    // the order added. A click calls this copy, so listeners changed during
    // the click take effect at the next one.
    std::vector<Listener> Snapshot() const;

private:
    struct Persistent {
        std::string name;
        Listener fn;
    };
    struct Added {
        int id;
        Listener fn;
    };
    std::vector<Persistent> persistent_;
    std::vector<Added> added_;
    int nextId_ = 1;
};

class Button : public Component {
public:
    bool interactable = true;
    ButtonClickEvent onClick;

    // --- clicking
    // Active in the hierarchy, enabled and interactable.
    bool IsClickable() const;
    // Calls every listener through the error boundary, so a failing one does
    // not stop the rest. Does nothing and returns false when not clickable.
    bool Click();
};

}  // namespace engine
