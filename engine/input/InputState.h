#pragma once
// Internal: the state behind Input and InputFeed. Only engine/input sources
// include this header.

#include <array>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine::inputstate {

inline constexpr int kMouseButtons = 3;

struct FedEvent {
    enum class Kind { PointerMove, PointerDown, PointerUp, TapDown, TapUp, TouchBegin, TouchMove, TouchEnd, Key, Scroll };
    Kind kind = Kind::PointerMove;
    Vector2 position;
    bool hasPosition = true;  // false for mouse buttons fed as keys: they stay where the pointer is
    int button = 0;           // mouse button, or finger id for touches
    KeyCode key = KeyCode::None;
    bool press = false;
    float amount = 0;
};

struct State {
    // --- this frame
    std::array<bool, kMouseButtons> mouseHeld{}, mouseDown{}, mouseUp{};
    Vector2 mouse;
    float scroll = 0;
    std::vector<Touch> touches;
    std::array<bool, kKeyCodeCount> keyHeld{}, keyDown{}, keyUp{};

    // --- fed, not yet applied
    std::vector<FedEvent> pending;

    // Set by a frame that was fed nothing: it left no edge, no scroll and every
    // touch stationary, so the next frame with nothing fed has nothing to clear.
    bool settled = false;
};

// Set up before any code runs: read without a first-use guard.
extern constinit State state;
inline State& Get() { return state; }

}  // namespace engine::inputstate
