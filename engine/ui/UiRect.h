#pragma once
// The placement of a UI element. An element is anchored at a point of its
// parent element (or of the screen, for an element directly under a root
// canvas), the centre unless `anchor` says otherwise: anchoredPosition says
// where its pivot sits from there, in the parent's units. A HUD button
// anchored at a screen corner stays in that corner whatever the aspect. Everything scales by the canvas scale factor and by the transform's
// local scale of each object on the way down (scale tweens on UI panels use
// the transform's scale, so a panel's children shrink with it).

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

class UiRect : public Component {
public:
    Vector2 anchoredPosition;
    // The point of the parent's rect the element hangs from: (0, 0) bottom-left, (1, 1) top-right.
    Vector2 anchor{0.5f, 0.5f};
    // Covers its parent's rect (the screen, under a root canvas) whatever its
    // size and position: a backdrop that fills the screen at every aspect.
    bool fillParent = false;
    Vector2 size{100, 100};
    // The point of the rect placed at anchoredPosition: (0, 0) bottom-left, (1, 1) top-right.
    Vector2 pivot{0.5f, 0.5f};

    // --- screen placement
    // In screen pixels, origin bottom-left, y up. A negative scale flips the
    // rect; the result always has a non-negative width and height. The
    // element on a root canvas's own object covers the whole screen; a canvas
    // nested in another is placed like any element.
    Rect ScreenRect() const;
    bool Contains(Vector2 screenPoint) const;
    // Screen pixels per unit of this element (canvas scale times the local scales).
    Vector2 ScreenScale() const;

    // --- hierarchy
    // The nearest canvas at or above this element; nullptr when there is none
    // (then the element is placed as if on a canvas of scale 1).
    Canvas* canvas() const;
    // The nearest element above this one, a nested canvas's own element
    // included; nullptr when the element is directly under a root canvas.
    UiRect* parentRect() const;

private:
    struct Placement {
        Rect rect;
        Vector2 scale;  // pixels per unit for children
    };
    Placement Place() const;
};

}  // namespace engine
