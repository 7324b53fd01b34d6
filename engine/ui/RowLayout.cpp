/*
 * Lines up the active child elements along one axis, leaving their sizes alone. Rebuild moves a
 * cursor from the leading edge past each child, then stores a Shape that OnLateUpdate compares
 * with a fresh one. The Shape holds each child's identity, size and pivot but not its position, so
 * moving a child by hand lasts until the next rebuild.
 */
#include "engine/ui/RowLayout.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiRect.h"

namespace engine {

// --- engine moments

void RowLayout::OnEnable() { Rebuild(); }

void RowLayout::OnLateUpdate() {
    if (!built_ || !(CurrentShape() == laidOut_)) Rebuild();
}

// --- layout

void RowLayout::Rebuild() {
    const std::vector<UiRect*> rows = Rows();
    const UiRect* frame = object().GetComponent<UiRect>();

    float length = 0;  // the row's extent along its direction
    for (const UiRect* r : rows) length += vertical ? r->size.y : r->size.x;
    // The check matters: size() is unsigned, so size() - 1 on an empty list would wrap to a huge
    // number.
    if (!rows.empty()) length += spacing * static_cast<float>(rows.size() - 1);

    // Where the first child's leading edge sits, from the object's centre.
    float cursor;
    if (frame)
        cursor = vertical ? frame->size.y * 0.5f - padding.y : -frame->size.x * 0.5f + padding.x;
    else
        cursor = vertical ? length * 0.5f : -length * 0.5f;

    // Anchors are not touched, so the offsets count from the frame's centre only for children
    // anchored at (0.5, 0.5). In a column 400 high with padding 10 the cursor starts at 190; a
    // child 50 high with pivot 0.5 goes to 165, and with spacing 10 the next starts at 130.
    for (UiRect* r : rows) {
        if (vertical) {
            r->anchoredPosition = {(r->pivot.x - 0.5f) * r->size.x, cursor - (1.0f - r->pivot.y) * r->size.y};
            cursor -= r->size.y + spacing;
        } else {
            r->anchoredPosition = {cursor + r->pivot.x * r->size.x, (r->pivot.y - 0.5f) * r->size.y};
            cursor += r->size.x + spacing;
        }
    }
    laidOut_ = CurrentShape();
    built_ = true;
}

std::vector<UiRect*> RowLayout::Rows() const {
    std::vector<UiRect*> rows;
    for (Transform* child : transform().Children()) {
        Object& o = child->object();
        if (o.IsDestroyed() || !o.activeSelf()) continue;
        if (auto* r = o.GetComponent<UiRect>()) rows.push_back(r);
    }
    return rows;
}

RowLayout::Shape RowLayout::CurrentShape() const {
    Shape s;
    s.vertical = vertical;
    s.spacing = spacing;
    s.padding = padding;
    if (const UiRect* frame = object().GetComponent<UiRect>()) {
        s.framed = true;
        s.frameSize = frame->size;
    }
    for (const UiRect* r : Rows()) s.entries.push_back({r->LifeTokenRef(), r->size, r->pivot});
    return s;
}

}  // namespace engine
