// The driver's command line and files: options, usage errors and what they leave untouched.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "app/scenario/ScenarioRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/prefs/Preferences.h"
#include "tests/support/EngineTest.h"

namespace {

class DriverTest : public enginetest::EngineTest {
protected:
    static std::filesystem::path TempFile(const std::string& name) {
        const char* tmp = std::getenv("GARDEN_TEST_TMP");
        std::filesystem::path dir = tmp ? tmp : std::filesystem::temp_directory_path();
        return dir / ("driver-test-" + name);
    }
    int Main(std::vector<std::string> args) {
        args.insert(args.begin(), "garden");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        out.str("");
        err.str("");
        int code = app::Driver::Main(static_cast<int>(argv.size()), argv.data(), out, err);
        engine::Log::SetEcho(false);
        return code;
    }
    std::ostringstream out, err;
};

TEST_F(DriverTest, HelpListsTheOptionsAndBadOptionsExitWithTwo) {
    EXPECT_EQ(Main({"--help"}), 0);
    for (const char* option : {"--headless", "--frames", "--seed", "--prefs", "--scenario", "--dt"})
        EXPECT_NE(out.str().find(option), std::string::npos) << option;
    EXPECT_EQ(Main({"--bogus"}), 2);
    EXPECT_EQ(Main({"--frames", "-3"}), 2);
    EXPECT_EQ(Main({"--seed", "4294967296"}), 2);
    EXPECT_EQ(Main({"--dt", "0"}), 2);
    // Every later step would be 0 or endless: a frame time must be a finite, usable number.
    for (const char* dt : {"nan", "-nan", "inf", "1e-40", "1e30", "1e400", "-0.1", "fast"}) {
        SCOPED_TRACE(dt);
        EXPECT_EQ(Main({"--headless", "--frames", "1", "--dt", dt}), 2);
        EXPECT_NE(err.str().find("--dt"), std::string::npos) << err.str();
    }
}

TEST_F(DriverTest, WidthAndHeightSizeTheHeadlessScreenToo) {
    auto prefs = TempFile("screen-size.json");
    std::filesystem::remove(prefs);
    EXPECT_EQ(Main({"--headless", "--frames", "1", "--prefs", prefs.string(), "--width", "1024", "--height", "768"}), 0)
        << err.str();
    EXPECT_EQ(engine::Screen::width(), 1024);
    EXPECT_EQ(engine::Screen::height(), 768);
    EXPECT_EQ(Main({"--headless", "--frames", "1", "--prefs", prefs.string()}), 0) << err.str();
    EXPECT_EQ(engine::Screen::width(), 1920);  // the headless screen's own size when none is given
    EXPECT_EQ(engine::Screen::height(), 1080);
    std::filesystem::remove(prefs);
}

TEST_F(DriverTest, AFolderAsThePreferencesFileIsAUsageErrorAndMovesNothing) {
    auto folder = TempFile("prefs-folder");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "inside");
    auto scenario = TempFile("prefs-folder.scn");
    std::ofstream(scenario) << "prefs set ran int 1\n";

    for (std::vector<std::string> args : {std::vector<std::string>{"--headless", "--frames", "1"},
                                          std::vector<std::string>{"--scenario", scenario.string()}}) {
        args.push_back("--prefs");
        args.push_back(folder.string());
        EXPECT_EQ(Main(args), 2);
        EXPECT_NE(err.str().find("garden: --prefs " + folder.string() + " is a folder"), std::string::npos)
            << err.str();
        EXPECT_EQ(out.str(), "");  // nothing ran
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder / "inside"));
    EXPECT_FALSE(std::filesystem::exists(folder.string() + ".corrupt-1"));
    EXPECT_FALSE(engine::Preferences::HasKey("ran"));
    std::filesystem::remove_all(folder);
    std::filesystem::remove(scenario);
}

TEST_F(DriverTest, UnreadableAndMalformedScenarioFilesExitWithTwo) {
    auto missing = TempFile("missing.scn");
    std::filesystem::remove(missing);
    EXPECT_EQ(Main({"--scenario", missing.string()}), app::kScenarioMalformed);
    EXPECT_NE(out.str().find("ERROR: cannot read scenario file"), std::string::npos) << out.str();
    EXPECT_EQ(Main({"--scenario", missing.parent_path().string()}), app::kScenarioMalformed);

    auto bad = TempFile("bad.scn");
    std::ofstream(bad) << "# expect-exit: 2\nstart\nfly away\n";
    EXPECT_EQ(Main({"--scenario", bad.string()}), app::kScenarioMalformed);
    EXPECT_EQ(out.str(), "ERROR line 3: unknown command 'fly': fly away\n0 passed, 1 failed\n");
    std::filesystem::remove(bad);
}

}  // namespace
