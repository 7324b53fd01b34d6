#pragma once
// Turns the window's events into the platform layer's input:
//   keys                  -> InputFeed key presses by key code ("I" opens the inventory, Escape...)
//   WASD / arrow keys     -> the kit's "Joystick Move X" / "Joystick Move Y" axes
//   Space / Shift         -> the kit's "Jump" / "Sprint" buttons
//   right-button drag     -> "Mouse X" / "Mouse Y" (per-frame amounts)
//   press on a UI element -> a press and release of the pointer, so the UI clicks it
//   on-screen kit         -> stick, look area, "Jump" and "Sprint" (mouse or fingers), while shown
//   click in the world    -> a tap at that point
// A press goes to what is drawn on top at its point: an ad, then the kit's stick and
// buttons, then the UI (as engine::UiEvents::HitAt decides), then the look area, then the world.
//   window focus          -> the focus events
// Window coordinates (origin top-left) become screen pixels (origin bottom-left).

#include <SDL.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "desktop/TouchOverlay.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace desktop {

class InputBridge {
public:
    // Degrees of "Mouse X/Y" per pixel dragged, before the game's own rotation speed.
    static constexpr float kLookPerPixel = 0.08f;
    // A press that moves less than this (pixels) before its release is a tap.
    static constexpr float kTapSlop = 12;

    // The key code of a window key; nullopt for keys the game has no code for.
    static std::optional<engine::KeyCode> KeyCodeFor(SDL_Keycode key);

    // --- per frame
    // Window and drawable sizes (they differ on high-density screens).
    void Resize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // One event; returns false for a request to quit.
    bool Handle(const SDL_Event& event);
    // Writes the kit's axes and buttons for the coming frame.
    void Apply();
    // Lets go of every key, button and pointer (focus lost).
    void ReleaseEverything();
    // Presses the filter takes (an ad over the game) never reach the game.
    void SetPressFilter(std::function<bool(engine::Vector2)> filter) { pressFilter_ = std::move(filter); }
    // The kit's part drawn over the UI at `p` (stick, Jump, Sprint) as the hit test names it, or
    // empty. The look area lies beneath the UI: a press there goes to a UI element first.
    std::string KitCovers(engine::Vector2 p) const;

    // --- the on-screen kit
    // It shows once a finger has touched the screen (or from the start when forced),
    // and only while the game steers a player with it (`wanted`, set each frame).
    void ForceKit(bool force) { kitForced_ = force; }
    void SetKitWanted(bool wanted);
    bool kitShown() const { return (kitForced_ || touched_) && kitWanted_; }

    // --- reading
    engine::Vector2 pointer() const { return pointer_; }
    TouchOverlay& overlay() { return overlay_; }
    // Window pixel -> screen pixel (origin bottom-left).
    engine::Vector2 ToScreen(float windowX, float windowY) const;

private:
    enum class Grab { None, Taken, Ui, Overlay, World };
    struct Pointer {
        Grab grab = Grab::None;
        engine::Vector2 start;
        float travelled = 0;
        engine::Vector2 last;
    };
    void PointerDown(int id, engine::Vector2 p);
    void PointerMove(int id, engine::Vector2 p);
    void PointerUp(int id, engine::Vector2 p);
    void Key(SDL_Keycode key, bool down);

    TouchOverlay overlay_;
    std::function<bool(engine::Vector2)> pressFilter_;
    std::map<int, Pointer> pointers_;  // -1 the mouse, fingers from 0
    std::map<SDL_FingerID, int> fingers_;
    std::map<SDL_Keycode, bool> held_;
    engine::Vector2 pointer_;
    engine::Vector2 rightDrag_;
    bool rightHeld_ = false;
    bool uiPointerBusy_ = false;  // one pointer at a time presses the UI
    bool jumpSent_ = false, sprintSent_ = false;
    bool kitForced_ = false, touched_ = false, kitWanted_ = false;
    int windowWidth_ = 1, windowHeight_ = 1, width_ = 1, height_ = 1;
};

}  // namespace desktop
