#pragma once
// The main menu's carousel of rewarded plants: one plant at a time with its
// picture, name and stats; a plant is unlocked by a number of watched
// rewarded videos and an unlocked plant can be selected for the next game
// ("SelectedPlant", which the gameplay scene's offers read).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/InventoryItem.h"
#include "garden/RewardedPlantData.h"

class RewardedPlantSelectionUI : public engine::Component {
public:
    // --- fields (scene data)
    engine::Handle<engine::Image> plantImage;
    engine::Handle<engine::TextLabel> plantNameText;
    engine::Handle<engine::TextLabel> statsText;
    engine::Handle<engine::Button> watchAdButton;  // its label is among its children
    engine::Handle<engine::Button> selectButton;   // its label is among its children
    engine::Handle<engine::Button> nextButton;
    engine::Handle<engine::Button> prevButton;
    std::vector<engine::Asset<RewardedPlantData>> plantDataList;
    std::vector<engine::Asset<InventoryItem>> inventoryItems;  // scene data the carousel does not read
private:
    int currentIndex = 0;
    std::vector<std::string> unlockedPlantNames;

public:
    // --- lifecycle
    // The first time the panel is shown after the menu loads: the selection is cleared.
    void OnStart() override;

    int CurrentIndex() const { return currentIndex; }

private:
    static constexpr const char* kUnlockedKey = "UnlockedPlants";
    static constexpr const char* kSelectedKey = "SelectedPlant";
    static std::string WatchedKey(const std::string& plantName) { return "Watched_" + plantName; }

    void LoadUnlockedNames();
    void SaveUnlockedNames();
    void UpdateUI();
    void WatchAd();
    void SelectForGameplay();
    void Next();
    void Previous();
    bool IsUnlocked(const std::string& name) const;
    const RewardedPlantData* Current() const;
};
