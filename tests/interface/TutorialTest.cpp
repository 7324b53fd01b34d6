// The tutorial: step advance by action and by OK, jumps, typing, the guide
// line and the "TutorialCompleted" key.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "interface/TutorialArrowLine.h"
#include "interface/TutorialManager.h"
#include "interface/TutorialTrigger.h"
#include "tests/interface/InterfaceTest.h"

namespace {

using engine::Object;
using engine::Preferences;
using engine::Vector3;
using Action = TutorialManager::TutorialActionType;
using Step = TutorialManager::TutorialStep;
using Target = Step::TargetType;

// Runs TutorialManager through its steps, both by reported actions and by the OK button, and
// checks the step index, the panel, the typed text, the sounds, the guide line and the stored
// "TutorialCompleted" key. MakeTutorial wires a manager with its panel and line, and the first
// frame then opens step 0; until then the index is -1. Once the last step is done the index equals
// the number of steps and the key is written, which also stops later reports. Further tests take
// the guide line alone, and then trigger volumes that report an action when the player walks in.
engine::Asset<engine::AudioClip> Clip(const char* name, float length) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->length = length;
    return clip;
}

// By default a step waits for its action and points the guide line nowhere. With wait false the
// action is ignored and only OK moves on.
Step MakeStep(std::string message, Action action, bool wait = true, Target target = Target::None) {
    Step step;
    step.message = std::move(message);
    step.actionType = action;
    step.waitForTrigger = wait;
    step.targetType = target;
    return step;
}

class TutorialTest : public interfacetest::InterfaceTest {
protected:
    // A manager with a panel, label, OK button, sounds and a guide line; not started yet.
    TutorialManager* MakeTutorial(std::vector<Step> steps) {
        engine::BuildScope scope;
        Object* canvas = Make("Canvas");
        panel = Make("panel", canvas);
        Object* host = Make("TutorialManager");
        tutorial = host->AddComponent<TutorialManager>();
        tutorial->panel = panel;
        tutorial->instructionText = MakeLabel("instructionText", panel);
        ok = MakeButton("okButton", panel);
        tutorial->okButton = ok;
        tutorial->audioSource = host->AddComponent<engine::AudioSource>();
        // Keeps the source from playing by itself, so the audio log holds only sounds the tutorial
        // asked for.
        tutorial->audioSource->playOnAwake = false;
        tutorial->typeSound = Clip("type", 0.02f);
        Object* lineObject = Make("TutorialArrowLine");
        // Added before TutorialArrowLine, which works on the renderer of its own object.
        lineObject->AddComponent<engine::LineRenderer>();
        arrow = lineObject->AddComponent<TutorialArrowLine>();
        arrow->startPosition = &Make("start")->transform();
        arrow->seedShop = &Make("seedShopMark")->transform();
        arrow->plantPos = &Make("plantMark")->transform();
        arrow->basePose = &Make("baseMark")->transform();
        // Away from the origin, so a line end at {5, 0, 0} cannot be mistaken for a point that was
        // left at zero.
        arrow->seedShop->SetPosition({5, 0, 0});
        tutorial->arrowLine = arrow;
        tutorial->steps = std::move(steps);
        return tutorial;
    }
    static void Start() { Frames(1); }
    int Current() const { return tutorial->GetCurrentStepIndex(); }
    // A missing key reads as 0 and so counts as not completed.
    bool Completed() const { return Preferences::GetInt("TutorialCompleted", 0) == 1; }

    TutorialManager* tutorial = nullptr;
    TutorialArrowLine* arrow = nullptr;
    Object* panel = nullptr;
    engine::Button* ok = nullptr;
};

TEST_F(TutorialTest, ActionsAdvanceAndALaterActionJumpsPastTheStepsBetween) {
    MakeTutorial({MakeStep("Buy", Action::BuySeed), MakeStep("Select", Action::SelectSeed),
                  MakeStep("Plant", Action::PlantSeed)});
    EXPECT_EQ(Current(), -1);
    tutorial->TriggerNextStep(Action::BuySeed);  // before the first step: ignored
    Start();
    EXPECT_EQ(Current(), 0);
    tutorial->TriggerNextStep(Action::BuySeed);
    EXPECT_EQ(Current(), 1);
    tutorial->TriggerNextStep(Action::BuySeed);  // only an earlier step has it
    EXPECT_EQ(Current(), 1);
    tutorial->TriggerNextStep(Action::KillZorblin);  // no step has it
    EXPECT_EQ(Current(), 1);
    EXPECT_FALSE(Completed());
    const int saves = Preferences::SaveCount();
    // From step 1 the search runs forward and finds PlantSeed at step 2. That step is taken as
    // done too, so the index goes to 3, the number of steps, and the tutorial ends.
    tutorial->TriggerNextStep(Action::PlantSeed);  // step 2 counts as done: the end
    EXPECT_EQ(Current(), 3);
    EXPECT_TRUE(Completed());
    // Ending the tutorial writes to storage once, so the key is kept even if the game closes right
    // after.
    EXPECT_EQ(Preferences::SaveCount(), saves + 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(arrow->object().activeSelf());
    tutorial->TriggerNextStep(Action::PlantSeed);  // after the end: ignored
    EXPECT_EQ(Current(), 3);
}

TEST_F(TutorialTest, AStepThatWaitsForNoActionIgnoresReportsAndOnlyOkAdvances) {
    // Both steps name BuySeed on purpose: the report must neither complete the current step nor
    // jump ahead to the next one, which does wait for it.
    MakeTutorial({MakeStep("Welcome", Action::BuySeed, false), MakeStep("Buy", Action::BuySeed)});
    Start();
    tutorial->TriggerNextStep(Action::BuySeed);
    EXPECT_EQ(Current(), 0);
    ok->Click();
    EXPECT_EQ(Current(), 1);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(TutorialTest, OkOnAWaitingStepHidesThePanelAndTheActionBringsItBackWithTheNextStep) {
    MakeTutorial({MakeStep("Buy", Action::BuySeed), MakeStep("Select", Action::SelectSeed)});
    Start();
    // OK on a waiting step only puts the message away. The index stays, as the step is finished by
    // its action alone.
    ok->Click();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(Current(), 0);
    tutorial->TriggerNextStep(Action::BuySeed);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Current(), 1);
}

TEST_F(TutorialTest, TypingShowsOneCharacterPerTickWithAClickEachAndStopsWhilePaused) {
    const std::string message = "Walk to the seed stand and buy a seed!!!";  // 40 characters
    ASSERT_EQ(message.size(), 40u);
    MakeTutorial({MakeStep(message, Action::BuySeed)});
    // Cleared before the first frame, because the first character clicks right there.
    engine::AudioLog::Clear();
    Start();
    EXPECT_EQ(tutorial->instructionText->text, "W");  // the first at once
    // One character at the start and one for each 0.03 s frame make four: "Walk".
    Frames(3, 0.03f);
    EXPECT_EQ(tutorial->instructionText->text, "Walk");
    // With the time scale at 0 the frames still run but game time stands still, so the typing must
    // not move on.
    engine::Time::SetTimeScale(0);
    Frames(10, 0.03f);
    EXPECT_EQ(tutorial->instructionText->text, "Walk");
    engine::Time::SetTimeScale(1);
    // 36 characters are left and 40 frames run, so the last few frames find the message complete
    // and must add neither text nor clicks.
    Frames(40, 0.03f);
    EXPECT_EQ(tutorial->instructionText->text, message);
    int clicks = 0;
    for (const auto& e : engine::AudioLog::Events())
        if (e.clip == "type") {
            ++clicks;
            EXPECT_FLOAT_EQ(e.volume, 0.15f);
        }
    // One for each of the 40 characters, spaces included.
    EXPECT_EQ(clicks, 40);
}

TEST_F(TutorialTest, ANewStepRestartsTheTyping) {
    MakeTutorial({MakeStep("A long first message", Action::BuySeed), MakeStep("Next", Action::SelectSeed)});
    Start();
    Frames(2, 0.03f);
    // Comes while the first message is still being typed, so its routine has to be stopped; left
    // running, it would mix its characters into the new text.
    tutorial->TriggerNextStep(Action::BuySeed);
    EXPECT_EQ(tutorial->instructionText->text, "N");
    Frames(10, 0.03f);
    EXPECT_EQ(tutorial->instructionText->text, "Next");
}

TEST_F(TutorialTest, TheGuideLineFollowsTheStepsTargets) {
    MakeTutorial({MakeStep("Buy", Action::BuySeed, true, Target::SeedShop),
                  MakeStep("Look", Action::SelectSeed, true, Target::None),
                  MakeStep("Base", Action::PlaceZorblin, true, Target::Base)});
    Start();
    EXPECT_TRUE(arrow->object().activeSelf());
    EXPECT_TRUE(arrow->Line()->enabled());
    EXPECT_EQ(arrow->targetPosition.get(), arrow->seedShop.get());
    // The target is chosen as the step opens, but the points are written by the line's own update,
    // one frame later.
    Frames(1);
    EXPECT_EQ(arrow->Line()->GetPosition(1), (engine::Vector3{5, 0, 0}));
    tutorial->TriggerNextStep(Action::BuySeed);
    // A step without a target hides the whole object, so the step after it has to activate the
    // object again as well as the renderer.
    EXPECT_FALSE(arrow->object().activeSelf());
    tutorial->TriggerNextStep(Action::SelectSeed);
    EXPECT_TRUE(arrow->object().activeSelf());
    EXPECT_TRUE(arrow->Line()->enabled());
    EXPECT_EQ(arrow->targetPosition.get(), arrow->basePose.get());
}

TEST_F(TutorialTest, ExtraEffectsShowOnlyWithTheirStepAndStepSoundsPlayOnce) {
    std::vector<Step> steps = {MakeStep("One", Action::BuySeed), MakeStep("Two", Action::SelectSeed)};
    Object* glow = Make("glow");
    // The effect object belongs to the step that names it: shown when that step opens and hidden
    // when the next one does.
    steps[0].extraEffect = glow;
    steps[1].stepSound = Clip("ding", 0.3f);
    MakeTutorial(std::move(steps));
    Start();
    EXPECT_TRUE(glow->activeSelf());
    tutorial->TriggerNextStep(Action::BuySeed);
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_EQ(engine::AudioLog::Count(engine::AudioEvent::OneShot, "ding"), 1);
}

TEST_F(TutorialTest, ACompletedTutorialDeactivatesItselfAndIgnoresReports) {
    // Stored before the manager's first frame, which is when it decides whether to begin at all.
    Preferences::SetInt("TutorialCompleted", 1);
    MakeTutorial({MakeStep("Buy", Action::BuySeed)});
    Start();
    EXPECT_FALSE(tutorial->object().activeSelf());
    EXPECT_EQ(Current(), -1);
    tutorial->TriggerNextStep(Action::BuySeed);
    EXPECT_EQ(Current(), -1);
    // The static way in, used by the gameplay, has to be as quiet as the direct call above.
    TutorialManager::Report(Action::BuySeed);
    EXPECT_EQ(Current(), -1);
}

TEST_F(TutorialTest, AnEmptyStepListEndsAtOnceAndStoresTheKey) {
    // With no steps, index 0 is already past the end, so the first frame goes straight to the
    // ending.
    MakeTutorial({});
    Start();
    EXPECT_TRUE(Completed());
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(TutorialTest, StartTutorialGoesBackToTheFirstStep) {
    MakeTutorial({MakeStep("One", Action::BuySeed), MakeStep("Two", Action::SelectSeed)});
    Start();
    tutorial->TriggerNextStep(Action::BuySeed);
    // Starts over from any step; here the index was 1.
    tutorial->StartTutorial();
    EXPECT_EQ(Current(), 0);
}

TEST_F(TutorialTest, TheLastManagerCreatedWins) {
    MakeTutorial({});
    TutorialManager* first = tutorial;
    // The first manager is still alive at this point, so the newer one replaces it as Instance
    // rather than being turned away.
    MakeTutorial({});
    EXPECT_EQ(TutorialManager::Instance.get(), tutorial);
    EXPECT_NE(first, tutorial);
}

// --- the guide line on its own

class GuideLineTest : public interfacetest::InterfaceTest {};

TEST_F(GuideLineTest, TwoPointsFromTheStartToTheTargetOnlyWhileBothAreSet) {
    Object* object = Make("TutorialArrowLine");
    auto* renderer = object->AddComponent<engine::LineRenderer>();
    auto* line = object->AddComponent<TutorialArrowLine>();
    EXPECT_EQ(TutorialArrowLine::instance.get(), line);
    // Size and visibility are settled as the component is added, before any frame: two points, and
    // the renderer off until it is asked to show.
    EXPECT_EQ(renderer->positionCount(), 2);
    EXPECT_FALSE(renderer->enabled());

    Object* start = Make("start");
    start->transform().SetPosition({1, 0, 0});
    line->startPosition = &start->transform();
    // Only the start is set, so the update must leave both points alone instead of reading a
    // missing target.
    Frames(1);
    EXPECT_EQ(renderer->GetPosition(0), Vector3::zero());  // no target yet: the points stay

    Object* target = Make("target");
    target->transform().SetPosition({0, 0, 9});
    line->targetPosition = &target->transform();
    line->ShowLine();
    Frames(1);
    EXPECT_TRUE(renderer->enabled());
    EXPECT_EQ(renderer->GetPosition(0), (Vector3{1, 0, 0}));
    EXPECT_EQ(renderer->GetPosition(1), (Vector3{0, 0, 9}));
    line->HideLine();
    EXPECT_FALSE(renderer->enabled());
    // Hiding turns off the renderer and the object, and ShowLine has to undo both.
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(GuideLineTest, ALineFirstWokenByShowLineShows) {
    Object* object = Make("TutorialArrowLine");
    // Made inactive before the components are added, so their wake-up code has not run when
    // HideLine and ShowLine are called.
    object->SetActive(false);
    auto* renderer = object->AddComponent<engine::LineRenderer>();
    auto* line = object->AddComponent<TutorialArrowLine>();
    line->HideLine();  // not created yet: stays hidden
    EXPECT_FALSE(object->activeSelf());
    // Activating the object wakes the component, and waking turns the renderer off, as the test
    // above shows. ShowLine must therefore enable the renderer after the activation, or the first
    // call would show nothing.
    line->ShowLine();
    EXPECT_TRUE(object->activeSelf());
    EXPECT_TRUE(renderer->enabled());
    EXPECT_EQ(renderer->positionCount(), 2);
}

}  // namespace

// --- trigger volumes and the gameplay's reports

class TutorialTriggerTest : public TutorialTest {
protected:
    // The box stays at the origin and reaches 1 unit each way, which is where Visit takes the
    // walker.
    TutorialTrigger* MakeTrigger(Action action, int requiredStep) {
        Object* volume = Make("TutorialTrigger");
        auto* box = volume->AddComponent<engine::BoxCollider>();
        box->size = {2, 2, 2};
        box->isTrigger = true;
        auto* trigger = volume->AddComponent<TutorialTrigger>();
        trigger->triggerAction = action;
        trigger->requiredStep = requiredStep;
        return trigger;
    }
    // Starts at x = 20, far outside the box, so that creating a walker does not set off a trigger.
    static Object* Walker(const char* tag) {
        Object* walker = Make(tag);
        walker->tag = tag;
        walker->transform().SetPosition({20, 0, 0});
        walker->AddComponent<engine::SphereCollider>();
        return walker;
    }
    // Goes in and comes out again, with frames for physics after each move. Ending outside makes
    // the next Visit a new entry.
    static void Visit(Object* walker) {
        walker->transform().SetPosition({0, 0, 0});
        Frames(3);
        walker->transform().SetPosition({20, 0, 0});
        Frames(3);
    }
};

TEST_F(TutorialTriggerTest, ATriggerWorksOnlyAtItsStepThenRemovesItself) {
    MakeTutorial({MakeStep("One", Action::BuySeed), MakeStep("Two", Action::SelectSeed),
                  MakeStep("Base", Action::PlaceZorblin), MakeStep("End", Action::None, false)});
    Start();
    // A Handle and not a raw pointer, because it turns false once the object is destroyed, which
    // is how the test sees the volume remove itself.
    engine::Handle<Object> volume(&MakeTrigger(Action::PlaceZorblin, 2)->object());
    Object* player = Walker("Player");
    tutorial->TriggerNextStep(Action::BuySeed);
    Visit(player);  // step 1: nothing, and it stays
    EXPECT_EQ(Current(), 1);
    EXPECT_TRUE(volume);

    Object* enemy = Walker("Enemy");
    tutorial->TriggerNextStep(Action::SelectSeed);
    Visit(enemy);  // not the player
    EXPECT_EQ(Current(), 2);
    Visit(player);
    EXPECT_EQ(Current(), 3);
    // The volume goes only after it has really reported: the visit at the wrong step and the
    // enemy's visit both left it in place.
    EXPECT_FALSE(volume);
}

TEST_F(TutorialTriggerTest, ANegativeStepWorksAtAnyStepAndCanStay) {
    MakeTutorial({MakeStep("One", Action::BuySeed), MakeStep("Two", Action::PlaceZorblin),
                  MakeStep("Three", Action::PlaceZorblin)});
    Start();
    TutorialTrigger* trigger = MakeTrigger(Action::PlaceZorblin, -1);
    // The volume has to outlast its first use, as the second visit needs it again.
    trigger->destroyAfterTrigger = false;
    Object* player = Walker("Player");
    // PlaceZorblin is first found at step 1, so step 0 is skipped, step 1 counts as done and the
    // index becomes 2. The next visit completes step 2 and so the tutorial.
    Visit(player);  // jumps from step 0 past step 1
    EXPECT_EQ(Current(), 2);
    Visit(player);
    EXPECT_EQ(Current(), 3);
    EXPECT_TRUE(Completed());
    EXPECT_FALSE(trigger->object().IsDestroyed());
}

TEST_F(TutorialTest, ReportsGoThroughOnlyWhileTheTutorialRuns) {
    MakeTutorial({MakeStep("One", Action::BuySeed), MakeStep("Two", Action::SelectSeed)});
    Start();
    TutorialManager::Report(Action::BuySeed);
    EXPECT_EQ(Current(), 1);
    // The manager itself still waits at step 1 for SelectSeed, so it is Report that reads the key
    // at each call and holds the action back.
    Preferences::SetInt("TutorialCompleted", 1);  // written elsewhere: the reporters stop
    TutorialManager::Report(Action::SelectSeed);
    EXPECT_EQ(Current(), 1);
    EXPECT_FALSE(TutorialManager::IsRunning());
}
