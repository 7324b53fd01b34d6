#pragma once
// The day-or-night panel's two buttons: each stores the choice (saved at once)
// and loads the gameplay scene behind the loading bar.

#include "engine/core/Component.h"

class DayNightSelector : public engine::Component {
public:
    void SetDayAndLoad();
    void SetNightAndLoad();

private:
    static constexpr const char* PREF_KEY = "TimeOfDay";  // 0 day, anything else night
    void StoreAndLoad(int timeOfDay);
};
