#pragma once
// The main menu: the coin label, the chain of panels (main screen, cat
// carousel, customisation, rewarded-plant carousel, mode, day or night), the
// gameplay scenes behind the loading bar, interstitials between some steps,
// the settings and exit panels, and 100 coins for a watched rewarded video.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/TextLabel.h"

class MainMenuManager : public engine::Component {
public:
    // --- fields (scene data)
    engine::Handle<engine::Object> ExitPanel;
    engine::Handle<engine::Object> SettingPanel;
    engine::Handle<engine::TextLabel> coinText;
    engine::Handle<engine::Object> ModeSelectionPanel;
    engine::Handle<engine::Object> PlayerSelection;  // the customisation panel
    engine::Handle<engine::Object> mainBGPanel;
    engine::Handle<engine::Object> characterSelection;  // the cat carousel panel
    engine::Handle<engine::Object> envSelection;
    engine::Handle<engine::Object> plantSelection;
private:
    int adcounter = 0;  // alternation of the day-or-night step's interstitials
    int coinsSubscription = 0;
public:
    // --- lifecycle
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    // --- button handlers
    void PlayGame();
    void PlayGameCar();
    void SelectionNew();
    void PlayerSelections();
    void GoBackFromPlayer();
    void PlantSelection();
    void ModeSelection();
    void GoBackFromMode();
    void EnvSelectionMode();
    void Btn_Back(engine::Object* go);
    void SettingClick();
    void ExitClick();
    void NoClick();
    void YesClick();
    void AddCoiins();

    // The coin label's listener on the balance event.
    void UIUpdate(int coins);

private:
    void Click();
    void Interstitial();
    void RunWithLoading(std::function<void()> action, bool waitForScene, const std::string& sceneName);
};
