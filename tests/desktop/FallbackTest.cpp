// Without a display or a sound device the game says why and carries on: headless, or silent.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "app/Driver.h"
#include "desktop/DesktopApp.h"
#include "engine/core/Runtime.h"
#include "tests/desktop/WindowSupport.h"

namespace {

// Sets an environment variable (or removes it) for one test, then puts it back.
class EnvOverride {
public:
    EnvOverride(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvOverride() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Fallback, NoDisplayRunsHeadlessAndSaysWhy) {
    EnvOverride display("DISPLAY", nullptr);
    EnvOverride wayland("WAYLAND_DISPLAY", nullptr);
    EnvOverride driver("SDL_VIDEODRIVER", nullptr);
    desktop::DesktopApp app;
    std::string error;
    EXPECT_FALSE(app.Open({}, error));
    EXPECT_NE(error.find("no display"), std::string::npos) << error;

    app::DriverOptions options;
    options.frames = 5;
    options.prefs = std::string(std::getenv("GARDEN_TEST_TMP") ? std::getenv("GARDEN_TEST_TMP") : "/tmp") +
                    "/desktop-fallback.prefs.json";
    std::ostringstream out, err;
    EXPECT_EQ(app::Driver::Run(options, out, err), 0);
    EXPECT_NE(err.str().find("no display"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("running headless instead"), std::string::npos) << err.str();
    EXPECT_NE(out.str().find("headless run: 5 frames"), std::string::npos) << out.str();

    // Asked for a picture it cannot take: the exit code says so.
    options.screenshot = "/tmp/never-written.png";
    std::ostringstream out2, err2;
    EXPECT_EQ(app::Driver::Run(options, out2, err2), 1);
    EXPECT_NE(err2.str().find("no screenshot written"), std::string::npos) << err2.str();
    engine::Runtime::Reset();
}

TEST(Fallback, NoSoundDeviceRunsSilent) {
    EnvOverride audio("SDL_AUDIODRIVER", "no-such-driver");
    desktop::DesktopApp app;
    std::string error;
    ASSERT_TRUE(desktoptest::OpenWindow(app, {}, error)) << error;
    EXPECT_FALSE(app.hasSound());
    ASSERT_EQ(app.warnings().size(), 1u);
    EXPECT_NE(app.warnings()[0].find("runs silent"), std::string::npos) << app.warnings()[0];
    app.Close();
}

TEST(Fallback, TheTestDisplayHasSound) {
    // CI runs with SDL's silent driver: the mixing path runs all the same.
    desktop::DesktopApp app;
    std::string error;
    ASSERT_TRUE(desktoptest::OpenWindow(app, {}, error)) << error;
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver && std::string(driver) == "dummy") {
        EXPECT_TRUE(app.hasSound());
    }
    app.Close();
}

}  // namespace
