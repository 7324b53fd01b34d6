#include "frontend/DayNightSelector.h"

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "frontend/LoadingManager.h"

void DayNightSelector::SetDayAndLoad() { StoreAndLoad(0); }

void DayNightSelector::SetNightAndLoad() { StoreAndLoad(1); }

void DayNightSelector::StoreAndLoad(int timeOfDay) {
    // Stored before the bar starts, so the choice holds even when the run is ignored.
    engine::Preferences::SetInt(PREF_KEY, timeOfDay);
    engine::Preferences::Save();
    if (!LoadingManager::Instance) {
        engine::Log::Warning("DayNightSelector: no loading overlay in this scene");
        return;
    }
    LoadingManager::Instance->RunWithLoading([] {}, true, "GamePlay");
}
