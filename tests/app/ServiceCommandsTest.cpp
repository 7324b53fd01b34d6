// Scenario commands of the simulated outside services: what each well-formed
// line parses to, the malformed ones, and their effect on the stand-ins.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenario/ScenarioParser.h"
#include "app/scenario/ServiceCommands.h"
#include "sdk/Simulation.h"
#include "sdk/corvane/Corvane.h"
#include "sdk/kelvane/Kelvane.h"
#include "sdk/zentara/Zentara.h"
#include "tests/support/EngineTest.h"

namespace {

using app::Command;
using app::CommandKind;
using app::ParseScenario;

// One script line and the command fields it must parse to. Fields that a command does not use are
// listed as empty, 0 or false, so a parser that fills a stray field fails the row.
struct WellFormed {
    const char* line;
    CommandKind kind;
    const char* name;
    const char* target;
    const char* text;
    // Holds the error code of a failing load or show, or the number that `expect sdkcount` asks
    // for.
    long long count;
    bool flag;
};

// An error may be given by name or number: NoFill becomes 204, while -77 keeps its sign. Free text
// runs to the end of the line, spaces included, as in "two words". After `remote`, the words
// `origin` and `fail` choose a command of their own and are not taken as keys.
const WellFormed kWellFormed[] = {
    {"ads mediation rewarded load ok", CommandKind::AdsLoad, "mediation", "rewarded", "ok", 0, false},
    {"ads mediation interstitial load fail NoFill", CommandKind::AdsLoad, "mediation", "interstitial", "fail", 204, false},
    {"ads mediation banner load fail -77", CommandKind::AdsLoad, "mediation", "banner", "fail", -77, false},
    {"ads mediation banner2 load never", CommandKind::AdsLoad, "mediation", "banner2", "never", 0, false},
    {"ads mediation rewarded show reward-late", CommandKind::AdsShow, "mediation", "rewarded", "reward-late", 0, false},
    {"ads mediation appopen show fail 12", CommandKind::AdsShow, "mediation", "appopen", "fail", 12, false},
    {"ads mediation ready false", CommandKind::AdsReady, "mediation", "", "", 0, false},
    {"ads second interstitial load fail 3", CommandKind::AdsLoad, "second", "interstitial", "fail", 3, false},
    {"ads second appopen show close", CommandKind::AdsShow, "second", "appopen", "close", 0, false},
    {"adapter Kelvane.Mediation.KelvaneAdsAdapter notready", CommandKind::Adapter,
     "Kelvane.Mediation.KelvaneAdsAdapter", "", "notready", 0, false},
    {"remote bannerad true", CommandKind::RemoteValue, "bannerad", "", "true", 0, false},
    {"remote someKey two words", CommandKind::RemoteValue, "someKey", "", "two words", 0, false},
    {"remote origin cached", CommandKind::RemoteOrigin, "", "", "cached", 0, false},
    {"remote fail no project here", CommandKind::RemoteFail, "", "", "no project here", 0, false},
    {"expect sdk mediation show rewarded", CommandKind::ExpectSdk, "", "", "mediation show rewarded", 0, false},
    {"expect sdkcount 2 load rewarded", CommandKind::ExpectSdkCount, "", "", "load rewarded", 2, false},
    {"print sdk", CommandKind::PrintSdk, "", "", "", 0, false},
};

TEST(ServiceCommands, WellFormedLines) {
    for (const WellFormed& w : kWellFormed) {
        SCOPED_TRACE(w.line);
        auto parsed = ParseScenario(w.line);
        // Fatal, because the lines below read the first command. The message reads the first
        // error, and it is evaluated just when the parse has failed.
        ASSERT_TRUE(parsed.ok()) << parsed.errors.front().Message();
        ASSERT_EQ(parsed.commands.size(), 1u);
        const Command& c = parsed.commands.front();
        EXPECT_EQ(c.kind, w.kind);
        EXPECT_EQ(c.name, w.name);
        EXPECT_EQ(c.target, w.target);
        EXPECT_EQ(c.text, w.text);
        EXPECT_EQ(c.count, w.count);
        EXPECT_EQ(c.flag, w.flag);
    }
}

// Near misses of valid lines: a word missing, unknown or left over. Some words are valid
// elsewhere: `load ok` works for the first network's rewarded ads but not for the second's, and
// `show close` works for app-open ads but not for banners.
TEST(ServiceCommands, MalformedLines) {
    const char* lines[] = {
        "ads",
        "ads mediation",
        "ads other rewarded load ok",
        "ads second rewarded load ok",
        "ads second interstitial show reward",
        "ads second ready true",
        "adapter Some.Adapter maybe",
        "adapter Some.Adapter",
        "ads mediation video load ok",
        "ads mediation rewarded load maybe",
        "ads mediation rewarded load fail",
        "ads mediation rewarded load fail Oops",
        "ads mediation rewarded load ok extra",
        "ads mediation banner show close",
        "ads mediation rewarded show later",
        "ads mediation ready yes",
        "remote onlykey",
        "remote origin nowhere",
        "remote fail",
        "expect sdk",
        "expect sdkcount x text",
        "print sdk extra",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        // Checks the refusal and not its message, so a line added here is most telling when it
        // differs from a valid one in a single place.
        EXPECT_FALSE(ParseScenario(line).ok());
    }
}

class ServiceCommandsRun : public enginetest::EngineTest {};

TEST_F(ServiceCommandsRun, JournalExpectationsCountLines) {
    // Recorded directly, without loading an ad, so the journal holds exactly two known lines. The
    // "2 journal lines" message below also relies on it being empty at the start.
    sdk::Journal::Record("mediation load rewarded");
    sdk::Journal::Record("mediation load rewarded");
    std::ostringstream out;
    // Returns the problem, or nothing when the command succeeds. EXPECT_FALSE on the result
    // therefore means that the expectation in the script held.
    auto run = [&](const char* line) {
        auto parsed = ParseScenario(line);
        return app::ExecuteServiceCommand(parsed.commands.front(), out);
    };
    // Matches a part of a line: "load rewarded" is found inside "mediation load rewarded".
    EXPECT_FALSE(run("expect sdk load rewarded"));
    EXPECT_EQ(run("expect sdk load banner"), "none of the 2 journal lines contains it");
    EXPECT_FALSE(run("expect sdkcount 2 load rewarded"));
    // The count must be exact; two matching lines do not satisfy a wish for one.
    EXPECT_EQ(run("expect sdkcount 1 load rewarded"), "2 journal lines contain it");
    run("print sdk");
    // Holds the printed journal and nothing else, since the expectations above return their
    // problems and write nothing to the stream.
    EXPECT_EQ(out.str(), "sdk: mediation load rewarded\nsdk: mediation load rewarded\n");
}

TEST_F(ServiceCommandsRun, RemoteValuesAreTypedFromTheirText) {
    std::ostringstream out;
    // The values are scripted before the fetch, which is what brings them into the config read
    // below.
    for (const char* line : {"remote adInitialization true", "remote ingameadtime 12.5", "remote someKey hello"})
        app::ExecuteServiceCommand(ParseScenario(line).commands.front(), out);
    // Starting the services and fetching both finish on a later frame, so each is followed by one
    // frame before the next step relies on it.
    corvane::Services::InitializeAsync();
    Frames(1);
    corvane::RemoteConfig::Fetch();
    Frames(1);
    const auto& config = corvane::RemoteConfig::appConfig();
    EXPECT_TRUE(config.GetBool("adInitialization"));
    // An exact comparison works here because 12.5 has an exact binary form.
    EXPECT_EQ(config.GetFloat("ingameadtime"), 12.5f);
    EXPECT_EQ(config.GetString("someKey"), "hello");
    EXPECT_FALSE(config.GetBool("someKey", false));  // a text is not a boolean
}

// What a live network raises on its own, against the stand-ins as the game drives them.
class NetworkEventsRun : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Ties the unit ids the game uses to the format names the commands use. Without this,
        // "rewarded" in a script line could not be matched to "unit-r".
        zentara::Script::NameAdUnit("unit-r", "rewarded");
        zentara::Script::NameAdUnit("unit-i", "interstitial");
        zentara::Script::NameAdUnit("unit-b", "banner");
        // The handlers are added before the start of the SDK, so nothing it raises from then on is
        // missed.
        zentara::RewardedEvents::OnAdReceivedRewardEvent.Add(this, &NetworkEventsRun::OnReward);
        zentara::InterstitialEvents::OnAdRevenuePaidEvent.Add(this, &NetworkEventsRun::OnRevenue);
        zentara::InterstitialEvents::OnAdClickedEvent.Add(this, &NetworkEventsRun::OnClick);
        zentara::BannerEvents::OnAdClickedEvent.Add(this, &NetworkEventsRun::OnClick);
        zentara::Sdk::InitializeSdk();
        // Lets the start finish, so the tests begin with a network that is ready to load ads.
        Frames(1);
    }
    std::optional<std::string> Run(const char* line) {
        auto parsed = ParseScenario(line);
        // Not fatal, because gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(parsed.ok()) << line;
        return app::ExecuteServiceCommand(parsed.commands.front(), out);
    }
    void OnReward(std::string, zentara::Reward, zentara::AdInfo) { ++rewards; }
    void OnRevenue(std::string, zentara::AdInfo info) { revenues.push_back(info.revenue); }
    // Interstitial and banner clicks go into one list, which lets a test check their order across
    // formats.
    void OnClick(std::string unit, zentara::AdInfo) { clicks.push_back(unit); }

    std::ostringstream out;
    int rewards = 0;
    std::vector<double> revenues;
    std::vector<std::string> clicks;
};

TEST_F(NetworkEventsRun, ARepeatedRewardNeedsAVideoShownAndComesOnTopOfItsOwn) {
    EXPECT_EQ(Run("ads mediation rewarded event reward"), "no rewarded video has been shown");
    zentara::Sdk::LoadRewardedAd("unit-r");
    Frames(1);
    EXPECT_EQ(Run("ads mediation rewarded event reward"), "no rewarded video has been shown");  // loaded, not shown
    // Scripts the outcome before the show: this video pays its own reward and then closes.
    zentara::Script::SetNextShow("rewarded", {zentara::ShowOutcome::Reward});
    zentara::Sdk::ShowRewardedAd("unit-r");
    EXPECT_FALSE(Run("ads mediation rewarded event reward"));  // the video on screen
    Frames(1);
    // One reward from the video itself and one from the command. Both arrive with the frame, not
    // at the call.
    EXPECT_EQ(rewards, 2);
    EXPECT_FALSE(zentara::Showing());
    // The video has closed by now, yet the command still succeeds and raises the count from 2 to
    // 3.
    EXPECT_FALSE(Run("ads mediation rewarded event reward"));  // the last one shown
    Frames(1);
    EXPECT_EQ(rewards, 3);
}

TEST_F(NetworkEventsRun, ARevenueScriptsTheNextPaidEventOnly) {
    // Given before any ad is loaded; the value waits for the next paid event.
    EXPECT_FALSE(Run("ads mediation interstitial revenue 0"));
    // Two identical rounds, so a difference between the two revenues can come just from the
    // scripted 0 being used up by the first.
    for (int show = 0; show < 2; ++show) {
        zentara::Sdk::LoadInterstitial("unit-i");
        Frames(1);
        zentara::Script::SetNextShow("interstitial", {zentara::ShowOutcome::Close});
        zentara::Sdk::ShowInterstitial("unit-i");
        Frames(1);
    }
    // Fatal, because the next lines index both entries.
    ASSERT_EQ(revenues.size(), 2u);
    EXPECT_EQ(revenues[0], 0.0);
    EXPECT_GT(revenues[1], 0.0);  // the usual value again
}

TEST_F(NetworkEventsRun, AClickNeedsThatFormatsAdOnScreen) {
    EXPECT_EQ(Run("ads mediation interstitial click"), "no interstitial on screen");
    EXPECT_EQ(Run("ads mediation banner click"), "no banner on screen");
    zentara::Sdk::CreateBanner("unit-b", zentara::BannerPosition::TopCenter);
    // One frame completes the creation, so the refusal that follows is about the banner being
    // hidden, not about it being missing.
    Frames(1);
    EXPECT_EQ(Run("ads mediation banner click"), "no banner on screen");  // created, still hidden
    zentara::Sdk::ShowBanner("unit-b");
    EXPECT_FALSE(Run("ads mediation banner click"));
    zentara::Sdk::LoadInterstitial("unit-i");
    Frames(1);
    zentara::Sdk::ShowInterstitial("unit-i");  // a live ad: it stays until it ends
    EXPECT_FALSE(Run("ads mediation interstitial click"));
    // An interstitial is on screen at this point, but the command looks for an ad of the format it
    // names.
    EXPECT_EQ(Run("ads mediation rewarded click"), "no rewarded on screen");
    Frames(1);
    // Just the two accepted clicks are listed. The refused ones raised no event.
    EXPECT_EQ(clicks, (std::vector<std::string>{"unit-b", "unit-i"}));
}

TEST_F(NetworkEventsRun, TheSecondNetworksRevenueAndClicksGoToItsAdOnScreen) {
    // The second network keeps its own table of units, apart from the names given in SetUp.
    kelvane::Script::NameAdUnit("second-i", "interstitial");
    std::shared_ptr<kelvane::InterstitialAd> ad;
    // The callback fills `ad` on a later frame, so a frame must run before it is used. Holding the
    // pointer here keeps the ad alive to the end of the test.
    kelvane::InterstitialAd::Load("second-i", {}, [&](auto loaded, auto) { ad = loaded; });
    Frames(1);
    ASSERT_TRUE(ad);
    std::vector<int64_t> paid;
    int clicked = 0;
    ad->OnAdPaid.Add([&](kelvane::AdValue value) { paid.push_back(value.Value); });
    ad->OnAdClicked.Add([&] { ++clicked; });
    EXPECT_FALSE(Run("ads second interstitial revenue 0.25"));
    // The ad is loaded but not yet shown, which is not enough for a click. The revenue above is
    // accepted at this stage because it waits for the show.
    EXPECT_EQ(Run("ads second interstitial click"), "no interstitial of the second network on screen");
    sdk::Timings timings;
    timings.fullScreenLength = 10;  // on screen for 10 s of real time
    // Set before Show(), so that the ad stays up for the checks that follow instead of closing
    // between them.
    sdk::UseTimings(timings);
    ad->Show();
    Frames(1);
    // This network counts in millionths: 0.25 * 1,000,000 = 250000, held as a whole number.
    EXPECT_EQ(paid, (std::vector<int64_t>{250000}));
    EXPECT_FALSE(Run("ads second interstitial click"));
    EXPECT_EQ(Run("ads second banner click"), "no banner of the second network on screen");
    Frames(1);
    EXPECT_EQ(clicked, 1);
    // 660 frames are 11 seconds at 60 frames a second, one second more than the ad's 10.
    Frames(11 * 60);  // closed: nothing left to click
    EXPECT_EQ(Run("ads second interstitial click"), "no interstitial of the second network on screen");
}

}  // namespace
