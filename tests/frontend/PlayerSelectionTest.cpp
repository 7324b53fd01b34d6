// The cat carousel: first-run keys, browsing with wrap-around, purchases
// against the balance and the keys, unlocks by video, and the guards.

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/TextLabel.h"
#include "frontend/PlayerSelection.h"
#include "scenes/FrontendScenes.h"
#include "tests/frontend/MenuTest.h"

namespace {

using engine::Object;
using engine::Preferences;

// These tests work a carousel of cats through its buttons and compare what is shown with what is
// stored. The keys selectedcat, cat0, cat1 and so on, and allcat hold the choice and the unlocks;
// opening reads them, while a purchase or a rewarded video sets the key of the cat on show.
// Services and any preset keys come before MakeCarousel, and Open then activates the hidden panel
// and steps a frame. LockedControls and UnlockedControls describe the two complete sets of buttons
// that the cat on show may have.
class PlayerSelectionTest : public frontendtest::MenuTest {
protected:
    // A carousel of `prices.size()` cats, each model with a dancing first child; hidden until opened.
    PlayerSelection* MakeCarousel(std::vector<int> prices) {
        // Held open for the whole function, so the lists, prices and handles are wired before it
        // closes.
        engine::BuildScope scope;
        auto* panel = Object::Create("characterSelection");
        auto* cat = panel->AddComponent<PlayerSelection>();
        // The holder and its models stand outside the panel, so closing the panel does not switch
        // their parent off.
        auto* holder = Object::Create("catholder");
        cat->catholder = holder;
        cat->catpopup = holder->AddComponent<engine::Animator>();
        for (size_t i = 0; i < prices.size(); ++i) {
            auto* model = Object::Create("allcats", &holder->transform());
            // Has to be the first child of the model, as that is where the dance is looked up by
            // the first-run test.
            Object::Create("Body", &model->transform())->AddComponent<engine::Animator>();
            cat->allcats.emplace_back(model);
        }
        // Moved only after the loop, which still needs the size of the list. One price belongs to
        // each cat by index.
        cat->allcats_price = std::move(prices);
        for (auto* field : {&cat->btn_select, &cat->btn_buy, &cat->btn_watchvideo, &cat->image_lock, &cat->price_bar,
                            &cat->notenoughcois_panel, &cat->customizationObject, &cat->customizationParticle})
            *field = Object::Create("part", &panel->transform());
        // Hidden so that finding it shown proves a refused purchase opened it.
        cat->notenoughcois_panel->SetActive(false);
        cat->pricetext = Object::Create("pricetext", &panel->transform())->AddComponent<engine::Label>();
        panel->SetActive(false);
        return cat;
    }
    // The frame lets the opening work finish before a test looks. Close steps none.
    static void Open(PlayerSelection* cat) {
        cat->object().SetActive(true);
        Frames(1);
    }
    static void Close(PlayerSelection* cat) { cat->object().SetActive(false); }
    static bool Shown(const engine::Handle<Object>& o) { return o->activeSelf(); }
    // Gives -1 when no model is on. With several on it gives the highest index, so it does not by
    // itself prove that a single cat is shown.
    static int ShownCat(PlayerSelection* cat) {
        int shown = -1;
        for (size_t i = 0; i < cat->allcats.size(); ++i)
            if (Shown(cat->allcats[i])) shown = static_cast<int>(i);
        return shown;
    }
    // Not the opposite of UnlockedControls: a mixture of buttons makes both return false, which is
    // why tests ask for the set they expect.
    static bool LockedControls(PlayerSelection* cat) {
        return Shown(cat->image_lock) && Shown(cat->price_bar) && Shown(cat->btn_buy) &&
               Shown(cat->btn_watchvideo) && !Shown(cat->btn_select);
    }
    static bool UnlockedControls(PlayerSelection* cat) {
        return !Shown(cat->image_lock) && !Shown(cat->price_bar) && !Shown(cat->btn_buy) &&
               !Shown(cat->btn_watchvideo) && Shown(cat->btn_select);
    }
};

TEST_F(PlayerSelectionTest, FirstRunUnlocksCatZeroOnlyAndOpensOnIt) {
    Services(1000);
    auto* cat = MakeCarousel({0, 100, 200});
    Open(cat);
    EXPECT_EQ(Preferences::GetInt("selectedcat", -1), 0);
    // The default of -1 tells a missing key from a stored 0, so the checks below prove that the
    // locked cats were written too.
    EXPECT_EQ(Preferences::GetInt("cat0", -1), 1);
    EXPECT_EQ(Preferences::GetInt("cat1", -1), 0);
    EXPECT_EQ(Preferences::GetInt("cat2", -1), 0);
    // Must be absent, not 0, while any cat is still locked.
    EXPECT_FALSE(Preferences::HasKey("allcat"));
    EXPECT_EQ(ShownCat(cat), 0);
    EXPECT_TRUE(UnlockedControls(cat));
    const auto& dance = cat->allcats[0]->transform().GetChild(0)->object().GetComponent<engine::Animator>()->playRequests();
    // The whole list is compared, so opening may request the dance just once.
    EXPECT_EQ(dance, std::vector<std::string>{"Dance0"});
}

TEST_F(PlayerSelectionTest, BrowsingWrapsAtBothEndsAndReopeningShowsTheChosenCat) {
    Services(1000);
    auto* cat = MakeCarousel({0, 100, 200});
    Open(cat);
    // From cat 0 back to the last one, index 2; the next button then goes from 2 to 0.
    cat->Btn_Perivious();
    EXPECT_EQ(ShownCat(cat), 2);
    EXPECT_TRUE(LockedControls(cat));
    EXPECT_EQ(cat->pricetext->text, "200");
    cat->Btn_Next();
    EXPECT_EQ(ShownCat(cat), 0);
    const auto& popups = cat->catpopup->playRequests();
    EXPECT_EQ(std::count(popups.begin(), popups.end(), "Popnew"), 1);  // only the next button pops anew
    // Moves to cat 1, which is locked and not chosen. Reopening must return to the stored cat 0,
    // so browsing alone does not change the choice.
    cat->Btn_Next();
    Close(cat);
    Open(cat);
    EXPECT_EQ(ShownCat(cat), 0);
}

TEST_F(PlayerSelectionTest, BuyingSpendsFirstAndUnlocksOnlyWhenPaid) {
    Services(100);
    auto* cat = MakeCarousel({0, 100, 200});
    Open(cat);
    cat->Btn_Next();
    cat->Btn_Next();  // cat 2: 200, one too many
    // The balance of 100 does not cover 200, so the panel opens while coins, key and buttons stay
    // as they were.
    cat->Btn_Buy();
    EXPECT_TRUE(Shown(cat->notenoughcois_panel));
    EXPECT_EQ(coins->Coins(), 100);
    EXPECT_EQ(Preferences::GetInt("cat2", -1), 0);
    EXPECT_TRUE(LockedControls(cat));

    cat->notenoughcois_panel->SetActive(false);
    cat->Btn_Perivious();  // cat 1: exactly 100
    // A balance equal to the price is enough: 100 less 100 leaves 0.
    cat->Btn_Buy();
    EXPECT_FALSE(Shown(cat->notenoughcois_panel));
    EXPECT_EQ(coins->Coins(), 0);  // spent once, never credited back
    EXPECT_EQ(Preferences::GetInt("cat1", -1), 1);
    EXPECT_FALSE(Preferences::Dirty());
    EXPECT_TRUE(UnlockedControls(cat));

    cat->Btn_AddCoins();  // shows the balance only
    cat->ShowCoins();
    EXPECT_EQ(coins->Coins(), 0);
}

TEST_F(PlayerSelectionTest, AWatchedVideoUnlocksTheCatOnShowAndSavesIt) {
    Services(0);
    auto* cat = MakeCarousel({0, 100, 200});
    Open(cat);
    cat->Btn_Next();
    // Closed early, so the frames below must leave the key at 0.
    NextVideo(zentara::ShowOutcome::Close);
    cat->Btn_WatchVideoUnlock();
    Frames(3);
    EXPECT_EQ(Preferences::GetInt("cat1", -1), 0);

    cat->Btn_Buy();  // not enough: the panel's own video button unlocks and closes it
    NextVideo(zentara::ShowOutcome::Reward);
    // This button has two effects to check: the unlock of the cat on show and the closing of the
    // panel that the refused purchase opened.
    cat->Btn_WatchVideoUnlockcharPanel();
    Frames(3);
    EXPECT_EQ(Preferences::GetInt("cat1", -1), 1);
    EXPECT_FALSE(Preferences::Dirty());
    EXPECT_FALSE(Shown(cat->notenoughcois_panel));
    EXPECT_TRUE(UnlockedControls(cat));
    EXPECT_EQ(coins->Coins(), 0);
}

TEST_F(PlayerSelectionTest, AVideoRewardAfterTheCarouselIsGoneUnlocksNothing) {
    Services(0);
    auto* cat = MakeCarousel({0, 100});
    Open(cat);
    cat->Btn_Next();
    zentara::Script::SetNextShow("rewarded", {zentara::ShowOutcome::RewardLate});
    cat->Btn_WatchVideoUnlock();
    // Destroyed while the video is still unresolved, so its reward arrives without a carousel and
    // must not write the key.
    Object::Destroy(&cat->object());
    Frames(5);
    EXPECT_EQ(Preferences::GetInt("cat1", -1), 0);
}

TEST_F(PlayerSelectionTest, EveryCatUnlockedIsNotedAtTheNextOpening) {
    Services(1000);
    Preferences::SetInt("selectedcat", 1);
    // Set before the carousel exists, so the opening finds every cat unlocked without a purchase
    // and has to write allcat itself. The chosen cat 1 also shows that the stored index is used
    // and not just 0.
    for (const char* key : {"cat0", "cat1", "cat2"}) Preferences::SetInt(key, 1);
    auto* cat = MakeCarousel({0, 100, 200});
    Open(cat);
    EXPECT_EQ(Preferences::GetInt("allcat", 0), 1);
    EXPECT_EQ(ShownCat(cat), 1);
}

TEST_F(PlayerSelectionTest, NoCatsAndAStoredIndexOutsideAreLoggedAndSkipped) {
    Services(1000);
    // With no cats, neither browsing nor buying may touch the empty lists, and the balance must
    // stay at 1000.
    auto* empty = MakeCarousel({});
    Open(empty);
    empty->Btn_Next();
    empty->Btn_Perivious();
    empty->Btn_Buy();
    EXPECT_TRUE(log->Contains("PlayerSelection: no cats to show"));
    EXPECT_EQ(coins->Coins(), 1000);
    Close(empty);

    // Two cats allow indexes 0 and 1, so 9 is outside and the carousel must fall back to cat 0.
    Preferences::SetInt("selectedcat", 9);
    auto* cat = MakeCarousel({0, 100});
    Open(cat);
    EXPECT_EQ(ShownCat(cat), 0);
}

}  // namespace
