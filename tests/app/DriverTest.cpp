// The driver's command line and files: options, usage errors and what they leave untouched,
// and a configuration folder holding a pipe or a huge file.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "app/scenario/ScenarioRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/prefs/Preferences.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Subprocess.h"

namespace {

// Runs the driver in-process with made-up command lines and checks its exit code, its two output
// streams and what it leaves behind on disk and in the engine. Main() prepares the arguments and
// empties the streams, so `out` and `err` hold the latest run alone. Files have fixed names under
// a temporary folder, so tests remove leftovers before they start and their own files at the end.
// The test with pipes and huge files runs the driver in a child process, because a hang there
// could not be stopped from within.
class DriverTest : public enginetest::EngineTest {
protected:
    // GARDEN_TEST_TMP takes precedence over the system's temporary folder. The name is the same on
    // each run, so a file from an aborted run may still be there.
    static std::filesystem::path TempFile(const std::string& name) {
        const char* tmp = std::getenv("GARDEN_TEST_TMP");
        std::filesystem::path dir = tmp ? tmp : std::filesystem::temp_directory_path();
        return dir / ("driver-test-" + name);
    }
    int Main(std::vector<std::string> args) {
        // The program name goes in before any pointer is taken: an insert moves the strings, and
        // argv points straight into their buffers. `args` is a copy that lives until the driver
        // returns.
        args.insert(args.begin(), "garden");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        out.str("");
        err.str("");
        int code = app::Driver::Main(static_cast<int>(argv.size()), argv.data(), out, err);
        // Switched off after each run, so that an echo turned on by the driver does not carry over
        // into the following checks.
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
    // 4294967296 is 2^32, one more than the largest unsigned 32-bit number.
    EXPECT_EQ(Main({"--seed", "4294967296"}), 2);
    EXPECT_EQ(Main({"--dt", "0"}), 2);
    // Every later step would be 0 or endless: a frame time must be a finite, usable number.
    for (const char* dt : {"nan", "-nan", "inf", "1e-40", "1e30", "1e400", "-0.1", "fast"}) {
        // The list covers different ways to fail: 1e-40 is positive but below the smallest normal
        // float, 1e30 is finite but far too long for a frame, 1e400 overflows even a double, and
        // "fast" is no number.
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
    // The same process again without a size: the 1024 by 768 of the run before must not stick.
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
    // If the driver ran this scenario, the key "ran" would exist afterwards; its absence below
    // shows that the refusal came first.
    std::ofstream(scenario) << "prefs set ran int 1\n";

    // Covers the plain headless run and the scenario run, so that neither way in skips the check
    // of the preferences path.
    for (std::vector<std::string> args : {std::vector<std::string>{"--headless", "--frames", "1"},
                                          std::vector<std::string>{"--scenario", scenario.string()}}) {
        args.push_back("--prefs");
        args.push_back(folder.string());
        EXPECT_EQ(Main(args), 2);
        EXPECT_NE(err.str().find("garden: --prefs " + folder.string() + " is a folder"), std::string::npos)
            << err.str();
        EXPECT_EQ(out.str(), "");  // nothing ran
    }
    // The folder has content so that a move or a clean-up would be noticed: it must still be in
    // place and not renamed with a ".corrupt-1" ending.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "inside"));
    EXPECT_FALSE(std::filesystem::exists(folder.string() + ".corrupt-1"));
    EXPECT_FALSE(engine::Preferences::HasKey("ran"));
    std::filesystem::remove_all(folder);
    std::filesystem::remove(scenario);
}

TEST_F(DriverTest, APipeOrAHugeFileInTheConfigurationFolderNeitherHangsNorStopsTheGame) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        const char* file;     // which of the two is replaced
        bool pipe;            // a named pipe without a writer; else a sparse 200 MB file
        const char* refusal;  // what the log says about it
    };
    const Case cases[] = {
        {"PipeAtAds", "ads.json", true, "it is a named pipe; ads stay off"},
        {"PipeAtRemote", "remote.json", true, "it is a named pipe; the service answers no values"},
        {"HugeAds", "ads.json", false, "it is too large (209715200 bytes, the most is 1048576); ads stay off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path config = TempFile(std::string("config-") + c.name);
        fs::remove_all(config);
        fs::create_directories(config);
        for (const char* name : {"ads.json", "remote.json"})
            fs::copy_file(fs::path(GARDEN_SOURCE_DIR) / "config" / name, config / name);
        const fs::path planted = config / c.file;
        fs::remove(planted);
        if (c.pipe) {
            // Opening a pipe for reading blocks until somebody opens it for writing, and nobody
            // does here. A driver that simply opened the file would hang.
            ASSERT_EQ(::mkfifo(planted.c_str(), 0644), 0);
        } else {
            // Written small and then stretched: 200 * 1024 * 1024 = 209715200 bytes, the number in
            // the expected refusal. The file system need not store the added zeros.
            std::ofstream(planted) << "{}";
            fs::resize_file(planted, 200u * 1024 * 1024);
        }
        const fs::path scenario = TempFile(std::string("config-") + c.name + ".scn");
        // The scenario checks the refusal in the log and then plays on to the main menu. With
        // ads.json replaced the mediation must not start at all; with remote.json replaced that
        // line is left out, because the ads keep their own file.
        std::ofstream(scenario) << "start\n"
                                   "frames 1\n"
                                   "expect log " << planted.string() << ": " << c.refusal << "\n"
                                   "click LoadingManager/consentPanal/OkAccepted\n"
                                   "seconds 6\n"
                                   "expect exists MainMenuManager/mainBGPanel true\n"
                                << (std::string(c.file) == "ads.json" ? "expect sdkcount 0 mediation start\n" : "");
        const fs::path prefs = TempFile(std::string("config-") + c.name + ".prefs.json");
        fs::remove(prefs);
        // In a child: a hang or an abort fails this case and leaves the others to run.
        const std::optional<int> code = enginetest::ExitCodeWithin(std::chrono::seconds(60), [&] {
            // The game's echoed log stays out of the test's output; a failure shows the scenario's report.
            const int kept = ::dup(STDERR_FILENO);
            // `kept` holds the real error stream while descriptor 2 points to /dev/null. It is put
            // back before the report is written, or a failure would be silent.
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDERR_FILENO);
            const int result = Main({"--scenario", scenario.string(), "--config", config.string(), "--prefs",
                                     prefs.string()});
            ::dup2(kept, STDERR_FILENO);
            if (result != 0) std::cerr << out.str() << err.str();
            return result;
        });
        // Compared as an optional, so a child that delivers no exit code fails the case just like
        // one that returns a nonzero code.
        EXPECT_EQ(code, std::optional<int>(0));
        fs::remove_all(config);
        fs::remove(scenario);
        fs::remove(prefs);
    }
}

TEST_F(DriverTest, UnreadableAndMalformedScenarioFilesExitWithTwo) {
    auto missing = TempFile("missing.scn");
    std::filesystem::remove(missing);
    EXPECT_EQ(Main({"--scenario", missing.string()}), app::kScenarioMalformed);
    EXPECT_NE(out.str().find("ERROR: cannot read scenario file"), std::string::npos) << out.str();
    // A folder given as the scenario must be refused like a missing file.
    EXPECT_EQ(Main({"--scenario", missing.parent_path().string()}), app::kScenarioMalformed);

    auto bad = TempFile("bad.scn");
    std::ofstream(bad) << "# expect-exit: 2\nstart\nfly away\n";
    EXPECT_EQ(Main({"--scenario", bad.string()}), app::kScenarioMalformed);
    EXPECT_EQ(out.str(), "ERROR line 3: unknown command 'fly': fly away\n0 passed, 1 failed\n");
    std::filesystem::remove(bad);
}

}  // namespace
