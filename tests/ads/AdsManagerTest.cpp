// The ad service frame and the mediation formats: the gates of each request,
// the memory gate, the consent given to the SDK, the SDK-ready registration,
// load retries in game time, the close paths, the rewarded-video callback and
// the revenue report.

#include <cmath>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/Preferences.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/attribution/Attribution.h"
#include "tests/ads/AdsTest.h"

namespace {

using adstest::AdsTest;
using adstest::AllOn;
using engine::Application;
using engine::AudioListener;
using engine::Time;
using zentara::Script;

class AdsManagerTest : public AdsTest {
protected:
    // Journal lines equal to `line` ("mediation show banner" but not "... banner2").
    static int Lines(const std::string& line) {
        int n = 0;
        for (const auto& l : sdk::Journal::Lines()) n += l == line;
        return n;
    }
};

// --- creation

TEST_F(AdsManagerTest, MemoryGateOfTheSecondNetworkAtTheBoundary) {
    struct Case {
        int megabytes;
        AdType status;
        const char* line;
    };
    const Case cases[] = {
        {1024, AdType::NoAds, "QZ >> System Memory is less than or equal to 1024, Not Showing Ads"},
        {1025, AdType::Ads, "QZ >> System Memory is greater than 1024, Showing Ads"},
        {512, AdType::NoAds, "QZ >> System Memory is less than or equal to 1024, Not Showing Ads"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.megabytes);
        engine::Runtime::Reset();
        log->Clear();
        Application::SetSystemMemorySize(c.megabytes);
        MakeService();
        EXPECT_EQ(Ads_Manager::adsStatus, c.status);
        EXPECT_EQ(Logged(c.line), 1);
    }
}

TEST_F(AdsManagerTest, ADuplicateRemovesItsObjectButRecomputesTheMemoryGate) {
    MakeService();
    Ads_Manager* first = ads;
    Frames(1);
    Ads_Manager::smallBannerStatus = AdLoadingStatus::Loaded;
    Application::SetSystemMemorySize(1000);
    engine::Object* second = nullptr;
    {
        engine::BuildScope scope;
        second = engine::Object::Create("Services2");
        second->AddComponent<Ads_Manager>();
    }
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(Ads_Manager::smallBannerStatus, AdLoadingStatus::NotLoaded);
    EXPECT_EQ(Ads_Manager::instance.get(), first);
    EXPECT_EQ(Ads_Manager::adsStatus, AdType::NoAds);
    Frames(2);
    EXPECT_EQ(Journal("mediation start"), 1);  // the duplicate never reached its first frame
}

TEST_F(AdsManagerTest, SecondNetworkBannerSizeAndPositionFromSceneData) {
    MakeService([](Ads_Manager& a) {
        a._KelvaneBannerSize = BannerSize::LeaderBoard;
        a._KelvaneBannerPos = BannerPos::BottomRight;
    });
    EXPECT_EQ(ads->KelvaneBannerSize(), kelvane::AdSize::Leaderboard());
    EXPECT_EQ(ads->KelvaneBannerPosition(), kelvane::AdPosition::BottomRight);
    ads->SetBannerPos(static_cast<BannerPos>(9));  // outside 0 to 5: unchanged
    EXPECT_EQ(ads->KelvaneBannerPosition(), kelvane::AdPosition::BottomRight);
    ads->SetBannerPos(BannerPos::TopLeft);
    EXPECT_EQ(ads->KelvaneBannerPosition(), kelvane::AdPosition::TopLeft);
}

// --- consent and start

TEST_F(AdsManagerTest, TheSdkHearsThePlayersStoredConsentAnswer) {
    struct Case {
        std::optional<int> stored;
        const char* told;
    };
    const Case cases[] = {{std::nullopt, "mediation consent false"}, {0, "mediation consent false"},
                          {1, "mediation consent true"}, {2, "mediation consent true"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        engine::Runtime::Reset();
        engine::Preferences::DeleteAll();
        if (c.stored) engine::Preferences::SetInt("ConsentAd", *c.stored);
        MakeService();
        Frames(1);
        EXPECT_EQ(Journal("mediation consent"), 1);
        EXPECT_EQ(Journal(c.told), 1);
    }
}

TEST_F(AdsManagerTest, AcceptingConsentLaterTellsTheSdkAgain) {
    MakeService();
    Frames(2);
    engine::Preferences::SetInt("ConsentAd", 1);
    ads->UpdateConsent();
    const auto& lines = sdk::Journal::Lines();
    std::vector<std::string> consent;
    for (const auto& l : lines)
        if (l.find("consent") != std::string::npos) consent.push_back(l);
    EXPECT_EQ(consent, (std::vector<std::string>{"mediation consent false", "mediation consent true"}));
}

TEST_F(AdsManagerTest, TheKeyIsSetButNeverWrittenAnywhere) {
    MakeService();
    Frames(3);
    EXPECT_EQ(Journal("mediation key set"), 1);
    const std::string key(86, 'k');
    for (const auto& l : sdk::Journal::Lines()) EXPECT_EQ(l.find(key), std::string::npos) << l;
    for (const auto& l : log->Lines()) EXPECT_EQ(l.text.find(key), std::string::npos) << l.text;
}

TEST_F(AdsManagerTest, WithoutAdsConfigurationTheSdkIsNeverStarted) {
    MakeService([](Ads_Manager& a) { a.adsConfigured = false; });
    Frames(6);
    EXPECT_EQ(Journal("mediation start"), 0);
    EXPECT_TRUE(log->Contains("Ads are off"));
    ads->ShowRewardedVideo([] {});
    Frames(2);
    EXPECT_EQ(Journal("mediation show"), 0);
}

// --- the SDK-ready handler

TEST_F(AdsManagerTest, ReadyWhileOnlineRegistersTheAllowedFormatsAndRequestsAVideo) {
    MakeService([](Ads_Manager& a) { a.isDoubleBannerBanner = true; });
    Frames(2);
    EXPECT_TRUE(log->Contains("InitSuccess"));
    EXPECT_TRUE(log->Contains("Initial Inters Zentara"));
    EXPECT_TRUE(log->Contains("Initial Reward Zentara"));
    EXPECT_TRUE(ads->IsAdInitialized());
    EXPECT_EQ(Journal("mediation load rewarded"), 1);
    EXPECT_EQ(zentara::BannerEvents::OnAdLoadedEvent.Count(), 2);  // both banners' handlers
    EXPECT_EQ(zentara::BannerEvents::OnAdRevenuePaidEvent.Count(), 1);  // one revenue handler serves both
}

TEST_F(AdsManagerTest, ReadyWhileOfflineRegistersNothing) {
    Application::SetInternetReachable(false);
    MakeService();
    Frames(3);
    EXPECT_TRUE(log->Contains("InitSuccess"));
    EXPECT_FALSE(ads->IsAdInitialized());
    EXPECT_EQ(zentara::RewardedEvents::OnAdLoadedEvent.Count(), 0);
    EXPECT_EQ(Journal("mediation load"), 0);
}

TEST_F(AdsManagerTest, KelvaneBannerSwitchKeepsMediationBannersAway) {
    corvane::Script::Publish(AllOn());
    MakeService([](Ads_Manager& a) { a.isKelvaneBanner = true; });
    Frames(6);
    EXPECT_EQ(zentara::BannerEvents::OnAdLoadedEvent.Count(), 0);
    EXPECT_EQ(Journal("mediation create banner"), 0);
    ads->ShowSmallBanner();
    ads->ShowSmallBanner2();
    EXPECT_EQ(Journal("mediation show banner"), 0);
}

// A restart of the SDK (the no-internet retry) reports ready again: nothing is registered twice.
TEST_F(AdsManagerTest, RestartingTheSdkRegistersEveryHandlerOnce) {
    StartedService();
    ads->InitializeZentara();
    Frames(2);
    ads->InitializeZentara();
    Frames(2);
    EXPECT_EQ(Logged("InitSuccess"), 3);
    EXPECT_EQ(zentara::Sdk::OnSdkInitializedEvent.Count(), 1);
    EXPECT_EQ(zentara::RewardedEvents::OnAdReceivedRewardEvent.Count(), 1);
    EXPECT_EQ(zentara::InterstitialEvents::OnAdHiddenEvent.Count(), 1);
    EXPECT_EQ(zentara::BannerEvents::OnAdRevenuePaidEvent.Count(), 1);

    int paid = 0;
    Script::SetNextShow("rewarded", {zentara::ShowOutcome::Reward});
    ads->ShowRewardedVideo([&] { ++paid; });
    Frames(2);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(analytics::Analytics::Events().size(), attribution::Attribution::Records().size());
}

// --- gates of the requests

TEST_F(AdsManagerTest, GatesOfTheRequests) {
    struct Case {
        const char* name;
        bool online;
        std::map<std::string, corvane::Value, std::less<>> answer;
        void (Ads_Manager::*request)();
        int shows;           // journal lines "mediation show <format>"
        const char* format;
        const char* logged;  // a line that must be written, or nullptr
    };
    auto without = [](const char* key) {
        auto a = AllOn();
        a[key] = false;
        return a;
    };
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
        Ads_Manager* service = StartedService(c.answer, [](Ads_Manager& a) { a.isDoubleBannerBanner = true; });
        Application::SetInternetReachable(c.online);
        const std::string show = std::string("mediation show ") + c.format;
        const int before = Lines(show);
        (service->*c.request)();
        EXPECT_EQ(Lines(show) - before, c.shows);
        if (c.logged) {
            EXPECT_TRUE(log->Contains(c.logged));
        }
    }
}

TEST_F(AdsManagerTest, AnInterstitialThatIsNotReadyIsRequested) {
    Script::SetLoadOutcome("interstitial", {zentara::LoadOutcome::Never});
    StartedService();
    const int loads = Journal("mediation load interstitial");
    ads->ShowInterstitial();
    EXPECT_TRUE(log->Contains("Inters Zentara Show Call"));
    EXPECT_TRUE(log->Contains("Inters Zentara Not Loaded"));
    EXPECT_EQ(Journal("mediation load interstitial"), loads + 1);
}

TEST_F(AdsManagerTest, InterstitialsBackToBackEachShowAtOnce) {
    StartedService();
    ads->ShowInterstitial();
    Frames(3);  // shown, hidden, the next one loaded
    ads->ShowInterstitial();
    EXPECT_EQ(Journal("mediation show interstitial"), 2);
}

TEST_F(AdsManagerTest, RewardedVideoRequests) {
    struct Case {
        const char* name;
        bool online;
        bool ready;
        int loadsRequested;
        std::vector<const char*> lines;
    };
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
        if (!c.ready) Script::SetLoadOutcome("rewarded", {zentara::LoadOutcome::Never});
        StartedService();
        log->Clear();
        Application::SetInternetReachable(c.online);
        const int loads = Journal("mediation load rewarded");
        int paid = 0;
        ads->ShowRewardedVideo([&] { ++paid; });
        if (!c.ready) Script::SetLoadOutcome("rewarded", {});  // it loads later: the dropped callback still never runs
        Frames(4);
        Script::RaiseReward("rewarded");
        Frames(1);
        EXPECT_EQ(Journal("mediation load rewarded") - loads, c.loadsRequested + (c.ready && c.online ? 1 : 0));
        for (const char* line : c.lines) EXPECT_TRUE(log->Contains(line)) << line;
        if (!c.online) {
            EXPECT_FALSE(log->Contains("Reward Zentara"));
        }
        EXPECT_EQ(paid, c.ready && c.online ? 1 : 0);
    }
}

// Ready while offline: nothing opens the no-internet panel, so once the connection is back the
// service registers the handlers and loads the ads itself, as the panel's retry would, without
// starting the SDK again.
TEST_F(AdsManagerTest, BackOnlineAfterAnOfflineStartTheHandlersAreRegisteredAndVideosPay) {
    Application::SetInternetReachable(false);
    corvane::Script::Publish(AllOn());
    MakeService();
    Frames(60);  // ready and the remote answer (cached) while offline
    ASSERT_FALSE(ads->IsAdInitialized());
    ASSERT_EQ(zentara::RewardedEvents::OnAdReceivedRewardEvent.Count(), 0);
    const int rectangles = Journal("mediation create mrec");

    Application::SetInternetReachable(true);
    Frames(1);
    EXPECT_TRUE(ads->IsAdInitialized());
    EXPECT_TRUE(log->Contains("Initial Reward Zentara"));
    EXPECT_EQ(zentara::RewardedEvents::OnAdReceivedRewardEvent.Count(), 1);
    EXPECT_EQ(Journal("mediation load rewarded"), 1);
    EXPECT_EQ(Journal("mediation load interstitial"), 1);  // refused offline, loaded now
    EXPECT_EQ(Journal("mediation create mrec"), rectangles + 1);
    EXPECT_EQ(Journal("mediation start"), 1);

    // The retry button pressed later changes nothing of that: every handler once.
    ads->RefreshInternet();
    Frames(3);
    EXPECT_EQ(zentara::RewardedEvents::OnAdReceivedRewardEvent.Count(), 1);
    EXPECT_EQ(Journal("mediation start"), 1);

    int paid = 0;
    Script::SetNextShow("rewarded", {zentara::ShowOutcome::Reward});
    ads->ShowRewardedVideo([&] { ++paid; });
    Frames(2);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(log->Contains("Reward Zentara Not Loaded"));
}

// As the retry does, the remote master switch decides whether the other formats load.
TEST_F(AdsManagerTest, BackOnlineWithAdsSwitchedOffRemotelyRegistersTheHandlersOnly) {
    Application::SetInternetReachable(false);
    auto answer = AllOn();
    answer["adInitialization"] = false;
    corvane::Script::Publish(answer);
    MakeService();
    Frames(60);
    Application::SetInternetReachable(true);
    Frames(1);
    EXPECT_TRUE(ads->IsAdInitialized());
    EXPECT_EQ(Journal("mediation load rewarded"), 1);
    EXPECT_EQ(Journal("mediation create"), 0);
    EXPECT_EQ(Journal("mediation load interstitial"), 0);
}

// --- the reward callback

TEST_F(AdsManagerTest, RewardEarnedVersusClosedEarlyInBothEventOrders) {
    struct Case {
        zentara::ShowOutcome::Kind outcome;
        int paid;
    };
    const Case cases[] = {{zentara::ShowOutcome::Reward, 1},
                          {zentara::ShowOutcome::RewardLate, 1},
                          {zentara::ShowOutcome::Close, 0},
                          {zentara::ShowOutcome::Fail, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        engine::Runtime::Reset();
        Application::SetInternetReachable(true);
        for (const auto& [slot, unit] : adstest::Units()) Script::NameAdUnit(unit, slot);
        StartedService();
        Script::SetNextShow("rewarded", {c.outcome, zentara::ErrorCode::DisplayFailed});
        int paid = 0;
        ads->ShowRewardedVideo([&] { ++paid; });
        Frames(3);
        EXPECT_EQ(paid, c.paid);
    }
}

TEST_F(AdsManagerTest, OnTheRewardTimeResumesBeforeTheCallbackAndAudioAfterIt) {
    StartedService();
    Time::SetTimeScale(0);
    AudioListener::SetPause(true);
    float scaleSeen = -1;
    bool pausedSeen = false;
    Script::SetNextShow("rewarded", {zentara::ShowOutcome::Reward});
    ads->ShowRewardedVideo([&] {
        scaleSeen = Time::timeScale();
        pausedSeen = AudioListener::pause();
        Time::SetTimeScale(0.5f);  // a callback that sets its own time scale keeps it
    });
    Frames(2);
    EXPECT_EQ(scaleSeen, 1.0f);
    EXPECT_TRUE(pausedSeen);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(AdsManagerTest, TheLastShownCallbackIsTheOneThatPaysAndOnlyOnce) {
    StartedService();
    int first = 0, second = 0;
    Script::SetNextShow("rewarded", {zentara::ShowOutcome::Close});
    ads->ShowRewardedVideo([&] { ++first; });
    Frames(3);  // closed; the next video loads
    Script::SetNextShow("rewarded", {zentara::ShowOutcome::Reward});
    ads->ShowRewardedVideo([&] { ++second; });
    Frames(3);
    Script::RaiseReward("rewarded");  // a stray second report of the same video
    Frames(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Logged("Rewarded ad received reward"), 2);
}

// A show whose video never reached the screen disarms its callback: no reward event that
// comes later pays for it, whether a late duplicate of an earlier video's or a stray one.
TEST_F(AdsManagerTest, ADisplayFailureDisarmsTheCallback) {
    struct Case {
        const char* name;
        bool interstitialOnScreen;  // the rewarded show is refused ("already showing") because of it
        float strayAfter;           // seconds from the failure to the stray reward event
        const char* failure;
    };
    const Case cases[] = {
        {"display failed, then a late duplicate of the paid reward", false, 0, "DisplayFailed"},
        {"display failed, then a stray reward 30 s later", false, 30, "DisplayFailed"},
        {"refused while an interstitial plays", true, 0, "AdAlreadyShowing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime::Reset();
        log->Clear();
        Application::SetInternetReachable(true);
        for (const auto& [slot, unit] : adstest::Units()) Script::NameAdUnit(unit, slot);
        StartedService();
        int first = 0, second = 0;
        Script::SetNextShow("rewarded", {zentara::ShowOutcome::Reward});
        ads->ShowRewardedVideo([&] { ++first; });
        Frames(3);  // paid, closed, the next video loaded
        ASSERT_EQ(first, 1);

        if (c.interstitialOnScreen) ads->ShowInterstitial();
        else Script::SetNextShow("rewarded", {zentara::ShowOutcome::Fail, zentara::ErrorCode::DisplayFailed});
        ads->ShowRewardedVideo([&] { ++second; });
        Frames(1);
        ASSERT_TRUE(log->Contains(std::string("Rewarded ad failed to display with error code: ") + c.failure));
        Frames(static_cast<int>(std::lround(c.strayAfter * 10)), 0.1f);
        Script::RaiseReward("rewarded");
        Script::RaiseReward("rewarded");
        Frames(1);
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 0);
        EXPECT_EQ(Logged("Rewarded ad received reward"), 3);
    }
}

// A second show asked while a video plays fails ("already showing"); the video on screen keeps
// its state and its callback, pays when watched to its end and closes.
TEST_F(AdsManagerTest, ASecondShowWhileAVideoPlaysLeavesThatVideoAlone) {
    StartedService();
    sdk::Timings live;
    live.rewardAfter = 3;  // an unscripted video earns after 3 s of watching
    sdk::UseTimings(live);
    int first = 0, second = 0, third = 0;
    ads->ShowRewardedVideo([&] { ++first; });
    Frames(5, 0.1f);
    ads->ShowRewardedVideo([&] { ++second; });  // none ready: one is requested
    Frames(2, 0.1f);
    ASSERT_TRUE(zentara::Sdk::IsRewardedAdReady(ads->ZentaraRewarded));
    ads->ShowRewardedVideo([&] { ++second; });  // ready, but the first still plays
    Frames(2, 0.1f);
    EXPECT_TRUE(log->Contains("Rewarded ad failed to display with error code: AdAlreadyShowing"));
    ASSERT_TRUE(zentara::Showing().has_value());
    Frames(25, 0.1f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(Logged("Rewarded ad dismissed"), 1);
    EXPECT_FALSE(zentara::Showing().has_value());

    // Nothing is left over: the next video shows and pays as usual.
    ads->ShowRewardedVideo([&] { ++third; });
    Frames(35, 0.1f);
    EXPECT_EQ(third, 1);
    EXPECT_EQ(first + second, 1);
}

TEST_F(AdsManagerTest, ACallbackNeverOutlivesTheObjectItPaysInto) {
    StartedService();
    auto* payee = engine::Object::Create("Payee");
    int paid = 0;
    Script::SetNextShow("rewarded", {zentara::ShowOutcome::Reward});
    ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(payee, [&] { ++paid; }));
    engine::Object::Destroy(payee);  // the scene was left before the reward came
    Frames(3);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(log->Contains("Rewarded ad received reward"));
    EXPECT_FALSE(AudioListener::pause());
}

// --- close paths

TEST_F(AdsManagerTest, ClosePathsAgainstTimeScaleAndAudioPause) {
    struct Case {
        const char* name;
        void (*raise)();
        bool resumesTime;
        bool liftsPause;
    };
    const Case cases[] = {
        {"interstitial hidden", [] { Script::RaiseHidden("interstitial"); }, true, true},
        {"reward earned", [] { Script::RaiseReward("rewarded"); }, true, true},
        {"rewarded hidden", [] { Script::RaiseHidden("rewarded"); }, false, true},
        {"rewarded clicked", [] { Script::RaiseClicked("rewarded"); }, false, true},
        {"rewarded load failed", [] { Script::RaiseLoadFailed("rewarded", zentara::ErrorCode::NoFill); }, false, true},
        {"interstitial display failed",
         [] { Script::RaiseDisplayFailed("interstitial", zentara::ErrorCode::DisplayFailed); }, false, false},
        {"interstitial load failed", [] { Script::RaiseLoadFailed("interstitial", zentara::ErrorCode::NoFill); }, false,
         false},
        {"interstitial clicked", [] { Script::RaiseClicked("interstitial"); }, false, false},
        {"rewarded display failed", [] { Script::RaiseDisplayFailed("rewarded", zentara::ErrorCode::DisplayFailed); },
         false, false},
        {"banner loaded", [] { Script::RaiseLoaded("banner"); }, false, false},
        {"rectangle clicked", [] { Script::RaiseClicked("mrec"); }, false, false},
    };
    StartedService();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetTimeScale(0);
        AudioListener::SetPause(true);
        c.raise();
        Frames(1);
        EXPECT_EQ(Time::timeScale(), c.resumesTime ? 1.0f : 0.0f);
        EXPECT_EQ(AudioListener::pause(), !c.liftsPause);
    }
}

// --- load retries

TEST_F(AdsManagerTest, FailedLoadsRetryAfterGrowingDelaysInGameTime) {
    Script::SetLoadOutcome("interstitial", {zentara::LoadOutcome::Fail, zentara::ErrorCode::NoFill});
    StartedService();
    const float expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (float delay : expected) {
        SCOPED_TRACE(delay);
        const int loads = Journal("mediation load interstitial");
        Frames(static_cast<int>(std::lround(delay * 10)) - 1, 0.1f);  // just before the retry
        EXPECT_EQ(Journal("mediation load interstitial"), loads);
        Frames(2, 0.1f);  // the retry, then its failure
        EXPECT_EQ(Journal("mediation load interstitial"), loads + 1);
    }
    EXPECT_TRUE(log->Contains("Interstitial failed to load with error code: NoFill"));

    // A load in between resets the count: the next failure waits 2 s again.
    Script::SetLoadOutcome("interstitial", {});
    Frames(641, 0.1f);
    ASSERT_EQ(ads->InterstitialRetryAttempt(), 0);
    Script::SetLoadOutcome("interstitial", {zentara::LoadOutcome::Fail, zentara::ErrorCode::Timeout});
    ads->LoadInterstitial();
    Frames(2, 0.1f);
    EXPECT_EQ(ads->InterstitialRetryAttempt(), 1);
    const int loads = Journal("mediation load interstitial");
    Frames(20, 0.1f);
    EXPECT_EQ(Journal("mediation load interstitial"), loads + 1);
}

TEST_F(AdsManagerTest, ARetryDueWhilePausedWaitsForTheGameToResume) {
    Script::SetLoadOutcome("rewarded", {zentara::LoadOutcome::Fail, zentara::ErrorCode::NoFill});
    StartedService();
    const int loads = Journal("mediation load rewarded");
    Time::SetTimeScale(0);
    Frames(600, 0.1f);  // a minute of real time
    EXPECT_EQ(Journal("mediation load rewarded"), loads);
    Time::SetTimeScale(1);
    Frames(25, 0.1f);
    EXPECT_EQ(Journal("mediation load rewarded"), loads + 1);
}

TEST_F(AdsManagerTest, ARetryRefusedByItsGatesEndsTheChain) {
    Script::SetLoadOutcome("interstitial", {zentara::LoadOutcome::Fail, zentara::ErrorCode::NoFill});
    StartedService();
    Application::SetInternetReachable(false);
    const int loads = Journal("mediation load interstitial");
    Frames(2000, 0.1f);
    EXPECT_EQ(Journal("mediation load interstitial"), loads);
    EXPECT_FALSE(ads->IsInvoking());
}

TEST_F(AdsManagerTest, ADisplayFailureRequestsAtOnceWithoutTouchingTheCount) {
    StartedService();
    Script::SetNextShow("interstitial", {zentara::ShowOutcome::Fail, zentara::ErrorCode::DisplayFailed});
    const int loads = Journal("mediation load interstitial");
    ads->ShowInterstitial();
    Frames(1);
    EXPECT_TRUE(log->Contains("Interstitial failed to display with error code: DisplayFailed"));
    EXPECT_EQ(Journal("mediation load interstitial"), loads + 1);
    EXPECT_EQ(ads->InterstitialRetryAttempt(), 0);
}

// --- banners

TEST_F(AdsManagerTest, BannerCreation) {
    struct Case {
        bool adaptive;
        const char* position;
        float width;
        const char* extra;
    };
    const Case cases[] = {{true, "bottom-center", 0, "true"}, {false, "top-right", 300, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adaptive);
        engine::Runtime::Reset();
        Application::SetInternetReachable(true);
        for (const auto& [slot, unit] : adstest::Units()) Script::NameAdUnit(unit, slot);
        auto answer = AllOn();
        answer["adaptiveBanner"] = c.adaptive;
        corvane::Script::Publish(answer);
        MakeService([](Ads_Manager& a) {
            a._BannerPosition = zentara::BannerPosition::TopRight;
            a._BannerPosition2 = zentara::BannerPosition::BottomLeft;
        });
        Frames(6);
        zentara::ViewState first = zentara::View("banner");
        EXPECT_EQ(first.position, c.position);
        EXPECT_EQ(first.width, c.width);
        EXPECT_EQ(first.adaptive, c.extra);
        zentara::ViewState second = zentara::View("banner2");  // never adaptive
        EXPECT_EQ(second.position, "bottom-left");
        EXPECT_EQ(second.width, 300);
        EXPECT_EQ(second.adaptive, "false");
    }
}

TEST_F(AdsManagerTest, EachBannersHandlersActOnTheirOwnBannerOnly) {
    MakeService([](Ads_Manager& a) { a.isDoubleBannerBanner = true; });
    Frames(2);
    Script::RaiseLoaded("banner");
    Frames(1);
    EXPECT_TRUE(ads->BannerLoaded());
    EXPECT_FALSE(ads->Banner2Loaded());
    Script::RaiseLoaded("banner2");
    Script::RaiseLoadFailed("banner2", zentara::ErrorCode::NoFill);
    Frames(1);
    EXPECT_TRUE(ads->BannerLoaded());
    EXPECT_FALSE(ads->Banner2Loaded());
    EXPECT_EQ(Logged("Banner ad failed to load with error code: NoFill"), 1);
}

TEST_F(AdsManagerTest, LoadedBannersShowThemselvesOnlyWithTheSceneSwitch) {
    for (bool showSwitch : {true, false}) {
        SCOPED_TRACE(showSwitch);
        engine::Runtime::Reset();
        Application::SetInternetReachable(true);
        for (const auto& [slot, unit] : adstest::Units()) Script::NameAdUnit(unit, slot);
        corvane::Script::Publish(AllOn());
        MakeService([showSwitch](Ads_Manager& a) { a.isShowBanner = showSwitch; });
        Frames(6);
        EXPECT_EQ(zentara::View("banner").visible, showSwitch);
        EXPECT_FALSE(zentara::View("mrec").visible);  // never by its own load
        EXPECT_TRUE(ads->MRecLoaded());
        // banner2 is on remotely but its handlers are off: created and loaded, never flagged
        EXPECT_TRUE(zentara::View("banner2").loaded);
        EXPECT_FALSE(ads->Banner2Loaded());
    }
}

// --- revenue

TEST_F(AdsManagerTest, OnePaymentIsOneAnalyticsEventAndOneAttributionRecord) {
    struct Case {
        const char* slot;
        const char* format;
        double revenue;
    };
    const Case cases[] = {{"banner", "BANNER", 0.25}, {"banner2", "BANNER", 0.5}, {"mrec", "MREC", 0.125},
                          {"interstitial", "INTER", 1.5}, {"rewarded", "REWARDED", 2.0}, {"rewarded", "REWARDED", 0}};
    MakeService([](Ads_Manager& a) { a.isDoubleBannerBanner = true; });
    Frames(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        const size_t events = analytics::Analytics::Events().size();
        const size_t records = attribution::Attribution::Records().size();
        Script::RaiseRevenue(c.slot, c.revenue);
        Frames(1);
        ASSERT_EQ(analytics::Analytics::Events().size(), events + 1);
        ASSERT_EQ(attribution::Attribution::Records().size(), records + 1);

        const auto& e = analytics::Analytics::Events().back();
        EXPECT_EQ(e.name, "ad_impression");
        const std::string unit = adstest::Units().at(c.slot);
        const std::vector<std::pair<std::string, std::variant<std::string, double>>> expected = {
            {"ad_platform", std::string("Zentara")}, {"ad_source", std::string("Simulated Exchange")},
            {"ad_unit_name", unit},                  {"ad_format", std::string(c.format)},
            {"value", c.revenue},                    {"currency", std::string("USD")}};
        ASSERT_EQ(e.parameters.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(e.parameters[i].name, expected[i].first);
            EXPECT_EQ(e.parameters[i].value, expected[i].second);
        }
        const auto& r = attribution::Attribution::Records().back();
        EXPECT_EQ(r.monetizationNetwork, "Simulated Exchange");
        EXPECT_EQ(r.mediationNetwork, attribution::MediationNetwork::Zentara);
        EXPECT_EQ(r.revenue, c.revenue);
        EXPECT_EQ(r.currency, "USD");
        EXPECT_EQ(r.additionalParameters,
                  (std::vector<std::pair<std::string, std::string>>{{"ad_unit", unit}, {"ad_type", c.format}}));
    }
}

TEST_F(AdsManagerTest, NoPaymentIsReportedWhileTheHandlersAreNotRegistered) {
    Application::SetInternetReachable(false);
    MakeService();
    Frames(3);
    Script::RaiseRevenue("rewarded", 1.0);
    Frames(1);
    EXPECT_TRUE(analytics::Analytics::Events().empty());
}

// --- scene data

TEST_F(AdsManagerTest, AMissingRemoteSettingReadsAsSwitchedOffAndIsLoggedOnce) {
    MakeService([](Ads_Manager& a) { a.remoteSetting = nullptr; });
    Frames(3);
    ads->ShowInterstitial();
    ads->ShowSmallBanner();
    ads->LoadAllAds();
    EXPECT_EQ(Logged("remoteSetting is not set"), 1);
    EXPECT_EQ(Journal("mediation show"), 0);
    EXPECT_EQ(Journal("mediation load interstitial"), 0);
}

// --- the SDK stand-in

// The stand-in refuses a show while an ad is on screen and leaves that ad playing: its reward and
// its close still come, and the refused show does not use up the video that was loaded.
TEST_F(AdsManagerTest, TheStandInRefusesASecondShowAndPlaysTheFirstToItsEnd) {
    sdk::Timings live;
    live.rewardAfter = 3;
    sdk::UseTimings(live);
    const std::string unit = adstest::Units().at("rewarded");
    std::vector<std::string> events;
    zentara::RewardedEvents::OnAdReceivedRewardEvent.Add(
        [&](std::string, zentara::Reward, zentara::AdInfo) { events.emplace_back("reward"); });
    zentara::RewardedEvents::OnAdHiddenEvent.Add([&](std::string, zentara::AdInfo) { events.emplace_back("hidden"); });
    zentara::RewardedEvents::OnAdDisplayFailedEvent.Add([&](std::string, zentara::ErrorInfo error, zentara::AdInfo) {
        events.push_back("failed " + zentara::ErrorCodeText(error.code));
    });
    zentara::Sdk::InitializeSdk();
    zentara::Sdk::LoadRewardedAd(unit);
    Frames(2);
    zentara::Sdk::ShowRewardedAd(unit);
    Frames(5, 0.1f);
    zentara::Sdk::LoadRewardedAd(unit);  // another one loads while the first plays
    Frames(1, 0.1f);
    zentara::Sdk::ShowRewardedAd(unit);
    Frames(1, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"failed AdAlreadyShowing"}));
    ASSERT_TRUE(zentara::Showing().has_value());
    EXPECT_EQ(zentara::Showing()->slot, "rewarded");
    Frames(30, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"failed AdAlreadyShowing", "reward", "hidden"}));
    EXPECT_FALSE(zentara::Showing().has_value());
    EXPECT_TRUE(zentara::Sdk::IsRewardedAdReady(unit));
}


TEST_F(AdsManagerTest, EventsFromAnotherThreadRunOnTheMainThreadAtTheNextDrain) {
    StartedService();
    Time::SetTimeScale(0);
    std::thread sdkThread([] { Script::RaiseHidden("interstitial"); });
    sdkThread.join();
    EXPECT_EQ(Time::timeScale(), 0.0f);  // nothing ran inside the other thread
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(log->Contains("Interstitial dismissed"));
}

TEST_F(AdsManagerTest, NoCallbackRunsInsideTheCallThatCausedIt) {
    StartedService();
    Script::SetNextShow("rewarded", {zentara::ShowOutcome::Reward});
    int paid = 0;
    ads->ShowRewardedVideo([&] { ++paid; });
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(log->Contains("Rewarded ad received reward"));
    Frames(1);
    EXPECT_EQ(paid, 1);
}

}  // namespace
