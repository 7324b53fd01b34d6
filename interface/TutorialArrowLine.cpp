/*
 * Draws a two-point line between two transforms, reading their positions again on each update, and
 * switches its renderer and object on and off together.
 */
#include "interface/TutorialArrowLine.h"

#include "engine/core/Object.h"

engine::Handle<TutorialArrowLine> TutorialArrowLine::instance;

// --- lifecycle

void TutorialArrowLine::OnCreate() {
    instance = this;
    line = object().GetComponent<engine::LineRenderer>();
    if (engine::LineRenderer* renderer = line.get()) {
        renderer->SetPositionCount(2);
        renderer->SetEnabled(false);
    }
}

void TutorialArrowLine::OnUpdate() {
    engine::LineRenderer* renderer = line.get();
    // With either end unset the line keeps the points it last had.
    if (!renderer || !startPosition || !targetPosition) return;
    renderer->SetPosition(0, startPosition->position());
    renderer->SetPosition(1, targetPosition->position());
}

// --- operations

void TutorialArrowLine::ShowLine() {
    object().SetActive(true);  // a line first woken here takes its renderer now
    if (engine::LineRenderer* renderer = line.get()) renderer->SetEnabled(true);
}

void TutorialArrowLine::HideLine() {
    // Both the renderer and the object go off here, so ShowLine has to turn both back on.
    if (engine::LineRenderer* renderer = line.get()) renderer->SetEnabled(false);
    object().SetActive(false);
}
