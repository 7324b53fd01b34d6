#pragma once
// The accessory list of the menu's customisation panel. Tapping an entry
// previews it on the customisation model; a bought or free accessory is
// equipped at once, a priced one not yet bought shows its price and a buy
// button. The next button stores the equipped accessory and loads its scene.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "frontend/PlayerAccessoryManager.h"

class AccessorySelectionUI : public engine::Component {
public:
    struct AccessoryInfo {
        std::string name;  // for the log
        int price = 0;     // coins; 0 = free
    };

    // --- fields (scene data)
    std::vector<AccessoryInfo> accessories;  // index = accessory index
    engine::Handle<PlayerAccessoryManager> playerManager;
    engine::Handle<engine::TextLabel> priceText;  // its parent is the price badge
    engine::Handle<engine::Button> buyButton;
    engine::Handle<engine::Button> nextButton;
private:
    int selectedIndex = -1;  // the accessory last tapped or equipped
public:
    // --- lifecycle
    void OnStart() override;

    // --- button handlers
    void OnAccessoryButtonClick(int index);
    void OnBuyButtonClick();
    // Stores the equipped accessory and loads that scene at once; an unknown scene is a logged no-op.
    void OnNextButtonClick(const std::string& nextSceneName);

    int SelectedIndex() const { return selectedIndex; }

private:
    static constexpr const char* kSelectedKey = "SelectedAccessory";
    static std::string BoughtKey(int index) { return "AccessoryBought_" + std::to_string(index); }
    // Price badge and buy button shown (offer) or next button shown (equipped).
    void ShowOffer(int price);
    void ShowEquipped();
    void SetShown(const engine::Handle<engine::Button>& b, bool shown);
    void SetBadge(bool shown, const std::string& text);
};
