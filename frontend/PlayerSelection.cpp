/*
 * Keeps one index, catindex, that the buttons act on, and one unlock flag per cat in the
 * preferences. Enabling the component writes first-run defaults, reads the stored choice and shows
 * that cat. Every change of cat goes through ShowCharacters, which swaps the model and picks the
 * locked or unlocked controls from the flag. Buying and a rewarded video both set the flag, save
 * and switch to the unlocked controls, while Btn_Select stores the choice and hands over to the
 * menu.
 */
#include "frontend/PlayerSelection.h"

#include <fmt/format.h>

#include "ads/Ads_Manager.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Preferences.h"
#include "foundation/AudioManager.h"
#include "foundation/CoinManager.h"
#include "frontend/MainMenuManager.h"
#include "frontend/PlayerAccessoryManager.h"

using engine::Preferences;

engine::Handle<PlayerSelection> PlayerSelection::instance;

namespace {
void Show(const engine::Handle<engine::Object>& o, bool shown) {
    if (o) o->SetActive(shown);
}
}  // namespace

// --- lifecycle

void PlayerSelection::OnEnable() {
    // A later carousel does not replace the first one here, but it still initializes its own view.
    if (!instance) instance = this;
    PrefInitialization();
}

void PlayerSelection::OnStart() { mediation = engine::Object::FindObjectOfType<Ads_Manager>(); }

// --- button handlers

void PlayerSelection::Btn_Next() {
    Click();
    if (catpopup) catpopup->Play("Popnew");
    if (CatCount() == 0) {
        engine::Log::Warning("PlayerSelection: no cats to show");
        return;
    }
    // The empty check above keeps the modulus from being zero. With 4 cats, index 3 goes to (3 +
    // 1) % 4 = 0.
    catindex = (catindex + 1) % CatCount();
    ShowCharacters(catindex);
}

void PlayerSelection::Btn_Perivious() {
    Click();
    if (CatCount() == 0) {
        engine::Log::Warning("PlayerSelection: no cats to show");
        return;
    }
    // The count is added before the 1 is taken off because % keeps a negative sign in C++. With 4
    // cats, index 0 goes to (0 + 4 - 1) % 4 = 3.
    catindex = (catindex + CatCount() - 1) % CatCount();
    ShowCharacters(catindex);
}

void PlayerSelection::Btn_Select() {
    Click();
    // The choice is written first, so a call below that reads the preferences already finds the
    // new cat.
    Preferences::SetInt("selectedcat", catindex);
    Show(customizationObject, true);
    Show(customizationParticle, true);
    Show(catholder, false);
    if (accessoriesManager) accessoriesManager->ApplyMaterial();
    if (menu) menu->PlayerSelections();
}

void PlayerSelection::Btn_Buy() {
    Click();
    if (!CoinManager::Instance) {
        engine::Log::Warning("PlayerSelection: no coin service");
        return;
    }
    const int coins = CoinManager::Instance->Coins();
    engine::Log::Info(std::to_string(coins));
    // The price list may be shorter than the model list, so the index is checked against both
    // before it is used.
    if (!ValidCat(catindex, "buy") || catindex >= static_cast<int>(allcats_price.size())) {
        engine::Log::Warning(fmt::format("PlayerSelection: no price for cat: {}", catindex));
        return;
    }
    const int price = allcats_price[static_cast<size_t>(catindex)];
    // The coins and the cat they buy reach the file in one save.
    Preferences::SaveScope oneSave;
    // Too small a balance and a refused spend end the same way: the panel opens and the cat stays
    // locked. With 50 coins and a price of 80, TrySpendCoins is not even called.
    if (coins < price || !CoinManager::Instance->TrySpendCoins(price)) {
        Show(notenoughcois_panel, true);
        return;
    }
    Preferences::SetInt(CatKey(catindex), 1);
    Preferences::Save();
    ShowUnlockedControls();
    ShowCoins();
}

void PlayerSelection::Btn_WatchVideoUnlock() {
    if (!mediation) return;
    mediation->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, &PlayerSelection::UnlockCharacter));
}

void PlayerSelection::Btn_WatchVideoUnlockcharPanel() {
    if (!mediation) return;
    // The panel closes only when the reward callback runs, so it stays open if no reward is given.
    mediation->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, [this] {
        UnlockCharacter();
        Show(notenoughcois_panel, false);
    }));
}

void PlayerSelection::Btn_Back() { Click(); }

void PlayerSelection::Btn_AddCoins() { ShowCoins(); }

void PlayerSelection::ShowCoins() {
    if (menu && CoinManager::Instance) menu->UIUpdate(CoinManager::Instance->Coins());
}

// --- helpers

bool PlayerSelection::ValidCat(int index, const char* action) const {
    if (index >= 0 && index < CatCount()) return true;
    engine::Log::Warning(fmt::format("PlayerSelection: cannot {} cat {}: {} cats", action, index, CatCount()));
    return false;
}

void PlayerSelection::UnlockCharacter() {
    if (!ValidCat(catindex, "unlock")) return;
    // A watched unlock is saved at once.
    Preferences::SetInt(CatKey(catindex), 1);
    Preferences::Save();
    ShowUnlockedControls();
}

void PlayerSelection::ShowCharacters(int showindex) {
    if (!ValidCat(showindex, "show")) return;
    // Hiding every model first means the previous index need not be known, and one cat at most is
    // left visible.
    Falls_All_Cat();
    const auto& model = allcats[static_cast<size_t>(showindex)];
    Show(model, true);
    if (catpopup) catpopup->Play("popup");
    // The animator sits on the model's first child, not on the model itself. The state name
    // carries the index, so cat 2 plays "Dance2".
    if (model && model->transform().childCount() > 0)
        if (auto* dance = model->transform().GetChild(0)->object().GetComponent<engine::Animator>())
            dance->Play("Dance" + std::to_string(showindex));
    if (Preferences::GetInt(CatKey(showindex), 0) != 0) {
        ShowUnlockedControls();
        return;
    }
    Show(image_lock, true);
    Show(price_bar, true);
    Show(btn_buy, true);
    Show(btn_watchvideo, true);
    Show(btn_select, false);
    if (pricetext) {
        if (showindex < static_cast<int>(allcats_price.size()))
            pricetext->SetText(std::to_string(allcats_price[static_cast<size_t>(showindex)]));
        else
            engine::Log::Warning(fmt::format("PlayerSelection: no price for cat: {}", showindex));
    }
}

void PlayerSelection::PrefInitialization() {
    const int all = Preferences::GetInt("allcat", 0);
    const bool chosen = Preferences::HasKey("selectedcat");
    // A missing "selectedcat" marks the first run. Writing it here keeps later runs from resetting
    // the unlock flags. With 3 cats and "allcat" at 0, the flags become 0, 0, 0 and then cat 0 is
    // set to 1.
    if (!chosen) {
        Preferences::SetInt("selectedcat", 0);
        for (int i = 0; i < CatCount(); ++i) Preferences::SetInt(CatKey(i), all == 1 ? 1 : 0);
        if (all != 1) Preferences::SetInt(CatKey(0), 1);
    }
    catindex = Preferences::GetInt("selectedcat", 0);
    CatSkinsCheck();
    if (CatCount() == 0) {
        engine::Log::Warning("PlayerSelection: no cats to show");
        return;
    }
    // A stored index outside the list falls back to cat 0 on screen, while the stored value stays
    // until the player selects a cat.
    if (!ValidCat(catindex, "show")) catindex = 0;
    ShowCharacters(catindex);
}

// Sets "allcat" only when no cat is locked; the first locked one ends the check. It runs from
// PrefInitialization, so unlocking the last cat is noticed the next time the carousel is enabled.
void PlayerSelection::CatSkinsCheck() {
    for (int i = 0; i < CatCount(); ++i)
        if (Preferences::GetInt(CatKey(i), 0) == 0) return;
    if (CatCount() > 0) Preferences::SetInt("allcat", 1);
}

void PlayerSelection::Falls_All_Cat() {
    for (auto& cat : allcats) Show(cat, false);
}

void PlayerSelection::ShowUnlockedControls() {
    Show(image_lock, false);
    Show(price_bar, false);
    Show(btn_buy, false);
    Show(btn_watchvideo, false);
    Show(btn_select, true);
}

void PlayerSelection::Click() {
    if (AudioManager::Instance) AudioManager::Instance->Play("Click", 1);
}
