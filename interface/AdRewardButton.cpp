/*
 * Passes each press on to EventManager with the pack's rewardID.
 */
#include "interface/AdRewardButton.h"

#include "foundation/EventManager.h"

void AdRewardButton::WatchAd() { EventManager::AdWatched(rewardID); }
