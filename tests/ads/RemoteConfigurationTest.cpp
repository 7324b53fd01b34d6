// The remote configuration: its start-up against the services core, the
// answer applied to its fields and to the ad service, the origin lines, and
// what a missing ad service does.

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "tests/ads/AdsTest.h"
#include "tests/support/Subprocess.h"

namespace {

namespace fs = std::filesystem;
using adstest::AdsTest;
using adstest::AllOn;

// Runs the remote configuration against simulated services. A test scripts the answer, its origin
// or a failure, builds the service object, then runs frames until the answer has travelled from
// the fetch into the fields and the ad service. Results are read from `remote` and `ads`, from the
// log, and from the journal of what the SDKs were asked to do. The script has to be in place
// before the frames run, because the fetch goes out during them. Tests that loop over cases reset
// the world and clear the log each round, since the counts cover the whole log.
class RemoteConfigurationTest : public AdsTest {
protected:
    // Only the remote configuration on its object (no ad service).
    RemoteConfigurationSetting* AloneOnItsObject() {
        // `ads` stays null with this helper, so a test that uses it may read `remote`, `host` and
        // the log but not the ad service.
        engine::BuildScope scope;
        host = engine::Object::Create("RemoteOnly");
        remote = host->AddComponent<RemoteConfigurationSetting>();
        return remote;
    }
    // An empty log gives an empty string, because back() on an empty list is undefined. Comparing
    // with the last line also proves that nothing was logged after it.
    std::string LastLine() const { return log->Lines().empty() ? "" : log->Lines().back().text; }
};

TEST_F(RemoteConfigurationTest, AnAnswerWithoutKeysSetsEveryDefaultAndLoadsNothing) {
    corvane::Script::Publish({});
    MakeService([](Ads_Manager& a) { a.isKelvaneAppOpen = true; });
    // Set after MakeService returns and before the first frame, so the answer still comes later.
    // Without it, the false expected below would also hold for a field that nobody wrote.
    remote->bannerad = true;  // a scene value, overwritten by the answer's default
    Frames(6);
    EXPECT_FALSE(remote->adInitializattion);
    EXPECT_FALSE(remote->bannerad);
    EXPECT_EQ(remote->ingameadtime, 0);
    EXPECT_TRUE(ads->isKelvaneAppOpen);  // a false answer leaves the scene value
    EXPECT_FALSE(log->Contains("Initialized Banner"));
    EXPECT_EQ(LastLine(), "Fetched value for 'someKey': defaultValue");
}

TEST_F(RemoteConfigurationTest, EveryKeyLandsInItsField) {
    auto answer = AllOn();
    // 12.5 is exact both as a double and as a float, so narrowing loses nothing and the field can
    // be compared with ==.
    answer["ingameadtime"] = 12.5;
    // The key and its field are spelled differently: iskelvaneeinter in the answer is read into
    // kelvaneinterstitial, just as adInitialization is read into adInitializattion.
    answer["iskelvaneeinter"] = true;
    answer["someKey"] = std::string("hello");
    StartedService(answer);
    EXPECT_TRUE(remote->adInitializattion);
    EXPECT_TRUE(remote->bannerad);
    EXPECT_TRUE(remote->banner2);
    EXPECT_FALSE(remote->adaptiveBanner);
    EXPECT_TRUE(remote->mediumad);
    EXPECT_EQ(remote->ingameadtime, 12.5f);
    EXPECT_TRUE(remote->appopenupdate);
    EXPECT_TRUE(remote->interstialupdate);
    EXPECT_TRUE(remote->kelvaneinterstitial);
    EXPECT_EQ(RemoteConfigurationSetting::instance.get(), remote);
    EXPECT_TRUE(log->Contains("Fetched value for 'someKey': hello"));
}

TEST_F(RemoteConfigurationTest, OriginLines) {
    struct Case {
        corvane::ConfigOrigin origin;
        const char* line;
        bool values;
    };
    const Case cases[] = {{corvane::ConfigOrigin::Remote, "Using remote configuration values.", true},
                          {corvane::ConfigOrigin::Cached, "Using cached configuration values.", true},
                          {corvane::ConfigOrigin::Default, "Using default configuration values.", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each round needs a fresh world and an empty log: the count of exactly 1 below would
        // become 2 and 3 if the lines of earlier rounds were still there.
        engine::Runtime::Reset();
        log->Clear();
        engine::Application::SetInternetReachable(true);
        // Has to come before StartedService, which publishes the answer and at once runs the six
        // frames in which it is fetched and applied.
        corvane::Script::SetOrigin(c.origin);
        StartedService();
        // The fragment is common to all three origin lines, so a count of 1 rules out a second
        // origin line beside the expected one.
        EXPECT_EQ(log->Count("configuration values."), 1);
        EXPECT_TRUE(log->Contains(c.line));
        EXPECT_EQ(remote->adInitializattion, c.values);  // the default origin answers no values
    }
}

TEST_F(RemoteConfigurationTest, MasterSwitchOffLoadsNothingButRewardedVideosStillWork) {
    auto answer = AllOn();
    answer["adInitialization"] = false;
    StartedService(answer);
    EXPECT_EQ(Journal("mediation create"), 0);
    EXPECT_EQ(Journal("mediation load interstitial"), 0);
    int paid = 0;
    // Scripted before the show, so that the ad ends in a reward. The callback then raises `paid`
    // from 0 to 1 by the end of the two frames, although no load was made at the start.
    zentara::Script::SetNextShow("rewarded", {zentara::ShowOutcome::Reward});
    ads->ShowRewardedVideo([&] { ++paid; });
    Frames(2);
    EXPECT_EQ(paid, 1);
}

TEST_F(RemoteConfigurationTest, SecondNetworkAppOpenIsKnownBeforeTheLoad) {
    auto answer = AllOn();
    answer["iskelvaneappopenadd"] = true;
    StartedService(answer);
    EXPECT_TRUE(ads->isKelvaneAppOpen);
    // If the switch reached the ad service after the load had begun, the mediation's app-open ad
    // would already have been requested. Both the log and the journal must be free of it.
    EXPECT_FALSE(log->Contains("Load AppOpen Zentara"));
    EXPECT_EQ(Journal("mediation load appopen"), 0);
    // Proves that the load did run, so the two absences above come from the switch and not from a
    // start that loaded nothing.
    EXPECT_TRUE(log->Contains("Load Inters Zentara"));
}

TEST_F(RemoteConfigurationTest, AFailedCoreStartIsLoggedAndTheFetchStillGoesOut) {
    corvane::Script::FailCoreStart("project not found");
    StartedService();
    // Level and text are checked on the same line, so the right text at a lower level does not
    // count.
    int errors = 0;
    for (const auto& l : log->Lines())
        errors += l.level == engine::LogLevel::Error &&
                  l.text == "Failed to initialize Corvane Services: project not found";
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(log->Contains("Corvane Services initialized successfully."));
    EXPECT_EQ(Journal("remote fetch"), 1);
    // With the core not started the fetch still gets an answer, but one of default origin,
    // although AllOn() was published.
    EXPECT_TRUE(log->Contains("Using default configuration values."));
}

TEST_F(RemoteConfigurationTest, ReadersBeforeTheAnswerSeeTheSceneValues) {
    corvane::Script::Publish(AllOn());
    MakeService();
    remote->ingameadtime = 7;
    // One frame is enough for `instance` to be set but too early for the answer: ingameadtime
    // still reads 7. After five more frames it holds the published 30.
    Frames(1);
    ASSERT_EQ(RemoteConfigurationSetting::instance.get(), remote);
    EXPECT_EQ(RemoteConfigurationSetting::instance->ingameadtime, 7);
    EXPECT_FALSE(RemoteConfigurationSetting::instance->adInitializattion);
    Frames(5);
    EXPECT_EQ(RemoteConfigurationSetting::instance->ingameadtime, 30);
}

TEST_F(RemoteConfigurationTest, WithoutAnAdServiceOnItsObjectTheAnswerOnlySetsTheSwitches) {
    corvane::Script::Publish(AllOn());
    AloneOnItsObject();
    Frames(6);
    EXPECT_TRUE(remote->adInitializattion);
    // The missing ad service is logged by the name of the object, and the handling goes on: the
    // someKey line still follows as the last one.
    EXPECT_TRUE(log->Contains("RemoteConfigurationSetting: no Ads_Manager on 'RemoteOnly'"));
    EXPECT_EQ(LastLine(), "Fetched value for 'someKey': defaultValue");
}

TEST_F(RemoteConfigurationTest, NothingWaitsForTheAnswerAndOnlyOneFetchIsMade) {
    corvane::Script::Publish(AllOn());
    MakeService();
    Frames(2);
    EXPECT_EQ(Journal("mediation start"), 1);  // the SDK started before the answer came
    EXPECT_FALSE(remote->adInitializattion);
    // Far more frames than the answer needs, so that a repeated or periodic fetch would show up as
    // a count above 1.
    Frames(100);
    EXPECT_EQ(Journal("remote fetch"), 1);
}

TEST_F(RemoteConfigurationTest, AValueOfTheWrongTypeReadsAsTheDefaultWithOneWarningPerFetch) {
    auto answer = AllOn();
    // One mismatch of each sort: a text for a boolean, a boolean for a number, a number for a
    // boolean. Nothing is converted, so 1.0 does not become true and true does not become 1.
    answer["adInitialization"] = std::string("yes");
    answer["ingameadtime"] = true;
    answer["bannerad"] = 1.0;
    StartedService(answer);
    EXPECT_FALSE(remote->adInitializattion);
    EXPECT_EQ(remote->ingameadtime, 0);
    EXPECT_FALSE(remote->bannerad);
    EXPECT_TRUE(remote->banner2);  // the keys of the right type are read as ever
    const char* const warnings[] = {
        "Remote configuration: \"adInitialization\" holds a text, read as a boolean; the default is used",
        "Remote configuration: \"ingameadtime\" holds a boolean, read as a number; the default is used",
        "Remote configuration: \"bannerad\" holds a number, read as a boolean; the default is used",
    };
    for (const char* warning : warnings) {
        SCOPED_TRACE(warning);
        EXPECT_EQ(Logged(warning), 1);
    }
    // Three wrong keys give three warnings in total, so no key of the right type was warned about.
    EXPECT_EQ(Logged("Remote configuration:"), 3);
    for (const auto& line : log->Lines()) {
        if (line.text.starts_with("Remote configuration:")) {
            EXPECT_EQ(line.level, engine::LogLevel::Warning);
        }
    }

    // Reading again from the same answer says nothing more; the next answer says it again.
    EXPECT_FALSE(corvane::RemoteConfig::appConfig().GetBool("adInitialization", false));
    EXPECT_EQ(Logged(warnings[0]), 1);
    corvane::RemoteConfig::Fetch();
    Frames(2);
    EXPECT_EQ(Logged(warnings[0]), 2);
    // The new answer is read in full again, 3 + 3 warnings. A read of adInitialization alone would
    // have brought the total to 4.
    EXPECT_EQ(Logged("Remote configuration:"), 6);
}

TEST_F(RemoteConfigurationTest, NumbersBeyondTheFloatRangeReadAsTheLargestFloat) {
    corvane::AppConfig config;
    // The largest float is about 3.4e38, and converting a double beyond the float range is
    // undefined in C++. The value therefore has to be clamped before it is narrowed, with its sign
    // kept, and infinity becomes a finite number too.
    config.values = {{"up", 1e300}, {"down", -1e300}, {"endless", std::numeric_limits<double>::infinity()}};
    EXPECT_EQ(config.GetFloat("up"), std::numeric_limits<float>::max());
    EXPECT_EQ(config.GetFloat("down"), -std::numeric_limits<float>::max());
    EXPECT_EQ(config.GetFloat("endless"), std::numeric_limits<float>::max());
}

// --- the published file

TEST_F(RemoteConfigurationTest, ThePublishedFileIsReadOnlyWhenItIsASmallFile) {
    const char* tmp = std::getenv("GARDEN_TEST_TMP");
    const fs::path folder = fs::path(tmp ? tmp : fs::temp_directory_path().string()) / "remote-config-test";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "remote.json";
    struct Case {
        const char* name;
        std::function<void()> plant;
        std::string error;  // empty: published
    };
    const Case cases[] = {
        {"Good", [&] { std::ofstream(file) << R"({"adInitialization": true, "ingameadtime": 45})"; }, ""},
        {"Folder", [&] { fs::create_directories(file / "inside"); }, "cannot read " + file.string() + ": it is a folder"},
        {"NamedPipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
         "cannot read " + file.string() + ": it is a named pipe"},
        {"Oversized",
         [&] {
             // The temporary stream closes at the end of this statement, so the resize works on a
             // finished file. It grows to 1048577 bytes, one more than the limit of 1048576.
             std::ofstream(file) << "{}";
             fs::resize_file(file, 1024 * 1024 + 1);
         },
         "cannot read " + file.string() + ": it is too large (1048577 bytes, the most is 1048576)"},
        {"NotJson", [&] { std::ofstream(file) << "{ nope"; }, file.string() + " is not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime::Reset();
        log->Clear();
        engine::Application::SetInternetReachable(true);
        // remove_all and not remove, because the Folder case leaves a directory with content,
        // which remove refuses to delete.
        fs::remove_all(file);
        c.plant();
        // Neither a pipe without a writer nor a folder may hold up or abort the start.
        ASSERT_TRUE(enginetest::FinishesWithin(std::chrono::seconds(20), [&] { corvane::Script::PublishFile(file); }));
        // An earlier answer that tells the outcomes apart. A good file replaces it, so "kept" is
        // gone and ingameadtime is 45; a refused file leaves it, so "kept" is logged and
        // ingameadtime, which it lacks, reads 0.
        corvane::Script::Publish({{"someKey", std::string("kept")}});
        const std::optional<std::string> error = corvane::Script::PublishFile(file);
        // PublishFile returns no value on success, which value_or turns into the empty string that
        // marks a published file in the table.
        EXPECT_EQ(error.value_or(""), c.error);
        MakeService();
        Frames(6);
        // A refused file publishes nothing: the earlier answer stands.
        EXPECT_EQ(log->Contains("Fetched value for 'someKey': kept"), !c.error.empty());
        EXPECT_EQ(remote->ingameadtime, c.error.empty() ? 45 : 0);
    }
    fs::remove_all(folder);
}

}  // namespace
