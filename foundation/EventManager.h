#pragma once
// The static event hub: named channels through which scene objects that do
// not know each other talk. The channels live for the whole process, across
// scene loads; an object that adds a handler removes it when it is destroyed.

#include <functional>
#include <string>

#include "engine/core/Event.h"

class EventManager {
public:
    EventManager() = delete;

    // --- channels
    // A message and the action to run once the ad is watched.
    static engine::Event<std::string, std::function<void()>> OnWatchRequested;
    static engine::Event<> OnClosePanel;
    // A reward identifier. A plain field rather than a guarded channel: any class
    // may add or remove handlers, or assign a whole new handler list.
    static engine::Event<std::string> OnAdWatched;
    // Carries no balance; unrelated to CoinManager::OnCoinsChanged.
    static engine::Event<> OnCoinsChanged;

    // --- raisers (each does nothing while its channel has no handler)
    static void AdWatched(const std::string& rewardID);
    static void TriggerWatchRequest(const std::string& message, std::function<void()> onWatchAction);
    static void ClosedPanel();
    static void CoinsChanged();
};
