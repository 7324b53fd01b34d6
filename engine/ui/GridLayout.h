#pragma once
// Arranges the active children of its object's element in lines that wrap:
// every child gets the same cell size, the first at the top-left corner inside
// `padding`, each next one `spacing` further right, and a new line below when
// the next cell would pass the right edge. With `fitHeight` the element's own
// height follows its lines (at least one), its pivot staying where it is, so a
// tray anchored at the bottom grows upward as it fills.
//
// It sets the children's anchoredPosition and size only.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"

namespace engine {

class UiRect;

class GridLayout : public Component {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{10, 10};
    Vector2 padding{10, 10};  // from the left and top edges (and the right and bottom ones)
    bool fitHeight = false;
    // The element's own image (a tray's background) shows only while it holds a cell.
    bool hideImageWhenEmpty = false;

    // --- engine moments
    void OnEnable() override;
    // Lays the cells out again when the children or the frame changed: with neither, a frame
    // costs a few comparisons however many cells there are.
    void OnLateUpdate() override;

    // --- layout
    void Rebuild();
    // Cells in one line for the element's current width (at least 1).
    int CellsPerLine() const;

private:
    struct Shape {
        uint32_t childrenVersion = 0;  // the transform's: any change to the children
        Vector2 cellSize, spacing, padding, frameSize;
        bool fitHeight = false, hideImageWhenEmpty = false;
        bool operator==(const Shape&) const = default;
    };
    Shape CurrentShape() const;
    std::vector<UiRect*> Cells() const;

    Shape laidOut_;
    bool built_ = false;
};

}  // namespace engine
