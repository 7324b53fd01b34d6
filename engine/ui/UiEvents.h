#pragma once
// The UI event system: which element the pointer is over, and clicks. A
// press of the primary pointer (mouse button 0, which taps drive too) over a
// button remembers it; a release over the same button clicks it.
//
// Hit testing: the raycast targets are the active Images with raycastTarget
// and the active, enabled Buttons that have a UiRect, on active canvases.
// The topmost target under the point decides: canvases in their drawing
// order (Canvas::DrawsBelow; a nested canvas is a layer of its own), and within a canvas the
// hierarchy's drawing order (a child over its parent, a later sibling over an
// earlier one). A target that belongs to a button (the button's own object or
// an image inside it) gives that button; any other target blocks the buttons
// below it.

#include "engine/math/Vector2.h"

namespace engine {

class Button;

class UiEvents {
public:
    // --- pointer queries
    // Over any raycast target, at the current pointer position.
    static bool IsPointerOverUI();
    static bool IsPointerOverUI(Vector2 screenPoint);
    // The button that a click at the point reaches, or nullptr.
    static Button* ButtonAt(Vector2 screenPoint);

    // --- driven by the runtime
    // The input phase, after Input::BeginFrame.
    static void Update();
    // Forgets a pressed button.
    static void Reset();
    // Registers the input phase hook (Input::BeginFrame, then Update) and the
    // reset hooks of this module and of the input state. Once per process;
    // calling it again does nothing.
    static void Install();
};

}  // namespace engine
