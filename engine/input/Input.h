#pragma once
// The input state of this frame, read by the game. The drivers write it
// through InputFeed; the state changes only at the frame's input phase, so
// every hook of one frame reads the same values. Down and up edges are true
// only in the frame they happen.

#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels, origin bottom-left
    Vector2 deltaPosition;  // moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // --- mouse (buttons 0 left, 1 right, 2 middle)
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels, origin bottom-left, z = 0.
    static Vector3 mousePosition();
    // Wheel steps this frame; positive scrolls up.
    static float mouseScrollDelta();

    // --- touches, in the order they began
    static int touchCount();
    // Throws std::out_of_range outside 0..touchCount()-1.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // --- keys (Mouse0..Mouse2 read the mouse buttons)
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // A key or mouse button went down this frame.
    static bool anyKeyDown();

    // --- driven by the runtime
    // Applies the events fed since the last frame (InputFeed, TouchControls'
    // buttons): the input phase, before UiEvents::Update.
    static void BeginFrame();
    // Releases everything, drops fed events, and resets TouchControls and Cursor.
    static void Reset();
};

}  // namespace engine
