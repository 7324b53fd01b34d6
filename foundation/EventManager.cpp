/*
 * Defines the static channels and passes each raiser's arguments on to its own channel; the hub
 * keeps no other state.
 */
#include "foundation/EventManager.h"

#include <utility>

engine::Event<std::string, std::function<void()>> EventManager::OnWatchRequested;
engine::Event<> EventManager::OnClosePanel;
engine::Event<std::string> EventManager::OnAdWatched;
engine::Event<> EventManager::OnCoinsChanged;

// --- raisers

void EventManager::AdWatched(const std::string& rewardID) { OnAdWatched.Invoke(rewardID); }

void EventManager::TriggerWatchRequest(const std::string& message, std::function<void()> onWatchAction) {
    // The hub never runs the action itself; it moves it into the call, and running it is left to
    // the handlers.
    OnWatchRequested.Invoke(message, std::move(onWatchAction));
}

void EventManager::ClosedPanel() { OnClosePanel.Invoke(); }

void EventManager::CoinsChanged() { OnCoinsChanged.Invoke(); }
