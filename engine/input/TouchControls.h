#pragma once
// The on-screen controls kit: a joystick and a look pad that report named
// axes, and held buttons. The desktop front end and scenarios set them; the
// game reads them like keys. The kit remembers the last frame the game read
// it, so a front end shows it only where a player is steered by it.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class TouchControls {
public:
    // --- the kit's names
    static constexpr std::string_view kMoveX = "Joystick Move X";
    static constexpr std::string_view kMoveY = "Joystick Move Y";
    static constexpr std::string_view kLookX = "Mouse X";
    static constexpr std::string_view kLookY = "Mouse Y";
    static constexpr std::string_view kJump = "Jump";
    static constexpr std::string_view kSprint = "Sprint";

    // --- axes: a value holds until changed, at once
    // 0 for an axis never set.
    static float GetAxis(std::string_view name);
    static void SetAxis(std::string_view name, float value);

    // --- buttons: changes apply at the next frame's input phase, one edge per frame
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static void SetButton(std::string_view name, bool held);

    // --- who reads the kit
    // The frame count of the last read of an axis or a button; -1 before any.
    static int64_t lastReadFrame();

    // --- driven by the input phase
    static void BeginFrame();
    // Every axis back to 0, every button released, pending changes dropped.
    static void Reset();
};

}  // namespace engine
