// The ads configuration file: the repository's own, and a missing, malformed
// or hostile one (a folder, a pipe, a device, a huge file), which is a clear
// error naming the file and leaves ads off.

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "ads/AdsConfiguration.h"
#include "ads/Ads_Manager.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "scenes/AdsData.h"
#include "sdk/Simulation.h"
#include "sdk/corvane/Corvane.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Subprocess.h"

namespace {

namespace fs = std::filesystem;

class AdsConfigurationTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const char* tmp = std::getenv("GARDEN_TEST_TMP");
        // A folder per test: ctest runs the tests of this file side by side.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::path(tmp ? tmp : fs::temp_directory_path().string()) /
                 (std::string("ads-config-") + info->name() + "-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        AdsConfiguration::UseFolder("config");
        std::error_code ec;
        fs::remove_all(folder, ec);
        EngineTest::TearDown();
    }
    fs::path Write(const std::string& text) {
        fs::path file = folder / "ads.json";
        std::ofstream(file) << text;
        return file;
    }
    fs::path folder;
};

const std::string kKey(86, 'a');

std::string File(const std::string& key, const std::string& rewarded) {
    return R"({"mediation": {"sdkKey": ")" + key + R"(", "adUnits": {"banner": "0123456789abcdef",
        "banner2": "0123456789abcdef", "mrec": "0123456789abcdef", "interstitial": "0123456789abcdef",
        "rewarded": ")" + rewarded + R"(", "appopen": "0123456789ABCDEF"}},
      "second": {"appId": "app", "adUnits": {"banner": "b", "interstitial": "i", "appopen": "o"}}})";
}

TEST_F(AdsConfigurationTest, TheRepositoryConfigurationIsUsable) {
    auto loaded = AdsConfiguration::Load(fs::path(GARDEN_SOURCE_DIR) / "config" / "ads.json");
    ASSERT_TRUE(std::holds_alternative<AdsConfiguration>(loaded)) << std::get<std::string>(loaded);
    EXPECT_EQ(std::get<AdsConfiguration>(loaded).sdkKey.size(), 86u);
}

TEST_F(AdsConfigurationTest, BadFilesAreRefusedWithTheirReason) {
    struct Case {
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"{ not json", "is not valid JSON"},
        {"{}", "has no \"mediation\""},
        {File("short", "0123456789abcdef"), "mediation.sdkKey must be 86 letters and digits"},
        {File(kKey, "0123456789abcdeg"), "mediation.adUnits.rewarded must be 16 hexadecimal digits"},
        {File(kKey, ""), "mediation.adUnits.rewarded must be a non-empty text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        auto loaded = AdsConfiguration::Load(Write(c.text));
        ASSERT_TRUE(std::holds_alternative<std::string>(loaded));
        EXPECT_NE(std::get<std::string>(loaded).find(c.reason), std::string::npos) << std::get<std::string>(loaded);
    }
    EXPECT_TRUE(std::holds_alternative<AdsConfiguration>(AdsConfiguration::Load(Write(File(kKey, "0123456789abcdef")))));
}

// --- what sits at the path

struct PathCase {
    const char* name;
    void (*plant)(const fs::path& file);  // puts something other than a small regular file at `file`
    const char* reason;                   // what the error says after the file's name
    bool endless;                         // a plain read of it never ends
};

const PathCase kPathCases[] = {
    {"Missing", [](const fs::path&) {}, "it does not exist", false},
    {"Folder", [](const fs::path& f) { fs::create_directories(f / "inside"); }, "it is a folder", false},
    {"NamedPipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "it is a named pipe", true},
    {"EndlessDevice", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "it is a device", true},
    // Sparse, so the test writes nothing.
    {"Oversized",
     [](const fs::path& f) {
         std::ofstream(f) << "{}";
         fs::resize_file(f, 200u * 1024 * 1024);
     },
     "it is too large (209715200 bytes, the most is 1048576)", false},
};

TEST_F(AdsConfigurationTest, WhatIsNotASmallFileIsRefusedAtOnceNamingTheFile) {
    for (const PathCase& c : kPathCases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder / "ads.json";
        fs::remove_all(file);
        c.plant(file);
        // Neither a pipe without a writer nor an endless device may hold up the Boot scene.
        ASSERT_TRUE(enginetest::FinishesWithin(std::chrono::seconds(20), [&] { AdsConfiguration::Load(file); }));
        auto loaded = AdsConfiguration::Load(file);
        ASSERT_TRUE(std::holds_alternative<std::string>(loaded));
        EXPECT_EQ(std::get<std::string>(loaded), "cannot read " + file.string() + ": " + c.reason);
        fs::remove_all(file);
    }
}

TEST_F(AdsConfigurationTest, AnUnusableFileLeavesAdsOffAndTheServiceWhole) {
    for (const PathCase& c : kPathCases) {
        SCOPED_TRACE(c.name);
        if (c.endless) continue;  // the test above holds those off, in a child process
        engine::Runtime::Reset();
        log->Clear();
        const fs::path file = folder / "ads.json";
        fs::remove_all(file);
        c.plant(file);
        AdsConfiguration::UseFolder(folder);
        corvane::Script::Publish({{"adInitialization", true}});  // the answer asks for every format
        auto* host = engine::Object::Create("Services");
        scenes::BuildAdServices(host);
        Frames(6);
        ASSERT_EQ(sdk::Journal::Count("remote answer"), 1);
        EXPECT_TRUE(log->Contains("Ads configuration: cannot read " + file.string() + ": " + c.reason + "; ads stay off"));
        EXPECT_TRUE(log->Contains("Ads are off"));
        EXPECT_FALSE(log->Contains("Failure"));
        EXPECT_EQ(sdk::Journal::Count("mediation start"), 0);  // never with an empty key
        EXPECT_EQ(sdk::Journal::Count("mediation create"), 0);
        EXPECT_EQ(sdk::Journal::Count("second start"), 0);
        EXPECT_EQ(sdk::Journal::Count("load"), 0);
        auto* ads = host->GetComponent<Ads_Manager>();
        ASSERT_NE(ads, nullptr);
        EXPECT_TRUE(ads->noInterntPanal);  // the builder ran to its end
        fs::remove_all(file);
    }
}

}  // namespace
