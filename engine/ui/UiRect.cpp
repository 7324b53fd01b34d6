/*
 * Computes an element's rectangle and scale in screen pixels on demand, caching nothing. Place
 * climbs through parentRect to the outermost frame, then builds each rectangle from its parent's
 * on the way back. ScreenRect, ScreenScale and Contains each repeat that walk, so they follow
 * changes at once but cost more the deeper the element sits.
 */
#include "engine/ui/UiRect.h"

#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

Vector2 Scale2(const Transform& t) {
    const Vector3 s = t.localScale();
    return {s.x, s.y};
}

Vector2 Times(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

Canvas* UiRect::canvas() const { return object().GetComponentInParent<Canvas>(); }

UiRect* UiRect::parentRect() const {
    for (Object* o = object().Parent(); o; o = o->Parent()) {
        const Canvas* c = o->GetComponent<Canvas>();
        // A root canvas ends the search even with an element of its own, because Place then uses
        // the screen as the frame. A nested canvas's element does count as a parent; a nested
        // canvas without one ends the search too.
        if (c && !c->parentCanvas()) return nullptr;
        if (auto* r = o->GetComponent<UiRect>()) return r;
        if (c) return nullptr;
    }
    return nullptr;
}

UiRect::Placement UiRect::Place() const {
    // A root canvas's own element is the whole screen.
    const Canvas* own = object().GetComponent<Canvas>();
    if (own && !own->parentCanvas()) {
        const float f = own->ScaleFactor();
        return {Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, {f, f}};
    }
    // The frame this element is anchored in: its parent element, or the screen.
    Rect frame;
    Vector2 parentScale;
    const Object* top = nullptr;  // the highest object whose local scale is already counted
    if (UiRect* parent = parentRect()) {
        Placement p = parent->Place();
        frame = p.rect;
        parentScale = p.scale;
        top = &parent->object();
    } else {
        // Any canvas on this object is a nested one here, as a root has returned above, so the
        // scale comes from the canvas it sits in.
        const Canvas* c = own ? own->parentCanvas() : canvas();
        const float f = c ? c->ScaleFactor() : 1.0f;
        frame = {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
        parentScale = {f, f};
        top = c ? &c->object() : nullptr;
    }
    const Vector2 anchorAt{frame.x + frame.width * anchor.x, frame.y + frame.height * anchor.y};
    // Objects without an element between the frame and this one still scale it.
    for (const Object* o = object().Parent(); o && o != top; o = o->Parent())
        parentScale = Times(parentScale, Scale2(o->transform()));
    const Vector2 scale = Times(parentScale, Scale2(transform()));
    // A filling element ignores anchor, size and pivot; its local scale does not change its
    // rectangle but still passes to its children.
    if (fillParent) return {frame, scale};

    // The offset uses the parent's scale, so an element's own scale grows it around its pivot
    // without moving that point. In a 1920x1080 frame at scale 1, a centred anchor, offset 100,
    // width 200, local scale 2 and pivot 0.5 put the pivot at 1060 and the left edge at 860.
    const Vector2 pivotAt = anchorAt + Times(anchoredPosition, parentScale);
    Rect r;
    r.width = size.x * scale.x;
    r.height = size.y * scale.y;
    r.x = pivotAt.x - pivot.x * r.width;
    r.y = pivotAt.y - pivot.y * r.height;
    // A negative scale mirrors the element. The rectangle is turned to a positive size over the
    // same area, since Rect::Contains finds no point in a negative one.
    if (r.width < 0) {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
    return {r, scale};
}

Rect UiRect::ScreenRect() const { return Place().rect; }
Vector2 UiRect::ScreenScale() const { return Place().scale; }
bool UiRect::Contains(Vector2 screenPoint) const { return ScreenRect().Contains(screenPoint); }

}  // namespace engine
