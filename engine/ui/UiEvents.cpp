/*
 * Turns pointer presses and releases into button clicks by searching the canvases in reverse draw
 * order. Update asks ButtonAt what lies under the pointer and keeps the pressed button in static
 * state until the release. HitAt asks the front end's cover test first, then finds the topmost
 * target and climbs from it to its button. IsPointerOverUI goes straight to the target search.
 */
#include "engine/ui/UiEvents.h"

#include <algorithm>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

// A handle rather than a raw pointer, since the button may be destroyed between press and release.
struct EventState {
    Handle<Button> pressed;
};

// Kept apart from EventState, because Reset replaces that whole struct and the cover has to
// outlive it.
UiEvents::CoverTest& Cover() {
    static UiEvents::CoverTest cover;
    return cover;
}

EventState& S() {
    static EventState s;
    return s;
}

Vector2 Pointer() {
    const Vector3 p = Input::mousePosition();
    return {p.x, p.y};
}

// A button's interactable flag is not looked at: a non-interactable button still takes the press
// and blocks what is below, and Click then refuses.
bool IsTarget(const Object& o) {
    if (!o.GetComponent<UiRect>()) return false;
    for (const Image* image : o.GetComponents<Image>())
        if (image->raycastTarget && image->IsActiveAndEnabled()) return true;
    for (const Button* button : o.GetComponents<Button>())
        if (button->IsActiveAndEnabled()) return true;
    return false;
}

// The canvas's targets in drawing order, skipping nested canvases (layers of their own).
void CollectTargets(const Object& o, const Object& canvasObject, std::vector<const Object*>& out) {
    // The walk starts on a canvas object, so that one is let through; any other canvas ends its
    // branch, as it gets a walk of its own.
    if (&o != &canvasObject && o.GetComponent<Canvas>()) return;
    if (IsTarget(o)) out.push_back(&o);
    for (const Transform* child : o.transform().Children()) {
        const Object& c = child->object();
        if (!c.IsDestroyed() && c.activeInHierarchy()) CollectTargets(c, canvasObject, out);
    }
}

// The topmost target under the point, or nullptr: the draw order walked backwards.
const Object* TopmostTarget(Vector2 point) {
    std::vector<Canvas*> canvases = UiEvents::CanvasesInDrawOrder();
    std::vector<const Object*> targets;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        targets.clear();
        CollectTargets((*it)->object(), (*it)->object(), targets);
        // Targets were collected in drawing order, so the first match from the back is the one
        // drawn on top.
        for (auto t = targets.rbegin(); t != targets.rend(); ++t)
            if ((*t)->GetComponent<UiRect>()->Contains(point)) return *t;
    }
    return nullptr;
}

// The active, enabled button at or above a target, within the target's canvas.
Button* OwningButton(const Object& target) {
    for (const Object* o = &target; o; o = o->Parent()) {
        for (Button* b : o->GetComponents<Button>())
            if (b->IsActiveAndEnabled()) return b;
        // Tested after the buttons, so a button on the canvas object itself still counts, while a
        // press in a nested canvas never reaches a button of the parent canvas.
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

}  // namespace

// --- draw order

std::vector<Canvas*> UiEvents::CanvasesInDrawOrder() {
    std::vector<Canvas*> canvases = Object::FindObjectsOfType<Canvas>();
    std::erase_if(canvases, [](const Canvas* c) { return !c->IsActiveAndEnabled(); });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return Canvas::DrawsBelow(*a, *b); });
    return canvases;
}

// --- pointer queries

UiEvents::Hit UiEvents::HitAt(Vector2 screenPoint) {
    Hit hit;
    if (const CoverTest& cover = Cover()) {
        hit.cover = cover(screenPoint);
        if (!hit.cover.empty()) return hit;
    }
    hit.target = TopmostTarget(screenPoint);
    if (hit.target) hit.button = OwningButton(*hit.target);
    return hit;
}

bool UiEvents::IsPointerOverUI() { return IsPointerOverUI(Pointer()); }

bool UiEvents::IsPointerOverUI(Vector2 screenPoint) { return TopmostTarget(screenPoint) != nullptr; }

Button* UiEvents::ButtonAt(Vector2 screenPoint) { return HitAt(screenPoint).button; }

// --- the front end's layers over the UI

void UiEvents::SetCover(CoverTest test) { Cover() = std::move(test); }

// --- driven by the runtime

void UiEvents::Update() {
    EventState& s = S();
    // The press is handled before the release, so a tap that begins and ends within one frame
    // still clicks. A press over no button empties the handle.
    if (Input::GetMouseButtonDown(0)) s.pressed = ButtonAt(Pointer());
    if (Input::GetMouseButtonUp(0)) {
        Handle<Button> pressed = s.pressed;
        // Cleared before Click runs, so listeners never see a press still pending.
        s.pressed.Reset();
        Button* released = ButtonAt(Pointer());
        // The null check is needed: a press and a release both over nothing would otherwise
        // compare equal.
        if (released && pressed.get() == released) released->Click();
    }
}

void UiEvents::Reset() { S() = EventState{}; }

void UiEvents::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // BeginFrame has to run first, so that Update reads this frame's input.
    Runtime::AddFrameHook(FramePhase::Input, [] {
        Input::BeginFrame();
        UiEvents::Update();
    });
    Runtime::AddResetHook([] {
        Input::Reset();
        UiEvents::Reset();
    });
}

}  // namespace engine
