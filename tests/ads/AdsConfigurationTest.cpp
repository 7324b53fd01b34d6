// The ads configuration file: the repository's own, and a missing or
// malformed one, which is a clear error and leaves ads off.

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "ads/AdsConfiguration.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "scenes/AdsData.h"
#include "sdk/Simulation.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

class AdsConfigurationTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const char* tmp = std::getenv("GARDEN_TEST_TMP");
        folder = fs::path(tmp ? tmp : fs::temp_directory_path().string()) / "ads-config-test";
        fs::create_directories(folder);
    }
    void TearDown() override {
        AdsConfiguration::UseFolder("config");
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

TEST_F(AdsConfigurationTest, AMissingFileLeavesAdsOffWithAClearError) {
    AdsConfiguration::UseFolder(folder / "nowhere");
    auto* host = engine::Object::Create("Services");
    scenes::BuildAdServices(host);
    Frames(6);
    EXPECT_TRUE(log->Contains("Ads configuration: cannot read"));
    EXPECT_TRUE(log->Contains("ads stay off"));
    EXPECT_EQ(sdk::Journal::Count("mediation start"), 0);
}

}  // namespace
