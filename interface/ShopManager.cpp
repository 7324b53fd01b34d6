/*
 * Runs a three-tab panel, routes event-hub reports to the reward packs and blinks a hint hand.
 * OnStart wires the tab buttons, subscribes to the hub and initialises the packs; later enables
 * only resume their cooldowns. The subscription lasts until OnDestroy.
 */
#include "interface/ShopManager.h"

#include "foundation/AudioManager.h"
#include "foundation/EventManager.h"

engine::Handle<ShopManager> ShopManager::Instance;

namespace {
constexpr float kHintWait = 30.0f;  // seconds of game time before the hand shows
constexpr float kHintShow = 3.0f;   // seconds it stays
}  // namespace

// --- lifecycle

void ShopManager::OnCreate() { Instance = this; }

void ShopManager::OnEnable() {
    // Before OnStart the packs have neither an owner nor Init behind them, so there is nothing to
    // resume yet.
    if (!started) return;
    for (RewardItem& pack : rewardItems) pack.ResumeCooldown();
}

void ShopManager::OnStart() {
    engine::Handle<ShopManager> self(this);
    currencyBtn->onClick.AddListener([self] { self->OpenTab(self->currencyPanel); });
    offerBtn->onClick.AddListener([self] { self->OpenTab(self->offerPanel); });
    packsBtn->onClick.AddListener([self] { self->OpenTab(self->packsPanel); });
    // Shares the path of a button press, so it also plays the click when an AudioManager exists.
    OpenTab(offerPanel);
    EventManager::OnAdWatched.Add(this, &ShopManager::OnAdWatched);
    StartRoutine(showhandsIcon());
    // Taken by reference so that the owner and the initialised state land in the stored packs, not
    // in copies.
    for (RewardItem& pack : rewardItems) {
        pack.owner = self;
        pack.Init();
    }
    started = true;
}

void ShopManager::OnDestroy() { EventManager::OnAdWatched.Remove(this, &ShopManager::OnAdWatched); }

// --- operations

engine::Routine ShopManager::showhandsIcon() {
    for (;;) {
        co_await engine::WaitSeconds(kHintWait);
        // Tested anew after each wait, since the handle can have emptied meanwhile.
        if (handIcon) handIcon->SetActive(true);
        co_await engine::WaitSeconds(kHintShow);
        if (handIcon) handIcon->SetActive(false);
    }
}

// --- helpers

void ShopManager::OnAdWatched(std::string rewardID) {
    for (RewardItem& pack : rewardItems) {
        if (pack.rewardID == rewardID) {
            pack.IncrementAdWatch();
            return;  // only the first pack with that identifier counts
        }
    }
}

void ShopManager::OpenTab(const engine::Handle<engine::Object>& page) {
    if (AudioManager::Instance) AudioManager::Instance->Play("Click", 1.0f);
    const engine::Handle<engine::Object> pages[] = {currencyPanel, offerPanel, packsPanel};
    const engine::Handle<engine::Object> indicators[] = {currencySelectedIndicator, offerSelectedIndicator,
                                                         packsSelectedIndicator};
    // Page i belongs to indicator i, so both arrays must keep the same order. Opening offerPanel
    // gives false, true, false.
    for (int i = 0; i < 3; ++i) {
        const bool open = pages[i] == page;
        if (engine::Object* p = pages[i].get()) p->SetActive(open);
        if (engine::Object* indicator = indicators[i].get()) indicator->SetActive(open);
    }
}
