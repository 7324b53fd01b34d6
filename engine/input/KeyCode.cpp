/*
 * Converts key codes to and from their names through one table indexed by the enumerator's value,
 * and maps the mouse keys to button numbers.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace engine {
namespace {

// In enumerator order: the index is the key code's value.
constexpr std::array<const char*, kKeyCodeCount> kNames = {
    "None",
    "Escape", "Space", "Return", "Tab", "Backspace", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Minus", "Equals", "Comma", "Period", "Slash",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Mouse0", "Mouse1", "Mouse2",
};

}  // namespace

std::optional<KeyCode> ParseKeyCode(std::string_view name) {
    // A linear, case-sensitive scan: "B" matches at index 13, and "None" gives KeyCode::None, not
    // nullopt. A new enumerator needs its name at the same position, since a missing one leaves a
    // null entry that this comparison cannot take.
    for (int i = 0; i < kKeyCodeCount; ++i)
        if (name == kNames[i]) return static_cast<KeyCode>(i);
    return std::nullopt;
}

const char* ToString(KeyCode key) {
    const int i = static_cast<int>(key);
    // Values outside the table read as "None", so the result is never null.
    return (i >= 0 && i < kKeyCodeCount) ? kNames[i] : "None";
}

int MouseButtonOf(KeyCode key) {
    switch (key) {
        case KeyCode::Mouse0: return 0;
        case KeyCode::Mouse1: return 1;
        case KeyCode::Mouse2: return 2;
        default: return -1;
    }
}

}  // namespace engine
