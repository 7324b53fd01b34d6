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
        if (o->GetComponent<Canvas>()) return nullptr;
        if (auto* r = o->GetComponent<UiRect>()) return r;
    }
    return nullptr;
}

UiRect::Placement UiRect::Place() const {
    // A canvas's own element is the whole screen.
    if (const Canvas* own = object().GetComponent<Canvas>()) {
        const float f = own->ScaleFactor();
        return {Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, {f, f}};
    }
    // The frame this element is anchored in: its parent element, or the screen.
    Vector2 anchor;
    Vector2 parentScale;
    const Object* top = nullptr;  // the highest object whose local scale is already counted
    if (UiRect* parent = parentRect()) {
        Placement p = parent->Place();
        anchor = p.rect.center();
        parentScale = p.scale;
        top = &parent->object();
    } else {
        const Canvas* c = canvas();
        const float f = c ? c->ScaleFactor() : 1.0f;
        anchor = {Screen::width() * 0.5f, Screen::height() * 0.5f};
        parentScale = {f, f};
        top = c ? &c->object() : nullptr;
    }
    // Objects without an element between the frame and this one still scale it.
    for (const Object* o = object().Parent(); o && o != top; o = o->Parent())
        parentScale = Times(parentScale, Scale2(o->transform()));
    const Vector2 scale = Times(parentScale, Scale2(transform()));

    const Vector2 pivotAt = anchor + Times(anchoredPosition, parentScale);
    Rect r;
    r.width = size.x * scale.x;
    r.height = size.y * scale.y;
    r.x = pivotAt.x - pivot.x * r.width;
    r.y = pivotAt.y - pivot.y * r.height;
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
