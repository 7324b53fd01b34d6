// What the ad service asks of the mediation SDK: the gates of each show
// request, a request for an ad that is not ready, and the load retries in
// game time.

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/ads/AdsTest.h"

namespace {

using adstest::AdsTest;
using adstest::AllOn;
using engine::Application;
using engine::Time;
using zentara::Script;

// Adds a counter that compares whole journal lines, so that counts for one banner do not include
// the other's.
class AdRequestsTest : public AdsTest {
protected:
    // Journal lines equal to `line` ("mediation show banner" but not "... banner2").
    static int Lines(const std::string& line) {
        int n = 0;
        for (const auto& l : sdk::Journal::Lines()) n += l == line;
        return n;
    }
};

// --- gates of the requests

TEST_F(AdRequestsTest, GatesOfTheRequests) {
    struct Case {
        const char* name;
        bool online;
        std::map<std::string, corvane::Value, std::less<>> answer;
        // A pointer to member, so that one loop body can drive the four different requests.
        void (Ads_Manager::*request)();
        int shows;           // journal lines "mediation show <format>"
        const char* format;
        const char* logged;  // a line that must be written, or nullptr
    };
    // Starts from the full answer and sets one key to false. The key stays in the answer, so the
    // rows test a switch that is off, not one that is absent.
    auto without = [](const char* key) {
        auto a = AllOn();
        a[key] = false;
        return a;
    };
    // Each row expecting 0 differs from its format's row expecting 1 in a single condition, the
    // connection or one remote key, so the missing show can be put down to that gate.
    const Case cases[] = {
        {"interstitial", true, AllOn(), &Ads_Manager::ShowInterstitial, 1, "interstitial", "Inters Zentara Will Display"},
        {"interstitial offline", false, AllOn(), &Ads_Manager::ShowInterstitial, 0, "interstitial", nullptr},
        {"interstitial switched off", true, without("interstialupdate"), &Ads_Manager::ShowInterstitial, 0,
         "interstitial", nullptr},
        {"interstitial master off", true, without("adInitialization"), &Ads_Manager::ShowInterstitial, 0,
         "interstitial", nullptr},
        {"banner", true, AllOn(), &Ads_Manager::ShowSmallBanner, 1, "banner", "Show Banner"},
        {"banner switched off", true, without("bannerad"), &Ads_Manager::ShowSmallBanner, 0, "banner", nullptr},
        {"banner offline", false, AllOn(), &Ads_Manager::ShowSmallBanner, 0, "banner", nullptr},
        {"second banner", true, AllOn(), &Ads_Manager::ShowSmallBanner2, 1, "banner2", "Show Banner2"},
        {"second banner switched off", true, without("banner2"), &Ads_Manager::ShowSmallBanner2, 0, "banner2", nullptr},
        {"rectangle", true, AllOn(), &Ads_Manager::ShowMediumBanner, 1, "mrec", "Show MRec Zentara"},
        {"rectangle switched off", true, without("mediumad"), &Ads_Manager::ShowMediumBanner, 0, "mrec", nullptr},
        {"rectangle master off", true, without("adInitialization"), &Ads_Manager::ShowMediumBanner, 0, "mrec", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime::Reset();
        log->Clear();
        Application::SetInternetReachable(true);
        for (const auto& [slot, unit] : adstest::Units()) Script::NameAdUnit(unit, slot);
        // The service starts online in every row, and the connection is set to the row's value
        // only afterwards. The offline rows therefore test the gate at the time of the request,
        // not a service that never got started. The double banner flag is on throughout so that
        // the second banner's rows can work.
        Ads_Manager* service = StartedService(c.answer, [](Ads_Manager& a) { a.isDoubleBannerBanner = true; });
        Application::SetInternetReachable(c.online);
        const std::string show = std::string("mediation show ") + c.format;
        // Taken just before the request, so that shows the service made by itself while starting
        // are not counted.
        const int before = Lines(show);
        (service->*c.request)();
        // No frame runs between the request and this check, so the show must reach the SDK inside
        // the call itself.
        EXPECT_EQ(Lines(show) - before, c.shows);
        // A nullptr row checks only the number of shows; it says nothing about what was logged.
        if (c.logged) {
            EXPECT_TRUE(log->Contains(c.logged));
        }
    }
}

TEST_F(AdRequestsTest, AnInterstitialThatIsNotReadyIsRequested) {
    // With Never no failure comes back, so no retry is set off and the one extra load below can
    // only come from the show request.
    Script::SetLoadOutcome("interstitial", {zentara::LoadOutcome::Never});
    StartedService();
    const int loads = Journal("mediation load interstitial");
    ads->ShowInterstitial();
    EXPECT_TRUE(log->Contains("Inters Zentara Show Call"));
    EXPECT_TRUE(log->Contains("Inters Zentara Not Loaded"));
    EXPECT_EQ(Journal("mediation load interstitial"), loads + 1);
}

TEST_F(AdRequestsTest, InterstitialsBackToBackEachShowAtOnce) {
    StartedService();
    ads->ShowInterstitial();
    Frames(3);  // shown, hidden, the next one loaded
    ads->ShowInterstitial();
    // Checked without another frame: the second show is neither delayed nor dropped for coming
    // soon after the first.
    EXPECT_EQ(Journal("mediation show interstitial"), 2);
}

TEST_F(AdRequestsTest, RewardedVideoRequests) {
    struct Case {
        const char* name;
        bool online;
        bool ready;
        int loadsRequested;
        std::vector<const char*> lines;
    };
    // The offline row has a video ready, so the connection is the only thing that stops it.
    const Case cases[] = {
        {"offline", false, true, 0, {}},
        {"ready", true, true, 0, {"Reward Zentara Show Call", "Reward Zentara Will Display"}},
        {"not ready", true, false, 1, {"Reward Zentara Show Call", "Reward Zentara Not Loaded"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime::Reset();
        log->Clear();
        Application::SetInternetReachable(true);
        for (const auto& [slot, unit] : adstest::Units()) Script::NameAdUnit(unit, slot);
        // Must come before the service starts, because the service asks for its first video while
        // starting.
        if (!c.ready) Script::SetLoadOutcome("rewarded", {zentara::LoadOutcome::Never});
        StartedService();
        // A second clear, so that the lines expected below must come from the request and not from
        // the start.
        log->Clear();
        Application::SetInternetReachable(c.online);
        const int loads = Journal("mediation load rewarded");
        int paid = 0;
        ads->ShowRewardedVideo([&] { ++paid; });
        if (!c.ready) Script::SetLoadOutcome("rewarded", {});  // it loads later: the dropped callback still never runs
        Frames(4);
        // Raised by hand so that a callback still armed would pay now. In the offline and not
        // ready rows the count must stay 0 even so.
        Script::RaiseReward("rewarded");
        Frames(1);
        // Adds the load for a video that was not ready to the load of the next video after a show.
        // Ready and online gives 0 + 1, not ready gives 1 + 0, and offline gives 0 + 0.
        EXPECT_EQ(Journal("mediation load rewarded") - loads, c.loadsRequested + (c.ready && c.online ? 1 : 0));
        for (const char* line : c.lines) EXPECT_TRUE(log->Contains(line)) << line;
        // Offline, the request is dropped before it writes even its "Show Call" line.
        if (!c.online) {
            EXPECT_FALSE(log->Contains("Reward Zentara"));
        }
        EXPECT_EQ(paid, c.ready && c.online ? 1 : 0);
    }
}

// --- load retries

TEST_F(AdRequestsTest, FailedLoadsRetryAfterGrowingDelaysInGameTime) {
    Script::SetLoadOutcome("interstitial", {zentara::LoadOutcome::Fail, zentara::ErrorCode::NoFill});
    StartedService();
    // Seconds before each retry: the delay doubles from 2 up to 64 and then stays there. The
    // second 64 is what proves the cap.
    const float expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (float delay : expected) {
        SCOPED_TRACE(delay);
        const int loads = Journal("mediation load interstitial");
        // Ten frames of 0.1 s make a second. For a delay of 2 this runs 19 frames, or 1.9 s, and
        // for 64 it runs 639, so a retry that comes early is caught.
        Frames(static_cast<int>(std::lround(delay * 10)) - 1, 0.1f);  // just before the retry
        EXPECT_EQ(Journal("mediation load interstitial"), loads);
        // The failure lands in the second of these frames and starts the next delay, which keeps
        // each round of the loop in step with the timer.
        Frames(2, 0.1f);  // the retry, then its failure
        EXPECT_EQ(Journal("mediation load interstitial"), loads + 1);
    }
    EXPECT_TRUE(log->Contains("Interstitial failed to load with error code: NoFill"));

    // A load in between resets the count: the next failure waits 2 s again.
    Script::SetLoadOutcome("interstitial", {});
    // 64.1 s: the pending 64 s retry comes due, and one more frame delivers its success, which
    // sets the count back to 0.
    Frames(641, 0.1f);
    ASSERT_EQ(ads->InterstitialRetryAttempt(), 0);
    Script::SetLoadOutcome("interstitial", {zentara::LoadOutcome::Fail, zentara::ErrorCode::Timeout});
    ads->LoadInterstitial();
    Frames(2, 0.1f);
    EXPECT_EQ(ads->InterstitialRetryAttempt(), 1);
    const int loads = Journal("mediation load interstitial");
    // 2 s in frames of 0.1 s. Had the old count been kept, the wait would be 64 s and no load
    // would show up here.
    Frames(20, 0.1f);
    EXPECT_EQ(Journal("mediation load interstitial"), loads + 1);
}

TEST_F(AdRequestsTest, ARetryDueWhilePausedWaitsForTheGameToResume) {
    Script::SetLoadOutcome("rewarded", {zentara::LoadOutcome::Fail, zentara::ErrorCode::NoFill});
    StartedService();
    const int loads = Journal("mediation load rewarded");
    Time::SetTimeScale(0);
    // The retry is due after 2 s, so a timer running on real time would have fired long before
    // these frames end.
    Frames(600, 0.1f);  // a minute of real time
    EXPECT_EQ(Journal("mediation load rewarded"), loads);
    Time::SetTimeScale(1);
    // 2.5 s is enough for the whole 2 s delay but not for the 4 s one that follows a second
    // failure, so exactly one load is expected.
    Frames(25, 0.1f);
    EXPECT_EQ(Journal("mediation load rewarded"), loads + 1);
}

// A retry refused for lack of a connection sends no load, so no failure comes back to schedule
// another one.
TEST_F(AdRequestsTest, ARetryRefusedByItsGatesEndsTheChain) {
    Script::SetLoadOutcome("interstitial", {zentara::LoadOutcome::Fail, zentara::ErrorCode::NoFill});
    StartedService();
    Application::SetInternetReachable(false);
    const int loads = Journal("mediation load interstitial");
    // 200 s, longer than the delays 2 + 4 + 8 + 16 + 32 + 64 = 126 s together, so a chain that
    // kept going would have had time to reach its cap.
    Frames(2000, 0.1f);
    EXPECT_EQ(Journal("mediation load interstitial"), loads);
    // The journal alone could not tell a finished chain from one still waiting; this shows that no
    // call is pending.
    EXPECT_FALSE(ads->IsInvoking());
}

TEST_F(AdRequestsTest, ADisplayFailureRequestsAtOnceWithoutTouchingTheCount) {
    StartedService();
    Script::SetNextShow("interstitial", {zentara::ShowOutcome::Fail, zentara::ErrorCode::DisplayFailed});
    const int loads = Journal("mediation load interstitial");
    ads->ShowInterstitial();
    // A single frame delivers the failure, and the new load must already be in the journal after
    // it, with no 2 s delay in between.
    Frames(1);
    EXPECT_TRUE(log->Contains("Interstitial failed to display with error code: DisplayFailed"));
    EXPECT_EQ(Journal("mediation load interstitial"), loads + 1);
    // The count belongs to failed loads. If display failures raised it, the next failed load would
    // wait longer than 2 s.
    EXPECT_EQ(ads->InterstitialRetryAttempt(), 0);
}

}  // namespace
