#pragma once
// The reward shop panel: three tabs, the reward packs and the hint hand that
// shows for 3 s out of every 33 s. Pack presses arrive through the event hub.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "interface/RewardItem.h"

class ShopManager : public engine::Component {
public:
    // --- fields (scene data)
    engine::Handle<engine::Button> currencyBtn;
    engine::Handle<engine::Button> offerBtn;
    engine::Handle<engine::Button> packsBtn;
    engine::Handle<engine::Object> currencyPanel;
    engine::Handle<engine::Object> offerPanel;
    engine::Handle<engine::Object> packsPanel;
    std::vector<RewardItem> rewardItems;  // in authored order
    engine::Handle<engine::Object> currencySelectedIndicator;
    engine::Handle<engine::Object> offerSelectedIndicator;
    engine::Handle<engine::Object> packsSelectedIndicator;
    engine::Handle<engine::Object> handIcon;
    static engine::Handle<ShopManager> Instance;  // the last one created; the cooldowns run on it

    // --- lifecycle
    void OnCreate() override;
    // Picks up rests whose routine ended while the shop was inactive.
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

    // --- operations
    // The hint routine: 30 s hidden, 3 s shown, for ever.
    engine::Routine showhandsIcon();

private:
    bool started = false;
    void OnAdWatched(std::string rewardID);
    void OpenTab(const engine::Handle<engine::Object>& page);
};
