/*
 * Builds three small worlds in code and registers them as scenes, so that a scenario script can
 * load them by name and a test can read what the run printed. The builders give objects names that
 * scripts use as paths, and their components answer by logging, counting or throwing. The fixture
 * registers the scenes in SetUp and clears the registry in TearDown. Run() plays a script into one
 * stream, which Output() and Printed() read until the next Run() empties it. The frame to quit at
 * is a global, which SetUp resets so that one test's value does not reach the next.
 */
#pragma once
// A small test game for scenario runs, and the fixture that runs scripts
// against it: "RunnerBoot" (a frame counter, buttons, shapes, gauges, input
// probes and a studio of sounds and sights), "RunnerLevel" (a root that throws
// every frame) and "HitScreen" (a screen of buttons for `expect hit`, at 800 x 600).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/Driver.h"
#include "app/scenario/ScenarioRunner.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Tones.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Lighting.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiRect.h"
#include "tests/support/EngineTest.h"

namespace scenariotest {

using engine::Object;

// A global because the scene builder creates the counter, out of the test's reach. -1 means no
// quit: the count is raised before it is compared, so the first value tested is 1. Set it in the
// test body, since SetUp puts it back to -1.
inline int quitAtFrame = -1;  // the counter asks the application to quit at this frame

// Shows the frames it has run in its label.
class FrameCounter : public engine::Component {
public:
    int frames = 0;
    void OnUpdate() override {
        ++frames;
        // The label is used without a check, so it must sit on the same object as the counter.
        object().GetComponent<engine::Label>()->text = std::to_string(frames);
        // Compared after the label is written: with quitAtFrame = 3 the label already reads "3"
        // when the quit is asked for.
        if (frames == quitAtFrame) engine::Application::Quit();
    }
};

// Logs the input it reads, so scenarios can check what reached the game.
class InputProbe : public engine::Component {
public:
    // The four checks are independent, so one frame can log several lines, in the order pointer,
    // escape, fire down, fire up.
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

// Fails in the update, not while the scene is built, so loading the level and running its first
// frame are separate steps for a script.
class Thrower : public engine::Component {
public:
    void OnUpdate() override { throw std::runtime_error("boom"); }
};

// Siblings may share a name. Paths then tell them apart by an index from 0, so "Canvas/Cover#1" is
// the second Cover.
inline Object* Child(Object* parent, const char* name) { return Object::Create(name, &parent->transform()); }

// The listener keeps the pointer, not a copy of the text, so `logs` must outlive the button. The
// callers pass string literals.
inline engine::Button* AddButton(Object* o, const char* logs) {
    auto* b = o->AddComponent<engine::Button>();
    b->onClick.AddPersistentListener("test", [logs] { engine::Log::Info(logs); });
    return b;
}

inline engine::Button* AddAction(Object* o, std::function<void()> action) {
    auto* b = o->AddComponent<engine::Button>();
    b->onClick.AddPersistentListener("test", std::move(action));
    return b;
}

// What the player would hear and see: sounds, a skybox, a skin, a sprite,
// particles and a web address, each behind a button.
inline void BuildStudio() {
    auto* studio = Object::Create("Studio");
    auto* speakerObject = Child(studio, "Speaker");
    auto* speaker = speakerObject->AddComponent<engine::AudioSource>();
    speaker->playOnAwake = false;
    speaker->volume = 0.7f;
    // The listeners run long after this function has returned, so they capture the handle and the
    // tones by value.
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
        // The speaker has been given no clip until this press, so the clip is set before Play.
        source->clip = tune;
        source->Play();
        source->Stop();  // a stop is no play
    });
    // Does not go through the speaker, so the speaker's volume of 0.7 is no part of this call.
    AddAction(Child(studio, "Walk"), [step] { engine::AudioSource::PlayClipAtPoint(step, {1, 0, 2}, 0.5f); });
    AddAction(Child(studio, "Night"), [] {
        engine::RenderSettings::SetSkybox(std::make_shared<engine::Material>(engine::Material{.name = "NightSkybox"}));
    });
    AddAction(Child(studio, "Visit"), [] { engine::Application::OpenURL("https://garden.example/privacy"); });
    AddAction(Child(studio, "Refused"), [] { engine::Application::OpenURL("file:///etc/passwd"); });
    AddAction(Child(studio, "Slow"), [] { engine::Time::SetTimeScale(0.25f); });

    // From here the visible parts come in pairs, one filled and one left as created: Cat and Bare,
    // Countdown and Blank, Trail and Still. A script can check both the found and the empty
    // answer.
    Child(studio, "Cat")->AddComponent<engine::Renderer>()->materials = {engine::Material{.name = "TabbyFur"}, engine::Material{.name = "Bow"}};
    Child(studio, "Bare")->AddComponent<engine::Renderer>();
    Child(studio, "Countdown")->AddComponent<engine::Image>()->sprite = engine::MakeSprite("Count 3");
    Child(studio, "Blank")->AddComponent<engine::Image>();
    auto* trail = Child(studio, "Trail")->AddComponent<engine::ParticleSystem>();
    trail->loop = true;
    trail->Play();
    Child(studio, "Still")->AddComponent<engine::ParticleSystem>();
}

inline void BuildRunnerBoot() {
    auto* counter = Object::Create("Counter");
    // Added before the counter, which writes to it. "0" agrees with a counter that has not run
    // yet.
    counter->AddComponent<engine::Label>()->text = "0";
    counter->AddComponent<FrameCounter>();

    auto* canvas = Object::Create("Canvas");
    Child(Child(canvas, "Panel"), "Title")->AddComponent<engine::Label>()->text = "Garden";
    AddButton(Child(canvas, "Buy"), "bought");
    // Its listener is in place all the same, so "unlocked" in the log would show that a press got
    // through.
    AddButton(Child(canvas, "Locked"), "unlocked")->interactable = false;
    auto* hidden = Child(canvas, "Hidden");
    AddButton(hidden, "found");
    hidden->SetActive(false);
    Child(canvas, "SaveThrice")->AddComponent<engine::Button>()->onClick.AddPersistentListener("test", [] {
        for (int i = 1; i <= 3; ++i) {
            // Writes a new value before each save, so the three saves store 1, 2 and 3 and the
            // last one leaves 3.
            engine::Preferences::SetInt("a", i);
            engine::Preferences::Save();
        }
    });

    auto* shape = Object::Create("Shape");
    shape->transform().SetPosition({1, 2, 3});
    // 350 degrees is the same heading as -10, so this angle lies near the wrap at 360.
    shape->transform().SetEulerAngles({0, 350, 0});
    shape->transform().SetLocalScale({2, 1, 1});
    auto* animator = shape->AddComponent<engine::Animator>();
    animator->AddFloat("Speed", 0.5f);
    animator->AddInt("Count", 3);
    animator->AddBool("isHolding", true);
    animator->AddTrigger("Attack");
    auto* list = Object::Create("List");
    // Three rows with one name: Row#0 is bare, Row#1 has the label and Row#2 is inactive. Their
    // order of creation gives the index.
    Child(list, "Row");
    Child(list, "Row")->AddComponent<engine::Label>()->text = "second";
    Child(list, "Row")->SetActive(false);
    auto* gauges = Object::Create("Gauges");
    Child(gauges, "Bar")->AddComponent<engine::Image>()->SetFillAmount(0.6f);
    Child(gauges, "Quote")->AddComponent<engine::Label>()->text = " two\nlines";
    // A disabled component on an active object. The enabled probe is the root object "Probe"
    // below.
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
    // Survives a change of scene, so it is still there after a script goes on to load RunnerLevel.
    Object::DontDestroyOnLoad(Object::Create("Services"));
}

// A screen of buttons for `expect hit`, at 800 x 600.
inline engine::UiRect* Element(Object* parent, const char* name, engine::Vector2 at, engine::Vector2 size) {
    auto* rect = Child(parent, name)->AddComponent<engine::UiRect>();
    // An offset from the middle of the parent, in canvas units. On the 800 x 600 screen "Free" at
    // x = 500 has its centre at 400 + 500 * 800 / 1920 = 608.3.
    rect->anchoredPosition = at;
    rect->size = size;
    return rect;
}

// The order of creation matters: a later sibling is drawn over an earlier one and takes the press
// first.
inline void BuildHitScreen() {
    auto* canvas = Object::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::UiRect>();
    Object* shop = &Element(canvas, "Shop", {0, 0}, {300, 150})->object();
    AddButton(shop, "shop");
    Element(shop, "Icon", {0, 0}, {80, 80})->object().AddComponent<engine::Image>();
    // Clear of the shop, which reaches 75 units up from the middle while this one starts at 275.
    // Being first, it makes the Cover that blocks the shop number 1.
    Element(canvas, "Cover", {0, 300}, {50, 50})->object().AddComponent<engine::Image>();
    Element(canvas, "Cover", {0, 0}, {100, 100})->object().AddComponent<engine::Image>();  // drawn over the shop
    AddButton(&Element(canvas, "Free", {500, 0}, {200, 100})->object(), "free");
    // 3000 units become 1250 px, which puts the centre at x = 1650 on a screen 800 wide.
    AddButton(&Element(canvas, "Away", {3000, 0}, {200, 100})->object(), "away");
    // Lies on the screen, at x = 150, but has neither image nor button to take a press.
    Element(canvas, "Plain", {-600, 0}, {200, 100});
    Element(canvas, "Gone", {-600, 300}, {200, 100})->object().SetActive(false);
}

inline void BuildRunnerLevel() { Object::Create("LevelRoot")->AddComponent<Thrower>(); }

// A script that fails one step, the "FAIL line N: ..." it prints and the text after "found: ".
struct Failing {
    const char* script;
    const char* failedLine;  // "FAIL line N: ..." as printed
    // A fragment is enough, as it is searched for in the whole output.
    const char* found;
};

class ScenarioTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        engine::UiEvents::Install();
        engine::Application::Install();
        EngineTest::SetUp();
        // The centres and sizes in the `expect hit` messages depend on this size. A test that
        // needs another sets it in its body.
        engine::Screen::SetSize(800, 600);
        // Registering hands over the builder without calling it; the objects appear when a script
        // loads the scene.
        engine::SceneManager::Register("RunnerBoot", 0, BuildRunnerBoot);
        engine::SceneManager::Register("RunnerLevel", 1, BuildRunnerLevel);
        engine::SceneManager::Register("HitScreen", 2, BuildHitScreen);
        quitAtFrame = -1;
    }
    void TearDown() override {
        // A reader set by a test may refer to that test's locals, so it is dropped before they can
        // be used again.
        app::Driver::SetCoinReader({});
        engine::SceneManager::ClearRegistry();
        EngineTest::TearDown();
    }

    int Run(const std::string& script) {
        // Emptied first, or Printed() would also find the text of earlier scripts.
        output.str("");
        return app::RunScenarioText(script, output);
    }
    std::string Output() const { return output.str(); }
    bool Printed(const std::string& fragment) const { return Output().find(fragment) != std::string::npos; }

    // Each script, run from a fresh world and store, fails at its line with what was found.
    void ExpectEachFails(std::span<const Failing> cases) {
        for (const Failing& c : cases) {
            SCOPED_TRACE(c.script);
            engine::Runtime::Reset();
            engine::Preferences::DeleteAll();
            EXPECT_EQ(Run(c.script), app::kScenarioFailed);
            // The line break is added here, so `failedLine` must be the complete printed line
            // without its own break.
            EXPECT_TRUE(Printed(std::string(c.failedLine) + "\n  found: ")) << Output();
            EXPECT_TRUE(Printed(c.found)) << Output();
            // Compared with the end of the output, so the summary must come last and count this
            // one script.
            EXPECT_TRUE(Output().ends_with("\n0 passed, 1 failed\n")) << Output();
        }
    }

    std::ostringstream output;
};

}  // namespace scenariotest
