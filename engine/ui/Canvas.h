#pragma once
// The root of a UI tree, laid out in a reference resolution and scaled to the
// screen. Canvases draw in sortingOrder (higher on top); within one canvas,
// elements draw in hierarchy order, each after its parent.

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas : public Component {
public:
    Vector2 referenceResolution{1920, 1080};
    // 0 matches the screen width, 1 the height; between them the scale
    // blends in log space, so halving one side and doubling the other evens out.
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // --- scaling
    // Screen pixels per reference unit for the current engine::Screen size.
    float ScaleFactor() const;
};

}  // namespace engine
