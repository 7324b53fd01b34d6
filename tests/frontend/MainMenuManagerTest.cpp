// The main menu: the coin label, the rewarded coins, the panel chain with the
// bar-backed steps, and the handlers' sounds.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/TextLabel.h"
#include "frontend/LoadingManager.h"
#include "frontend/MainMenuManager.h"
#include "tests/frontend/MenuTest.h"

namespace {

using engine::Object;

// These tests press the menu's handlers and read the result from panel flags, the coin label, the
// sound log and the ad journal. Most switches show the next panel within the call. ModeSelection
// and EnvSelectionMode go through the loading overlay's bar instead, so their panels change only
// after the run ends and the tests step 310 frames or more. Services comes before MakeMenu in
// every case, because the menu reads the balance and asks for ads through what it starts.
class MainMenuManagerTest : public frontendtest::MenuTest {
protected:
    // The overlay gets no consent panel and no scene, so it starts no run of its own and its bar
    // is free for the menu. Its duration is left at the component's default.
    MainMenuManager* MakeMenu() {
        engine::BuildScope scope;
        auto* root = Object::Create("MainMenuManager");
        auto* menu = root->AddComponent<MainMenuManager>();
        // The loop takes the addresses of the fields, so each handle is written in place. All
        // panels start hidden and the main one is switched on afterwards, as a player would meet
        // the menu.
        for (auto* field : {&menu->ExitPanel, &menu->SettingPanel, &menu->ModeSelectionPanel, &menu->PlayerSelection,
                            &menu->mainBGPanel, &menu->characterSelection, &menu->envSelection, &menu->plantSelection}) {
            *field = Object::Create("panel", &root->transform());
            (*field)->SetActive(false);
        }
        menu->mainBGPanel->SetActive(true);
        menu->coinText = Object::Create("coinText", &root->transform())->AddComponent<engine::Label>();
        auto* overlay = Object::Create("LoadingManager")->AddComponent<LoadingManager>();
        overlay->Loading = Object::Create("Loading", &overlay->transform());
        return menu;
    }
    static bool Shown(const engine::Handle<Object>& o) { return o->activeSelf(); }
};

TEST_F(MainMenuManagerTest, TheLabelShowsTheStoredBalanceAndFollowsIt) {
    Services(420);
    auto* menu = MakeMenu();
    Frames(1);
    EXPECT_EQ(menu->coinText->text, "420");
    coins->AddCoins(5);
    EXPECT_EQ(menu->coinText->text, "425");
    // The balance goes on to 430 while the label must stay at 425: a disabled menu must not react
    // to coin changes.
    menu->object().SetActive(false);
    coins->AddCoins(5);
    EXPECT_EQ(menu->coinText->text, "425");  // only while enabled
}

TEST_F(MainMenuManagerTest, AWatchedVideoPaysExactlyOneHundred) {
    Services(0);
    auto* menu = MakeMenu();
    Frames(1);
    NextVideo(zentara::ShowOutcome::Close);
    menu->AddCoiins();
    Frames(5);
    EXPECT_EQ(coins->Coins(), 0);
    NextVideo(zentara::ShowOutcome::Reward);
    // Taken after the closed video, so the sounds of that first attempt are not counted.
    const int clicks = Plays("Click");
    menu->AddCoiins();
    Frames(5);
    EXPECT_EQ(coins->Coins(), 100);
    EXPECT_EQ(menu->coinText->text, "100");
    EXPECT_EQ(Plays("Click") - clicks, 2);  // the press and the reward
}

TEST_F(MainMenuManagerTest, ThePanelsChainAndBarBackedStepsRunOnce) {
    Services(0);
    auto* menu = MakeMenu();
    Frames(1);
    menu->SelectionNew();
    EXPECT_TRUE(Shown(menu->characterSelection));
    EXPECT_FALSE(Shown(menu->mainBGPanel));
    menu->PlayerSelections();
    EXPECT_TRUE(Shown(menu->PlayerSelection));
    EXPECT_FALSE(Shown(menu->characterSelection));
    menu->PlantSelection();
    EXPECT_TRUE(Shown(menu->plantSelection));
    EXPECT_FALSE(Shown(menu->PlayerSelection));

    // Counting from here leaves out the clicks of the panel changes above.
    const int clicks = Plays("Click");
    menu->ModeSelection();
    menu->ModeSelection();  // within the bar: its switch is dropped, its sound is not
    EXPECT_EQ(Plays("Click") - clicks, 2);
    EXPECT_FALSE(Shown(menu->ModeSelectionPanel));
    // The 5 s bar takes 300 frames; 10 more leave room for its end.
    Frames(310);
    EXPECT_TRUE(Shown(menu->ModeSelectionPanel));
    EXPECT_FALSE(Shown(menu->plantSelection));
    // Going back needs no bar, so the panel is checked without stepping a frame.
    menu->GoBackFromMode();
    EXPECT_TRUE(Shown(menu->plantSelection));
    // Accepted because the earlier run has ended; a bar still busy would drop this switch and the
    // environment step after it would start from the wrong panel.
    menu->ModeSelection();
    Frames(310);
    menu->EnvSelectionMode();
    Frames(310);
    EXPECT_TRUE(Shown(menu->envSelection));
    EXPECT_FALSE(Shown(menu->ModeSelectionPanel));

    menu->Btn_Back(menu->mainBGPanel.get());
    EXPECT_TRUE(Shown(menu->mainBGPanel));
    EXPECT_TRUE(Shown(menu->envSelection));  // it hides nothing itself
}

TEST_F(MainMenuManagerTest, ExitAsksThenQuitsWithoutAnAd) {
    Services(0);
    auto* menu = MakeMenu();
    Frames(1);
    menu->ExitClick();
    EXPECT_TRUE(Shown(menu->ExitPanel));
    menu->NoClick();
    EXPECT_FALSE(Shown(menu->ExitPanel));
    EXPECT_TRUE(Shown(menu->mainBGPanel));
    // Compared as a difference, so that any interstitial shown earlier does not matter.
    const int interstitials = Journal("mediation show interstitial");
    menu->YesClick();
    EXPECT_TRUE(engine::Application::isQuitRequested());
    EXPECT_EQ(Journal("mediation show interstitial"), interstitials);
}

}  // namespace

namespace {

TEST_F(MainMenuManagerTest, TheDayOrNightStepAlternatesBetweenTheNetworks) {
    Services(0);
    auto* menu = MakeMenu();
    Frames(1);
    // Presses the step four times with the given setting and returns, for each press, how many
    // interstitials the mediation network was asked to show. A 0 means that the press was routed
    // elsewhere.
    auto presses = [&](bool secondPreferred) {
        remote->kelvaneinterstitial = secondPreferred;
        std::vector<int> mediation;
        for (int i = 0; i < 4; ++i) {
            // Read anew for every press, so each entry is 0 or 1 and not a running total.
            const int before = Journal("mediation show interstitial");
            menu->EnvSelectionMode();
            Frames(400);  // the bar, and the interstitial closed and loaded again
            mediation.push_back(Journal("mediation show interstitial") - before);
        }
        return mediation;
    };
    // Must come first: the same menu is used for both calls, and the alternation below has to
    // start with the second network even after these four presses.
    EXPECT_EQ(presses(false), (std::vector<int>{1, 1, 1, 1}));
    // The first, third ... press go to the second network (not started here, so nothing shows).
    EXPECT_EQ(presses(true), (std::vector<int>{0, 1, 0, 1}));
}

}  // namespace
