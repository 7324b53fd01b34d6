// Scene loads, persistent objects, templates, handles and static events.

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Object;
using engine::SceneManager;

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
        SceneManager::ClearRegistry();
        SceneManager::Register("Boot", 0, [] {
            auto* keep = Object::Create("Keeper");
            keep->AddComponent<Tracker>("keeper");
            Object::DontDestroyOnLoad(keep);
            Object::Create("BootOnly")->AddComponent<Tracker>("boot");
        });
        SceneManager::Register("Garden", 1, [] { Object::Create("Plot")->AddComponent<Tracker>("plot"); });
        SceneManager::LoadScene(0);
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
    ASSERT_EQ(keeper->id, "keeper");
    keeper->StartRoutine(keeper->Count());
    SceneManager::LoadScene("Garden");
    Frames(3);
    std::vector<std::string> names;
    for (Object* o : SceneManager::RootObjects()) names.push_back(o->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Plot", "Keeper"}));
    EXPECT_EQ(keeper->ticks, 4);
    EXPECT_EQ(keeper->frames, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"keeper.create", "boot.create", "keeper.start", "boot.start",
                                               "boot.destroy", "plot.create", "plot.start", }));
}

TEST_F(SceneTest, SceneLoadedRunsAfterTheNewObjectsAreCreated) {
    std::vector<std::string> seen;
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
        ASSERT_LT(progress.size(), 10u);
    }
    EXPECT_EQ(progress, (std::vector<float>{0.3f, 0.6f, 0.9f, 1.0f}));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Garden");
}

// --- handles

TEST_F(SceneTest, HandlesGoMissingOnDestroyAndDereferencingOneFailsCleanly) {
    auto* o = Object::Create("Target");
    auto* child = Object::Create("Child", &o->transform());
    engine::Handle<Object> h(o);
    engine::Handle<Tracker> ch(child->AddComponent<Tracker>("child"));
    engine::Handle<Tracker> never;
    EXPECT_TRUE(h && ch);
    Object::Destroy(o);
    EXPECT_FALSE(h);
    EXPECT_FALSE(ch);  // children go with their parent, at once
    EXPECT_TRUE(never.IsMissing());
    EXPECT_THROW((void)ch->id, engine::MissingReference);
    Frames(1);  // memory freed at the end of the frame; the handle still reads missing
    EXPECT_EQ(h.get(), nullptr);
}

TEST_F(SceneTest, AFailingSceneLoadedHandlerIsLoggedAndTheFrameEnds) {
    std::vector<std::string> seen;
    SceneManager::sceneLoaded.Add([](engine::Scene, engine::LoadSceneMode) { throw std::runtime_error("no clip"); });
    SceneManager::sceneLoaded.Add([&](engine::Scene s, engine::LoadSceneMode) { seen.push_back(s.name); });
    SceneManager::LoadScene("Garden");
    EXPECT_NO_THROW(Frames(1));
    EXPECT_FALSE(engine::Runtime::InFrame());
    EXPECT_EQ(seen, std::vector<std::string>{"Garden"});
    EXPECT_EQ(log->Count("Failure in sceneLoaded handler: no clip"), 1);
    Frames(1);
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
    calls.clear();
    SceneManager::LoadScene("Garden");
    Frames(1);
    std::vector<std::string> names;
    for (Object* o : SceneManager::RootObjects(false)) names.push_back(o->name);
    EXPECT_EQ(names, (std::vector<std::string>{"DisableGhost", "DestroyGhost", "Plot"}));
    // Woken with the new scene's objects, after its build.
    EXPECT_EQ(calls, (std::vector<std::string>{"disable-ghost.create", "destroy-ghost.create", "plot.create"}));
    SceneManager::LoadScene("Boot");
    Frames(1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "disable-ghost.destroy"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "destroy-ghost.destroy"), 1);
}

// Real-time delayed calls end with their owner: the scene they were made in, or a component.
TEST_F(SceneTest, DelayedCallsEndWithTheSceneOrTheComponentThatOwnsThem) {
    std::vector<std::string> fired;
    auto* keeper = Object::FindObjectOfType<Tracker>();
    auto* boot = SceneManager::RootObjects(false)[0]->GetComponent<Tracker>();
    engine::Tweens::DelayedCall(0.5f, [&] { fired.push_back("scene"); });
    engine::Tweens::DelayedCall(*boot, 0.5f, [&] { fired.push_back("boot"); });
    engine::Tweens::DelayedCall(*keeper, 0.5f, [&] { fired.push_back("keeper"); });
    SceneManager::LoadScene("Garden");
    Frames(60);
    EXPECT_EQ(fired, std::vector<std::string>{"keeper"});
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

// A handle names one object for good: a new object at a freed one's address is another.
class Reused : public engine::Component {
public:
    static void* operator new(size_t size) {
        EXPECT_LE(size, sizeof(slot));
        return slot;
    }
    static void operator delete(void*) {}
    alignas(std::max_align_t) static inline unsigned char slot[512];
};

TEST_F(SceneTest, AStaleHandleDiffersFromANewObjectAtTheSameAddress) {
    auto* first = Object::Create("First")->AddComponent<Reused>();
    engine::Handle<Reused> stale(first);
    engine::Handle<engine::Component> staleBase(first);
    Object::Destroy(&first->object());
    Frames(1);
    auto* second = Object::Create("Second")->AddComponent<Reused>();
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    engine::Handle<Reused> fresh(second);
    EXPECT_FALSE(stale == fresh);
    EXPECT_FALSE(stale == second);
    EXPECT_FALSE(staleBase == engine::Handle<engine::Component>(fresh));
    EXPECT_TRUE(fresh == second);
    EXPECT_TRUE(stale == stale);
    EXPECT_TRUE(stale.IsMissing());
}

// --- templates

TEST_F(SceneTest, TemplatesBuildNamedClonesAndExposeTheirOwnValues) {
    calls.clear();
    engine::Template plant("Plant", [](const std::string& root) {
        auto* o = Object::Create(root);
        o->transform().SetLocalScale({2, 2, 2});
        Object::Create("Leaf", &o->transform())->AddComponent<Tracker>("leaf");
        return o;
    });
    EXPECT_EQ(plant.LocalScale(), (engine::Vector3{2, 2, 2}));
    EXPECT_TRUE(calls.empty()) << "the prototype is never activated";
    auto* parent = Object::Create("Bed");
    parent->transform().SetPosition({5, 0, 0});
    auto* clone = engine::Instantiate(plant, {1, 0, 0}, engine::Quaternion::identity(), &parent->transform());
    EXPECT_EQ(clone->name, "Plant(Clone)");
    EXPECT_EQ(clone->transform().position(), (engine::Vector3{1, 0, 0}));
    EXPECT_EQ(clone->transform().localPosition(), (engine::Vector3{-4, 0, 0}));
    EXPECT_EQ(calls, (std::vector<std::string>{"leaf.create"}));
    EXPECT_EQ(Object::FindObjectsOfType<Tracker>().size(), 3u);  // keeper, boot, leaf: no prototype
}

// --- static events

struct Listener : engine::Component {
    std::vector<int> got;
    void On(int v) { got.push_back(v); }
};

TEST_F(SceneTest, EventsRunInSubscriptionOrderOverASnapshotAndRemoveByTargetAndMethod) {
    engine::Event<int> changed;
    std::vector<std::string> order;
    int selfRemoving = 0;
    selfRemoving = changed.Add([&](int) {
        order.push_back("first");
        changed.Remove(selfRemoving);
    });
    auto* l = Object::Create("L")->AddComponent<Listener>();
    changed.Add(l, &Listener::On);
    changed.Add([&](int) { order.push_back("third"); });
    changed.Invoke(7);
    changed.Invoke(8);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third", "third"}));
    EXPECT_EQ(l->got, (std::vector<int>{7, 8}));
    changed.Remove(l, &Listener::On);
    changed.Invoke(9);
    EXPECT_EQ(l->got, (std::vector<int>{7, 8}));
}

// Writes what it hears outside itself, so the record outlives it.
struct Heard : engine::Component {
    Heard(std::string name, std::vector<std::string>& record) : id(std::move(name)), out(&record) {}
    std::string id;
    std::vector<std::string>* out;
    void On(int v) { out->push_back(id + ":" + std::to_string(v)); }
};

TEST_F(SceneTest, EventSkipsADestroyedComponentTarget) {
    // Skipped at once (destroyed, memory still there) and after it is freed; a live one still hears.
    engine::Event<int> changed;
    std::vector<std::string> heard;
    auto* doomed = Object::Create("Doomed")->AddComponent<Heard>("doomed", heard);
    auto* live = Object::Create("Live")->AddComponent<Heard>("live", heard);
    changed.Add(doomed, &Heard::On);
    changed.Add(live, &Heard::On);
    changed.Invoke(1);
    Object::Destroy(&doomed->object());
    changed.Invoke(2);
    Frames(1);  // freed: calling it would touch freed memory
    changed.Invoke(3);
    changed.InvokeGuarded("test", 4);
    EXPECT_EQ(heard, (std::vector<std::string>{"doomed:1", "live:1", "live:2", "live:3", "live:4"}));
}

}  // namespace
