#pragma once
// The cat carousel of the main menu: one cat at a time with a pop-in and its
// own dance, next and previous wrapping at both ends, a lock, a price, buy and
// watch-video buttons for a locked cat and a select button for an unlocked one.
// Cats are the indices of the parallel scene-data arrays.

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/TextLabel.h"

class Ads_Manager;
class MainMenuManager;
class PlayerAccessoryManager;

class PlayerSelection : public engine::Component {
public:
    // --- fields (scene data)
    static engine::Handle<PlayerSelection> instance;  // the first carousel enabled
    engine::Handle<MainMenuManager> menu;
    engine::Handle<PlayerAccessoryManager> accessoriesManager;
private:
    engine::Handle<Ads_Manager> mediation;  // found by type on the first frame
public:
    engine::Handle<engine::Object> notenoughcois_panel;
    engine::Handle<engine::Object> btn_select;
    engine::Handle<engine::Object> btn_buy;
    engine::Handle<engine::Object> btn_watchvideo;
    engine::Handle<engine::Object> image_lock;
    engine::Handle<engine::Object> price_bar;
    engine::Handle<engine::TextLabel> pricetext;
    engine::Handle<engine::Object> catholder;
    std::vector<engine::Handle<engine::Object>> allcats;  // one model per cat index
    std::vector<int> allcats_price;                        // coin price per cat index
    engine::Handle<engine::Animator> catpopup;
    engine::Handle<engine::Object> customizationObject;
    engine::Handle<engine::Object> customizationParticle;
private:
    int catindex = 0;  // the cat on show

public:
    // --- lifecycle
    void OnEnable() override;
    void OnStart() override;

    // --- button handlers
    void Btn_Next();
    void Btn_Perivious();
    void Btn_Select();
    // Spends the price first; unlocks only when the coins were spent.
    void Btn_Buy();
    void Btn_WatchVideoUnlock();
    void Btn_WatchVideoUnlockcharPanel();
    void Btn_Back();
    // Shows the balance; grants nothing.
    void Btn_AddCoins();

    // Refreshes the menu's coin label from the balance; grants nothing.
    void ShowCoins();
    int CatIndex() const { return catindex; }

private:
    static std::string CatKey(int index) { return "cat" + std::to_string(index); }
    int CatCount() const { return static_cast<int>(allcats.size()); }
    bool ValidCat(int index, const char* action) const;
    void UnlockCharacter();
    void ShowCharacters(int showindex);
    void PrefInitialization();
    void CatSkinsCheck();
    void Falls_All_Cat();
    void ShowUnlockedControls();
    void Click();
};
