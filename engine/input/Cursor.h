#pragma once
// The mouse cursor: shown or hidden, and locked to the window centre or
// confined to the window while the player looks around. Headless it is only
// state; the desktop front end applies it to the window.

namespace engine {

enum class CursorLockMode { None, Locked, Confined };

class Cursor {
public:
    using CursorLockMode = engine::CursorLockMode;

    // --- state
    static bool visible();
    static void SetVisible(bool visible);
    static CursorLockMode lockState();
    static void SetLockState(CursorLockMode mode);

    // Visible and unlocked.
    static void Reset();
};

}  // namespace engine
