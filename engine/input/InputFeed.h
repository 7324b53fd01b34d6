#pragma once
// Where the drivers (the headless scenario runner, the desktop window) put
// input. Events queue up between frames and take effect at the next frame's
// input phase, in the order fed. A key, a mouse button or a finger changes at
// most once per frame: an event that would give it a second edge in the same
// frame waits for the next frame, and so does every later pointer event (for
// keys: every later event of that key), so nothing is lost or reordered.

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

class InputFeed {
public:
    // --- mouse pointer (screen pixels, origin bottom-left)
    static void PointerDown(Vector2 screen, int button = 0);
    static void PointerUp(Vector2 screen, int button = 0);
    static void PointerMove(Vector2 screen);
    // Button 0 down in the next frame and up in the frame after, at `screen`;
    // also a one-finger touch (finger 0) that begins, then ends.
    static void Tap(Vector2 screen);

    // --- touches by finger id (a touch that does not move reads Stationary)
    static void TouchBegin(int fingerId, Vector2 screen);
    static void TouchMove(int fingerId, Vector2 screen);
    static void TouchEnd(int fingerId, Vector2 screen);

    // --- keys
    // Down in the next frame, held until KeyUp.
    static void KeyDown(KeyCode key);
    // Down in the next frame, up in the frame after.
    static void KeyPress(KeyCode key);
    static void KeyUp(KeyCode key);

    // --- wheel: steps add up within a frame
    static void Scroll(float delta);

    // Drops the events not yet applied; what is held stays held.
    static void Clear();
    static int PendingCount();
};

}  // namespace engine
