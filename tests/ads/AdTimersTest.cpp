// The in-game ad timers, the placement components and the ad panels: labels
// and phases at time scale 1 and 0, the bonus payments in turn, the
// alternating networks, the component gates and the reconnect.

#include <limits>
#include <string>

#include "ads/AdCooldownManager.h"
#include "app/scenario/ObjectPath.h"
#include "ads/BonusRewardManager.h"
#include "ads/PlacementComponents.h"
#include "engine/ui/TextLabel.h"
#include "foundation/CoinManager.h"
#include "scenes/AdsData.h"
#include "tests/ads/AdsTest.h"

namespace {

using adstest::AdsTest;
using adstest::AllOn;
using engine::Object;

// Steps simulated frames through the two in-game ad timers, the placement components and the ad
// panels, then reads labels, panel state, coins and journal lines. Timer tests begin with
// StartTimers, which gives the service its remote answer before the gameplay objects are built.
// The other tests start the service directly and build their own objects. Sixty frames count as
// one second, so frame numbers translate directly into label values. Tests that loop over cases
// reset the runtime and call SetUp again, after which StartTimers looks up the timer pointers
// anew.
class AdTimersTest : public AdsTest {
protected:
    // The service started with `time` as the remote ad time, a coin holder, and the gameplay timers.
    void StartTimers(double time, bool secondPreferred = false) {
        auto answer = AllOn();
        answer["ingameadtime"] = time;
        answer["iskelvaneeinter"] = secondPreferred;
        StartedService(answer);
        // The 1000 coins are the base that the bonus tests add their amounts to.
        Object::Create("Coins")->AddComponent<CoinManager>(1000);
        scenes::BuildAdsGamePlay();
        // Tests read the labels as soon as this helper returns, so the timers get one frame first.
        Frames(1);
        cooldown = Object::FindObjectOfType<AdCooldownManager>();
        bonus = Object::FindObjectOfType<BonusRewardManager>();
    }
    // A missing object or label gives "(none)", so a wrong path fails the comparison with a
    // readable text instead of a null access.
    static std::string Text(const std::string& path) {
        Object* o = app::FindObjectByPath(path);
        auto* label = o ? o->GetComponent<engine::TextLabel>() : nullptr;
        return label ? label->text : "(none)";
    }
    // A panel that is not found reads as hidden, just like an inactive one, so root must name an
    // existing timer object for the answer to mean anything.
    static bool PanelShows(const std::string& root) {
        Object* o = app::FindObjectByPath(root + "/adPanel");
        return o && o->activeSelf();
    }
    // The fatal assertion leaves this helper only; the calling test goes on after it.
    static void Press(const std::string& root) {
        Object* o = app::FindObjectByPath(root + "/adPanel/adButton");
        ASSERT_TRUE(o);
        o->GetComponent<engine::Button>()->Click();
    }
    AdCooldownManager* cooldown = nullptr;
    BonusRewardManager* bonus = nullptr;
};

TEST_F(AdTimersTest, TheCountLabelFromFullTimeToReady) {
    StartTimers(30);
    EXPECT_EQ(Text("AdCooldownManager/countdownText"), "  Ad Show In :   30");
    Frames(60);
    EXPECT_EQ(Text("AdCooldownManager/countdownText"), "  Ad Show In :   29");
    // 21 seconds have now run, so about 9 are left. The label rounds up and pads to two digits,
    // hence 09.
    Frames(60 * 20);
    EXPECT_EQ(Text("AdCooldownManager/countdownText"), "  Ad Show In :   09");
    engine::Time::SetTimeScale(0);  // paused: the count stands still
    // Ten seconds' worth of frames, more than the 9 left, so a count that ignored the time scale
    // would have run out here.
    Frames(600);
    EXPECT_EQ(Text("AdCooldownManager/countdownText"), "  Ad Show In :   09");
    // Has to come before the wait below: at scale 0 the count stands still, the panel never opens
    // and the loop would not end.
    engine::Time::SetTimeScale(1);
    while (!PanelShows("AdCooldownManager")) Frames(1);
    EXPECT_EQ(Text("AdCooldownManager/countdownText"), "  Ad Show In :   00");
    // The label trails the panel by one frame: it reads 00 when the panel opens and turns to the
    // ready text on the next frame.
    Frames(1);
    EXPECT_EQ(Text("AdCooldownManager/countdownText"), "      Ad Ready!");
}

TEST_F(AdTimersTest, ARemoteTimePastTheIntRangeShowsTheLargestInt) {
    // All four values lie past 2147483647, where a plain conversion from double to int is
    // undefined, so the label has to clamp first. 3e9 is the closest to the range, and infinity
    // never counts down at all.
    for (double time : {3e9, 1e30, 1e300, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(time);
        // GoogleTest calls SetUp once per test, so each further case resets the runtime and sets
        // the fixture up by hand.
        engine::Runtime::Reset();
        SetUp();
        StartTimers(time);
        EXPECT_EQ(Text("AdCooldownManager/countdownText"), "  Ad Show In :   2147483647");
        // One second less than 3e9 is still above the largest int, so even the smallest case shows
        // the same text.
        Frames(60);
        EXPECT_EQ(Text("AdCooldownManager/countdownText"), "  Ad Show In :   2147483647");
        EXPECT_EQ(Text("BonusRewardManager/countdownText"), "  Ad Show In :   2147483647");
        EXPECT_FALSE(PanelShows("AdCooldownManager"));
    }
}

TEST_F(AdTimersTest, ASmallRemoteTimeRoundsUpAndNoneWaits) {
    StartTimers(0.4);
    // The 19 characters are the prefix and two digits; anything after them is not compared. 0.4
    // seconds rounds up to 01 rather than down to 00.
    EXPECT_EQ(Text("BonusRewardManager/countdownText").substr(0, 19), "  Ad Show In :   01");
    engine::Runtime::Reset();
    SetUp();
    // A time of 0 means no wait is set: the label says so, and ten seconds later the panel has
    // still not opened.
    StartTimers(0);
    EXPECT_EQ(Text("AdCooldownManager/countdownText"), "  Waiting...");
    Frames(600);
    EXPECT_FALSE(PanelShows("AdCooldownManager"));
}

TEST_F(AdTimersTest, BonusesArePaidInTurnWithTheHighlight) {
    StartTimers(5);
    const int paidInTurn[] = {50, 100, 200, 50};
    int coins = 1000;
    for (int amount : paidInTurn) {
        SCOPED_TRACE(amount);
        while (!PanelShows("BonusRewardManager")) Frames(1);
        // Three seconds are 180 frames, and two more let the end of the countdown take effect.
        Frames(3 * 60 + 2);  // the 3-2-1 countdown ends by itself and plays the interstitial
        EXPECT_TRUE(bonus->BonusOwed());
        EXPECT_EQ(CoinManager::Instance->Coins(), coins);  // the bonus waits for the press
        Press("BonusRewardManager");
        coins += amount;
        EXPECT_EQ(CoinManager::Instance->Coins(), coins);
        EXPECT_FALSE(PanelShows("BonusRewardManager"));
    }
    // Four payments from a table of three amounts wrap once: the fourth paid the first amount
    // again, which leaves index 1 as the next.
    EXPECT_EQ(bonus->RewardIndex(), 1);
    EXPECT_TRUE(log->Contains("Auto Playing Ad (no reward yet)..."));
    EXPECT_TRUE(log->Contains("Player rewarded: 200"));
}

TEST_F(AdTimersTest, APressDuringTheCountdownPaysAtOnce) {
    StartTimers(5);
    while (!PanelShows("BonusRewardManager")) Frames(1);
    // 70 frames are about 1.17 seconds, past the first of the three steps and well before the end,
    // so the countdown is still running when the button is pressed.
    Frames(70);  // the label reads 2
    ASSERT_TRUE(bonus->CountdownRunning());
    // The shows of both networks are added up, so the check holds whichever of them serves the
    // press.
    const int shows = Journal("mediation show interstitial") + Journal("second show interstitial");
    Press("BonusRewardManager");
    EXPECT_EQ(CoinManager::Instance->Coins(), 1050);
    EXPECT_TRUE(log->Contains("Playing Ad (user click) with reward..."));
    EXPECT_EQ(Journal("mediation show interstitial") + Journal("second show interstitial"), shows + 1);
    EXPECT_EQ(Text("BonusRewardManager/adPanel/panelCountdownText"), "");
    // Four seconds outlast the 3-2-1, so a countdown that survived the press would have logged its
    // automatic ad by now.
    Frames(4 * 60);
    EXPECT_FALSE(log->Contains("Auto Playing Ad"));
}

// Mended: a resume while the 3-2-1 runs ends that countdown, so no interstitial plays behind a hidden panel.
TEST_F(AdTimersTest, ResetWhileTheCountdownRunsEndsIt) {
    StartTimers(5);
    while (!PanelShows("BonusRewardManager")) Frames(1);
    Frames(30);
    bonus->ResetTimer();
    EXPECT_FALSE(PanelShows("BonusRewardManager"));
    EXPECT_FALSE(bonus->CountdownRunning());
    Frames(4 * 60);
    EXPECT_FALSE(log->Contains("Auto Playing Ad"));
    // Four of the 5 seconds of the new wait have passed, so some time must be left: the reset
    // started the timer over instead of leaving it at zero.
    EXPECT_EQ(bonus->TimeLeft() > 0, true);
}

TEST_F(AdTimersTest, TheNetworksAlternate) {
    struct Case {
        bool secondPreferred;
        std::vector<const char*> shows;
    };
    // With the second network preferred, shows take turns starting with it; otherwise each one
    // goes to the mediation.
    const Case cases[] = {
        {true, {"second show interstitial", "mediation show interstitial", "second show interstitial"}},
        {false, {"mediation show interstitial", "mediation show interstitial", "mediation show interstitial"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondPreferred);
        engine::Runtime::Reset();
        SetUp();
        StartTimers(2, c.secondPreferred);
        for (const char* expected : c.shows) {
            while (!PanelShows("AdCooldownManager")) Frames(1);
            // Counted right before the press, because the same journal line comes back in a later
            // round of the same case.
            const int before = Journal(expected);
            Press("AdCooldownManager");
            EXPECT_EQ(Journal(expected), before + 1) << expected;
            EXPECT_TRUE(log->Contains("Ad would show here!"));
            Frames(10);  // the shown ad closes and the next one loads
        }
    }
}

TEST_F(AdTimersTest, EmptyBonusTableIsLoggedAndPaysNothing) {
    StartTimers(2);
    // With no amounts there is nothing to pick on the press: the coins stay at 1000 and the log
    // names the empty table.
    bonus->rewardAmounts.clear();
    while (!PanelShows("BonusRewardManager")) Frames(1);
    Press("BonusRewardManager");
    EXPECT_EQ(CoinManager::Instance->Coins(), 1000);
    EXPECT_TRUE(log->Contains("rewardAmounts is empty"));
}

// --- placement components

TEST_F(AdTimersTest, PlacementGates) {
    StartedService();
    Object* panel = nullptr;
    {
        engine::BuildScope scope;
        panel = Object::Create("Panel");
        panel->AddComponent<ShowMediumRectangle>();
    }
    EXPECT_TRUE(zentara::View("mrec").visible);
    engine::Application::SetInternetReachable(false);
    panel->SetActive(false);  // closed offline: the rectangle stays
    EXPECT_TRUE(zentara::View("mrec").visible);
    // Hiding has no connection gate: the rectangle goes away although the device is still offline.
    Object::Create("Hider")->AddComponent<HideMrec>();
    EXPECT_FALSE(zentara::View("mrec").visible);

    // A one-shot interstitial used up offline requests none later.
    Object* inter = Object::Create("Inter");
    // Kept inactive while the fields are filled in, so that the component already has its flag and
    // its target when the object is switched on below.
    inter->SetActive(false);
    auto* showInter = inter->AddComponent<ShowInter>();
    showInter->inter = true;
    auto* target = Object::Create("Target");
    target->SetActive(false);
    showInter->Panel = target;
    inter->SetActive(true);
    // Opening offline clears the flag although nothing was shown. That is why the later opening
    // online requests nothing and the journal count at the end is 0.
    EXPECT_FALSE(showInter->inter);
    engine::Application::SetInternetReachable(true);
    inter->SetActive(false);
    EXPECT_TRUE(target->activeSelf());
    target->SetActive(false);
    inter->SetActive(true);
    inter->SetActive(false);
    EXPECT_FALSE(target->activeSelf());  // only the first close activates it
    EXPECT_EQ(Journal("mediation show interstitial"), 0);
}

TEST_F(AdTimersTest, AComponentCreatedBeforeTheServiceNeverShows) {
    auto* early = Object::Create("Early");
    early->AddComponent<BannerAdz>();
    StartedService();
    // Switching off and on with the service now running shows that the component does not pick the
    // service up late.
    early->SetActive(false);
    early->SetActive(true);
    EXPECT_EQ(Journal("mediation show banner"), 0);
}

// --- ad panels

TEST_F(AdTimersTest, AdBreakCountsDownInRealTimeThenShowsTheInterstitial) {
    StartedService();
    auto* panel = Object::Create("adBreakPanel");
    panel->SetActive(false);
    auto* images = Object::Create("Images");
    ads->adBreakPanel = panel;
    ads->adBreakDuration = 2.5f;
    ads->fillerImage = images->AddComponent<engine::Image>();
    ads->countdownImage = images->AddComponent<engine::Image>();
    for (const char* n : {"3", "2", "1"}) ads->countdownSprites.push_back(engine::MakeSprite(n));
    // At scale 0 scaled time stands still, so the countdown can only advance if it uses real time.
    engine::Time::SetTimeScale(0);
    ads->ShowInterstitialWithAdBreak();
    EXPECT_TRUE(panel->activeSelf());
    // The sprite follows the remaining time rounded up: 2.5 seconds give 3, the first sprite, and
    // 1.5 seconds give 2, the second.
    EXPECT_EQ(ads->countdownImage->sprite->name, "3");
    Frames(1, 0.5f);  // 1 s counted: remaining 2
    Frames(1, 0.5f);
    EXPECT_EQ(ads->countdownImage->sprite->name, "2");
    // Six frames of 0.5 s in all: the fifth brings the count to 2.5 s and the sixth shows the
    // interstitial.
    Frames(4, 0.5f);  // the interstitial comes one frame after the counted time reaches 2.5 s
    EXPECT_EQ(ads->fillerImage->fillAmount(), 0.0f);
    EXPECT_FALSE(panel->activeSelf());
    // The scale is 1 after the break although it was 0 before it, so a game paused beforehand is
    // running again.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Journal("mediation show interstitial"), 1);
}

TEST_F(AdTimersTest, RefreshInternetStartsTheAdsAgainOnceOnline) {
    engine::Application::SetInternetReachable(false);
    StartedService();
    ASSERT_FALSE(ads->IsAdInitialized());
    auto* offlinePanel = Object::Create("noInterntPanal");
    ads->noInterntPanal = offlinePanel;
    ads->RefreshInternet();  // still offline: nothing at all
    EXPECT_TRUE(offlinePanel->activeSelf());
    engine::Application::SetInternetReachable(true);
    // The start made while offline may already be in the journal, so only the increase is checked.
    const int starts = Journal("mediation start");
    ads->RefreshInternet();
    EXPECT_FALSE(offlinePanel->activeSelf());
    EXPECT_EQ(Journal("mediation start"), starts + 1);
    // RefreshInternet only asks for the start; the SDK reports ready in a later frame, and the
    // service counts as initialized after that.
    Frames(3);
    EXPECT_TRUE(ads->IsAdInitialized());
    ads->RefreshInternet();  // ready now: no new start, one more load of everything
    EXPECT_EQ(Journal("mediation start"), starts + 1);
}

}  // namespace
