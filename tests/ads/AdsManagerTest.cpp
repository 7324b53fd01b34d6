// The ad service frame: the memory gate, a duplicate service, the banner data
// of the scene, the consent given to the SDK, the start, the SDK-ready
// registration (online, offline, back online) and a missing remote setting.

#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/Preferences.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/attribution/Attribution.h"
#include "tests/ads/AdsTest.h"

namespace {

using adstest::AdsTest;
using adstest::AllOn;
using engine::Application;
using zentara::Script;

// Builds the ad service under different memory, consent, connection and scene settings, steps
// frames, and reads the outcome from the journal, the log and the handler counts. Memory,
// connection, stored consent and remote answers are set before MakeService, whose optional
// function fills in scene fields. The SDK start and its ready report follow in the next frames,
// and the ready handler registers the ad formats only while online. Several tests insist on a
// handler count of one, because the SDK can report ready more than once and a doubled handler
// would act twice on one event.
class AdsManagerTest : public AdsTest {};

// --- creation

TEST_F(AdsManagerTest, MemoryGateOfTheSecondNetworkAtTheBoundary) {
    struct Case {
        int megabytes;
        AdType status;
        const char* line;
    };
    // 1024 still means no ads and 1025 is the first size that shows them. 512 comes after 1025 so
    // that a status left over from the row before would be noticed.
    const Case cases[] = {
        {1024, AdType::NoAds, "QZ >> System Memory is less than or equal to 1024, Not Showing Ads"},
        {1025, AdType::Ads, "QZ >> System Memory is greater than 1024, Showing Ads"},
        {512, AdType::NoAds, "QZ >> System Memory is less than or equal to 1024, Not Showing Ads"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.megabytes);
        engine::Runtime::Reset();
        // The first and last rows expect the same text, so without this the count of 1 would
        // include the earlier row's line.
        log->Clear();
        // Set before the service is made, because the gate is worked out when the service is
        // created.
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
    // This status and adsStatus are static, shared by both services. Loaded is planted here to
    // show that creating the duplicate puts it back to NotLoaded, and the memory is lowered to
    // 1000 to show that the gate is worked out again.
    Ads_Manager::smallBannerStatus = AdLoadingStatus::Loaded;
    Application::SetSystemMemorySize(1000);
    engine::Object* second = nullptr;
    {
        engine::BuildScope scope;
        second = engine::Object::Create("Services2");
        second->AddComponent<Ads_Manager>();
    }
    // The duplicate takes its whole object with it, not just its component, while instance goes on
    // naming the first service.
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
    // No stored answer counts as a refusal, the same as 0. Any other number in these rows counts
    // as consent: 2 gives true just as 1 does.
    const Case cases[] = {{std::nullopt, "mediation consent false"}, {0, "mediation consent false"},
                          {1, "mediation consent true"}, {2, "mediation consent true"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        engine::Runtime::Reset();
        // Clears any earlier answer, so that the row without a stored value really has none.
        engine::Preferences::DeleteAll();
        if (c.stored) engine::Preferences::SetInt("ConsentAd", *c.stored);
        MakeService();
        Frames(1);
        // The shorter text matches either answer, so the two checks together say that the SDK was
        // told exactly once and told the right thing.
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
    // Comparing the whole list checks number and order: false at the start, as nothing was stored,
    // then true after UpdateConsent.
    EXPECT_EQ(consent, (std::vector<std::string>{"mediation consent false", "mediation consent true"}));
}

TEST_F(AdsManagerTest, TheKeyIsSetButNeverWrittenAnywhere) {
    MakeService();
    Frames(3);
    // Shows that a key was really handed over; otherwise the searches below would pass simply
    // because there was nothing to find.
    EXPECT_EQ(Journal("mediation key set"), 1);
    // The search means something only while this text equals the key the service is given, so the
    // two have to change together.
    const std::string key(86, 'k');
    for (const auto& l : sdk::Journal::Lines()) EXPECT_EQ(l.find(key), std::string::npos) << l;
    for (const auto& l : log->Lines()) EXPECT_EQ(l.text.find(key), std::string::npos) << l.text;
}

TEST_F(AdsManagerTest, WithoutAdsConfigurationTheSdkIsNeverStarted) {
    MakeService([](Ads_Manager& a) { a.adsConfigured = false; });
    Frames(6);
    EXPECT_EQ(Journal("mediation start"), 0);
    EXPECT_TRUE(log->Contains("Ads are off"));
    // A request for a video while ads are off must pass without a show, even frames later.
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
    // Ready and initialized are different states: the SDK has reported success, but the service
    // counts as initialized only once its handlers are registered, and that needs a connection.
    EXPECT_FALSE(ads->IsAdInitialized());
    EXPECT_EQ(zentara::RewardedEvents::OnAdLoadedEvent.Count(), 0);
    EXPECT_EQ(Journal("mediation load"), 0);
}

TEST_F(AdsManagerTest, KelvaneBannerSwitchKeepsMediationBannersAway) {
    // The remote answer allows every format, so the scene switch alone can be what keeps the
    // mediation banners away.
    corvane::Script::Publish(AllOn());
    MakeService([](Ads_Manager& a) { a.isKelvaneBanner = true; });
    Frames(6);
    EXPECT_EQ(zentara::BannerEvents::OnAdLoadedEvent.Count(), 0);
    EXPECT_EQ(Journal("mediation create banner"), 0);
    // Both calls find no mediation banner to show and must leave no trace in the journal.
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
    // One report comes from the first start and one from each of the two restarts.
    EXPECT_EQ(Logged("InitSuccess"), 3);
    // The ready handler itself must not pile up either: a second copy would log InitSuccess twice
    // for a single report.
    EXPECT_EQ(zentara::Sdk::OnSdkInitializedEvent.Count(), 1);
    EXPECT_EQ(zentara::RewardedEvents::OnAdReceivedRewardEvent.Count(), 1);
    EXPECT_EQ(zentara::InterstitialEvents::OnAdHiddenEvent.Count(), 1);
    EXPECT_EQ(zentara::BannerEvents::OnAdRevenuePaidEvent.Count(), 1);

    int paid = 0;
    Script::SetNextShow("rewarded", {zentara::ShowOutcome::Reward});
    ads->ShowRewardedVideo([&] { ++paid; });
    Frames(2);
    EXPECT_EQ(paid, 1);
    // One payment adds an entry to each list, so a revenue handler doubled for only one of them
    // would make the sizes differ.
    EXPECT_EQ(analytics::Analytics::Events().size(), attribution::Attribution::Records().size());
}

// --- back online

// Ready while offline: nothing opens the no-internet panel, so once the connection is back the
// service registers the handlers and loads the ads itself, as the panel's retry would, without
// starting the SDK again.
TEST_F(AdsManagerTest, BackOnlineAfterAnOfflineStartTheHandlersAreRegisteredAndVideosPay) {
    // The connection is cut before the service exists, so the ready report is sure to arrive
    // offline.
    Application::SetInternetReachable(false);
    corvane::Script::Publish(AllOn());
    MakeService();
    Frames(60);  // ready and the remote answer (cached) while offline
    ASSERT_FALSE(ads->IsAdInitialized());
    ASSERT_EQ(zentara::RewardedEvents::OnAdReceivedRewardEvent.Count(), 0);
    // Rectangles may already have been created while offline, so the return of the connection is
    // checked as one more than this.
    const int rectangles = Journal("mediation create mrec");

    Application::SetInternetReachable(true);
    // A single frame is enough: the service notices the connection by itself, with no call from
    // the test.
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

    // Counting handlers is not enough, so a whole video is played: one show with a reward must run
    // the callback once.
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
    // Everything else in the answer stays on, so only the master switch can explain why the other
    // formats are not loaded.
    answer["adInitialization"] = false;
    corvane::Script::Publish(answer);
    MakeService();
    Frames(60);
    Application::SetInternetReachable(true);
    Frames(1);
    EXPECT_TRUE(ads->IsAdInitialized());
    // The video request goes with registering the handlers and ignores the master switch, while
    // creating the other formats and loading the interstitial obey it.
    EXPECT_EQ(Journal("mediation load rewarded"), 1);
    EXPECT_EQ(Journal("mediation create"), 0);
    EXPECT_EQ(Journal("mediation load interstitial"), 0);
}

// --- scene data

TEST_F(AdsManagerTest, AMissingRemoteSettingReadsAsSwitchedOffAndIsLoggedOnce) {
    MakeService([](Ads_Manager& a) { a.remoteSetting = nullptr; });
    Frames(3);
    // Three calls that depend on remote settings follow one another, so a message for each call
    // would push the count below past 1.
    ads->ShowInterstitial();
    ads->ShowSmallBanner();
    ads->LoadAllAds();
    EXPECT_EQ(Logged("remoteSetting is not set"), 1);
    EXPECT_EQ(Journal("mediation show"), 0);
    EXPECT_EQ(Journal("mediation load interstitial"), 0);
}

}  // namespace
