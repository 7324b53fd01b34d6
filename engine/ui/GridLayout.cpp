/*
 * Places the active child elements in wrapping lines and redoes it when an input changes. Rebuild
 * collects the cells, sizes and positions them, then stores a Shape of the inputs; OnLateUpdate
 * compares a fresh Shape with the stored one. Without a UiRect on the layout's own object no cell
 * is placed.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace engine {

// --- engine moments

void GridLayout::OnEnable() { Rebuild(); }

void GridLayout::OnLateUpdate() {
    if (!built_ || !(CurrentShape() == laidOut_)) Rebuild();
}

// --- layout

int GridLayout::CellsPerLine() const {
    const UiRect* frame = object().GetComponent<UiRect>();
    if (!frame || !(cellSize.x > 0)) return 1;
    // A line of n cells has n - 1 gaps, so one extra spacing is added before dividing by cell plus
    // gap. A frame 350 wide with the default cells gives (350 - 20 + 10) / 110 = 3.09, so 3.
    const float room = frame->size.x - 2 * padding.x + spacing.x;
    const float step = cellSize.x + spacing.x;
    return std::max(1, static_cast<int>(std::floor(room / step)));
}

void GridLayout::Rebuild() {
    UiRect* frame = object().GetComponent<UiRect>();
    const std::vector<UiRect*> cells = Cells();
    if (hideImageWhenEmpty)
        if (Image* image = object().GetComponent<Image>()) image->SetEnabled(!cells.empty());
    if (frame) {
        const int perLine = CellsPerLine();
        const int count = static_cast<int>(cells.size());
        // Rounds up: 7 cells at 3 per line give (7 + 2) / 3 = 3 lines.
        const int lines = std::max(1, (count + perLine - 1) / perLine);
        // The pivot stays where it is: the edge away from it moves.
        if (fitHeight) frame->size.y = 2 * padding.y + lines * cellSize.y + (lines - 1) * spacing.y;
        // Lines are centred across the frame's width; the first line at the top.
        const int widest = std::min(count, perLine);
        const float lineWidth = widest * cellSize.x + std::max(0, widest - 1) * spacing.x;
        const float left = -lineWidth * 0.5f;
        // Must come after fitHeight has set the height, or the lines would hang from the old top
        // edge.
        const float top = frame->size.y * 0.5f - padding.y;
        for (int i = 0; i < count; ++i) {
            UiRect* r = cells[static_cast<size_t>(i)];
            const int column = i % perLine, line = i / perLine;
            r->size = cellSize;
            const float x = left + column * (cellSize.x + spacing.x) + r->pivot.x * cellSize.x;
            const float y = top - line * (cellSize.y + spacing.y) - (1.0f - r->pivot.y) * cellSize.y;
            r->anchor = {0.5f, 0.5f};  // from the frame's centre
            r->anchoredPosition = {x, y};
        }
    }
    // Taken last so that it holds the fitted height; an earlier copy would differ next frame and
    // cause another rebuild.
    laidOut_ = CurrentShape();
    built_ = true;
}

std::vector<UiRect*> GridLayout::Cells() const {
    std::vector<UiRect*> cells;
    for (Transform* child : transform().Children()) {
        Object& o = child->object();
        if (o.IsDestroyed() || !o.activeSelf()) continue;
        if (auto* r = o.GetComponent<UiRect>()) cells.push_back(r);
    }
    return cells;
}

GridLayout::Shape GridLayout::CurrentShape() const {
    Shape s;
    s.cellSize = cellSize;
    s.spacing = spacing;
    s.padding = padding;
    s.fitHeight = fitHeight;
    s.hideImageWhenEmpty = hideImageWhenEmpty;
    if (const UiRect* frame = object().GetComponent<UiRect>()) s.frameSize = frame->size;
    s.childrenVersion = transform().childrenVersion();
    return s;
}

}  // namespace engine
