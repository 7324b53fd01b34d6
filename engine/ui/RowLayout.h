#pragma once
// Arranges the active children of its object in a row or a column: the
// first child at the top (vertical) or on the left (horizontal), each next
// one `spacing` units further, centred across the row. It sets only the
// children's anchoredPosition; their size and scale are theirs.
//
// With an element (UiRect) on the layout's own object the row starts at that
// element's top or left edge inside `padding`; without one, the row is
// centred on the object.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"

namespace engine {

class UiRect;

class RowLayout : public Component {
public:
    bool vertical = true;
    float spacing = 10;
    Vector2 padding;  // x from the left edge, y from the top edge

    // --- engine moments
    void OnEnable() override;
    // Lays the row out again when the children or their sizes changed.
    void OnLateUpdate() override;

    // --- layout
    void Rebuild();

private:
    struct Entry {
        LifeRef child;  // identity of the child's element
        Vector2 size;
        Vector2 pivot;
        bool operator==(const Entry&) const = default;
    };
    struct Shape {
        bool vertical = true;
        float spacing = 0;
        Vector2 padding;
        bool framed = false;
        Vector2 frameSize;
        std::vector<Entry> entries;
        bool operator==(const Shape&) const = default;
    };
    Shape CurrentShape() const;
    std::vector<UiRect*> Rows() const;

    Shape laidOut_;
    bool built_ = false;
};

}  // namespace engine
