// The daily rewards panel: cells derived from the manager, the pulse of the
// claimable day, the plain and the tripled claim with their coin effect and
// delayed refresh, and calls that must not outlive the panel.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/platform/WallClock.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "frontend/DailyRewardsManager.h"
#include "frontend/DailyRewardsPanel.h"
#include "tests/frontend/MenuTest.h"

namespace {

using engine::Object;
using Status = DailyRewardsManager::DayStatus;
// These tests drive a rewards panel built in code against started ad, coin and audio services.
// Every case calls Services, then MakePanel, then Show, and steps frames where a delayed refresh
// or a video outcome has to land. CellLook reduces the active flags of one cell to a Look and
// checks on the way that the flags agree, so comparing Looks verifies the claim buttons too. The
// panel and the manager are separate objects, which lets a case destroy either one and watch the
// other.
enum class Look { Claimable, Claimed, Locked };

class DailyRewardsPanelTest : public frontendtest::MenuTest {
protected:
    // The manager goes on an object of its own, outside the panel's root, so it survives when a
    // test destroys the panel. The build scope stays open until all fields are wired. The caller
    // gets a hidden panel and has to call Show.
    DailyRewardsPanel* MakePanel(int cells) {
        engine::BuildScope scope;
        Object::Create("DailyRewardsManager")->AddComponent<DailyRewardsManager>();
        auto* root = Object::Create("DailyRewardsPanel");
        auto* panel = root->AddComponent<DailyRewardsPanel>();
        // The state objects of a cell are left as created, so a cell means nothing to CellLook
        // until the panel has refreshed it.
        for (int i = 0; i < cells; ++i) {
            auto* cell = Object::Create("days", &root->transform());
            DailyRewardsPanel::DayCell data;
            data.dayContainer = &cell->transform();
            data.claimButton = Object::Create("claimButton", &cell->transform())->AddComponent<engine::Button>();
            data.claimedOverlay = Object::Create("claimedOverlay", &cell->transform());
            data.highlight = Object::Create("highlight", &cell->transform());
            data.notClaimedYetlocked = Object::Create("notClaimedYetlocked", &cell->transform());
            data.notClaimedYet = Object::Create("notClaimedYet", &cell->transform());
            panel->days.push_back(data);
        }
        auto* container = Object::Create("threeXButtonContainer", &root->transform());
        container->transform().SetLocalScale({0.8f, 0.8f, 0.8f});
        panel->threeXButtonContainer = &container->transform();
        panel->threeXRewardBtn = Object::Create("threeXRewardBtn", &container->transform())->AddComponent<engine::Button>();
        panel->closeButton = Object::Create("closeButton", &root->transform())->AddComponent<engine::Button>();
        panel->coinsEffect = Object::Create("coinsEffect", &root->transform());
        // Starts hidden so that seeing it active later proves that a claim switched it on.
        panel->coinsEffect->SetActive(false);
        root->SetActive(false);
        return panel;
    }
    // Locked needs both of its objects on, while the other two states need one each. A cell with
    // the overlay and the highlight both on counts 2 and fails the check, although a Look is still
    // returned.
    static Look CellLook(DailyRewardsPanel* panel, int i) {
        const auto& c = panel->days[static_cast<size_t>(i)];
        const bool claimed = c.claimedOverlay->activeSelf(), high = c.highlight->activeSelf();
        const bool locked = c.notClaimedYet->activeSelf() && c.notClaimedYetlocked->activeSelf();
        EXPECT_EQ(c.claimButton->interactable, high) << "cell " << i;
        // Needed because the return below falls back to Locked when no state is on; a count of 0
        // is caught here.
        EXPECT_EQ(int(claimed) + int(high) + int(locked), 1) << "cell " << i;
        return claimed ? Look::Claimed : high ? Look::Claimable : Look::Locked;
    }
    static std::vector<Look> Looks(DailyRewardsPanel* panel) {
        std::vector<Look> out;
        for (int i = 0; i < static_cast<int>(panel->days.size()); ++i) out.push_back(CellLook(panel, i));
        return out;
    }
    // This check changes the panel: it stops the pulse and then refreshes every cell. Call it
    // after any assertion about a refresh that is still due, or it would bring that refresh
    // forward.
    static bool Pulsing(DailyRewardsPanel* panel, int i) {
        // A running tween is killed (and counted) by Kill; a fresh refresh restarts it.
        const int killed = engine::Tweens::Kill(*panel->days[static_cast<size_t>(i)].dayContainer);
        panel->RefreshAll();
        return killed > 0;
    }
    // Looks at the button's own flag and not at its container, and needs the button to be
    // pressable as well as shown.
    static bool Offered(DailyRewardsPanel* panel) {
        return panel->threeXRewardBtn->object().activeSelf() && panel->threeXRewardBtn->interactable;
    }
};

using enum Look;

TEST_F(DailyRewardsPanelTest, AFreshInstallOffersTheFirstDay) {
    Services(0);
    auto* panel = MakePanel(7);
    panel->Show();
    Frames(1);
    EXPECT_EQ(Looks(panel), (std::vector<Look>{Claimable, Locked, Locked, Locked, Locked, Locked, Locked}));
    EXPECT_TRUE(Pulsing(panel, 0));
    EXPECT_FALSE(Pulsing(panel, 1));
    EXPECT_TRUE(Offered(panel));
    // By now the panel was shown once and refreshed twice more by Pulsing, so a count of 1 means
    // refreshing does not stack listeners.
    EXPECT_EQ(panel->threeXRewardBtn->onClick.ListenerCount(), 1);
}

TEST_F(DailyRewardsPanelTest, APlainClaimPaysThenRefreshesAfterATenthOfASecond) {
    Services(0);
    auto* panel = MakePanel(7);
    panel->Show();
    Frames(1);
    // Fatal on refusal, since everything below depends on this claim.
    ASSERT_TRUE(panel->days[0].claimButton->Click());
    EXPECT_EQ(coins->Coins(), 100);
    EXPECT_EQ(Plays("coin"), 1);
    EXPECT_TRUE(panel->coinsEffect->activeSelf());
    panel->days[0].claimButton->Click();  // before the refresh: refused, nothing else
    EXPECT_EQ(coins->Coins(), 100);
    EXPECT_EQ(Plays("coin"), 1);

    engine::Time::SetTimeScale(0);  // both delays run in real time
    // At 60 frames a second, 3 frames are 0.05 s, short of the 0.1 s delay; the 5 further on make
    // 8, about 0.13 s, which is past it.
    Frames(3);
    EXPECT_EQ(CellLook(panel, 0), Claimable);  // not yet refreshed
    Frames(5);
    EXPECT_EQ(Looks(panel), (std::vector<Look>{Claimed, Locked, Locked, Locked, Locked, Locked, Locked}));
    EXPECT_FALSE(Offered(panel));
    EXPECT_FALSE(Pulsing(panel, 0));
    EXPECT_TRUE(panel->coinsEffect->activeSelf());
    // Brings the total to 108 frames, 1.8 s, with the effect still on. The 15 after that make 123,
    // 2.05 s, by which time it must be off.
    Frames(100);
    EXPECT_TRUE(panel->coinsEffect->activeSelf());
    Frames(15);
    EXPECT_FALSE(panel->coinsEffect->activeSelf());
}

TEST_F(DailyRewardsPanelTest, TheTripledClaimPaysAfterTheVideoOnly) {
    Services(0);
    auto* panel = MakePanel(7);
    panel->Show();
    Frames(1);
    // A video closed early must pay nothing and leave the offer standing, so the same button can
    // be tried again below.
    NextVideo(zentara::ShowOutcome::Close);
    panel->threeXRewardBtn->Click();
    Frames(5);
    EXPECT_EQ(coins->Coins(), 0);
    EXPECT_TRUE(Offered(panel));

    NextVideo(zentara::ShowOutcome::Reward);
    panel->Hide();
    panel->Show();
    panel->threeXRewardBtn->Click();
    panel->Hide();  // the reward shows the panel again
    Frames(5);
    // Three times the 100 coins that the plain claim of the first day pays.
    EXPECT_EQ(coins->Coins(), 300);
    EXPECT_TRUE(panel->object().activeSelf());
    // The reward has landed by now, and 10 more frames (about 0.17 s) cover the 0.1 s refresh
    // delay.
    Frames(10);
    EXPECT_EQ(CellLook(panel, 0), Claimed);
    EXPECT_FALSE(Offered(panel));
}

TEST_F(DailyRewardsPanelTest, TheNextUtcDayOffersTheNextCell) {
    Services(0);
    auto* panel = MakePanel(7);
    panel->Show();
    Frames(1);
    panel->days[0].claimButton->Click();
    Frames(10);
    panel->Hide();
    // The fixture sets the clock to noon UTC, so 24 hours lead to noon of the next date. The panel
    // is hidden meanwhile, and no frame is stepped after Show, so the looks below prove that Show
    // itself refreshes.
    engine::WallClock::Advance(24 * 3600);
    panel->Show();
    EXPECT_EQ(Looks(panel), (std::vector<Look>{Claimed, Claimable, Locked, Locked, Locked, Locked, Locked}));
    EXPECT_TRUE(Pulsing(panel, 1));
}

TEST_F(DailyRewardsPanelTest, CellsBeyondTheCycleShowTheLastDay) {
    Services(0);
    // Two cells more than the seven days of the cycle. Indexes 7 and 8 must follow the last day,
    // locked on a fresh install, instead of reading past the end.
    auto* panel = MakePanel(9);
    panel->Show();
    EXPECT_EQ(CellLook(panel, 7), Locked);
    EXPECT_EQ(CellLook(panel, 8), Locked);
}

TEST_F(DailyRewardsPanelTest, DelayedCallsEndWithThePanel) {
    Services(0);
    auto* panel = MakePanel(7);
    panel->Show();
    Frames(1);
    panel->days[0].claimButton->Click();
    // Destroyed in the same frame as the claim, while both the refresh and the hiding of the
    // effect are still due. The 150 frames (2.5 s) run past both delays.
    Object::Destroy(&panel->object());
    Frames(150);
    EXPECT_FALSE(log->Contains("Failure"));
    EXPECT_EQ(coins->Coins(), 100);
}

TEST_F(DailyRewardsPanelTest, ARewardAfterThePanelIsGoneClaimsNothing) {
    Services(0);
    auto* panel = MakePanel(7);
    panel->Show();
    Frames(1);
    NextVideo(zentara::ShowOutcome::RewardLate);
    panel->threeXRewardBtn->Click();
    // The panel goes while its video is still unresolved. The reward must then neither pay nor use
    // up the day, which the manager confirms below.
    Object::Destroy(&panel->object());
    Frames(10);
    EXPECT_EQ(coins->Coins(), 0);
    EXPECT_TRUE(DailyRewardsManager::Instance()->IsClaimAvailable());
}

TEST_F(DailyRewardsPanelTest, WithoutAManagerThePanelOnlyShowsAndHides) {
    Services(0);
    auto* panel = MakePanel(2);
    // Removed before the first Show, so the panel has no states to derive and must leave the cells
    // alone, yet its close button still has to work.
    Object::Destroy(&DailyRewardsManager::Instance()->object());
    panel->Show();
    EXPECT_TRUE(panel->object().activeSelf());
    EXPECT_TRUE(panel->days[0].highlight->activeSelf());  // as the scene made it
    panel->closeButton->Click();
    EXPECT_FALSE(panel->object().activeSelf());
}

}  // namespace
