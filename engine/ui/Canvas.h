#pragma once
// The root of a UI tree, laid out in a reference resolution and scaled to the
// screen. Canvases draw in sortingOrder (higher on top); equal ones in the
// order they were last enabled, so a panel opened later over another of the
// same rank draws above it. Within one canvas, elements draw in hierarchy
// order, each after its parent.
//
// A canvas inside another canvas's tree is a layer of its own: it is placed
// like any element of its parent (its rect is its own, not the screen), but it
// draws and takes presses by its own sortingOrder, apart from its parent's tree.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas : public Component {
public:
    enum class ScaleMode {
        // The reference rectangle fits inside the screen: min(width / x, height / y),
        // so nothing leaves the screen at 4:3 or 21:9.
        FitInside,
        // Blends the width and height ratios by matchWidthOrHeight.
        MatchWidthOrHeight,
    };

    Vector2 referenceResolution{1920, 1080};
    ScaleMode scaleMode = ScaleMode::FitInside;
    // 0 matches the screen width, 1 the height; between them the scale
    // blends in log space, so halving one side and doubling the other evens out.
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    void OnEnable() override;

    // --- scaling
    // Screen pixels per reference unit for the current engine::Screen size.
    float ScaleFactor() const;

    // --- order
    // True when `a` draws under `b`.
    static bool DrawsBelow(const Canvas& a, const Canvas& b);
    // The nearest canvas strictly above this one's object; nullptr for a root canvas.
    Canvas* parentCanvas() const;

private:
    uint64_t enabledSerial_ = 0;  // when it was last enabled, in the process's count
};

}  // namespace engine
