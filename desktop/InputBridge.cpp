/*
 * Turns SDL events into engine input. Handle passes keys and pointers on as they arrive, while
 * Apply turns what is held into axes and buttons once a frame. A press gets an owner when it goes
 * down (ad, kit, UI or world), and its moves and release go to that owner wherever the pointer
 * travels. The mouse is pointer -1 and fingers count from 0, in one shared map. Positions are
 * drawable pixels from the bottom left, so Resize has to come before the events that use them.
 */
#include "desktop/InputBridge.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/input/InputFeed.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/UiEvents.h"

namespace desktop {

using engine::KeyCode;
using engine::TouchControls;
using engine::Vector2;

// Empty for a key not listed here; such a key is still tracked in held_ but sends the engine
// nothing.
std::optional<KeyCode> InputBridge::KeyCodeFor(SDL_Keycode key) {
    // Letters and digits are their characters: 'i' (105) is KeyCode::I.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    // Each range adds an offset to its first code, so both enums must list these keys in the same
    // unbroken order.
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_MINUS: return KeyCode::Minus;
        case SDLK_EQUALS: return KeyCode::Equals;
        case SDLK_COMMA: return KeyCode::Comma;
        case SDLK_PERIOD: return KeyCode::Period;
        case SDLK_SLASH: return KeyCode::Slash;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return std::nullopt;
    }
}

void InputBridge::Resize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // A floor of 1 keeps the scale factors below from dividing by zero.
    windowWidth_ = std::max(1, windowWidth);
    windowHeight_ = std::max(1, windowHeight);
    width_ = std::max(1, drawableWidth);
    height_ = std::max(1, drawableHeight);
    overlay_.Resize(width_, height_);
}

// Aims at the middle of the window pixel and flips y. With a 640x360 window and a 1280x720
// drawable, (10, 0) becomes (21, 719).
Vector2 InputBridge::ToScreen(float windowX, float windowY) const {
    float sx = static_cast<float>(width_) / static_cast<float>(windowWidth_);
    float sy = static_cast<float>(height_) / static_cast<float>(windowHeight_);
    return {(windowX + 0.5f) * sx, static_cast<float>(height_) - (windowY + 0.5f) * sy};
}

bool InputBridge::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine::Runtime::SetFocus(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Another window gets the key and button releases from now on, so without this
                // they would stay held in the game.
                ReleaseEverything();
                engine::Runtime::SetFocus(false);
            }
            break;
        case SDL_KEYDOWN:
            // The keyboard's auto-repeat is dropped; a held key is one press.
            if (!e.key.repeat) Key(e.key.keysym.sym, true);
            break;
        case SDL_KEYUP: Key(e.key.keysym.sym, false); break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers come as their own events
            PointerMove(-1, ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            if (rightHeld_) {
                // Window points to drawable pixels, each axis by its own factor.
                float sx = static_cast<float>(width_) / static_cast<float>(windowWidth_);
                float sy = static_cast<float>(height_) / static_cast<float>(windowHeight_);
                // Adds up over all motions until Apply collects the sum. The sign of y changes
                // because SDL counts downwards.
                rightDrag_ = rightDrag_ + Vector2{static_cast<float>(e.motion.xrel) * sx,
                                                  -static_cast<float>(e.motion.yrel) * sy};
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also makes mouse clicks out of touches; letting them through would press twice
            // for one finger.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            Vector2 p = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (e.button.button == SDL_BUTTON_LEFT) {
                down ? PointerDown(-1, p) : PointerUp(-1, p);
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                // Right and middle clicks go straight to the feed, without the ownership test that
                // the left button and fingers pass through.
                rightHeld_ = down;
                down ? engine::InputFeed::PointerDown(p, 1) : engine::InputFeed::PointerUp(p, 1);
            } else if (e.button.button == SDL_BUTTON_MIDDLE) {
                down ? engine::InputFeed::PointerDown(p, 2) : engine::InputFeed::PointerUp(p, 2);
            }
            break;
        }
        case SDL_MOUSEWHEEL: engine::InputFeed::Scroll(static_cast<float>(e.wheel.y)); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window from the top left: (0.25, 0.25) on
            // 1280x720 is (320, 540).
            Vector2 p{e.tfinger.x * static_cast<float>(width_), (1 - e.tfinger.y) * static_cast<float>(height_)};
            if (e.type == SDL_FINGERDOWN) {
                touched_ = true;
                // Takes the lowest free number: with 0 and 2 down, the next finger is 1. SDL's own
                // ids may be any value, so they serve only as map keys.
                int id = 0;
                while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
                fingers_[e.tfinger.fingerId] = id;
                PointerDown(id, p);
                break;
            }
            auto it = fingers_.find(e.tfinger.fingerId);
            // A finger still down when ReleaseEverything cleared the map is ignored until it
            // presses again.
            if (it == fingers_.end()) break;
            if (e.type == SDL_FINGERMOTION) {
                PointerMove(it->second, p);
            } else {
                PointerUp(it->second, p);
                fingers_.erase(it);
            }
            break;
        }
        default: break;
    }
    return true;
}

void InputBridge::Apply() {
    auto held = [this](SDL_Keycode a, SDL_Keycode b) {
        auto on = [this](SDL_Keycode k) {
            // Uses find, since [] would add an entry for each key merely asked about.
            auto it = held_.find(k);
            return it != held_.end() && it->second;
        };
        return on(a) || on(b);
    };
    Vector2 move = overlay_.Stick();
    // A finger on the stick overrides the keys. Otherwise opposite keys cancel out, and W with D
    // gives (1, 1), which is not shortened here.
    if (!overlay_.Holds(TouchOverlay::Part::Stick)) {
        move.x = static_cast<float>(held(SDLK_d, SDLK_RIGHT)) - static_cast<float>(held(SDLK_a, SDLK_LEFT));
        move.y = static_cast<float>(held(SDLK_w, SDLK_UP)) - static_cast<float>(held(SDLK_s, SDLK_DOWN));
    }
    TouchControls::SetAxis(TouchControls::kMoveX, move.x);
    TouchControls::SetAxis(TouchControls::kMoveY, move.y);

    // Look is movement since the last frame, not a position. The drag is zeroed after use, or the
    // view would go on turning with the mouse at rest.
    Vector2 look = (overlay_.TakeLookDelta() + rightDrag_) * kLookPerPixel;
    rightDrag_ = {};
    TouchControls::SetAxis(TouchControls::kLookX, look.x);
    TouchControls::SetAxis(TouchControls::kLookY, look.y);

    bool jump = held(SDLK_SPACE, SDLK_SPACE) || overlay_.Holds(TouchOverlay::Part::Jump);
    bool sprint = held(SDLK_LSHIFT, SDLK_RSHIFT) || overlay_.Holds(TouchOverlay::Part::Sprint);
    // Buttons are sent only when they change, unlike the axes, which are set on each call.
    if (jump != jumpSent_) TouchControls::SetButton(TouchControls::kJump, jump);
    if (sprint != sprintSent_) TouchControls::SetButton(TouchControls::kSprint, sprint);
    jumpSent_ = jump;
    sprintSent_ = sprint;
}

// Acts only when the kit goes from wanted to unwanted. Its pointers stay in the map as Taken, so
// lifting those fingers later triggers neither a tap nor a UI release.
void InputBridge::SetKitWanted(bool wanted) {
    if (kitWanted_ && !wanted) {
        // A kit that goes lets go of what it held; those pointers end as presses of nothing.
        for (auto& [id, p] : pointers_)
            if (p.grab == Grab::Overlay) p.grab = Grab::Taken;
        overlay_.ReleaseAll();
    }
    kitWanted_ = wanted;
}

// Ends all that is held as if it had been let go. jumpSent_ and sprintSent_ keep their values, so
// the next Apply sees the difference and sends those two releases.
void InputBridge::ReleaseEverything() {
    for (auto& [key, down] : held_)
        if (down)
            if (auto code = KeyCodeFor(key)) engine::InputFeed::KeyUp(*code);
    // The real key-up may still arrive later; with the entry gone, Key sees no change and does not
    // send it twice.
    held_.clear();
    // Only a UI press has told the feed that it went down, so only that one needs an up. World
    // presses end without a tap.
    for (auto& [id, p] : pointers_)
        if (p.grab == Grab::Ui) engine::InputFeed::PointerUp(p.last, 0);
    pointers_.clear();
    fingers_.clear();
    overlay_.ReleaseAll();
    uiPointerBusy_ = false;
    if (rightHeld_) engine::InputFeed::PointerUp(pointer_, 1);
    rightHeld_ = false;
    rightDrag_ = {};
}

// The look area does not count as cover, because the game's UI lies above it and must still get
// its presses.
std::string InputBridge::KitCovers(Vector2 p) const {
    if (!kitShown()) return {};
    TouchOverlay::Part part = overlay_.PartAt(p);
    if (part == TouchOverlay::Part::None || part == TouchOverlay::Part::Look) return {};
    return TouchOverlay::NameOf(part);
}

// --- helpers

void InputBridge::PointerDown(int id, Vector2 p) {
    Pointer& ptr = pointers_[id];
    ptr = Pointer{Grab::None, p, 0, p};
    if (id < 0) pointer_ = p;
    // In the order drawn, from the top: an ad, the kit's stick and buttons, the game's own UI,
    // the kit's look area, the world.
    if (pressFilter_ && pressFilter_(p)) {
        // A taken press does nothing more: PointerUp drops it without telling the feed.
        ptr.grab = Grab::Taken;
    } else if (!KitCovers(p).empty()) {
        overlay_.Press(id, p);
        ptr.grab = Grab::Overlay;
    } else if (!uiPointerBusy_ && engine::UiEvents::IsPointerOverUI(p)) {
        ptr.grab = Grab::Ui;
        // The feed gets UI presses as button 0 whichever finger made them, so one at a time may
        // hold it. A second finger on the UI falls through to the look area or the world.
        uiPointerBusy_ = true;
        engine::InputFeed::PointerDown(p, 0);
    } else if (kitShown() && overlay_.Press(id, p) != TouchOverlay::Part::None) {
        ptr.grab = Grab::Overlay;
    } else {
        // Nothing is sent yet; PointerUp decides whether this was a tap.
        ptr.grab = Grab::World;
    }
}

void InputBridge::PointerMove(int id, Vector2 p) {
    if (id < 0) {
        pointer_ = p;
        // The mouse reports its position without a press too, so that hovering works. The Ui
        // branch below is limited to fingers, or the mouse would be sent twice.
        engine::InputFeed::PointerMove(p);
    }
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer& ptr = it->second;
    // Adds up the path, not the distance from the start: 30 pixels out and 30 back count as 60, so
    // a drag that returns can still fail to be a tap.
    ptr.travelled += Vector2::Distance(ptr.last, p);
    ptr.last = p;
    if (ptr.grab == Grab::Overlay) overlay_.Move(id, p);
    else if (ptr.grab == Grab::Ui && id >= 0) engine::InputFeed::PointerMove(p);
}

void InputBridge::PointerUp(int id, Vector2 p) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // A copy, because the erase below destroys the entry.
    Pointer ptr = it->second;
    pointers_.erase(it);
    if (ptr.grab == Grab::Taken) return;
    if (ptr.grab == Grab::Ui) {
        uiPointerBusy_ = false;
        engine::InputFeed::PointerUp(p, 0);
        return;
    }
    // Has to be asked before Release, which ends the overlay's hold on this pointer. A tap is then
    // reported where the press began, not where it ended.
    bool look = overlay_.HeldBy(id) == TouchOverlay::Part::Look;
    overlay_.Release(id);
    // A short press in the world (or on the look area) is a tap.
    if ((ptr.grab == Grab::World || look) && ptr.travelled < kTapSlop) engine::InputFeed::Tap(ptr.start);
}

void InputBridge::Key(SDL_Keycode key, bool down) {
    // A key not seen before starts as false, so a release without a press changes nothing and
    // sends nothing.
    bool& was = held_[key];
    if (was == down) return;
    was = down;
    if (auto code = KeyCodeFor(key)) down ? engine::InputFeed::KeyDown(*code) : engine::InputFeed::KeyUp(*code);
}

}  // namespace desktop
