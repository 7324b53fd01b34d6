// How a shown ad gives the game back: time scale and audio pause on each close
// path, and the rewarded video's callback (paid once, to the last caller, never
// after its show failed nor into an object that is gone).

#include <cmath>
#include <string>

#include "tests/ads/AdsTest.h"

namespace {

using adstest::AdsTest;
using engine::Application;
using engine::AudioListener;
using engine::Time;
using zentara::Script;

class AdClosePathsTest : public AdsTest {};

// --- close paths

TEST_F(AdClosePathsTest, ClosePathsAgainstTimeScaleAndAudioPause) {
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

// --- the reward callback

TEST_F(AdClosePathsTest, RewardEarnedVersusClosedEarlyInBothEventOrders) {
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

TEST_F(AdClosePathsTest, OnTheRewardTimeResumesBeforeTheCallbackAndAudioAfterIt) {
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

TEST_F(AdClosePathsTest, TheLastShownCallbackIsTheOneThatPaysAndOnlyOnce) {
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
TEST_F(AdClosePathsTest, ADisplayFailureDisarmsTheCallback) {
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
TEST_F(AdClosePathsTest, ASecondShowWhileAVideoPlaysLeavesThatVideoAlone) {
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

TEST_F(AdClosePathsTest, ACallbackNeverOutlivesTheObjectItPaysInto) {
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

}  // namespace
