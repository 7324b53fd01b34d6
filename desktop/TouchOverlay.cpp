/*
 * Turns pointer events into the kit's state and draws that state. Press ties a pointer id to a
 * part, Move updates the entry and Release drops it, while Stick, Holds and Draw read the result
 * back from held_. Look movement gathers separately in lookDelta_ until TakeLookDelta collects it.
 * Hit tests and drawing share layout_, so Resize has to follow a change of screen size.
 */
#include "desktop/TouchOverlay.h"

#include <algorithm>
#include <tuple>

#include "desktop/Painter2D.h"

namespace desktop {

using engine::Color;
using engine::Rect;
using engine::Vector2;

TouchOverlay::Layout TouchOverlay::LayoutFor(int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The UI's own unit (the reference canvas's 1080 rows at its fit-inside scale),
    // so the corners the kit owns are the same in the layout at every aspect.
    const float unit = std::min(w / 1920.0f, h / 1080.0f) * 1080.0f;
    Layout l;
    // At 1920 x 1080 the unit is 1080: the stick reaches 237.6 + 140.4 = 378 from both edges, and
    // Jump's top is at 324 + 70.2 = 394.2. Changing these factors means changing kKitStickCorner
    // and kKitButtonsCorner too.
    l.stick = {{0.22f * unit, 0.22f * unit}, 0.13f * unit};
    l.jump = {{w - 0.11f * unit, 0.30f * unit}, 0.065f * unit};
    l.sprint = {{w - 0.11f * unit, 0.13f * unit}, 0.065f * unit};
    l.look = {w * 0.5f, 0, w * 0.5f, h};
    return l;
}

TouchOverlay::Part TouchOverlay::PartAt(Vector2 p) const {
    // The buttons lie inside the look half, so they must be tested first or the look area would
    // take their presses.
    if (layout_.jump.Contains(p)) return Part::Jump;
    if (layout_.sprint.Contains(p)) return Part::Sprint;
    if (layout_.stick.Contains(p)) return Part::Stick;
    if (layout_.look.Contains(p)) return Part::Look;
    return Part::None;
}

const char* TouchOverlay::NameOf(Part part) {
    switch (part) {
        case Part::Stick: return "the on-screen kit's stick";
        case Part::Jump: return "the on-screen kit's Jump button";
        case Part::Sprint: return "the on-screen kit's Sprint button";
        case Part::Look: return "the on-screen kit's look area";
        case Part::None: break;
    }
    return "";
}

TouchOverlay::Part TouchOverlay::Press(int pointer, Vector2 p) {
    Part part = PartAt(p);
    // The part is settled here: a pointer that slides off it still holds it until released. A
    // second press with the same id replaces the entry.
    if (part != Part::None) held_[pointer] = {part, p};
    return part;
}

void TouchOverlay::Move(int pointer, Vector2 p) {
    auto it = held_.find(pointer);
    if (it == held_.end()) return;
    // The step is measured from the last position, so it has to be added before that position is
    // overwritten.
    if (it->second.part == Part::Look) lookDelta_ = lookDelta_ + (p - it->second.position);
    it->second.position = p;
}

void TouchOverlay::Release(int pointer) { held_.erase(pointer); }

TouchOverlay::Part TouchOverlay::HeldBy(int pointer) const {
    auto it = held_.find(pointer);
    return it == held_.end() ? Part::None : it->second.part;
}

Vector2 TouchOverlay::Stick() const {
    for (const auto& [id, held] : held_) {
        if (held.part != Part::Stick) continue;
        // Measured from the stick's centre, not from where the press began. With a radius of 93.6,
        // a pointer 187.2 to the right gives (2, 0), cut to (1, 0); inside the circle the offset
        // stays proportional.
        Vector2 offset = (held.position - layout_.stick.centre) * (1.0f / layout_.stick.radius);
        float length = offset.Magnitude();
        return length > 1 ? offset * (1.0f / length) : offset;
    }
    return {};
}

bool TouchOverlay::Holds(Part part) const {
    return std::any_of(held_.begin(), held_.end(), [part](const auto& entry) { return entry.second.part == part; });
}

Vector2 TouchOverlay::TakeLookDelta() {
    // Reading empties the sum, so a second call with no Move between them returns zero.
    Vector2 d = lookDelta_;
    lookDelta_ = {};
    return d;
}

void TouchOverlay::Draw(Painter2D& painter) const {
    auto box = [](const Circle& c) {
        return Rect{c.centre.x - c.radius, c.centre.y - c.radius, 2 * c.radius, 2 * c.radius};
    };
    // Dark discs under white rims and captions: readable over a bright world as over a dark one.
    const Color base{0.08f, 0.1f, 0.14f, 0.45f}, rim{1, 1, 1, 0.6f}, active{0.3f, 0.34f, 0.42f, 0.7f};
    painter.Fill(box(layout_.stick), base, Shape::Circle);
    painter.Fill(box(layout_.stick), rim, Shape::Ring);
    Circle knob{layout_.stick.centre + Stick() * layout_.stick.radius, layout_.stick.radius * 0.4f};
    painter.Fill(box(knob), Color{1, 1, 1, Holds(Part::Stick) ? 0.7f : 0.45f}, Shape::Circle);
    for (auto [circle, part, caption] : {std::tuple{layout_.jump, Part::Jump, "Jump"},
                                         std::tuple{layout_.sprint, Part::Sprint, "Sprint"}}) {
        painter.Fill(box(circle), Holds(part) ? active : base, Shape::Circle);
        painter.Fill(box(circle), rim, Shape::Ring);
        painter.Text(box(circle), caption, circle.radius * 0.45f, Color{1, 1, 1, 0.9f});
    }
}

}  // namespace desktop
