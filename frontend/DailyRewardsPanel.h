#pragma once
// The daily rewards panel: one cell per streak day with its claim button and
// state overlays, the claimable day pulsing, a three-times button that claims
// today's reward tripled after a rewarded video, a short coin effect after
// each claim, and a close button. Every refresh is derived from the manager.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

class DailyRewardsPanel : public engine::Component {
public:
    struct DayCell {
        engine::Handle<engine::Button> claimButton;      // clickable only while Claimable
        engine::Handle<engine::Object> claimedOverlay;   // Claimed
        engine::Handle<engine::Object> highlight;        // Claimable
        engine::Handle<engine::Object> notClaimedYetlocked;  // Locked
        engine::Handle<engine::Object> notClaimedYet;        // Locked
        engine::Handle<engine::Transform> dayContainer;  // pulses while Claimable
    };

    // --- fields (scene data)
    engine::Handle<engine::Object> panelRoot;
    std::vector<DayCell> days;  // cell i shows streak day i
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Button> threeXRewardBtn;
    engine::Handle<engine::Transform> threeXButtonContainer;
    float scaleAnimationDuration = 0.3f;
    float currentDayScale = 1.1f;
    engine::Handle<engine::Object> coinsEffect;  // shown for 2 s after a claim

    // --- lifecycle
    void OnEnable() override;

    // --- operations
    void Show();
    void Hide();
    void RefreshAll();

private:
    void OnClaim(int cell);
    void OnThreeX();
    void OnThreeXRewarded();
    void PlayCoinEffect();
    void RefreshSoon();
};
