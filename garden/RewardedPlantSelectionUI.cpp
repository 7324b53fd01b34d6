/*
 * Steps through a list of plants one at a time and redraws the shown one from the preferences
 * after each change. The index picks the entry, the entry's name forms the key of its watch count,
 * and that count against adsRequired decides which of the two main buttons is active. UpdateUI
 * does more than draw: when it meets a full count for a name not yet listed, it appends the name
 * to the unlocked list and saves it. SelectForGameplay goes by that list alone, so the reward
 * handler stores the count first and calls UpdateUI after it.
 */
#include "garden/RewardedPlantSelectionUI.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "ads/Ads_Manager.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/math/NumberText.h"
#include "engine/prefs/Preferences.h"
#include "foundation/AudioManager.h"

using engine::Preferences;

namespace {

void Click() {
    if (AudioManager::Instance) AudioManager::Instance->Play("Click", 1.0f);
}

void SetButtonLabel(const engine::Handle<engine::Button>& button, const std::string& text) {
    if (!button) return;
    if (auto* label = button->object().GetComponentInChildren<engine::TextLabel>(true)) label->SetText(text);
}

}  // namespace

// --- lifecycle

void RewardedPlantSelectionUI::OnStart() {
    // Must come before UpdateUI, which may append a name and write the whole list back; with the
    // list not yet loaded, that write would drop the names stored earlier.
    LoadUnlockedNames();
    // Cleared before the first draw, so that no plant shows "Selected" from an earlier run.
    Preferences::DeleteKey(kSelectedKey);
    Preferences::Save();
    UpdateUI();
    engine::Handle<RewardedPlantSelectionUI> self(this);
    // The listener holds a handle and tests it on each click instead of keeping a bare pointer to
    // the component.
    auto bind = [&self](const engine::Handle<engine::Button>& button, void (RewardedPlantSelectionUI::*fn)()) {
        if (button)
            button->onClick.AddListener([self, fn] {
                if (self) (self.get()->*fn)();
            });
    };
    bind(nextButton, &RewardedPlantSelectionUI::Next);
    bind(prevButton, &RewardedPlantSelectionUI::Previous);
    bind(watchAdButton, &RewardedPlantSelectionUI::WatchAd);
    bind(selectButton, &RewardedPlantSelectionUI::SelectForGameplay);
}

// --- helpers

void RewardedPlantSelectionUI::LoadUnlockedNames() {
    unlockedPlantNames.clear();
    const std::string stored = Preferences::GetString(kUnlockedKey, "");
    // Without this return the loop would store one empty name.
    if (stored.empty()) return;
    size_t at = 0;
    // For "a,b" the first pass finds the comma at 1, stores "a" and moves to 2; the second finds
    // none, stores the rest, "b", and stops.
    for (;;) {
        const size_t comma = stored.find(',', at);
        unlockedPlantNames.push_back(stored.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
}

void RewardedPlantSelectionUI::SaveUnlockedNames() {
    Preferences::SetString(kUnlockedKey, fmt::format("{}", fmt::join(unlockedPlantNames, ",")));
    Preferences::Save();
}

void RewardedPlantSelectionUI::UpdateUI() {
    const RewardedPlantData* plant = Current();
    if (!plant) return;
    if (plantImage) plantImage->sprite = plant->icon;
    if (plantNameText) plantNameText->SetText(plant->plantName);
    if (statsText)
        statsText->SetText(fmt::format("Damage: {}\nRange: {}", engine::FormatFloat(plant->damage),
                                       engine::FormatFloat(plant->range)));
    const int watched = Preferences::GetInt(WatchedKey(plant->plantName), 0);
    // With adsRequired 3 and 2 watched the plant is locked and the label reads "Watch (1/3)": the
    // first number is what remains, not what was watched.
    const bool locked = watched < plant->adsRequired;
    if (watchAdButton) watchAdButton->object().SetActive(locked);
    if (selectButton) selectButton->object().SetActive(!locked);
    if (locked) {
        // Locked means watched < adsRequired, so this is above 0; only the int's top can cut it.
        const int64_t needed = std::min<int64_t>(static_cast<int64_t>(plant->adsRequired) - watched,
                                                 std::numeric_limits<int>::max());
        SetButtonLabel(watchAdButton, fmt::format("Watch ({}/{})", needed, plant->adsRequired));
        return;
    }
    // Runs on each redraw of an unlocked plant; the test keeps the name from being listed twice
    // and spares the save.
    if (!IsUnlocked(plant->plantName)) {
        unlockedPlantNames.push_back(plant->plantName);
        SaveUnlockedNames();
    }
    SetButtonLabel(selectButton, Preferences::GetString(kSelectedKey, "") == plant->plantName ? "Selected" : "Select");
}

void RewardedPlantSelectionUI::WatchAd() {
    Click();
    const RewardedPlantData* plant = Current();
    if (!plant) return;
    if (!Ads_Manager::instance) {
        engine::Log::Warning("RewardedPlantSelectionUI: no ad service");
        return;
    }
    // Copied because the player may move the carousel before the reward arrives, and the count
    // must go to this plant.
    const std::string name = plant->plantName;  // the entry shown when the button was pressed
    Ads_Manager::instance->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, [this, name] {
        Preferences::SaveScope oneSave;  // the count and the unlock it completes
        const std::string key = WatchedKey(name);
        // Saturating: a count at the top of the int range stays there.
        const int watched = Preferences::GetInt(key, 0);
        Preferences::SetInt(key, watched == std::numeric_limits<int>::max() ? watched : watched + 1);
        Preferences::Save();
        // Redraws the plant shown now. If that is another one, the rewarded plant joins the
        // unlocked list when it is next shown.
        UpdateUI();
    }));
}

void RewardedPlantSelectionUI::SelectForGameplay() {
    const RewardedPlantData* plant = Current();
    if (!plant || !IsUnlocked(plant->plantName)) return;
    Click();
    Preferences::SetString(kSelectedKey, plant->plantName);
    Preferences::Save();
    UpdateUI();
    SetButtonLabel(selectButton, "Selected");
    engine::Log::Info("[SelectionUI] Selected for gameplay: " + plant->plantName);
}

void RewardedPlantSelectionUI::Next() {
    Click();
    // An empty list would make the modulo below divide by zero.
    if (plantDataList.empty()) return;
    // Wraps at the end: with 3 plants, index 2 gives 3 % 3 = 0.
    currentIndex = (currentIndex + 1) % static_cast<int>(plantDataList.size());
    UpdateUI();
}

void RewardedPlantSelectionUI::Previous() {
    Click();
    if (plantDataList.empty()) return;
    // Tested by hand because % keeps the sign in C++: with 3 plants, index 0 goes to 2, where -1 %
    // 3 would stay -1.
    currentIndex = currentIndex - 1 < 0 ? static_cast<int>(plantDataList.size()) - 1 : currentIndex - 1;
    UpdateUI();
}

bool RewardedPlantSelectionUI::IsUnlocked(const std::string& name) const {
    return std::find(unlockedPlantNames.begin(), unlockedPlantNames.end(), name) != unlockedPlantNames.end();
}

const RewardedPlantData* RewardedPlantSelectionUI::Current() const {
    // An empty list fails this test too, so callers get null and must check for it.
    if (currentIndex < 0 || currentIndex >= static_cast<int>(plantDataList.size())) return nullptr;
    return plantDataList[static_cast<size_t>(currentIndex)].get();
}
