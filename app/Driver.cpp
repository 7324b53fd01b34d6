/*
 * Turns a command line into options and plays the game as a scenario, in a window or in a headless
 * loop, ending in an exit code. Main parses and hands over to Run, which picks the mode and falls
 * back to headless when no window can be had. Window and headless runs begin with Start, which
 * sets up the engine and loads the scenes, while a scenario gets only SetUp and loads scenes
 * through its own commands. The engine's state is global, so SetUp has to come before any scene is
 * loaded or frame stepped.
 */
#include "app/Driver.h"

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <ostream>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/scenario/NumberToken.h"
#include "app/scenario/ScenarioRunner.h"
#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/math/NumberText.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Preferences.h"
#include "ads/AdsConfiguration.h"
#include "scenes/Scenes.h"
#include "sdk/Simulation.h"
#include "sdk/corvane/Corvane.h"

#if GARDEN_DESKTOP
#include "desktop/DesktopApp.h"
#endif

namespace app {
namespace {

// Covers a preferences path that is a folder as well as what the parser refuses.
constexpr int kBadCommandLine = 2;

Driver::CoinReader& CoinReaderSlot() {
    // Created on first use, so a reader can be installed at any point, even during static
    // initialization.
    static Driver::CoinReader reader;
    return reader;
}

// A folder is never a preferences file: the store would refuse it and play on
// without saving, so it is refused before the game starts. Empty when usable.
std::string PrefsPathProblem(const DriverOptions& options) {
    const std::filesystem::path file =
        options.prefs ? std::filesystem::path(*options.prefs) : engine::Preferences::DefaultPath();
    std::error_code ec;
    // The error_code overload does not throw, and a path that does not exist yet is no folder, so
    // a new preferences file is accepted.
    if (!std::filesystem::is_directory(file, ec)) return {};
    const char* given = options.prefs ? "--prefs" : "the preferences path";
    // With --prefs saves, where saves is a folder, this reads "--prefs saves is a folder; give the
    // preferences file (for example saves/prefs.json)", with the platform's separator.
    return fmt::format("{} {} is a folder; give the preferences file (for example {})", given, file.string(),
                       (file / "prefs.json").string());
}

int RunScenario(const DriverOptions& options, std::ostream& out, std::ostream& err) {
    const std::string& file = *options.scenario;
    // The script is read and parsed before the engine is touched, so a bad file ends the run
    // without any start-up.
    std::optional<std::string> script = ReadScenarioFile(file);
    if (!script) return ReportUnreadable(file, out);
    ParseResult parsed = ParseScenario(*script);
    if (!parsed.ok()) return ReportMalformed(parsed, out);

    // Made before start-up, so `expect log` also sees what start-up wrote (a corrupt prefs file...).
    ScenarioRunner runner(out, options.dt);
#if GARDEN_DESKTOP
    // In the window each frame is stepped, drawn and shown, with the scenario's frame times.
    desktop::DesktopApp app;
    // `app` is declared outside this block because the callbacks given to the runner refer to it
    // until runner.Run returns.
    if (!options.headless) {
        desktop::DesktopOptions window;
        window.width = options.width;
        window.height = options.height;
        window.vsync = false;
        window.touchKit = options.touchKit;
        window.scripted = true;
        window.title = "Garden - " + std::filesystem::path(file).filename().string();
        std::string error;
        if (app.Open(window, error)) {
            for (const std::string& w : app.warnings()) err << "garden: " << w << "\n";
            runner.UseWindow({[&app](double dt) {
                                  app.PollEvents();
                                  app.Frame(static_cast<float>(dt));
                                  app.Present();
                              },
                              [&app](const std::string& png) -> std::optional<std::string> {
                                  // A frame ends with Present, so the picture is drawn again
                                  // before its pixels are read.
                                  app.Redraw();
                                  std::string writeError;
                                  if (desktop::WritePng(png, app.ReadPixels(), writeError)) return std::nullopt;
                                  return writeError;
                              }});
        } else {
            err << "garden: " << error << "\ngarden: running the scenario headless instead\n";
        }
    }
    Driver::SetUp(options);
    // Comes after SetUp, which may have applied --width and --height; the size the window reports
    // replaces them.
    if (app.width() > 0 && runner.HasWindow()) engine::Screen::SetSize(app.width(), app.height());
#else
    (void)err;
    Driver::SetUp(options);
#endif
    return runner.Run(parsed.commands);
}

int RunHeadless(const DriverOptions& options, std::ostream& out) {
    if (!Driver::Start(options, out)) return 1;
    // Only an unset value gives the default: --frames 0 steps nothing, while no --frames steps
    // 600, which is 10 seconds at 1/60 each.
    const int frames = options.frames.value_or(Driver::kDefaultFrames);
    int stepped = 0;
    // The quit request is checked before each step, so one made during the third frame ends the
    // loop with `stepped` at 3.
    while (stepped < frames && !engine::Application::isQuitRequested()) {
        engine::Runtime::Step(static_cast<float>(options.dt));
        ++stepped;
    }
    engine::Application::Quit();
    out << fmt::format("headless run: {} frames, {} s of game time, active scene {}\n", stepped,
                       engine::FormatFloat(engine::Time::time()), engine::SceneManager::GetActiveScene().name);
    return 0;
}

// The window run; false when there is no window to be had (the reason is on `err`).
bool RunWindowed(const DriverOptions& options, std::ostream& out, std::ostream& err, int& code) {
#if GARDEN_DESKTOP
    desktop::DesktopOptions window;
    window.width = options.width;
    window.height = options.height;
    window.frames = options.frames;
    window.screenshot = options.screenshot;
    window.vsync = options.vsync;
    window.touchKit = options.touchKit;
    // A screenshot steps fixed frames, so the same command draws the same picture.
    if (options.screenshot) window.fixedDt = options.dt;
    code = desktop::RunWindow(
        window, [&] { return Driver::Start(options, out); }, out, err);
    // Only kWindowUnavailable sends the caller on to the headless run. Any other code, a failure
    // included, is the result of a run that had its window.
    return code != desktop::kWindowUnavailable;
#else
    (void)options;
    (void)out;
    (void)code;
    err << "garden: this build has no desktop front end (its packages were missing when it was configured)\n";
    return false;
#endif
}

}  // namespace

int Driver::Main(int argc, char** argv, std::ostream& out, std::ostream& err) {
    CLI::App cli{"A garden-defence game: a window when there is a display, headless otherwise.", "garden"};
    DriverOptions options;
    // Plain variables take the values of optional settings, and cli.count() decides after parsing
    // whether the option was given. That keeps --frames 0 apart from no --frames at all.
    int frames = 0;
    long long seed = 0;
    std::string prefs;
    std::string scenario;
    cli.add_flag("--headless", options.headless, "No window: step frames with a fixed frame time");
    cli.add_option("--frames", frames,
                   fmt::format("Frames of a headless run (default {}; a scenario steps its own)", kDefaultFrames))
        ->check(CLI::NonNegativeNumber);
    // Read as a wider type and checked before it is narrowed to 32 bits: -1 and 4294967296 are
    // refused instead of wrapping to 4294967295 and 0.
    cli.add_option("--seed", seed, "Seed of the random numbers, for a repeatable run")
        ->check(CLI::Range(0LL, static_cast<long long>(std::numeric_limits<uint32_t>::max())));
    cli.add_option("--prefs", prefs, "Preferences file to use instead of the one in the user's data folder");
    cli.add_option("--scenario", scenario,
                   "Run a scenario script (in the window unless --headless); the exit code tells whether it passed");
    std::string config;
    cli.add_option("--config", config, "Folder of the ads and remote configuration files (default: the repository's config/)");
    // Read as text, so the number goes through the same reader as a scenario's DT.
    std::string dt;
    cli.add_option("--dt", dt,
                   fmt::format("Real seconds per headless frame (default 1/60; {} to {})", kShortestFrameTime,
                               kLongestFrameTime))
        ->check(CLI::Validator(
            [](std::string& text) {
                // CLI11 takes an empty string as valid and anything else as the error to print.
                NumberToken read = ReadFrameTime(text);
                return read.value ? std::string() : read.error;
            },
            "SECONDS"));
    std::string screenshot;
    std::string scene;
    cli.add_option("--scene", scene, "Load this scene right after the first one boots (GamePlay, ...)");
    cli.add_option("--screenshot", screenshot, "Write the window's frame after --frames N (default 1) as a PNG file");
    cli.add_option("--width", options.width, "Window width in pixels (default 1280); headless, the screen's too")
        ->check(CLI::Range(64, 16384));
    cli.add_option("--height", options.height, "Window height in pixels (default 720); headless, the screen's too")
        ->check(CLI::Range(64, 16384));
    bool noVsync = false;
    cli.add_flag("--no-vsync", noVsync, "Draw frames as fast as they come instead of at the display's rate");
    cli.add_flag("--touch-kit", options.touchKit,
                 "Show the on-screen kit from the start (otherwise the first touch shows it)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit() prints the help or the error and returns 0 for --help, which ends the run well.
        // CLI11's own non-zero codes all become kBadCommandLine.
        int code = cli.exit(e, out, err);
        return code == 0 ? 0 : kBadCommandLine;
    }
    if (cli.count("--frames")) options.frames = frames;
    if (cli.count("--seed")) options.seed = static_cast<uint32_t>(seed);
    if (cli.count("--prefs")) options.prefs = prefs;
    if (cli.count("--scenario")) options.scenario = scenario;
    if (cli.count("--config")) options.config = config;
    // Dereferenced without a test because the option's validator has already accepted this same
    // text.
    if (cli.count("--dt")) options.dt = *ReadFrameTime(dt).value;
    if (cli.count("--screenshot")) options.screenshot = screenshot;
    if (cli.count("--scene")) options.scene = scene;
    // One of the two is enough: --width 800 alone gives a headless screen of 800 x 720, the height
    // coming from the default.
    options.sizeGiven = cli.count("--width") + cli.count("--height") > 0;
    options.vsync = !noVsync;
    return Run(options, out, err);
}

int Driver::Run(const DriverOptions& options, std::ostream& out, std::ostream& err) {
    // Checked ahead of the mode, so it holds for scenarios, windows and headless runs alike.
    if (std::string problem = PrefsPathProblem(options); !problem.empty()) {
        err << "garden: " << problem << '\n';
        return kBadCommandLine;
    }
    // A scenario chooses between window and headless itself, so the fallback below does not apply
    // to it.
    if (options.scenario) return RunScenario(options, out, err);
    if (!options.headless) {
        int code = 0;
        if (RunWindowed(options, out, err, code)) return code;
        err << "garden: running headless instead\n";
    }
    int code = RunHeadless(options, out);
    if (options.screenshot) {
        // Asked for a picture and got none: the run says so in its exit code too.
        err << "garden: --screenshot needs the window; no screenshot written\n";
        // Only a success is turned into 1; a run that already failed keeps its code.
        if (code == 0) code = 1;
    }
    return code;
}

// Used here as an expression, so the build must define the macro as a number. An #if would take an
// undefined one as 0, but this line would not compile.
bool Driver::HasWindow() { return GARDEN_DESKTOP != 0; }

void Driver::SetUp(const DriverOptions& options) {
    engine::Log::SetEcho(true);
    // Comes before the settings below, so they are made on the fresh runtime.
    engine::Runtime::Reset();
    scenes::RegisterScenes();
    engine::Preferences::UseFile(options.prefs ? std::filesystem::path(*options.prefs)
                                               : engine::Preferences::DefaultPath());
    // Always seeded, so one process running twice repeats itself too.
    engine::Random::InitState(options.seed.value_or(0));
    // A window sets the screen to its own size every frame.
    if (options.sizeGiven) engine::Screen::SetSize(options.width, options.height);

    // The outside services answer like live ones, and the remote configuration
    // service publishes the repository's default answer.
    sdk::UseTimings(sdk::LiveTimings());
    // The folder has to be set before RemoteFile() is asked for the path inside it.
    AdsConfiguration::UseFolder(options.config.value_or(DefaultConfigFolder()));
    // A failure is logged and start-up goes on. With no values in the answer,
    // RemoteConfigurationSetting falls back to its defaults and the switches it reads are off.
    if (auto error = corvane::Script::PublishFile(AdsConfiguration::RemoteFile()))
        engine::Log::Error("Remote configuration: " + *error + "; the service answers no values");
}

std::string Driver::DefaultConfigFolder() {
    // A variable that is set but empty counts as unset. The quoted name is looked up in the
    // environment at run time; the macro of the same name below is the folder fixed at build time.
    if (const char* folder = std::getenv("GARDEN_CONFIG_DIR"); folder && *folder) return folder;
    return GARDEN_CONFIG_DIR;
}

bool Driver::Boot() {
    engine::SceneManager::LoadScene(0);
    // LoadScene only leaves a pending load; this call carries it out, so the test below sees its
    // outcome.
    engine::SceneManager::ApplyPendingLoad();
    return engine::SceneManager::GetActiveScene().buildIndex == 0;
}

bool Driver::Start(const DriverOptions& options, std::ostream& out) {
    SetUp(options);
    if (!Boot()) {
        out << "garden: no scene is registered at build index 0\n";
        return false;
    }
    if (!options.scene) return true;
    engine::SceneManager::LoadScene(*options.scene);
    engine::SceneManager::ApplyPendingLoad();
    // Success is judged by the scene that is now active. With --scene Nowhere and no such scene,
    // the names differ, the message is printed and a headless run returns 1.
    if (engine::SceneManager::GetActiveScene().name == *options.scene) return true;
    out << "garden: no scene is named " << *options.scene << "\n";
    return false;
}

void Driver::SetCoinReader(CoinReader reader) { CoinReaderSlot() = std::move(reader); }

bool Driver::HasCoinReader() { return static_cast<bool>(CoinReaderSlot()); }

std::optional<int> Driver::ReadCoins() {
    auto& reader = CoinReaderSlot();
    if (!reader) return std::nullopt;
    // Starts empty, so if the reader does not get as far as returning a value, the caller sees the
    // same nullopt as for no balance.
    std::optional<int> coins;
    engine::Boundary::Call("coin reader", [&] { coins = reader(); });
    return coins;
}

}  // namespace app
