/*
 * Gives the look-at constraint on its own object the main camera as its single source, at full
 * weight.
 */
#include "garden/LookAtCameraAssigner.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

void LookAtCameraAssigner::OnEnable() {
    lookAtConstraint = object().GetComponent<engine::LookAtConstraint>();
    if (!lookAtConstraint) {
        engine::Log::Warning("No look-at constraint on " + object().name);
        return;
    }
    // Emptied first so that enabling again does not pile up sources; without a camera the list
    // stays empty.
    lookAtConstraint->SetSources({});
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Log::Warning("No Main Camera found in the scene!");
        return;
    }
    lookAtConstraint->AddSource({&camera->transform(), 1.0f});
}
