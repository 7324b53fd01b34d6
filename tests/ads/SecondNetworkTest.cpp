// The second ad network and app-open ads: what each adapter map starts, the
// banner view's size and position, the interstitial's load states, the
// app-open timing on focus (30 s spacing, 4-hour expiry, the first open) and
// the close paths of both networks' app-open ads.

#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "tests/ads/AdsTest.h"

namespace {

using adstest::AdsTest;
using adstest::AllOn;
using engine::WallClock;

// Exercises the second ad network through the ad service. Each test scripts the adapters, load
// outcomes, memory or screen, starts the service, and compares its state with the log and the SDK
// journal. The app-open tests further down run many of their checks once for each network and move
// the wall clock and the focus by hand. Several of the states checked are static members of
// Ads_Manager, so looped cases reset the runtime and call SetUp again before they start the
// service. Scripting has to follow SetUp and precede the start.
class SecondNetworkTest : public AdsTest {};

TEST_F(SecondNetworkTest, AdapterMapsAndWhatEachStarts) {
    struct Adapter {
        const char* name;
        kelvane::AdapterState state;
    };
    struct Case {
        const char* name;
        std::vector<Adapter> adapters;
        bool ready;
        std::vector<const char*> lines;
    };
    // The lines expected here are a selection for each case. An adapter in a state that is neither
    // ready nor not ready gets no adapter line in the table, just the network's own start line.
    const Case cases[] = {
        {"own adapter ready", {{kelvane::kOwnAdapter, kelvane::AdapterState::Ready}}, true,
         {"QZ >> Kelvane:Initialized", "QZ >> Adapter: Kelvane.Mediation.KelvaneAdsAdapter is initialized.",
          "QZ >> Kelvane consent is send", "QZ >> Kelvane: inter ad :LoadRequest"}},
        {"several ready, own among them",
         {{"Other.Network.Adapter", kelvane::AdapterState::Ready}, {kelvane::kOwnAdapter, kelvane::AdapterState::Ready}},
         true, {"QZ >> Adapter: Other.Network.Adapter is initialized."}},
        {"own adapter not ready",
         {{"Other.Network.Adapter", kelvane::AdapterState::Ready}, {kelvane::kOwnAdapter, kelvane::AdapterState::NotReady}},
         false, {"QZ >> Adapter: Timeout not ready.Name=Kelvane.Mediation.KelvaneAdsAdapter"}},
        {"own adapter in another state", {{kelvane::kOwnAdapter, kelvane::AdapterState::Other}}, false,
         {"QZ >> Kelvane:Initialized"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime::Reset();
        // SetUp runs by hand after the reset, so that the simulated services, ad unit names,
        // memory size and clock are back at the fixture's values. The exact counts below hold for
        // one case alone.
        SetUp();
        kelvane::Script::ClearAdapters();
        for (const Adapter& a : c.adapters) kelvane::Script::SetAdapter(a.name, a.state);
        StartedService();
        // Everything here hangs on the network's own adapter. In the third case another adapter is
        // ready, yet no consent is sent and no interstitial is requested.
        EXPECT_EQ(ads->isKelvaneInitialized, c.ready);
        EXPECT_EQ(ads->isKelvaneBannerInitialized, c.ready);
        EXPECT_EQ(Logged("QZ >> Kelvane consent is send"), c.ready ? 1 : 0);
        EXPECT_EQ(Journal("second load interstitial"), c.ready ? 1 : 0);
        for (const char* line : c.lines) EXPECT_TRUE(log->Contains(line)) << line;
    }
}

TEST_F(SecondNetworkTest, BelowTheMemoryGateTheNetworkStartsButLoadsNothing) {
    // Replaces the 4096 from SetUp, which passes the gate, and has to be set before the service
    // starts and decides about its requests.
    engine::Application::SetSystemMemorySize(1024);
    StartedService(AllOn(), [](Ads_Manager& a) { a.isKelvaneBanner = true; });
    EXPECT_TRUE(ads->isKelvaneInitialized);
    EXPECT_TRUE(log->Contains("QZ >> Kelvane:smallBanner: No Request Generated"));
    EXPECT_EQ(Journal("second load"), 0);
    // Below the gate the show call returns before its first log line, so not even the ShowCall
    // line appears.
    ads->ShowKelvaneInterstitial();
    EXPECT_FALSE(log->Contains("QZ >> Kelvane:iad:ShowCall"));
}

TEST_F(SecondNetworkTest, BannerSizesAndPositions) {
    struct Case {
        BannerSize size;
        BannerPos position;
        bool showSwitch;
        std::string created;
        bool visible;
    };
    engine::Screen::SetSize(1080, 1920);
    const Case cases[] = {
        {BannerSize::Small, BannerPos::Top, true, "second create banner 320x50 top", true},
        {BannerSize::Smart, BannerPos::BottomLeft, false, "second create banner fullx50 bottom-left", false},
        {BannerSize::LeaderBoard, BannerPos::TopRight, true, "second create banner 728x90 top-right", true},
        {BannerSize::Adaptive, BannerPos::Bottom, true, "second create banner adaptive 1080x60 bottom", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.created);
        engine::Runtime::Reset();
        SetUp();
        // The adaptive banner takes its width from the screen: 1080 here gives the "adaptive
        // 1080x60" of the last case. The size must be set before the service creates the banner.
        engine::Screen::SetSize(1080, 1920);
        engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
        // The switches go through `configure`, which runs before the first frame, so the banner is
        // created with them. The call ends before `c` goes out of scope, so capturing it by
        // reference is fine.
        StartedService(AllOn(), [&c](Ads_Manager& a) {
            a.isKelvaneBanner = true;
            a.isShowBanner = c.showSwitch;
            a._KelvaneBannerSize = c.size;
            a._KelvaneBannerPos = c.position;
        });
        EXPECT_EQ(Journal(c.created), 1);
        // The view is dereferenced below, so a null ends the test here instead of crashing it.
        ASSERT_TRUE(ads->banner);
        // With isShowBanner off the banner is loaded all the same and reports ready; it just stays
        // hidden until ShowKelvaneSmallBanner is called.
        EXPECT_EQ(ads->banner->IsVisible(), c.visible);
        EXPECT_TRUE(ads->IsKelvaneSmallBannerReady());
        EXPECT_EQ(Ads_Manager::smallBannerStatus, AdLoadingStatus::Loaded);
        ads->ShowKelvaneSmallBanner(static_cast<BannerPos>(7));  // outside 0 to 5: the position stays
        EXPECT_TRUE(ads->banner->IsVisible());
        // Counts the hides since the start: one with the switch on, and one more with it off. The
        // show call with the position out of range adds none.
        EXPECT_EQ(Journal("second hide banner"), c.showSwitch ? 1 : 2);
        ads->ShowKelvaneSmallBanner(BannerPos::BottomRight);
        EXPECT_EQ(ads->banner->Position(), kelvane::AdPosition::BottomRight);
    }
}

TEST_F(SecondNetworkTest, DisablingTheServiceDestroysTheBannerViewAndResetsItsStatus) {
    StartedService(AllOn(), [](Ads_Manager& a) { a.isKelvaneBanner = true; });
    // Makes sure a banner was loaded; otherwise the false and NotLoaded below would hold without
    // any clean-up.
    ASSERT_TRUE(Ads_Manager::isSmallBannerLoaded);
    ads->SetEnabled(false);
    EXPECT_TRUE(log->Contains("QZ >> Kelvane:smallBanner : Destroyed"));
    EXPECT_FALSE(ads->banner);
    // The loaded flag and the status are static and outlive the view, so destroying the view does
    // not reset them by itself.
    EXPECT_FALSE(Ads_Manager::isSmallBannerLoaded);
    EXPECT_EQ(Ads_Manager::smallBannerStatus, AdLoadingStatus::NotLoaded);
}

TEST_F(SecondNetworkTest, InterstitialLoadsShowsAndRequestsTheNextOnClose) {
    StartedService();
    ASSERT_EQ(Ads_Manager::iAdStatus, AdLoadingStatus::Loaded);
    engine::Application::SetInternetReachable(false);
    ads->ShowKelvaneInterstitial();  // offline changes only the first line: a held ad still shows
    EXPECT_TRUE(log->Contains("QZ >> Kelvane:iad:ShowCall:Offline"));
    EXPECT_TRUE(log->Contains("QZ >> Kelvane:iad:WillDisplay"));
    // Back online before the frames in which the ad closes, because the close asks for the next
    // interstitial.
    engine::Application::SetInternetReachable(true);
    // A scale of 0 makes a reset visible: a close that restored the time scale would leave 1 here.
    engine::Time::SetTimeScale(0);
    Frames(2);
    EXPECT_TRUE(log->Contains("Interstitial ad received a paid event. (currency: USD, value: 1200"));
    EXPECT_TRUE(log->Contains("QZ >> Kelvane: Interstitial Ad closed."));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);  // this network's close leaves the time scale alone
    // One request from the start and one from the close.
    EXPECT_EQ(Journal("second load interstitial"), 2);
}

TEST_F(SecondNetworkTest, LoadCallbackWithAnErrorOrWithNeither) {
    struct Case {
        kelvane::LoadOutcome outcome;
        const char* line;
    };
    // Fail passes an error whose code, 3, must appear in the line. Neither passes no ad and no
    // error, which has to be treated as a failure too and not taken for a loaded ad.
    const Case cases[] = {
        {{kelvane::LoadOutcome::Fail, 3}, "QZ >> Kelvane:Interstitial Ad failed to load with error: simulated load failure (code 3)"},
        {{kelvane::LoadOutcome::Neither}, "QZ >> Kelvane:Interstitial Ad failed to load."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        engine::Runtime::Reset();
        SetUp();
        kelvane::Script::SetLoadOutcome("interstitial", c.outcome);
        StartedService();
        EXPECT_TRUE(log->Contains(c.line));
        EXPECT_EQ(Ads_Manager::iAdStatus, AdLoadingStatus::NoInventory);
        ads->ShowKelvaneInterstitial();
        EXPECT_TRUE(log->Contains("QZ >> Kelvane:Interstitial Ad No Inventory."));
        EXPECT_EQ(Journal("second load interstitial"), 1);  // no retry, no request from the show
    }
}

// --- app-open ads

class AppOpenTest : public AdsTest {
protected:
    // The remote switch alone decides which network serves the app-open ad, so the same test body
    // can run for both.
    void StartWithAppOpen(bool second) {
        auto answer = AllOn();
        answer["iskelvaneappopenadd"] = second;
        StartedService(answer);
    }
    int AppOpenShows(bool second) const { return Journal(second ? "second show appopen" : "mediation show appopen"); }
};

TEST_F(AppOpenTest, TheFirstAppOpenAdOfTheRunShowsAtOnceFromEitherNetwork) {
    for (bool second : {false, true}) {
        SCOPED_TRACE(second);
        engine::Runtime::Reset();
        SetUp();
        StartWithAppOpen(second);
        EXPECT_EQ(Logged("FirstOpen AppOpen Ad"), 1);
        EXPECT_EQ(AppOpenShows(second), 1);
        // The flag is static and cleared by the first show, which is why later loads wait for a
        // focus. The next round needs the reset above to count as a first run again.
        EXPECT_FALSE(Ads_Manager::firstOpen);
        Frames(4);
        EXPECT_EQ(Logged("FirstOpen AppOpen Ad"), 1);  // the next load shows nothing by itself
    }
}

TEST_F(AppOpenTest, FocusTimingAgainstTheStamp) {
    struct Case {
        long long after;  // seconds after the passing check
        bool shows;
    };
    // The spacing must be exceeded, not just reached: with a stamp at T, a focus at T + 30 s is
    // refused and one at T + 31 s shows an ad.
    const Case cases[] = {{30, false}, {31, true}, {10, false}};
    for (bool second : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(second) + " after " + std::to_string(c.after));
            engine::Runtime::Reset();
            SetUp();
            StartWithAppOpen(second);
            Frames(4);  // the first one closed, the next one loaded
            engine::Runtime::SetFocus(false);
            engine::Runtime::SetFocus(true);  // the first check passes (the stamp starts at the epoch)
            Frames(4);
            // Taken after the first passing check, so the difference below counts the shows of the
            // second focus alone.
            const int before = AppOpenShows(second);
            const auto stamp = Ads_Manager::TimeForAppOpenAds;
            WallClock::Advance(c.after);
            // No loss of focus in between: setting true again is reported as a new focus, as the
            // 31 second case shows.
            engine::Runtime::SetFocus(true);
            EXPECT_EQ(AppOpenShows(second) - before, c.shows ? 1 : 0);
            EXPECT_EQ(Ads_Manager::TimeForAppOpenAds != stamp, c.shows);  // a refused check keeps the stamp
        }
    }
}

TEST_F(AppOpenTest, FocusBeforeAnyAppOpenAdOnlyLiftsTheAudioPause) {
    auto answer = AllOn();
    // With this switch off no app-open ad is loaded, so the focus below finds nothing to show and
    // the stamp stays at the epoch.
    answer["appopenupdate"] = false;
    StartedService(answer);
    engine::AudioListener::SetPause(true);
    engine::Runtime::SetFocus(false);
    EXPECT_TRUE(engine::AudioListener::pause());  // losing focus does nothing at all
    engine::Runtime::SetFocus(true);
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_EQ(Ads_Manager::TimeForAppOpenAds, WallClock::TimePoint{});
}

TEST_F(AppOpenTest, NotShowadLeavesOnlyTheFirstAppOpenAd) {
    auto answer = AllOn();
    StartedService(answer, [](Ads_Manager& a) { a.notShowad = true; });
    Frames(4);
    // Well past the 30 second spacing, so it is notShowad and not the timing that keeps the count
    // at the one show from the start.
    WallClock::Advance(100);
    engine::Runtime::SetFocus(true);
    EXPECT_EQ(Journal("mediation show appopen"), 1);
}

TEST_F(AppOpenTest, ASecondNetworkAdExpiresAfterFourHoursOfLocalTime) {
    StartWithAppOpen(true);
    Frames(4);
    ASSERT_TRUE(ads->IsAppOpenAdAvailable());
    // Exactly four hours, 14400 seconds, already counts as expired.
    WallClock::Advance(4 * 3600);
    EXPECT_FALSE(ads->IsAppOpenAdAvailable());
    // The load started by the focus never answers, so no fresh ad can take the place of the
    // expired one and hide the "No Ad Loaded" path.
    kelvane::Script::SetLoadOutcome("appopen", {kelvane::LoadOutcome::Never});
    const int destroyed = Journal("second destroy appopen");
    engine::Runtime::SetFocus(true);
    EXPECT_TRUE(log->Contains("QZ >> Kelvane: AppOpen Ad: No Ad Loaded"));
    // The one show is the first open at the start; the expired ad was not shown.
    EXPECT_EQ(Journal("second show appopen"), 1);
    EXPECT_EQ(Journal("second destroy appopen"), destroyed + 1);  // the new load destroys the expired one
}

TEST_F(AppOpenTest, ClosePathsOfBothNetworks) {
    for (bool second : {false, true}) {
        SCOPED_TRACE(second);
        engine::Runtime::Reset();
        SetUp();
        // Both are set before the start, because the first ad shows and closes within its frames.
        // Whatever differs afterwards was changed on the way.
        engine::Time::SetTimeScale(0);
        engine::AudioListener::SetPause(true);
        StartWithAppOpen(second);  // the first one shows and closes
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(engine::AudioListener::pause(), second);  // only the mediation dismissal lifts it
    }
}

}  // namespace
