/*
 * Forwards a tutorial action to the manager when an object tagged "Player" enters.
 */
#include "interface/TutorialTrigger.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

void TutorialTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.object().CompareTag("Player")) return;
    TutorialManager* tutorial = TutorialManager::Instance.get();  // an inactive manager still counts
    if (!tutorial) return;
    if (requiredStep >= 0 && requiredStep != tutorial->GetCurrentStepIndex()) return;
    tutorial->TriggerNextStep(triggerAction);
    // Reached only after a report, so entering at the wrong step leaves the volume in place for
    // later.
    if (destroyAfterTrigger) engine::Object::Destroy(&object());
}
