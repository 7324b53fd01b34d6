// Scene loads: when they take effect, which objects go and which stay, and the
// loaded event's handlers.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Object;
using engine::SceneManager;

// Loads small registered scenes and checks when the switch happens, which objects survive it and
// in what order callbacks run. SetUp registers the builders of Boot and Garden and puts Boot in
// place without running a frame; a test then requests another load and lets Frames carry it out.
// Tracker components append their create, start and destroy callbacks to this shared vector, so it
// has to be cleared before each test builds its scenes.
std::vector<std::string> calls;

class Tracker : public engine::Component {
public:
    explicit Tracker(std::string n) : id(std::move(n)) {}
    std::string id;
    int frames = 0;
    void OnCreate() override { calls.push_back(id + ".create"); }
    void OnStart() override { calls.push_back(id + ".start"); }
    void OnUpdate() override { ++frames; }
    void OnDestroy() override { calls.push_back(id + ".destroy"); }
    // Never returns, so it ends only from outside. ticks is 1 right after the start and grows by
    // one with each frame.
    engine::Routine Count() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame();
        }
    }
    int ticks = 0;
};

class SceneTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
        // The registry is static and outlives a test, so it is emptied before the same names and
        // indexes are registered again.
        SceneManager::ClearRegistry();
        SceneManager::Register("Boot", 0, [] {
            auto* keep = Object::Create("Keeper");
            keep->AddComponent<Tracker>("keeper");
            // Marks the object as persistent: later loads destroy BootOnly but leave Keeper and
            // its component alive.
            Object::DontDestroyOnLoad(keep);
            Object::Create("BootOnly")->AddComponent<Tracker>("boot");
        });
        SceneManager::Register("Garden", 1, [] { Object::Create("Plot")->AddComponent<Tracker>("plot"); });
        SceneManager::LoadScene(0);
        // LoadScene only records the request. Applying it here makes Boot active with no frame
        // run, so OnStart and the frame counts are still to come when a test begins.
        SceneManager::ApplyPendingLoad();
    }
};

TEST_F(SceneTest, ALoadTakesEffectAtTheFrameBoundary) {
    SceneManager::LoadScene("Garden");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Boot");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Garden");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}

TEST_F(SceneTest, OldSceneObjectsGoAndPersistentOnesStayWithTheirRoutines) {
    auto* keeper = Object::FindObjectOfType<Tracker>();
    // Both Boot objects carry a Tracker, so this makes sure the search returned the persistent one
    // before the pointer is used across the load.
    ASSERT_EQ(keeper->id, "keeper");
    keeper->StartRoutine(keeper->Count());
    SceneManager::LoadScene("Garden");
    Frames(3);
    std::vector<std::string> names;
    for (Object* o : SceneManager::RootObjects()) names.push_back(o->name);
    // Objects of the active scene are listed ahead of the persistent ones, although Keeper was
    // created first.
    EXPECT_EQ(names, (std::vector<std::string>{"Plot", "Keeper"}));
    // One tick from the start itself plus one for each of the three frames; frames has no such
    // extra and stays at 3.
    EXPECT_EQ(keeper->ticks, 4);
    EXPECT_EQ(keeper->frames, 3);
    // boot.start is there because the first frame still runs the old scene and switches only at
    // its end. Plot is created at that point and started in the next frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"keeper.create", "boot.create", "keeper.start", "boot.start",
                                               "boot.destroy", "plot.create", "plot.start", }));
}

TEST_F(SceneTest, SceneLoadedRunsAfterTheNewObjectsAreCreated) {
    std::vector<std::string> seen;
    // Added once Boot is in place, so the Garden load is the only one it hears of.
    SceneManager::sceneLoaded.Add([&](engine::Scene s, engine::LoadSceneMode) {
        seen.push_back(s.name + ":" + (Object::FindObjectOfType<Tracker>() ? "objects" : "none"));
    });
    SceneManager::LoadScene(1);
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"Garden:objects"}));
}

TEST_F(SceneTest, UnknownSceneLogsAndChangesNothing) {
    SceneManager::LoadScene("Nowhere");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Boot");
    EXPECT_EQ(log->Count("Scene 'Nowhere' couldn't be loaded"), 1);
}

TEST_F(SceneTest, ReloadingTheActiveSceneRebuildsIt) {
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
    Frames(1);
    // Counted from SetUp on: one from the first build and one from the reload, with a single
    // destroy between them.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "boot.create"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "boot.destroy"), 1);
    // The builder makes a second keeper; the first one survived the load.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "keeper.create"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "keeper.destroy"), 0);
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndThenSwitches) {
    auto load = SceneManager::LoadSceneAsync("Garden");
    std::vector<float> progress;
    while (!load->isDone) {
        Frames(1);
        progress.push_back(load->progress);
        // Stops the loop if isDone is never set; a working load needs four frames.
        ASSERT_LT(progress.size(), 10u);
    }
    // One reading after each frame: three steps of loading, then 1 in the frame that makes the
    // switch.
    EXPECT_EQ(progress, (std::vector<float>{0.3f, 0.6f, 0.9f, 1.0f}));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Garden");
}

TEST_F(SceneTest, AFailingSceneLoadedHandlerIsLoggedAndTheFrameEnds) {
    std::vector<std::string> seen;
    SceneManager::sceneLoaded.Add([](engine::Scene, engine::LoadSceneMode) { throw std::runtime_error("no clip"); });
    // Added after the failing handler, so it shows that an exception in one handler doesn't keep
    // the next from running.
    SceneManager::sceneLoaded.Add([&](engine::Scene s, engine::LoadSceneMode) { seen.push_back(s.name); });
    SceneManager::LoadScene("Garden");
    EXPECT_NO_THROW(Frames(1));
    // The exception must not leave the runtime marked as inside a frame, or the next one could not
    // run normally.
    EXPECT_FALSE(engine::Runtime::InFrame());
    EXPECT_EQ(seen, std::vector<std::string>{"Garden"});
    EXPECT_EQ(log->Count("Failure in sceneLoaded handler: no clip"), 1);
    Frames(1);
    // Passing false leaves out the persistent objects, so the first entry is Plot. It was made at
    // the end of the previous frame and has had exactly one update.
    EXPECT_EQ(SceneManager::RootObjects(false)[0]->GetComponent<Tracker>()->frames, 1);
}

// Leaves something behind when it goes, as a careless cleanup would.
class LeavesAGhost : public engine::Component {
public:
    void OnDisable() override { Object::Create("DisableGhost")->AddComponent<Tracker>("disable-ghost"); }
    void OnDestroy() override { Object::Create("DestroyGhost")->AddComponent<Tracker>("destroy-ghost"); }
};

TEST_F(SceneTest, ObjectsMadeWhileTheOldSceneUnloadsBelongToTheNewOne) {
    SceneManager::Register("Shed", 2, [] { Object::Create("Shed")->AddComponent<LeavesAGhost>(); });
    SceneManager::LoadScene("Shed");
    Frames(1);
    // Drops what came before, so that the trace below holds only the unloading of Shed and the
    // building of Garden.
    calls.clear();
    SceneManager::LoadScene("Garden");
    Frames(1);
    std::vector<std::string> names;
    for (Object* o : SceneManager::RootObjects(false)) names.push_back(o->name);
    // The ghosts come first because they were made during the unload, before Garden's builder ran,
    // and OnDisable precedes OnDestroy.
    EXPECT_EQ(names, (std::vector<std::string>{"DisableGhost", "DestroyGhost", "Plot"}));
    // Woken with the new scene's objects, after its build.
    EXPECT_EQ(calls, (std::vector<std::string>{"disable-ghost.create", "destroy-ghost.create", "plot.create"}));
    // Leaving Garden proves whose the ghosts are: as objects of that scene they are destroyed with
    // it, once each.
    SceneManager::LoadScene("Boot");
    Frames(1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "disable-ghost.destroy"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "destroy-ghost.destroy"), 1);
}

}  // namespace
