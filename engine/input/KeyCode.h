#pragma once
// Key codes of the keyboard keys and mouse buttons the game and the drivers
// name. Scenario scripts and configuration spell them as the enumerator names.

#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode {
    None,
    // --- editing and control
    Escape, Space, Return, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    // --- letters
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    // --- the digit row
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    // --- punctuation
    Minus, Equals, Comma, Period, Slash,
    // --- arrows
    UpArrow, DownArrow, LeftArrow, RightArrow,
    // --- modifiers
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    // --- function keys
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    // --- mouse buttons, read through the mouse state
    Mouse0, Mouse1, Mouse2,
};

// Number of key codes, None included.
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Mouse2) + 1;

// --- names
// The enumerator name ("Escape", "E", "Alpha1"), exact case; nullopt otherwise.
std::optional<KeyCode> ParseKeyCode(std::string_view name);
const char* ToString(KeyCode key);

// --- mouse buttons as keys
// The mouse button of Mouse0..Mouse2, or -1 for any other key.
int MouseButtonOf(KeyCode key);

}  // namespace engine
