#pragma once
// The game binary without main(): the command line, start-up, the headless
// frame loop, the desktop window (when the build has it) and scenario runs.
// Tests and benchmarks drive the game through it.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace app {

struct DriverOptions {
    bool headless = false;
    std::optional<int> frames;        // headless run length; kDefaultFrames when unset
    std::optional<uint32_t> seed;     // engine::Random seed; the engine's own start state when unset
    std::optional<std::string> prefs;  // preferences file; Preferences::DefaultPath() when unset
    std::optional<std::string> scenario;
    std::optional<std::string> config;  // folder of ads.json and remote.json; DefaultConfigFolder() when unset
    std::optional<std::string> scene;  // loaded right after the first scene boots
    double dt = 1.0 / 60.0;           // real seconds per headless frame
    // --- the window (desktop builds)
    std::optional<std::string> screenshot;  // PNG of the frame after `frames` (default 1)
    int width = 1280, height = 720;
    // --width or --height given: the headless screen has that size too (else 1920 x 1080).
    bool sizeGiven = false;
    bool vsync = true;
    bool touchKit = false;  // the window shows the on-screen kit from the start
};

class Driver {
public:
    using CoinReader = std::function<std::optional<int>()>;

    static constexpr int kDefaultFrames = 600;

    // --- the binary
    // Parses the command line and runs; returns the process exit code
    // (0 ok, 1 failed scenario, 2 malformed scenario or bad command line).
    static int Main(int argc, char** argv, std::ostream& out, std::ostream& err);
    // Runs with options already parsed: the window unless `headless`, a scenario
    // too (without a display, or a failed OpenGL context, it says why and runs headless).
    static int Run(const DriverOptions& options, std::ostream& out, std::ostream& err);
    // Whether this build has the desktop front end.
    static bool HasWindow();

    // --- start-up, shared by the plain run and scenarios
    // A fresh engine with the game's scenes registered, preferences on their
    // file and the random numbers seeded. Nothing is loaded yet.
    static void SetUp(const DriverOptions& options);
    // Loads build index 0 and applies it at once, so its objects exist before the next frame.
    static bool Boot();
    // $GARDEN_CONFIG_DIR when set, else the repository's config folder.
    static std::string DefaultConfigFolder();
    // SetUp, Boot and the scene of `options.scene`; false with the reason on `out`.
    static bool Start(const DriverOptions& options, std::ostream& out);

    // --- the coin balance, for `expect coins` and `print coins`
    // Installed by the game's coin service; an empty function removes it.
    // The reader returns nullopt while there is no balance to read.
    static void SetCoinReader(CoinReader reader);
    static bool HasCoinReader();
    static std::optional<int> ReadCoins();
};

}  // namespace app
