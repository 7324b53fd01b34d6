#pragma once
// Counts the remote ad time down, then opens a bonus panel with a 3-2-1
// countdown: a press during the countdown plays an interstitial and pays the
// next coin bonus at once; when the countdown ends untouched, the interstitial
// plays by itself and the bonus waits for the next press. Bonuses come from
// `rewardAmounts` in turn. The pause menu's resume restarts the count through
// `ResetTimer`.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

class BonusRewardManager : public engine::Component {
public:
    // --- fields
    float cooldownTime = 45;
    engine::Handle<engine::Object> adPanel;
    engine::Handle<engine::Button> adButton;
    engine::Handle<engine::TextLabel> countdownText;       // optional
    engine::Handle<engine::TextLabel> panelCountdownText;  // optional
    std::vector<int> rewardAmounts;
    std::vector<engine::Handle<engine::Object>> rewardHighlights;  // optional, one per bonus

private:
    float timer = 0;
    bool configLoaded = false;
    int rewardIndex = 0;
    bool countdownRunning = false;
    bool adPlayedAutomatically = false;

public:
    int adcounter = 0;

    // --- lifecycle
    void OnStart() override;
    void OnUpdate() override;

    // --- operations
    void ResetTimer();
    void OnAdButtonClicked();
    void ShowAdPanelWithCountdown();
    void PlayAdAuto();
    void PlayAdWithReward();
    void GiveRewardOnly();
    void ShowAd();
    void UpdateRewardHighlight();
    void ClosePanelAndReset();

    float TimeLeft() const { return timer; }
    int RewardIndex() const { return rewardIndex; }
    bool CountdownRunning() const { return countdownRunning; }
    bool BonusOwed() const { return adPlayedAutomatically; }

private:
    engine::Routine Countdown();
};
