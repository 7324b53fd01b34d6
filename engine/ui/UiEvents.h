#pragma once
// The UI event system: which element the pointer is over, and clicks. A
// press of the primary pointer (mouse button 0, which taps drive too) over a
// button remembers it; a release over the same button clicks it.
//
// Draw order and hit test are one: the front end draws the canvases that
// CanvasesInDrawOrder lists (every canvas is a layer, a nested one too: its
// parent's tree skips it), each tree in hierarchy order (an element after its
// parent, a later sibling after an earlier one), and a press goes to what is
// drawn last under it. The raycast targets are the active Images with
// raycastTarget and the active, enabled Buttons that have a UiRect. A target
// that belongs to a button (the button's own object or an image inside it)
// gives that button; any other target blocks the buttons below it.
//
// A front end may draw layers of its own over the whole UI (a full-screen
// ad, an on-screen controls kit): its cover test tells the hit test where
// they take the press instead.

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class Button;
class Canvas;
class Object;

class UiEvents {
public:
    // What a press at a screen point reaches.
    struct Hit {
        std::string cover;             // the front end's layer that takes it; empty when the UI has it
        const Object* target = nullptr;  // the topmost raycast target under the point, or nullptr
        Button* button = nullptr;        // the button that target belongs to, or nullptr
    };
    // The name of the front-end layer that takes a press at the point, or empty.
    using CoverTest = std::function<std::string(Vector2)>;

    // --- draw order, shared by the front end's painter and the hit test
    // The active, enabled canvases, nested ones too, bottom first (Canvas::DrawsBelow).
    static std::vector<Canvas*> CanvasesInDrawOrder();

    // --- pointer queries
    static Hit HitAt(Vector2 screenPoint);
    // Over any raycast target (covers aside), at the current pointer position.
    static bool IsPointerOverUI();
    static bool IsPointerOverUI(Vector2 screenPoint);
    // The button that a click at the point reaches, or nullptr (also under a cover).
    static Button* ButtonAt(Vector2 screenPoint);

    // --- the front end's layers over the UI
    // An empty function removes it. Runtime resets keep it: it belongs to the window.
    static void SetCover(CoverTest test);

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
