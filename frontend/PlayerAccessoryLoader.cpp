/*
 * Runs once at scene start: it reads the stored index and passes a non-negative one to the
 * manager, which checks the upper bound.
 */
#include "frontend/PlayerAccessoryLoader.h"

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

void PlayerAccessoryLoader::OnStart() {
    const int selected = engine::Preferences::GetInt("SelectedAccessory", -1);
    if (selected < 0) return;
    if (!playerManager) {
        engine::Log::Warning("PlayerAccessoryLoader: no accessory model to dress");
        return;
    }
    playerManager->ActivateAccessory(selected);
}
