/*
 * Applies layout rules by fetching the component a rule needs, or adding it when absent, so
 * repeated calls overwrite values on the same component.
 */
#include "scenes/Layout.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace scenes::layout {

void Anchor(engine::Object* element, engine::Vector2 at) {
    auto* rect = element->GetComponent<engine::UiRect>();
    if (!rect) rect = element->AddComponent<engine::UiRect>();
    // Both get the same point: with kTopRight {1, 1}, the element's own top right corner hangs
    // from its parent's.
    rect->anchor = at;
    rect->pivot = at;
}

void Layer(engine::Object* element, int rank) {
    auto* canvas = element->GetComponent<engine::Canvas>();
    if (!canvas) canvas = element->AddComponent<engine::Canvas>();
    canvas->sortingOrder = rank;
}

void Fill(engine::Object* element) {
    auto* rect = element->GetComponent<engine::UiRect>();
    if (!rect) rect = element->AddComponent<engine::UiRect>();
    rect->fillParent = true;
}

}  // namespace scenes::layout
