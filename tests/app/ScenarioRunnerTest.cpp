// Scenario runs against a small test game: what each command does to the
// engine, what a failure reports, and the result lines CI reads.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "app/scenario/ScenarioRunner.h"
#include "app/scenario/ScreenChecks.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Tones.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Application.h"
#include "engine/platform/WallClock.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Lighting.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiRect.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Object;

int quitAtFrame = -1;  // the counter asks the application to quit at this frame

// Shows the frames it has run in its label.
class FrameCounter : public engine::Component {
public:
    int frames = 0;
    void OnUpdate() override {
        ++frames;
        object().GetComponent<engine::Label>()->text = std::to_string(frames);
        if (frames == quitAtFrame) engine::Application::Quit();
    }
};

// Logs the input it reads, so scenarios can check what reached the game.
class InputProbe : public engine::Component {
public:
    void OnUpdate() override {
        using engine::Input;
        if (Input::GetMouseButtonDown(0))
            engine::Log::Info("pointer down at " + app::PositionText(Input::mousePosition()));
        if (Input::GetKeyDown(engine::KeyCode::Escape)) engine::Log::Info("escape down");
        if (engine::TouchControls::GetButtonDown("Fire Button")) engine::Log::Info("fire down");
        if (engine::TouchControls::GetButtonUp("Fire Button")) engine::Log::Info("fire up");
    }
    void OnApplicationFocus(bool focused) override { engine::Log::Info(focused ? "focus back" : "focus gone"); }
};

class Thrower : public engine::Component {
public:
    void OnUpdate() override { throw std::runtime_error("boom"); }
};

Object* Child(Object* parent, const char* name) { return Object::Create(name, &parent->transform()); }

engine::Button* AddButton(Object* o, const char* logs) {
    auto* b = o->AddComponent<engine::Button>();
    b->onClick.AddPersistentListener("test", [logs] { engine::Log::Info(logs); });
    return b;
}

engine::Button* AddAction(Object* o, std::function<void()> action) {
    auto* b = o->AddComponent<engine::Button>();
    b->onClick.AddPersistentListener("test", std::move(action));
    return b;
}

// What the player would hear and see: sounds, a skybox, a skin, a sprite,
// particles and a web address, each behind a button.
void BuildStudio() {
    auto* studio = Object::Create("Studio");
    auto* speakerObject = Child(studio, "Speaker");
    auto* speaker = speakerObject->AddComponent<engine::AudioSource>();
    speaker->playOnAwake = false;
    speaker->volume = 0.7f;
    engine::Handle<engine::AudioSource> source = speaker;
    auto chime = engine::MakeTone("Chime", 880, 0.05f);
    auto tune = engine::MakeTone("Tune", 440, 1.0f);
    auto step = engine::MakeTone("Step", 200, 0.05f);
    AddAction(Child(studio, "Ring"), [source, chime] {
        engine::Log::Info("rang");
        source->PlayOneShot(chime, 0.15f);
    });
    AddAction(Child(studio, "Loud"), [source, chime] { source->PlayOneShot(chime, 1.0f); });
    AddAction(Child(studio, "Music"), [source, tune] {
        source->clip = tune;
        source->Play();
        source->Stop();  // a stop is no play
    });
    AddAction(Child(studio, "Walk"), [step] { engine::AudioSource::PlayClipAtPoint(step, {1, 0, 2}, 0.5f); });
    AddAction(Child(studio, "Night"), [] {
        engine::RenderSettings::SetSkybox(std::make_shared<engine::Material>(engine::Material{.name = "NightSkybox"}));
    });
    AddAction(Child(studio, "Visit"), [] { engine::Application::OpenURL("https://garden.example/privacy"); });
    AddAction(Child(studio, "Refused"), [] { engine::Application::OpenURL("file:///etc/passwd"); });
    AddAction(Child(studio, "Slow"), [] { engine::Time::SetTimeScale(0.25f); });

    Child(studio, "Cat")->AddComponent<engine::Renderer>()->materials = {engine::Material{.name = "TabbyFur"}, engine::Material{.name = "Bow"}};
    Child(studio, "Bare")->AddComponent<engine::Renderer>();
    Child(studio, "Countdown")->AddComponent<engine::Image>()->sprite = engine::MakeSprite("Count 3");
    Child(studio, "Blank")->AddComponent<engine::Image>();
    auto* trail = Child(studio, "Trail")->AddComponent<engine::ParticleSystem>();
    trail->loop = true;
    trail->Play();
    Child(studio, "Still")->AddComponent<engine::ParticleSystem>();
}

void BuildRunnerBoot() {
    auto* counter = Object::Create("Counter");
    counter->AddComponent<engine::Label>()->text = "0";
    counter->AddComponent<FrameCounter>();

    auto* canvas = Object::Create("Canvas");
    Child(Child(canvas, "Panel"), "Title")->AddComponent<engine::Label>()->text = "Garden";
    AddButton(Child(canvas, "Buy"), "bought");
    AddButton(Child(canvas, "Locked"), "unlocked")->interactable = false;
    auto* hidden = Child(canvas, "Hidden");
    AddButton(hidden, "found");
    hidden->SetActive(false);
    Child(canvas, "SaveThrice")->AddComponent<engine::Button>()->onClick.AddPersistentListener("test", [] {
        for (int i = 1; i <= 3; ++i) {
            engine::Preferences::SetInt("a", i);
            engine::Preferences::Save();
        }
    });

    auto* shape = Object::Create("Shape");
    shape->transform().SetPosition({1, 2, 3});
    shape->transform().SetEulerAngles({0, 350, 0});
    shape->transform().SetLocalScale({2, 1, 1});
    auto* animator = shape->AddComponent<engine::Animator>();
    animator->AddFloat("Speed", 0.5f);
    animator->AddInt("Count", 3);
    animator->AddBool("isHolding", true);
    animator->AddTrigger("Attack");
    auto* list = Object::Create("List");
    Child(list, "Row");
    Child(list, "Row")->AddComponent<engine::Label>()->text = "second";
    Child(list, "Row")->SetActive(false);
    auto* gauges = Object::Create("Gauges");
    Child(gauges, "Bar")->AddComponent<engine::Image>()->SetFillAmount(0.6f);
    Child(gauges, "Quote")->AddComponent<engine::Label>()->text = " two\nlines";
    Child(gauges, "Probe")->AddComponent<InputProbe>()->SetEnabled(false);
    auto* bat = Child(gauges, "Bat")->AddComponent<engine::BoxCollider>();
    bat->isTrigger = true;
    bat->SetEnabled(false);
    BuildStudio();

    Object::Create("Probe")->AddComponent<InputProbe>();
    auto* camera = Object::Create("MainCamera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>();
    Object::Create("Ahead")->transform().SetPosition({0, 0, 10});
    Object::Create("Behind")->transform().SetPosition({0, 0, -10});
    Object::DontDestroyOnLoad(Object::Create("Services"));
}

// A screen of buttons for `expect hit`, at 800 x 600.
engine::UiRect* Element(Object* parent, const char* name, engine::Vector2 at, engine::Vector2 size) {
    auto* rect = Child(parent, name)->AddComponent<engine::UiRect>();
    rect->anchoredPosition = at;
    rect->size = size;
    return rect;
}

void BuildHitScreen() {
    auto* canvas = Object::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::UiRect>();
    Object* shop = &Element(canvas, "Shop", {0, 0}, {300, 150})->object();
    AddButton(shop, "shop");
    Element(shop, "Icon", {0, 0}, {80, 80})->object().AddComponent<engine::Image>();
    Element(canvas, "Cover", {0, 300}, {50, 50})->object().AddComponent<engine::Image>();
    Element(canvas, "Cover", {0, 0}, {100, 100})->object().AddComponent<engine::Image>();  // drawn over the shop
    AddButton(&Element(canvas, "Free", {500, 0}, {200, 100})->object(), "free");
    AddButton(&Element(canvas, "Away", {3000, 0}, {200, 100})->object(), "away");
    Element(canvas, "Plain", {-600, 0}, {200, 100});
    Element(canvas, "Gone", {-600, 300}, {200, 100})->object().SetActive(false);
}

void BuildRunnerLevel() { Object::Create("LevelRoot")->AddComponent<Thrower>(); }

class ScenarioRunnerTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        engine::UiEvents::Install();
        engine::Application::Install();
        EngineTest::SetUp();
        engine::Screen::SetSize(800, 600);
        engine::SceneManager::Register("RunnerBoot", 0, BuildRunnerBoot);
        engine::SceneManager::Register("RunnerLevel", 1, BuildRunnerLevel);
        engine::SceneManager::Register("HitScreen", 2, BuildHitScreen);
        quitAtFrame = -1;
    }
    void TearDown() override {
        app::Driver::SetCoinReader({});
        engine::SceneManager::ClearRegistry();
        EngineTest::TearDown();
    }

    int Run(const std::string& script) {
        output.str("");
        return app::RunScenarioText(script, output);
    }
    std::string Output() const { return output.str(); }
    bool Printed(const std::string& fragment) const { return Output().find(fragment) != std::string::npos; }

    std::ostringstream output;
};

// --- results

TEST_F(ScenarioRunnerTest, APassingRunEndsWithTheLinesCiReads) {
    EXPECT_EQ(Run("start\n# a comment\nframes 3\nexpect text Counter 3\n"), app::kScenarioPassed) << Output();
    EXPECT_EQ(Output(), "scenario passed: 3 commands\n1 passed, 0 failed\n");
}

TEST_F(ScenarioRunnerTest, AFailureNamesTheLineAndWhatWasFoundAndStopsTheRun) {
    int code = Run(
        "start\n"
        "frames 2\n"
        "expect text Counter 5   # not yet\n"
        "prefs set after int 1\n");
    EXPECT_EQ(code, app::kScenarioFailed);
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
    EXPECT_EQ(Run("start\nload RunnerLevel\nframes 2\nexpect logcount 2 boom\n"), app::kScenarioPassed) << Output();
}

struct Failing {
    const char* script;
    const char* failedLine;  // "FAIL line N: ..." as printed
    const char* found;
};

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
    // what the player hears and sees
    {"start\nexpect sound Chime", "FAIL line 2: expect sound Chime", "no sound was played"},
    {"start\nclick Studio/Ring\nexpect sound Tune", "FAIL line 3: expect sound Tune",
     "not played; 1 sound was played: Chime"},
    {"start\nclick Studio/Ring\nclick Studio/Ring\nexpect soundcount 1 Chime", "FAIL line 4: expect soundcount 1 Chime",
     "played 2 times"},
    {"start\nclick Studio/Ring\nexpect nosound Chime", "FAIL line 3: expect nosound Chime",
     "played once, the first at volume 0.15 on Studio/Speaker"},
    {"start\nclick Studio/Walk\nexpect nosound Step", "FAIL line 3: expect nosound Step",
     "played once, the first at volume 0.5 at a point"},
    {"start\nclick Studio/Ring\nclick Studio/Loud\nexpect soundvolume 0.15 Chime",
     "FAIL line 4: expect soundvolume 0.15 Chime", "played 2 times, one at volume 1 on Studio/Speaker"},
    {"start\nexpect soundvolume 1 Chime", "FAIL line 2: expect soundvolume 1 Chime", "no sound was played"},
    {"start\nclick Studio/Ring\nsounds clear\nexpect sound Chime", "FAIL line 4: expect sound Chime",
     "no sound was played"},
    {"start\nexpect skybox NightSkybox", "FAIL line 2: expect skybox NightSkybox", "(none)"},
    {"start\nclick Studio/Night\nexpect skybox DaySkybox", "FAIL line 3: expect skybox DaySkybox", "NightSkybox"},
    {"start\nexpect material Studio/Cat Bow", "FAIL line 2: expect material Studio/Cat Bow", "\"TabbyFur\""},
    {"start\nexpect material Studio/Bare Fur", "FAIL line 2: expect material Studio/Bare Fur",
     "its Renderer has no material"},
    {"start\nexpect material Studio Fur", "FAIL line 2: expect material Studio Fur", "'Studio' has no Renderer"},
    {"start\nexpect material Nowhere Fur", "FAIL line 2: expect material Nowhere Fur", "no object at 'Nowhere'"},
    {"start\nexpect sprite Studio/Countdown Count 2", "FAIL line 2: expect sprite Studio/Countdown Count 2",
     "\"Count 3\""},
    {"start\nexpect sprite Studio/Blank Count 2", "FAIL line 2: expect sprite Studio/Blank Count 2", "(none)"},
    {"start\nexpect sprite Studio/Cat Count 2", "FAIL line 2: expect sprite Studio/Cat Count 2",
     "'Studio/Cat' has no Image"},
    {"start\nexpect playing Studio/Trail false", "FAIL line 2: expect playing Studio/Trail false", "playing"},
    {"start\nexpect playing Studio/Still true", "FAIL line 2: expect playing Studio/Still true", "not playing"},
    {"start\nexpect playing Studio/Cat true", "FAIL line 2: expect playing Studio/Cat true",
     "'Studio/Cat' has no ParticleSystem"},
    {"start\nexpect opened privacy", "FAIL line 2: expect opened privacy", "no address was opened"},
    {"start\nclick Studio/Refused\nexpect opened passwd", "FAIL line 3: expect opened passwd", "no address was opened"},
    {"start\nclick Studio/Visit\nexpect opened store", "FAIL line 3: expect opened store",
     "1 address opened: https://garden.example/privacy"},
    {"start\nclick Studio/Visit\nexpect noopened", "FAIL line 3: expect noopened",
     "1 address opened: https://garden.example/privacy"},
    {"start\nexpect scene RunnerLevel", "FAIL line 2: expect scene RunnerLevel", "\"RunnerBoot\""},
    {"expect scene RunnerBoot", "FAIL line 1: expect scene RunnerBoot", "no active scene"},
    {"start\nclick Studio/Slow\nexpect timescale 0.2", "FAIL line 3: expect timescale 0.2", "0.25"},
    {"start\nexpect timescale 0.998", "FAIL line 2: expect timescale 0.998", "1"},
    {"start\nclick Canvas/Buy\nexpect line bough", "FAIL line 3: expect line bough",
     "no line is exactly it; 1 line contains it, the first: [info] bought"},
    {"start\nexpect line bought", "FAIL line 2: expect line bought", "lines logged is it"},
    {"start\nclick Canvas/Buy\nclick Studio/Ring\nexpect order rang || bought",
     "FAIL line 4: expect order rang || bought", "the first line with \"rang\" is line"},
    {"start\nclick Canvas/Buy\nexpect order bought || bought", "FAIL line 3: expect order bought || bought",
     "the first line with \"bought\""},
    {"start\nclick Canvas/Buy\nexpect order sold || bought", "FAIL line 3: expect order sold || bought",
     "no line contains \"sold\""},
    {"start\nclick Canvas/Buy\nexpect order bought || rang", "FAIL line 3: expect order bought || rang",
     "no line contains \"rang\""},
};

TEST_F(ScenarioRunnerTest, FailedExpectationsAndImpossibleStepsReportWhatWasFound) {
    for (const Failing& c : kFailing) {
        SCOPED_TRACE(c.script);
        engine::Runtime::Reset();
        engine::Preferences::DeleteAll();
        EXPECT_EQ(Run(c.script), app::kScenarioFailed);
        EXPECT_TRUE(Printed(std::string(c.failedLine) + "\n  found: ")) << Output();
        EXPECT_TRUE(Printed(c.found)) << Output();
        EXPECT_TRUE(Output().ends_with("\n0 passed, 1 failed\n")) << Output();
    }
}

// --- the screen

TEST_F(ScenarioRunnerTest, ExpectHitPassesForTheTopmostElementAndNamesWhatTakesThePressInstead) {
    EXPECT_EQ(Run("load HitScreen\nexpect hit Canvas/Free\nactivate Canvas/Cover#1 false\nexpect hit Canvas/Shop\n"),
              app::kScenarioPassed)
        << Output();  // the icon inside the shop takes its press: that is the shop's
    struct Case {
        const char* path;
        const char* found;
    };
    const Case cases[] = {
        {"Canvas/Shop", "a press at its centre (400, 300) reaches 'Canvas/Cover#1'"},
        {"Canvas/Away", "is off the 800x600 screen"},
        {"Canvas/Plain", "reaches nothing: no element there takes a press"},
        {"Canvas/Gone", "'Canvas/Gone' is inactive"},
        {"Canvas/Nowhere", "no object at 'Canvas/Nowhere'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Run(std::string("load HitScreen\nexpect hit ") + c.path + "\n"), app::kScenarioFailed);
        EXPECT_TRUE(Printed(std::string("FAIL line 2: expect hit ") + c.path + "\n  found: ")) << Output();
        EXPECT_TRUE(Printed(c.found)) << Output();
    }
    // A layer the front end draws over the UI takes the press first.
    engine::UiEvents::SetCover([](engine::Vector2 p) { return p.x > 600 ? std::string("the kit's button") : std::string(); });
    EXPECT_EQ(Run("load HitScreen\nexpect hit Canvas/Free\n"), app::kScenarioFailed);
    engine::UiEvents::SetCover(nullptr);
    EXPECT_TRUE(Printed("a press at its centre (608.3, 300) goes to the kit's button")) << Output();
}

TEST_F(ScenarioRunnerTest, TextFitsWhenItsWrappedLinesFitTheRect) {
    // DejaVu Sans at 36 px: "Apple Tree" is 195 px wide, a line 42 px high.
    EXPECT_NEAR(app::ApproximateTextSize("Apple Tree", 36, 1000).x, 195, 1);
    EXPECT_NEAR(app::ApproximateTextSize("Apple Tree", 36, 1000).y, 42, 0.5);
    EXPECT_NEAR(app::ApproximateTextSize("Apple Tree", 36, 150).y, 84, 0.5);  // "Tree" wraps
    EXPECT_NEAR(app::ApproximateTextSize("a\nb", 36, 1000).y, 84, 0.5);
    // Every space shows, leading and doubled ones too, but the one a line breaks at.
    EXPECT_NEAR(app::ApproximateTextSize("  a  b", 36, 1000).x, app::ApproximateTextSize("a b", 36, 1000).x + 3 * 318 * 0.036, 0.01);
    EXPECT_NEAR(app::ApproximateTextSize("  Ad Show In :   60", 28, 1000).x, 254.8, 0.1);
    EXPECT_NEAR(app::ApproximateTextSize("  Ad Show In :   60", 28, 240).y, 2 * 1.165 * 28, 0.01);  // "60" wraps

    engine::Screen::SetSize(1920, 1080);  // one screen pixel a unit
    auto* canvas = Object::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* rect = Element(canvas, "Name", {0, 0}, {200, 50});
    auto* label = rect->object().AddComponent<engine::Label>();
    label->text = "Apple Tree";
    EXPECT_EQ(app::TextFitProblem(*label), std::nullopt);
    rect->size = {150, 50};  // two lines, one too many
    EXPECT_EQ(app::TextFitProblem(*label), "the text \"Apple Tree\" at 36 px takes 102.5 x 83.9 px, its rect is 150 x 50");
    rect->size = {150, 90};
    EXPECT_EQ(app::TextFitProblem(*label), std::nullopt);
    label->text = "Pumpkinpumpkin";  // one word wider than its rect stands out of it
    EXPECT_NE(app::TextFitProblem(*label), std::nullopt);
    std::vector<const engine::TextLabel*> drawn = app::DrawnLabels();
    EXPECT_EQ(drawn, (std::vector<const engine::TextLabel*>{label}));
}

TEST_F(ScenarioRunnerTest, OverlapsAreNamedAndWhatWaitsUnderAScreenPanelIsTold) {
    engine::Screen::SetSize(1920, 1080);
    auto* canvas = Object::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    Object* a = &Element(canvas, "A", {0, 0}, {200, 100})->object();
    AddButton(a, "a");
    Object* b = &Element(canvas, "B", {150, 0}, {200, 100})->object();  // 50 px over A
    AddButton(b, "b");
    auto* caption = Element(a, "Caption", {0, 0}, {200, 100})->object().AddComponent<engine::Label>();
    caption->text = "Buy";
    auto* stray = Element(canvas, "Stray", {150, 0}, {400, 100})->object().AddComponent<engine::Label>();
    stray->text = "Ad Ready!";
    const std::vector<const Object*> buttons = app::PressableButtons();
    ASSERT_EQ(buttons, (std::vector<const Object*>{a, b}));
    EXPECT_EQ(app::ButtonOverlap(*a, buttons), "overlaps 'Canvas/B' by 50 x 100 px");
    EXPECT_EQ(app::TextOverlap(*caption, {a}), std::nullopt);  // its own button's caption
    EXPECT_NE(app::TextOverlap(*stray, buttons), std::nullopt);

    // A panel that fills the canvas, drawn over both: what is under it waits, its own button does not.
    Object* modal = &Element(canvas, "Modal", {0, 0}, {1920, 1080})->object();
    modal->AddComponent<engine::Image>();
    Object* ok = &Element(modal, "Ok", {0, -300}, {200, 100})->object();
    AddButton(ok, "ok");
    EXPECT_TRUE(app::BehindScreenPanel(*a));
    EXPECT_FALSE(app::BehindScreenPanel(*ok));
    modal->GetComponent<engine::UiRect>()->size = {1900, 1080};  // a panel short of the screen blocks, unexcused
    EXPECT_FALSE(app::BehindScreenPanel(*a));
    EXPECT_NE(app::PressProblem(*a), std::nullopt);
}

TEST_F(ScenarioRunnerTest, AScreenshotWithoutAWindowIsRefusedBeforeAnythingRuns) {
    EXPECT_EQ(Run("prefs set ran int 1\nscreenshot shot.png\nframes 1\n"), app::kScenarioMalformed);
    EXPECT_EQ(Output(),
              "ERROR line 2: screenshot needs the window; this run is headless (run without --headless, under a "
              "display): screenshot shot.png\n0 passed, 1 failed\n");
    EXPECT_FALSE(engine::Preferences::HasKey("ran"));
}

TEST_F(ScenarioRunnerTest, InAWindowFramesAreTheWindowsAndScreenshotsAreWritten) {
    std::vector<double> frames;
    std::vector<std::string> shots;
    app::ScenarioRunner runner(output, 0.25);
    runner.UseWindow({[&](double dt) {
                          frames.push_back(dt);
                          engine::Runtime::Step(static_cast<float>(dt));
                      },
                      [&](const std::string& file) -> std::optional<std::string> {
                          shots.push_back(file);
                          if (file == "full.png") return std::string("disk full");
                          return std::nullopt;
                      }});
    auto parsed = app::ParseScenario("start\nframes 2\nseconds 0.1 0.05\nscreenshot a.png\nexpect text Counter 4\nscreenshot full.png\n");
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(runner.Run(parsed.commands), app::kScenarioFailed);
    EXPECT_EQ(frames, (std::vector<double>{0.25, 0.25, 0.05, 0.05}));
    EXPECT_EQ(shots, (std::vector<std::string>{"a.png", "full.png"}));
    EXPECT_TRUE(Printed("screenshot written: a.png\n")) << Output();
    EXPECT_TRUE(Printed("FAIL line 6: screenshot full.png\n  found: no screenshot written: disk full\n")) << Output();
}

// --- scenes and time

TEST_F(ScenarioRunnerTest, StartAndLoadApplyAtOnce) {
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
    EXPECT_EQ(app::RunScenarioText("seconds 1000000\n", output, 1e-12), app::kScenarioFailed);
    EXPECT_TRUE(Printed("frames are too many to step")) << Output();
}

TEST_F(ScenarioRunnerTest, AQuitRequestStopsTheStepping) {
    quitAtFrame = 5;
    EXPECT_EQ(Run("start\nframes 100\nexpect text Counter 5\nseconds 10\nexpect text Counter 5\n"),
              app::kScenarioPassed)
        << Output();
}

// --- input

TEST_F(ScenarioRunnerTest, InputReachesTheGameInTheNextFrame) {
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
    EXPECT_EQ(engine::TouchControls::GetAxis("Joystick Move X"), -0.5f);
}

TEST_F(ScenarioRunnerTest, ClickCallsTheButtonsListeners) {
    EXPECT_EQ(Run("start\nclick Canvas/Buy\nclick Canvas/Buy\nexpect logcount 2 bought\n"), app::kScenarioPassed)
        << Output();
}

// --- the world and the machine

TEST_F(ScenarioRunnerTest, PlaceSetsWorldPositions) {
    EXPECT_EQ(Run("start\nplace Ahead 1 2.5 -3\nplace Behind at Ahead\nprint pos Behind\n"), app::kScenarioPassed);
    EXPECT_TRUE(Printed("pos Behind: (1, 2.5, -3)\n")) << Output();
}

TEST_F(ScenarioRunnerTest, SetUpCommandsReachTheEngine) {
    EXPECT_EQ(Run("seed 7\nonline false\nmemory 1024\n"), app::kScenarioPassed) << Output();
    float drawn = engine::Random::Value();
    engine::Random::InitState(7);
    EXPECT_EQ(drawn, engine::Random::Value());
    EXPECT_EQ(engine::Application::internetReachability(), engine::NetworkReachability::NotReachable);
    EXPECT_EQ(engine::Application::systemMemorySize(), 1024);
}

TEST_F(ScenarioRunnerTest, PreferencesAreComparedAsTheirStoredText) {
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
    EXPECT_EQ(Run("load RunnerLights\n"
                  "expect light sun 0.8\n"
                  "activate Spare true\n"
                  "expect light sun 7\n"),
              app::kScenarioPassed)
        << Output();
    EXPECT_EQ(Run("start\nexpect light sun 1\n"), app::kScenarioFailed) << Output();
    EXPECT_TRUE(Printed("no enabled light on an active object")) << Output();
}

TEST_F(ScenarioRunnerTest, ExpectEnabledTakesQualifiedTypeNamesAndAnyCollider) {
    EXPECT_EQ(Run("start\n"
                  "expect enabled Probe Velkor::InputProbe true\n"
                  "expect enabled Gauges/Probe Velkor.InputProbe false\n"
                  "expect enabled Gauges/Bat BoxCollider false\n"
                  "expect enabled Gauges/Bat Collider false\n"),
              app::kScenarioPassed)
        << Output();
    EXPECT_EQ(Run("start\nexpect enabled Gauges/Bat Collider true\n"), app::kScenarioFailed) << Output();
    EXPECT_TRUE(Printed("disabled")) << Output();
}

TEST_F(ScenarioRunnerTest, TimescaleSetsTheGamesTimeScale) {
    EXPECT_EQ(Run("start\ntimescale 0.5\nframes 10 0.1\n"), app::kScenarioPassed) << Output();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_NEAR(engine::Time::time(), 0.5f, 1e-4f);
}

TEST_F(ScenarioRunnerTest, KillEndsTheRunWithoutQuittingOrFlushingThePreferences) {
    int code = Run("prefs set unsaved int 1\nkill\nexpect pref unsaved 2\n");
    EXPECT_EQ(code, app::kScenarioPassed) << Output();
    EXPECT_TRUE(Printed("scenario killed at line 2")) << Output();
    EXPECT_TRUE(Output().ends_with("1 passed, 0 failed\n")) << Output();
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
    EXPECT_EQ(Run("start\nclick Canvas/SaveThrice\nexpect saves 1\n"), app::kScenarioFailed);
    EXPECT_TRUE(Printed("FAIL line 3: expect saves 1\n  found: 3 saves\n")) << Output();
}

// --- what the player hears and sees

TEST_F(ScenarioRunnerTest, TheSoundJournalCountsPlaysSinceTheLastClear) {
    EXPECT_EQ(Run("start\n"
                  "expect nosound Chime\n"
                  "click Studio/Ring\n"
                  "click Studio/Ring\n"
                  "click Studio/Music\n"
                  "click Studio/Walk\n"
                  "expect sound Chime\n"
                  "expect soundcount 2 Chime\n"
                  "expect soundvolume 0.15 Chime\n"
                  "expect soundcount 1 Tune\n"  // played and stopped: one play
                  "expect soundvolume 0.7 Tune\n"  // a Play goes by the source's volume
                  "expect soundvolume 0.5 Step\n"
                  "print sounds\n"
                  "sounds clear\n"
                  "expect soundcount 0 Chime\n"
                  "print sounds\n"
                  "click Studio/Loud\n"
                  "expect soundvolume 1 Chime\n"
                  "expect nosound Step\n"),
              app::kScenarioPassed)
        << Output();
    EXPECT_TRUE(Printed("sound: Chime volume 0.15 on Studio/Speaker\n"
                        "sound: Chime volume 0.15 on Studio/Speaker\n"
                        "sound: Tune volume 0.7 on Studio/Speaker\n"
                        "sound: Step volume 0.5 at a point\n"
                        "(no sounds)\n"))
        << Output();
}

TEST_F(ScenarioRunnerTest, WhatIsSeenIsReadFromTheEnginesState) {
    EXPECT_EQ(Run("start\n"
                  "expect scene RunnerBoot\n"
                  "expect skybox (none)\n"
                  "click Studio/Night\n"
                  "expect skybox NightSkybox\n"
                  "expect material Studio/Cat TabbyFur\n"  // the first slot only
                  "expect sprite Studio/Countdown Count 3\n"
                  "expect sprite Studio/Blank (none)\n"
                  "expect playing Studio/Trail true\n"
                  "expect playing Studio/Still false\n"
                  "expect timescale 1\n"
                  "click Studio/Slow\n"
                  "expect timescale 0.2505\n"  // within 0.001
                  "expect noopened\n"
                  "click Studio/Refused\n"
                  "expect noopened\n"  // refused addresses are never opened
                  "click Studio/Visit\n"
                  "expect opened garden.example/privacy\n"
                  "load RunnerLevel\n"
                  "expect scene RunnerLevel\n"),
              app::kScenarioPassed)
        << Output();
}

TEST_F(ScenarioRunnerTest, LinesMatchExactlyWithoutTheirLevelAndOrderTakesAnyEarlierLine) {
    EXPECT_EQ(Run("start\n"
                  "click Studio/Ring\n"
                  "click Canvas/Buy\n"
                  "click Studio/Ring\n"
                  "expect line bought\n"
                  "expect line rang\n"
                  "expect order rang || bought\n"
                  "expect order bought || rang\n"  // the second ring came later
                  "expect order rang || rang\n"
                  "expect order ran || ought\n"),  // each text is a part of its line
              app::kScenarioPassed)
        << Output();
}

TEST_F(ScenarioRunnerTest, ClockZoneSetsTheLocalOffsetOnly) {
    EXPECT_EQ(Run("clock set 2024-05-01T23:30:00Z\nclock zone +05:30\n"), app::kScenarioPassed) << Output();
    EXPECT_EQ(engine::WallClock::UtcNow(), *engine::WallClock::ParseUtc("2024-05-01T23:30:00Z"));
    EXPECT_EQ(engine::WallClock::LocalNow(), *engine::WallClock::ParseUtc("2024-05-02T05:00:00Z"));
    EXPECT_EQ(Run("clock zone -10:00\n"), app::kScenarioPassed) << Output();
    EXPECT_EQ(engine::WallClock::LocalNow(), *engine::WallClock::ParseUtc("2024-05-01T13:30:00Z"));
}

// --- coins

TEST_F(ScenarioRunnerTest, CoinsAreReadThroughTheInstalledReader) {
    std::optional<int> balance = 7;
    app::Driver::SetCoinReader([&] { return balance; });
    EXPECT_EQ(Run("expect coins 7\nprint coins\n"), app::kScenarioPassed) << Output();
    EXPECT_TRUE(Printed("coins: 7\n"));

    EXPECT_EQ(Run("expect coins 8\n"), app::kScenarioFailed);
    EXPECT_TRUE(Printed("  found: 7\n")) << Output();

    balance.reset();
    EXPECT_EQ(Run("expect coins 0\n"), app::kScenarioFailed);
    EXPECT_TRUE(Printed("no coin balance")) << Output();

    app::Driver::SetCoinReader([]() -> std::optional<int> { throw std::runtime_error("no wallet"); });
    EXPECT_EQ(Run("expect coins 0\n"), app::kScenarioFailed);
    EXPECT_TRUE(log->Contains("no wallet"));
}

// --- output

TEST_F(ScenarioRunnerTest, PrintsShowTheTreeTextsPrefsAndLog) {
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
    EXPECT_TRUE(Printed("Canvas\n"
                        "  Panel\n"
                        "    Title (Label)\n"
                        "  Buy (Button)\n"
                        "  Locked (Button)\n"
                        "  Hidden [inactive] (Button)\n"))
        << Output();
    EXPECT_TRUE(Printed("text Canvas/Panel: \"Garden\"\n")) << Output();
    EXPECT_TRUE(Printed("text Probe: (no text label)\n")) << Output();
    EXPECT_TRUE(Printed("pos Nowhere: (no object at 'Nowhere')\n")) << Output();
    EXPECT_TRUE(Printed("coins=3 (int)\n")) << Output();
    EXPECT_TRUE(Printed("[info] bought\n")) << Output();
}

TEST_F(ScenarioRunnerTest, TheWholeTreeListsSceneRootsThenPersistentOnes) {
    EXPECT_EQ(Run("start\nprint tree\n"), app::kScenarioPassed);
    EXPECT_TRUE(Printed("skybox: (none)\nCounter (Label, FrameCounter)\nCanvas\n")) << Output();
    EXPECT_TRUE(Printed("Behind\nServices\nscenario passed")) << Output();
}

}  // namespace
