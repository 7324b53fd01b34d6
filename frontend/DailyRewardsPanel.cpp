/*
 * Draws the state that DailyRewardsManager reports and passes the player's claims back to it.
 * RefreshAll rebuilds the cells, their listeners and the pulses from the manager. A plain claim
 * goes straight to the manager, a tripled one only once the rewarded video reports back; when
 * either succeeds, the sound and coin effect play and a delayed refresh redraws the panel. Button
 * listeners and delayed calls hold a handle to the panel and check it before use.
 */
#include "frontend/DailyRewardsPanel.h"

#include "ads/Ads_Manager.h"
#include "engine/tween/Tween.h"
#include "foundation/AudioManager.h"
#include "frontend/DailyRewardsManager.h"

namespace {

using Status = DailyRewardsManager::DayStatus;

constexpr float kCoinEffectSeconds = 2.0f;  // real time
constexpr float kRefreshDelay = 0.1f;       // real time

// The panel's methods call this as ::Show, because the member named Show hides it inside the
// class. Unset handles are skipped.
void Show(const engine::Handle<engine::Object>& o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

// --- lifecycle

void DailyRewardsPanel::OnEnable() {
    RefreshAll();
    if (closeButton) {
        closeButton->onClick.RemoveAllListeners();
        engine::Handle<DailyRewardsPanel> self(this);
        closeButton->onClick.AddListener([self] {
            if (self) self->Hide();
        });
    }
    if (threeXRewardBtn) threeXRewardBtn->onClick.RemoveAllListeners();
    // Has to follow the removal above, since RefreshAll puts the three-times listener back while a
    // claim is open.
    RefreshAll();
}

// --- operations

void DailyRewardsPanel::Show() {
    ::Show(panelRoot, true);
    object().SetActive(true);
    RefreshAll();
}

void DailyRewardsPanel::Hide() {
    ::Show(panelRoot, false);
    object().SetActive(false);
}

void DailyRewardsPanel::RefreshAll() {
    DailyRewardsManager* manager = DailyRewardsManager::Instance();
    if (!manager) return;
    // GetDayStatus does not refresh by itself, so the streak is brought up to today before the
    // cells are read.
    manager->RefreshDailyAvailability();
    engine::Handle<DailyRewardsPanel> self(this);
    for (size_t i = 0; i < days.size(); ++i) {
        DayCell& cell = days[i];
        const Status status = manager->GetDayStatus(static_cast<int>(i));
        const bool claimable = status == Status::Claimable;
        if (cell.claimButton) {
            cell.claimButton->object().SetActive(true);
            cell.claimButton->interactable = claimable;
            // Without this, every refresh would stack another OnClaim call on the same button.
            cell.claimButton->onClick.RemoveAllListeners();
            const int index = static_cast<int>(i);
            if (claimable)
                cell.claimButton->onClick.AddListener([self, index] {
                    if (self) self->OnClaim(index);
                });
        }
        ::Show(cell.claimedOverlay, status == Status::Claimed);
        ::Show(cell.highlight, claimable);
        ::Show(cell.notClaimedYet, status == Status::Locked);
        ::Show(cell.notClaimedYetlocked, status == Status::Locked);
        if (cell.dayContainer) {
            // The pulse loops without end, so the old one is stopped before a new one starts, and
            // also when the day is no longer claimable.
            engine::Tweens::Kill(*cell.dayContainer);
            if (claimable)
                engine::Tweens::Scale(*cell.dayContainer, currentDayScale, scaleAnimationDuration)
                    .SetEase(engine::Ease::OutBack)
                    .SetLoops(-1, engine::LoopType::Restart);
        }
    }
    // Follows the current day's status, so a plain claim also takes the three-times offer away.
    const bool offered = manager->GetDayStatus(manager->GetCurrentDayIndex()) == Status::Claimable;
    if (threeXRewardBtn) {
        threeXRewardBtn->object().SetActive(offered);
        threeXRewardBtn->interactable = offered;
        threeXRewardBtn->onClick.RemoveAllListeners();
        if (offered)
            threeXRewardBtn->onClick.AddListener([self] {
                if (self) self->OnThreeX();
            });
    }
    if (threeXButtonContainer) {
        engine::Tweens::Kill(*threeXButtonContainer);
        if (offered)
            engine::Tweens::Scale(*threeXButtonContainer, 1.0f, 0.5f)
                .SetEase(engine::Ease::InElastic)
                .SetLoops(-1, engine::LoopType::Restart);
    }
}

// --- claims

void DailyRewardsPanel::OnClaim(int cell) {
    DailyRewardsManager* manager = DailyRewardsManager::Instance();
    // The button keeps its listener until the delayed refresh, so a quick second click can get
    // here; the manager refuses it and no sound or effect plays.
    if (!manager || !manager->TryClaimToday()) return;
    // Ends the pulse at once instead of leaving it to the delayed refresh.
    if (cell >= 0 && cell < static_cast<int>(days.size()) && days[static_cast<size_t>(cell)].dayContainer)
        engine::Tweens::Kill(*days[static_cast<size_t>(cell)].dayContainer);
    if (AudioManager::Instance) AudioManager::Instance->Play("coin", 1);
    PlayCoinEffect();
    RefreshSoon();
}

void DailyRewardsPanel::OnThreeX() {
    if (!Ads_Manager::instance) return;
    // Owned by the panel: a reward that arrives after the panel is gone claims nothing here.
    Ads_Manager::instance->ShowRewardedVideo(
        Ads_Manager::RewardUserDelegate(this, &DailyRewardsPanel::OnThreeXRewarded));
}

void DailyRewardsPanel::OnThreeXRewarded() {
    ::Show(panelRoot, true);
    // The panel may have been hidden while the video ran, so it is shown again whether or not the
    // claim succeeds.
    object().SetActive(true);
    DailyRewardsManager* manager = DailyRewardsManager::Instance();
    // The manager refreshes first, so the reward is that of the streak day at this moment, not at
    // the click. A day worth 150 pays 450; if today's reward is already taken, nothing is paid.
    if (!manager || !manager->TryClaimTodayWithMultiplier(3)) return;
    if (threeXButtonContainer) engine::Tweens::Kill(*threeXButtonContainer);
    if (AudioManager::Instance) AudioManager::Instance->Play("coin", 1);
    PlayCoinEffect();
    RefreshSoon();
}

void DailyRewardsPanel::PlayCoinEffect() {
    if (!coinsEffect) return;
    coinsEffect->SetActive(true);
    // Real time; the panel's handle keeps the call from reaching a panel (or effect) that is gone.
    engine::Handle<DailyRewardsPanel> self(this);
    engine::Handle<engine::Object> effect = coinsEffect;
    engine::Tweens::DelayedCall(kCoinEffectSeconds, [self, effect] {
        if (self && effect) effect->SetActive(false);
    });
}

void DailyRewardsPanel::RefreshSoon() {
    engine::Handle<DailyRewardsPanel> self(this);
    engine::Tweens::DelayedCall(kRefreshDelay, [self] {
        if (self) self->RefreshAll();
    });
}
