#pragma once
// The on-screen controls kit, for mouse or touch: a movement stick at the
// bottom left, "Jump" and "Sprint" buttons at the bottom right, and the look
// area (the right half of the screen) where a drag turns the camera. Pointers
// are tracked by id (the mouse, or a finger), so a thumb on the stick and one
// on the look area work together. Geometry in screen pixels, origin bottom-left.
// In the UI's reference units (1920 x 1080) the kit owns the bottom-left
// 378 x 378 (the stick) and the bottom-right 189 x 394 (the buttons): the
// game's layout keeps out of them (kKitStickCorner, kKitButtonsCorner).

#include <map>

#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

namespace desktop {

class Painter2D;

// The corners the kit covers, in reference units from the screen's corners.
inline constexpr engine::Vector2 kKitStickCorner{378, 378};
inline constexpr engine::Vector2 kKitButtonsCorner{189, 394};

struct Circle {
    engine::Vector2 centre;
    float radius = 0;
    bool Contains(engine::Vector2 p) const { return (p - centre).SqrMagnitude() <= radius * radius; }
};

class TouchOverlay {
public:
    enum class Part { None, Stick, Jump, Sprint, Look };

    struct Layout {
        Circle stick;  // the stick's reach; the knob is a third of it
        Circle jump, sprint;
        engine::Rect look;
    };
    static Layout LayoutFor(int width, int height);

    // --- pointers
    void Resize(int width, int height) { layout_ = LayoutFor(width, height); }
    // The part a press at `p` takes hold of (None: the press is not the kit's).
    Part Press(int pointer, engine::Vector2 p);
    // The part under `p`, the look area included, without taking hold of it.
    Part PartAt(engine::Vector2 p) const;
    // "the on-screen kit's stick" and so on.
    static const char* NameOf(Part part);
    void Move(int pointer, engine::Vector2 p);
    void Release(int pointer);
    void ReleaseAll() { held_.clear(); }
    Part HeldBy(int pointer) const;

    // --- what the kit reports
    // The stick's deflection, each axis in -1..1 (the length at most 1).
    engine::Vector2 Stick() const;
    bool Holds(Part part) const;
    // Look-area movement since the last call, in pixels.
    engine::Vector2 TakeLookDelta();

    // --- drawing
    void Draw(Painter2D& painter) const;
    const Layout& layout() const { return layout_; }

private:
    struct Held {
        Part part;
        engine::Vector2 position;
    };
    Layout layout_ = LayoutFor(1280, 720);
    std::map<int, Held> held_;
    engine::Vector2 lookDelta_;
};

}  // namespace desktop
