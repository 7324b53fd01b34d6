#pragma once
// A reward pack's watch button: every press counts as one watched ad for the pack.

#include <string>

#include "engine/core/Component.h"

class AdRewardButton : public engine::Component {
public:
    std::string rewardID;  // the pack its presses count toward

    // Bound to the button in scene data.
    void WatchAd();
};
