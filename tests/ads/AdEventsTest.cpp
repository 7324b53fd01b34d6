// How the mediation SDK's events reach the game: on the main thread at the
// next drain, never inside the call that caused them; and the stand-in's one
// ad on screen at a time.

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/ads/AdsTest.h"

namespace {

using adstest::AdsTest;
using engine::Time;
using zentara::Script;

class AdEventsTest : public AdsTest {};

// --- the main thread

TEST_F(AdEventsTest, EventsFromAnotherThreadRunOnTheMainThreadAtTheNextDrain) {
    StartedService();
    Time::SetTimeScale(0);
    std::thread sdkThread([] { Script::RaiseHidden("interstitial"); });
    sdkThread.join();
    EXPECT_EQ(Time::timeScale(), 0.0f);  // nothing ran inside the other thread
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(log->Contains("Interstitial dismissed"));
}

TEST_F(AdEventsTest, NoCallbackRunsInsideTheCallThatCausedIt) {
    StartedService();
    Script::SetNextShow("rewarded", {zentara::ShowOutcome::Reward});
    int paid = 0;
    ads->ShowRewardedVideo([&] { ++paid; });
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(log->Contains("Rewarded ad received reward"));
    Frames(1);
    EXPECT_EQ(paid, 1);
}

// --- the SDK stand-in

// The stand-in refuses a show while an ad is on screen and leaves that ad playing: its reward and
// its close still come, and the refused show does not use up the video that was loaded.
TEST_F(AdEventsTest, TheStandInRefusesASecondShowAndPlaysTheFirstToItsEnd) {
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

}  // namespace
