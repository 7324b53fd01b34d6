// Scenario runs against a small test game: what each command does to the
// engine, what a failure reports, the run in a window, and the result lines CI reads.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "app/scenario/ScenarioRunner.h"
#include "engine/core/Random.h"
#include "engine/platform/WallClock.h"
#include "tests/app/ScenarioTest.h"

namespace {

using engine::Object;
using scenariotest::Failing;
using scenariotest::quitAtFrame;

// Runs short scenario scripts against the test game and checks three things: the returned code,
// the printed text, and the engine state the run leaves behind. Most tests pass a script to Run,
// which leaves its text for Output and Printed to read. The window test drives a ScenarioRunner
// itself, and one stepping test calls RunScenarioText to choose its frame time. Preferences,
// clock, time and coin reader are engine or driver state that outlives a run, so a test with
// several runs can see what an earlier one left.
class ScenarioRunnerTest : public scenariotest::ScenarioTest {};

// --- results

TEST_F(ScenarioRunnerTest, APassingRunEndsWithTheLinesCiReads) {
    // Counter shows the number of frames stepped since start, and start steps none itself, so
    // three frames give the text 3.
    EXPECT_EQ(Run("start\n# a comment\nframes 3\nexpect text Counter 3\n"), app::kScenarioPassed) << Output();
    // The script has four lines but reports 3 commands, because the comment line is not counted.
    // The last line counts scenarios, not commands.
    EXPECT_EQ(Output(), "scenario passed: 3 commands\n1 passed, 0 failed\n");
}

TEST_F(ScenarioRunnerTest, AFailureNamesTheLineAndWhatWasFoundAndStopsTheRun) {
    int code = Run(
        "start\n"
        "frames 2\n"
        "expect text Counter 5   # not yet\n"
        "prefs set after int 1\n");
    EXPECT_EQ(code, app::kScenarioFailed);
    // The echoed command ends before the trailing comment, and the text that was found is printed
    // in quotes.
    EXPECT_EQ(Output(), "FAIL line 3: expect text Counter 5\n  found: \"2\"\n0 passed, 1 failed\n");
    EXPECT_FALSE(engine::Preferences::HasKey("after"));
}

TEST_F(ScenarioRunnerTest, AMalformedLineAnywhereStopsTheRunBeforeItsFirstCommand) {
    int code = Run(
        "prefs set ran int 1\n"
        "expect log this was never written\n"
        "frames ten\n");
    EXPECT_EQ(code, app::kScenarioMalformed);
    EXPECT_EQ(Output(), "ERROR line 3: 'ten' is not a whole number: frames ten\n0 passed, 1 failed\n");
    EXPECT_FALSE(engine::Preferences::HasKey("ran"));
}

TEST_F(ScenarioRunnerTest, AFailureInsideTheGameDoesNotFailTheScenario) {
    // The game logs boom twice over the two frames, and that only matters to the scenario if an
    // expectation asks about it. Here the expectation wants exactly those two lines, so the run
    // passes.
    EXPECT_EQ(Run("start\nload RunnerLevel\nframes 2\nexpect logcount 2 boom\n"), app::kScenarioPassed) << Output();
}

const Failing kFailing[] = {
    {"start\nexpect text Nowhere x", "FAIL line 2: expect text Nowhere x", "no object at 'Nowhere'"},
    {"start\nexpect text Probe x", "FAIL line 2: expect text Probe x", "no text label on 'Probe' or below it"},
    {"start\nexpect text Canvas Title", "FAIL line 2: expect text Canvas Title", "\"Garden\""},
    {"start\nexpect log never written", "FAIL line 2: expect log never written", "contains it"},
    {"start\nclick Canvas/Buy\nexpect nolog bought", "FAIL line 3: expect nolog bought",
     "1 line contains it, the first: [info] bought"},
    {"start\nclick Canvas/Buy\nexpect logcount 2 bought", "FAIL line 3: expect logcount 2 bought",
     "1 line contains it"},
    {"start\nexpect active Canvas/Hidden true", "FAIL line 2: expect active Canvas/Hidden true", "inactive"},
    {"start\nexpect active Canvas/Buy false", "FAIL line 2: expect active Canvas/Buy false", "active"},
    {"start\nexpect active Nowhere false", "FAIL line 2: expect active Nowhere false", "no object at 'Nowhere'"},
    {"start\nexpect exists Canvas/Buy false", "FAIL line 2: expect exists Canvas/Buy false", "it exists"},
    {"expect exists Counter true", "FAIL line 1: expect exists Counter true", "it does not exist"},
    {"prefs set k int 3\nexpect pref k 4", "FAIL line 2: expect pref k 4", "3"},
    {"prefs set k float 0.5\nexpect pref k 0.50", "FAIL line 2: expect pref k 0.50", "0.5"},
    {"expect pref k 3", "FAIL line 1: expect pref k 3", "(none)"},
    {"prefs set k string 3\nexpect pref k (none)", "FAIL line 2: expect pref k (none)", "3"},
    {"expect coins 5", "FAIL line 1: expect coins 5", "expect coins: no coin service in this build"},
    // Values the preferences refuse are a failed step, not a note in the log.
    {"prefs set caf\xE9 int 1", "FAIL line 1: prefs set caf\xE9 int 1",
     "the preferences refused it: Preferences: a key is not valid UTF-8"},
    {"prefs set \xC0\xAF float 1", "FAIL line 1: prefs set \xC0\xAF float 1", "a key is not valid UTF-8"},
    {"prefs set name string caf\xE9", "FAIL line 1: prefs set name string caf\xE9",
     "the preferences refused it: Preferences: the value for name is not valid UTF-8"},
    {"start\nclick Canvas/Hidden", "FAIL line 2: click Canvas/Hidden", "'Canvas/Hidden' is inactive"},
    {"start\nclick Canvas/Locked", "FAIL line 2: click Canvas/Locked",
     "the Button on 'Canvas/Locked' is disabled or not interactable"},
    {"start\nclick Counter", "FAIL line 2: click Counter", "'Counter' has no Button"},
    {"start\nclick Canvas/Gone", "FAIL line 2: click Canvas/Gone", "no object at 'Canvas/Gone'"},
    {"start\ntap at Behind", "FAIL line 2: tap at Behind", "'Behind' at (0, 0, -10) is behind the main camera"},
    {"start\nload RunnerLevel\ntap at Services", "FAIL line 3: tap at Services", "no main camera"},
    {"start\ntap at Nowhere", "FAIL line 2: tap at Nowhere", "no object at 'Nowhere'"},
    {"load Nowhere", "FAIL line 1: load Nowhere", "no scene named 'Nowhere' is registered"},
    {"start\nplace Nowhere 1 2 3", "FAIL line 2: place Nowhere 1 2 3", "no object at 'Nowhere'"},
    {"start\nplace Ahead at Nowhere", "FAIL line 2: place Ahead at Nowhere", "no object at 'Nowhere'"},
    {"start\nexpect near Shape 1 2 3.5 0.4", "FAIL line 2: expect near Shape 1 2 3.5 0.4", "(1, 2, 3), 0.5 away"},
    {"start\nexpect rot Shape 0 10 0 15", "FAIL line 2: expect rot Shape 0 10 0 15", "20 away"},
    {"start\nexpect scale Shape 1 1 1 0.5", "FAIL line 2: expect scale Shape 1 1 1 0.5", "(2, 1, 1), 1 away"},
    {"start\nexpect near Nowhere 0 0 0 1", "FAIL line 2: expect near Nowhere 0 0 0 1", "no object at 'Nowhere'"},
    {"start\nexpect children List 3", "FAIL line 2: expect children List 3", "2 active children"},
    {"start\nexpect fill Gauges/Bar 0.5", "FAIL line 2: expect fill Gauges/Bar 0.5", "0.6"},
    {"start\nexpect fill Gauges 1", "FAIL line 2: expect fill Gauges 1", "'Gauges' has no Image"},
    {"start\nexpect interactable Canvas/Locked true", "FAIL line 2: expect interactable Canvas/Locked true",
     "not interactable"},
    {"start\nexpect interactable Counter true", "FAIL line 2: expect interactable Counter true", "'Counter' has no Button"},
    {"start\nexpect enabled Gauges/Probe InputProbe true", "FAIL line 2: expect enabled Gauges/Probe InputProbe true",
     "disabled"},
    {"start\nexpect enabled Probe Button true", "FAIL line 2: expect enabled Probe Button true", "'Probe' has no Button"},
    {"start\nexpect quoted Gauges/Quote \"two lines\"", "FAIL line 2: expect quoted Gauges/Quote \"two lines\"",
     "\" two\\nlines\""},
    {"start\nexpect anim Shape Speed 0.6", "FAIL line 2: expect anim Shape Speed 0.6", "0.5"},
    {"start\nexpect anim Shape isHolding false", "FAIL line 2: expect anim Shape isHolding false", "true"},
    {"start\nexpect anim Shape Attack true", "FAIL line 2: expect anim Shape Attack true", "false"},
    {"start\nexpect anim Shape Speed true", "FAIL line 2: expect anim Shape Speed true", "'Speed' is a number: 0.5"},
    {"start\nexpect anim Shape isHolding 1", "FAIL line 2: expect anim Shape isHolding 1",
     "'isHolding' is true or false: true"},
    {"start\nexpect anim Shape Jump true", "FAIL line 2: expect anim Shape Jump true", "no parameter 'Jump'"},
    {"start\nexpect anim List Speed 0", "FAIL line 2: expect anim List Speed 0", "'List' has no Animator"},
    {"start\nactivate Nowhere true", "FAIL line 2: activate Nowhere true", "no object at 'Nowhere'"},
};

TEST_F(ScenarioRunnerTest, FailedExpectationsAndImpossibleStepsReportWhatWasFound) { ExpectEachFails(kFailing); }

// --- the window

TEST_F(ScenarioRunnerTest, AScreenshotWithoutAWindowIsRefusedBeforeAnythingRuns) {
    EXPECT_EQ(Run("prefs set ran int 1\nscreenshot shot.png\nframes 1\n"), app::kScenarioMalformed);
    EXPECT_EQ(Output(),
              "ERROR line 2: screenshot needs the window; this run is headless (run without --headless, under a "
              "display): screenshot shot.png\n0 passed, 1 failed\n");
    EXPECT_FALSE(engine::Preferences::HasKey("ran"));
}

TEST_F(ScenarioRunnerTest, InAWindowFramesAreTheWindowsAndScreenshotsAreWritten) {
    // Both vectors are filled by the callbacks below, which capture by reference, so they must
    // outlive the runner's use of them.
    std::vector<double> frames;
    std::vector<std::string> shots;
    // 0.25 is the frame time for commands that give none. It is unlike the 0.05 in the script, so
    // the recorded values tell which of the two was used.
    app::ScenarioRunner runner(output, 0.25);
    runner.UseWindow({[&](double dt) {
                          frames.push_back(dt);
                          // With a window the runner leaves the stepping to this callback. Without
                          // this call the game would stand still and the later check for Counter 4
                          // would fail.
                          engine::Runtime::Step(static_cast<float>(dt));
                      },
                      [&](const std::string& file) -> std::optional<std::string> {
                          shots.push_back(file);
                          // An empty result means the file was written; a string is the reason it
                          // was not, and it ends up in the failure text. The name is recorded
                          // before this check, so the refused file is listed too.
                          if (file == "full.png") return std::string("disk full");
                          return std::nullopt;
                      }});
    auto parsed = app::ParseScenario("start\nframes 2\nseconds 0.1 0.05\nscreenshot a.png\nexpect text Counter 4\nscreenshot full.png\n");
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(runner.Run(parsed.commands), app::kScenarioFailed);
    // Two frames at the default 0.25 come first, then seconds 0.1 0.05 makes 0.1 / 0.05 = 2 frames
    // of 0.05. That is four in all, matching the Counter check in the script.
    EXPECT_EQ(frames, (std::vector<double>{0.25, 0.25, 0.05, 0.05}));
    EXPECT_EQ(shots, (std::vector<std::string>{"a.png", "full.png"}));
    EXPECT_TRUE(Printed("screenshot written: a.png\n")) << Output();
    EXPECT_TRUE(Printed("FAIL line 6: screenshot full.png\n  found: no screenshot written: disk full\n")) << Output();
}

// --- scenes and time

TEST_F(ScenarioRunnerTest, StartAndLoadApplyAtOnce) {
    // No frame is stepped anywhere in this script, so every object has to appear or vanish within
    // the command itself. Services survives the load while Counter goes with its scene.
    EXPECT_EQ(Run("start\n"
                  "expect exists Counter true\n"
                  "expect text Canvas/Panel/Title Garden\n"
                  "load RunnerLevel\n"
                  "expect exists LevelRoot true\n"
                  "expect exists Counter false\n"
                  "expect exists Services true\n"),
              app::kScenarioPassed)
        << Output();
}

// One stepping command and the number of frames it must step, read back through Counter.
struct Stepping {
    const char* command;
    int frames;
};

const Stepping kStepping[] = {
    {"frames 0", 0},
    {"frames 7", 7},
    {"frames 4 0.5", 4},
    {"seconds 1", 60},
    {"seconds 2.1 0.3", 7},  // not 8: S/DT lands a hair above 7
    {"seconds 0.3 0.1", 3},
    {"seconds 0.05 0.1", 1},  // a part of a frame is a whole frame
    {"seconds 1.01", 61},
    {"seconds 0", 0},
    {"seconds 2 0.25", 8},
};

TEST_F(ScenarioRunnerTest, FramesAndSecondsStepWholeFrames) {
    // All rows share one test, so the runtime is reset before each. The row for seconds 2.1 0.3,
    // for example, becomes start, that command, and then expect text Counter 7. The trace names
    // the command when a row fails.
    for (const Stepping& c : kStepping) {
        SCOPED_TRACE(c.command);
        engine::Runtime::Reset();
        std::string script = std::string("start\n") + c.command + "\nexpect text Counter " + std::to_string(c.frames);
        EXPECT_EQ(Run(script), app::kScenarioPassed) << Output();
    }
}

TEST_F(ScenarioRunnerTest, SecondsThatWouldNeedTooManyFramesFailTheStep) {
    // Only a default frame time below the command line's shortest gets here.
    output.str("");
    // One million seconds at 1e-12 per frame would be 1e18 frames. The line itself is well formed
    // and only the frame time passed in makes it impossible, so the result is a failed step and
    // not a malformed script.
    EXPECT_EQ(app::RunScenarioText("seconds 1000000\n", output, 1e-12), app::kScenarioFailed);
    EXPECT_TRUE(Printed("frames are too many to step")) << Output();
}

TEST_F(ScenarioRunnerTest, AQuitRequestStopsTheStepping) {
    // The test game asks to quit at its fifth frame. That cuts the 100 frames short, and seconds
    // 10 then adds none, yet the script itself goes on: both expectations still run and see 5.
    quitAtFrame = 5;
    EXPECT_EQ(Run("start\nframes 100\nexpect text Counter 5\nseconds 10\nexpect text Counter 5\n"),
              app::kScenarioPassed)
        << Output();
}

// --- input

TEST_F(ScenarioRunnerTest, InputReachesTheGameInTheNextFrame) {
    // A tap, key or button is only queued, so the game sees nothing until a frame is stepped; that
    // is why the nolog check comes before the first frames 1. The tap at y 20 arrives as 600 - 20
    // = 580. Focus changes are different: their log lines are there without a frame in between.
    // Control names may contain spaces, as in Fire Button, and for axis the value is the last
    // word.
    EXPECT_EQ(Run("start\n"
                  "tap 10 20\n"
                  "expect nolog pointer down\n"
                  "frames 1\n"
                  "expect log pointer down at (10, 580, 0)\n"  // screen y counts from the bottom
                  "frames 1\n"
                  "tap at Ahead\n"
                  "frames 1\n"
                  "expect log pointer down at (400, 300, 0)\n"
                  "key Escape\n"
                  "frames 1\n"
                  "expect logcount 1 escape down\n"
                  "press Fire Button\n"
                  "frames 1\n"
                  "expect log fire down\n"
                  "release Fire Button\n"
                  "frames 1\n"
                  "expect log fire up\n"
                  "axis Joystick Move X -0.5\n"
                  "focus lost\n"
                  "expect log focus gone\n"
                  "focus gained\n"
                  "expect log focus back\n"),
              app::kScenarioPassed)
        << Output();
    // Exact comparison is fine here because -0.5 has an exact float representation.
    EXPECT_EQ(engine::TouchControls::GetAxis("Joystick Move X"), -0.5f);
}

TEST_F(ScenarioRunnerTest, ClickCallsTheButtonsListeners) {
    // No frames are stepped, so the listeners must run during the click itself, once per click.
    EXPECT_EQ(Run("start\nclick Canvas/Buy\nclick Canvas/Buy\nexpect logcount 2 bought\n"), app::kScenarioPassed)
        << Output();
}

// --- the world and the machine

TEST_F(ScenarioRunnerTest, PlaceSetsWorldPositions) {
    // Behind takes over the position Ahead has at that moment, so the order of the two place
    // commands matters.
    EXPECT_EQ(Run("start\nplace Ahead 1 2.5 -3\nplace Behind at Ahead\nprint pos Behind\n"), app::kScenarioPassed);
    EXPECT_TRUE(Printed("pos Behind: (1, 2.5, -3)\n")) << Output();
}

TEST_F(ScenarioRunnerTest, SetUpCommandsReachTheEngine) {
    EXPECT_EQ(Run("seed 7\nonline false\nmemory 1024\n"), app::kScenarioPassed) << Output();
    // The draw has to come before the generator is reseeded below. Equal values mean that the run
    // left the generator just as InitState(7) does, with nothing drawn in between.
    float drawn = engine::Random::Value();
    engine::Random::InitState(7);
    EXPECT_EQ(drawn, engine::Random::Value());
    EXPECT_EQ(engine::Application::internetReachability(), engine::NetworkReachability::NotReachable);
    EXPECT_EQ(engine::Application::systemMemorySize(), 1024);
}

TEST_F(ScenarioRunnerTest, PreferencesAreComparedAsTheirStoredText) {
    // The text (none) stands for a key that is not there, whether it was deleted alone or cleared
    // with the rest.
    EXPECT_EQ(Run("prefs set i int -7\n"
                  "prefs set f float 0.1\n"
                  "prefs set s string  two  words\n"
                  "expect pref i -7\n"
                  "expect pref f 0.1\n"
                  "expect pref s  two  words\n"
                  "prefs delete i\n"
                  "expect pref i (none)\n"
                  "prefs clear\n"
                  "expect pref s (none)\n"),
              app::kScenarioPassed)
        << Output();
    // The run ends with the application's quit, which saves.
    EXPECT_FALSE(engine::Preferences::Dirty());
}

TEST_F(ScenarioRunnerTest, ObjectExpectationsReadPoseChildrenAndComponents) {
    // Tolerances include their limit, so an exact match passes with 0. Shape is turned to 350
    // degrees, and -5 is the same as 355, which is 5 away. Row numbers start at 0, so Row#1 is the
    // second row. Row#2 exists but is inactive, and List counts 2 children until it is activated.
    // Deactivating Canvas makes Buy inactive as well, because a parent's state counts.
    EXPECT_EQ(Run("start\n"
                  "expect near Shape 1 2 3 0\n"
                  "expect near Shape 1 2 3.4 0.5\n"
                  "expect rot Shape 0 350 0 0.01\n"
                  "expect rot Shape 360 -5 0 5\n"  // angles compare the short way round
                  "expect scale Shape 2 1 1 0.001\n"
                  "expect anim Shape Speed 0.5\n"
                  "expect anim Shape Count 3\n"
                  "expect anim Shape isHolding true\n"
                  "expect anim Shape Attack false\n"
                  "expect children List 2\n"
                  "expect text List/Row#1 second\n"
                  "expect exists List/Row#2 true\n"
                  "expect exists List/Row#3 false\n"
                  "expect fill Gauges/Bar 0.605\n"
                  "expect interactable Canvas/Buy true\n"
                  "expect interactable Canvas/Locked false\n"
                  "expect enabled Gauges/Probe InputProbe false\n"
                  "expect enabled Probe InputProbe true\n"
                  "expect quoted Gauges/Quote \" two\\nlines\"\n"
                  "activate List/Row#2 true\n"
                  "expect children List 3\n"
                  "activate Canvas false\n"
                  "expect active Canvas/Buy false\n"),
              app::kScenarioPassed)
        << Output();
}

// The sun is the light the window lights the scene with: the first enabled light on an active object.
TEST_F(ScenarioRunnerTest, ExpectLightSunReadsTheFirstEnabledLightOnAnActiveObject) {
    // Creation order decides which light comes first, so keep it when editing. All four
    // intensities differ, so the number read back tells which light was chosen.
    engine::SceneManager::Register("RunnerLights", 2, [] {
        auto* spare = Object::Create("Spare");  // first, but inactive
        spare->AddComponent<engine::Light>()->intensity = 7;
        spare->SetActive(false);
        auto* lamp = Object::Create("Lamp");
        auto* off = lamp->AddComponent<engine::Light>();  // first on an active object, but disabled
        off->intensity = 5;
        off->SetEnabled(false);
        lamp->AddComponent<engine::Light>()->intensity = 0.8f;
        Object::Create("Sun")->AddComponent<engine::Light>()->intensity = 1.2f;
    });
    // Spare is skipped while inactive and Lamp's first light is disabled, which leaves 0.8. Once
    // Spare is active it comes before Lamp, and the answer becomes 7.
    EXPECT_EQ(Run("load RunnerLights\n"
                  "expect light sun 0.8\n"
                  "activate Spare true\n"
                  "expect light sun 7\n"),
              app::kScenarioPassed)
        << Output();
    // The start scene has no usable light, and that must be reported as such instead of being read
    // as some intensity.
    EXPECT_EQ(Run("start\nexpect light sun 1\n"), app::kScenarioFailed) << Output();
    EXPECT_TRUE(Printed("no enabled light on an active object")) << Output();
}

TEST_F(ScenarioRunnerTest, ExpectEnabledTakesQualifiedTypeNamesAndAnyCollider) {
    // The type can be given bare or qualified, with either :: or a dot as separator. Collider also
    // finds the BoxCollider on Bat, which is disabled.
    EXPECT_EQ(Run("start\n"
                  "expect enabled Probe Velkor::InputProbe true\n"
                  "expect enabled Gauges/Probe Velkor.InputProbe false\n"
                  "expect enabled Gauges/Bat BoxCollider false\n"
                  "expect enabled Gauges/Bat Collider false\n"),
              app::kScenarioPassed)
        << Output();
    // Asking for the opposite shows that the component was really found: the failure says
    // disabled, not that Bat has no Collider.
    EXPECT_EQ(Run("start\nexpect enabled Gauges/Bat Collider true\n"), app::kScenarioFailed) << Output();
    EXPECT_TRUE(Printed("disabled")) << Output();
}

TEST_F(ScenarioRunnerTest, TimescaleSetsTheGamesTimeScale) {
    EXPECT_EQ(Run("start\ntimescale 0.5\nframes 10 0.1\n"), app::kScenarioPassed) << Output();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    // Ten frames of 0.1 at half speed add up to 10 * 0.1 * 0.5 = 0.5 seconds of game time. The
    // tolerance allows for rounding in the sum.
    EXPECT_NEAR(engine::Time::time(), 0.5f, 1e-4f);
}

TEST_F(ScenarioRunnerTest, KillEndsTheRunWithoutQuittingOrFlushingThePreferences) {
    // The stored value is 1, so the expectation after kill would fail if it were reached. The run
    // passes because nothing after the kill is executed.
    int code = Run("prefs set unsaved int 1\nkill\nexpect pref unsaved 2\n");
    EXPECT_EQ(code, app::kScenarioPassed) << Output();
    EXPECT_TRUE(Printed("scenario killed at line 2")) << Output();
    EXPECT_TRUE(Output().ends_with("1 passed, 0 failed\n")) << Output();
    // An ordinary run ends with a quit that saves the preferences. A kill must skip both, so no
    // quit is requested and the write stays unsaved.
    EXPECT_FALSE(engine::Application::isQuitRequested());
    EXPECT_TRUE(engine::Preferences::Dirty());  // the write never reached a save
    // An expectation that failed before the kill still fails the run.
    EXPECT_EQ(Run("expect pref unsaved 2\nkill\n"), app::kScenarioFailed);
}

TEST_F(ScenarioRunnerTest, KillAfterSaveEndsTheRunWithTheCommandThatSaved) {
    // The button saves three times: the store takes two, and nothing after the click runs.
    int code = Run("start\n"
                   "kill after save 2\n"
                   "click Canvas/SaveThrice\n"
                   "expect pref a 99\n");
    EXPECT_EQ(code, app::kScenarioPassed) << Output();
    EXPECT_TRUE(Printed("scenario killed at line 3, right after save 2 of line 2")) << Output();
    EXPECT_TRUE(Output().ends_with("1 passed, 0 failed\n")) << Output();
    // The button's third save is not counted, since the store stopped taking saves at the second.
    EXPECT_EQ(engine::Preferences::SaveCount(), 2);
    EXPECT_TRUE(engine::Preferences::KilledForTesting());
    EXPECT_FALSE(engine::Application::isQuitRequested());

    // A kill whose save never comes fails the run: the scenario expected a save that was not made.
    engine::Preferences::UseMemory();
    EXPECT_EQ(Run("start\nkill after save 4\nclick Canvas/SaveThrice\n"), app::kScenarioFailed) << Output();
    EXPECT_TRUE(Printed("FAIL line 2: kill after save 4\n  found: the run ended after 3 saves of the preferences\n"))
        << Output();
}

TEST_F(ScenarioRunnerTest, ExpectSavesCountsTheSavesSinceTheLastOne) {
    // Every check starts the count again: 3 saves are reported once, then 0, and the two clicks
    // that follow give 3 + 3 = 6.
    EXPECT_EQ(Run("start\n"
                  "expect saves 0\n"
                  "click Canvas/SaveThrice\n"
                  "expect saves 3\n"
                  "expect saves 0\n"
                  "click Canvas/SaveThrice\n"
                  "click Canvas/SaveThrice\n"
                  "expect saves 6\n"),
              app::kScenarioPassed)
        << Output();
    // A new run counts from zero as well, so it finds 3 saves and not those of the run before.
    EXPECT_EQ(Run("start\nclick Canvas/SaveThrice\nexpect saves 1\n"), app::kScenarioFailed);
    EXPECT_TRUE(Printed("FAIL line 3: expect saves 1\n  found: 3 saves\n")) << Output();
}

TEST_F(ScenarioRunnerTest, ClockZoneSetsTheLocalOffsetOnly) {
    EXPECT_EQ(Run("clock set 2024-05-01T23:30:00Z\nclock zone +05:30\n"), app::kScenarioPassed) << Output();
    EXPECT_EQ(engine::WallClock::UtcNow(), *engine::WallClock::ParseUtc("2024-05-01T23:30:00Z"));
    // 23:30 plus 5:30 passes midnight, so the local date moves on to the next day while UTC stays
    // as set.
    EXPECT_EQ(engine::WallClock::LocalNow(), *engine::WallClock::ParseUtc("2024-05-02T05:00:00Z"));
    // This run does not set the clock, so it relies on the time left by the first one. The new
    // offset replaces the old: 23:30 - 10:00 = 13:30.
    EXPECT_EQ(Run("clock zone -10:00\n"), app::kScenarioPassed) << Output();
    EXPECT_EQ(engine::WallClock::LocalNow(), *engine::WallClock::ParseUtc("2024-05-01T13:30:00Z"));
}

// --- coins

TEST_F(ScenarioRunnerTest, CoinsAreReadThroughTheInstalledReader) {
    std::optional<int> balance = 7;
    // The reader captures balance by reference, so later changes to the variable reach the driver
    // without installing it again.
    app::Driver::SetCoinReader([&] { return balance; });
    EXPECT_EQ(Run("expect coins 7\nprint coins\n"), app::kScenarioPassed) << Output();
    EXPECT_TRUE(Printed("coins: 7\n"));

    EXPECT_EQ(Run("expect coins 8\n"), app::kScenarioFailed);
    EXPECT_TRUE(Printed("  found: 7\n")) << Output();

    // An empty balance is not the same as zero, so even expect coins 0 has to fail.
    balance.reset();
    EXPECT_EQ(Run("expect coins 0\n"), app::kScenarioFailed);
    EXPECT_TRUE(Printed("no coin balance")) << Output();

    // An exception from the reader must fail the step without escaping the run; its message is
    // looked for in the log. This reader also replaces the one that refers to the local balance.
    app::Driver::SetCoinReader([]() -> std::optional<int> { throw std::runtime_error("no wallet"); });
    EXPECT_EQ(Run("expect coins 0\n"), app::kScenarioFailed);
    EXPECT_TRUE(log->Contains("no wallet"));
}

// --- output

TEST_F(ScenarioRunnerTest, PrintsShowTheTreeTextsPrefsAndLog) {
    // Printing never decides the result here: the missing label on Probe and the missing object
    // Nowhere are shown as text and the run still passes.
    EXPECT_EQ(Run("start\n"
                  "prefs set coins int 3\n"
                  "click Canvas/Buy\n"
                  "print tree Canvas\n"
                  "print text Canvas/Panel\n"
                  "print text Probe\n"
                  "print pos Nowhere\n"
                  "print prefs\n"
                  "print log\n"),
              app::kScenarioPassed)
        << Output();
    // Each level is indented by two spaces, with components in brackets after the name. Hidden is
    // listed even though it is inactive.
    EXPECT_TRUE(Printed("Canvas\n"
                        "  Panel\n"
                        "    Title (Label)\n"
                        "  Buy (Button)\n"
                        "  Locked (Button)\n"
                        "  Hidden [inactive] (Button)\n"))
        << Output();
    // Panel has no label of its own, so the text comes from Title below it.
    EXPECT_TRUE(Printed("text Canvas/Panel: \"Garden\"\n")) << Output();
    EXPECT_TRUE(Printed("text Probe: (no text label)\n")) << Output();
    EXPECT_TRUE(Printed("pos Nowhere: (no object at 'Nowhere')\n")) << Output();
    EXPECT_TRUE(Printed("coins=3 (int)\n")) << Output();
    EXPECT_TRUE(Printed("[info] bought\n")) << Output();
}

TEST_F(ScenarioRunnerTest, TheWholeTreeListsSceneRootsThenPersistentOnes) {
    EXPECT_EQ(Run("start\nprint tree\n"), app::kScenarioPassed);
    EXPECT_TRUE(Printed("skybox: (none)\nCounter (Label, FrameCounter)\nCanvas\n")) << Output();
    // Services is persistent and comes after the last scene root. Matching it together with the
    // result line shows that nothing else is printed in between.
    EXPECT_TRUE(Printed("Behind\nServices\nscenario passed")) << Output();
}

}  // namespace
