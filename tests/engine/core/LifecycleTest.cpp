// The order and the conditions in which the engine calls a component's hooks.

#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Boundary.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Object;

std::vector<std::string> calls;

class Recorder : public engine::Component {
public:
    explicit Recorder(std::string name = "r") : id(std::move(name)) {}
    std::string id;
    void OnCreate() override { calls.push_back(id + ".create"); }
    void OnEnable() override { calls.push_back(id + ".enable"); }
    void OnStart() override { calls.push_back(id + ".start"); }
    void OnUpdate() override { calls.push_back(id + ".update"); }
    void OnLateUpdate() override { calls.push_back(id + ".late"); }
    void OnDisable() override { calls.push_back(id + ".disable"); }
    void OnDestroy() override { calls.push_back(id + ".destroy"); }
};

class LifecycleTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
};

TEST_F(LifecycleTest, CreationAndEnablingRunInsideAddComponentOnAnActiveObject) {
    auto* o = Object::Create("A");
    o->AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.create", "r.enable"}));
}

TEST_F(LifecycleTest, FirstFrameRunsOnceBeforeTheFirstUpdate) {
    Object::Create("A")->AddComponent<Recorder>();
    calls.clear();
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.start", "r.update", "r.late", "r.update", "r.late"}));
}

TEST_F(LifecycleTest, InactiveObjectGetsCreationOnlyWhenFirstActivated) {
    auto* o = Object::Create("A");
    o->SetActive(false);
    o->AddComponent<Recorder>();
    Frames(1);
    EXPECT_TRUE(calls.empty());
    o->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.create", "r.enable"}));
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.create", "r.enable", "r.disable", "r.enable"}));
}

TEST_F(LifecycleTest, DisablingRunsOnDeactivationAndBeforeDestruction) {
    auto* o = Object::Create("A");
    o->AddComponent<Recorder>();
    Frames(1);
    calls.clear();
    o->SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.disable"}));
    o->SetActive(true);
    calls.clear();
    Object::Destroy(o);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.disable", "r.destroy"}));
    Object::Destroy(o);  // harmless twice, even before the memory is freed
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndStopsTheirUpdates) {
    auto* parent = Object::Create("P");
    auto* child = Object::Create("C", &parent->transform());
    child->AddComponent<Recorder>("c");
    Frames(1);
    calls.clear();
    parent->SetActive(false);
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.disable"}));
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(LifecycleTest, ComponentDestroyedBeforeItsFirstFrameNeverStarts) {
    auto* o = Object::Create("A");
    auto* r = o->AddComponent<Recorder>();
    Object::Destroy(r);
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.create", "r.enable", "r.disable", "r.destroy"}));
}

TEST_F(LifecycleTest, DisabledComponentWaitsForItsFirstFrameUntilEnabled) {
    auto* r = Object::Create("A")->AddComponent<Recorder>();
    r->SetEnabled(false);
    Frames(1);
    calls.clear();
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.enable", "r.start", "r.update", "r.late"}));
}

class Spawner : public engine::Component {
public:
    void OnUpdate() override {
        if (spawned) return;
        spawned = true;
        Object::Create("Spawned")->AddComponent<Recorder>("s");
    }
    bool spawned = false;
};

TEST_F(LifecycleTest, ComponentCreatedDuringAFrameStartsAtTheNextFrame) {
    Object::Create("Spawner")->AddComponent<Spawner>();
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"s.create", "s.enable"}));
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"s.create", "s.enable", "s.start", "s.update", "s.late"}));
}

TEST_F(LifecycleTest, HooksRunInCreationOrderWithinAPhase) {
    for (std::string id : {"a", "b", "c"}) Object::Create(id)->AddComponent<Recorder>(id);
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.start", "b.start", "c.start", "a.update", "b.update", "c.update",
                                               "a.late", "b.late", "c.late"}));
}

TEST_F(LifecycleTest, BuildScopeDefersCreationUntilTheTreeIsBuilt) {
    Recorder* r = nullptr;
    {
        engine::BuildScope scope;
        r = Object::Create("A")->AddComponent<Recorder>();
        r->id = "built";  // scene data set after AddComponent is visible at creation
        EXPECT_TRUE(calls.empty());
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"built.create", "built.enable"}));
}

// Destroys what `target` picks inside its creation hook: its own object, its parent, a sibling component.
class CreationDestroyer : public engine::Component {
public:
    std::function<void(CreationDestroyer&)> target;
    void OnCreate() override {
        calls.push_back("destroyer.create");
        if (target) target(*this);
    }
};

// Records its hooks and whether it reads itself and its object as present at creation.
class LateWatcher : public engine::Component {
public:
    explicit LateWatcher(std::string name) : id(std::move(name)) {}
    std::string id;
    void OnCreate() override {
        calls.push_back(id + ".create" + (engine::Handle<LateWatcher>(this) ? " self" : "") +
                        (engine::Handle<Object>(&object()) ? " object" : ""));
    }
    void OnEnable() override { calls.push_back(id + ".enable"); }
    void OnStart() override { calls.push_back(id + ".start"); }
    void OnUpdate() override { calls.push_back(id + ".update"); }
    void OnDisable() override { calls.push_back(id + ".disable"); }
    void OnDestroy() override { calls.push_back(id + ".destroy"); }
};

TEST_F(LifecycleTest, ACreationHookThatDestroysItsObjectLetsTheOtherComponentsBeCreated) {
    // The object's later components (and a child's) still get their creation hook, reading
    // themselves as missing already; no enabling or first frame follows, then destruction.
    // A component destroyed on its own before its turn is never created.
    struct Case {
        const char* name;
        bool built;          // inside a build scope, else an inactive object activated
        bool child;          // the watchers sit on a child of the destroyer's object
        int destroyWhat;     // 0 its own object, 1 the first watcher alone
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"own object, built", true, false, 0,
         {"destroyer.create", "w1.create", "w2.create", "w1.destroy", "w2.destroy"}},
        {"own object, activated", false, false, 0,
         {"destroyer.create", "w1.create", "w2.create", "w1.destroy", "w2.destroy"}},
        {"the tree above a child", true, true, 0,
         {"destroyer.create", "w1.create", "w2.create", "w1.destroy", "w2.destroy"}},
        {"a sibling component", true, false, 1,
         {"destroyer.create", "w2.create self object", "w2.enable", "w2.start", "w2.update", "w2.update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime::Reset();
        calls.clear();
        Object* host = nullptr;
        {
            std::optional<engine::BuildScope> scope;
            if (c.built) scope.emplace();
            host = Object::Create("Services");
            if (!c.built) host->SetActive(false);
            auto* destroyer = host->AddComponent<CreationDestroyer>();
            Object* holder = c.child ? Object::Create("Child", &host->transform()) : host;
            auto* first = holder->AddComponent<LateWatcher>("w1");
            holder->AddComponent<LateWatcher>("w2");
            destroyer->target = [&c, first](CreationDestroyer& self) {
                if (c.destroyWhat == 0) Object::Destroy(&self.object());
                else Object::Destroy(first);
            };
        }
        if (!c.built) host->SetActive(true);
        Frames(2);
        EXPECT_EQ(calls, c.expected);
    }
}

class Thrower : public engine::Component {
public:
    void OnUpdate() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
    Object::Create("Bad")->AddComponent<Thrower>();
    Object::Create("Good")->AddComponent<Recorder>("g");
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"g.start", "g.update", "g.late"}));
    EXPECT_EQ(log->Count("Failure in Bad Thrower.OnUpdate: boom"), 1);
}

class Focus : public engine::Component {
public:
    void OnApplicationFocus(bool f) override { calls.push_back(f ? "gained" : "lost"); }
};

TEST_F(LifecycleTest, FocusReachesActiveEnabledComponentsOnly) {
    Object::Create("A")->AddComponent<Focus>();
    auto* hidden = Object::Create("B");
    hidden->AddComponent<Focus>();
    hidden->SetActive(false);
    engine::Runtime::SetFocus(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"lost"}));
}

}  // namespace

// --- faults around destroyed objects, builds and hook sets

namespace {

using engine::Handle;

TEST_F(LifecycleTest, AComponentAddedToADestroyedObjectIsRefusedAndNeverRuns) {
    auto* o = Object::Create("Gone");
    Object::Destroy(o);
    auto* r = o->AddComponent<Recorder>();
    EXPECT_TRUE(Handle<Recorder>(r).IsMissing());
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(log->Contains("not added: object 'Gone' is destroyed"));
    Frames(2);
    EXPECT_TRUE(calls.empty());
}

class AddsInDestroy : public engine::Component {
public:
    void OnDisable() override {
        for (int i = 0; i < 16; ++i) object().AddComponent<Recorder>("late");
    }
    void OnDestroy() override {
        for (int i = 0; i < 16; ++i) object().AddComponent<Recorder>("later");
    }
};

TEST_F(LifecycleTest, ComponentsAddedByTheObjectsOwnDestroyHooksNeverRun) {
    auto* o = Object::Create("A");
    o->AddComponent<AddsInDestroy>();
    o->AddComponent<Recorder>("mine");
    Frames(1);
    calls.clear();
    Object::Destroy(o);
    EXPECT_EQ(calls, (std::vector<std::string>{"mine.disable", "mine.destroy"}));
    Frames(2);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(LifecycleTest, AChildMadeBeforeItsParentInOneBuildWakes) {
    Object* child = nullptr;
    {
        engine::BuildScope scope;
        child = Object::Create("Child");
        child->AddComponent<Recorder>("child");
        auto* group = Object::Create("Group");
        group->AddComponent<Recorder>("group");
        child->transform().SetParent(&group->transform());
    }
    EXPECT_TRUE(child->activeInHierarchy());
    // Creation order, whatever the tree's shape.
    EXPECT_EQ(calls, (std::vector<std::string>{"child.create", "child.enable", "group.create", "group.enable"}));
    Frames(1);
    EXPECT_EQ(calls.size(), 10u);  // and both run their frames
}

// Overrides that call the engine's base hooks, as a subclass of a subclass would.
class CallsBase : public engine::Component {
public:
    int updates = 0, lates = 0, fixeds = 0;
    void OnUpdate() override {
        ++updates;
        Component::OnUpdate();
    }
    void OnLateUpdate() override {
        ++lates;
        Component::OnLateUpdate();
    }
    void OnFixedUpdate() override {
        ++fixeds;
        Component::OnFixedUpdate();
    }
};

class InheritsHooks : public CallsBase {};

TEST_F(LifecycleTest, HooksKeepRunningWhenAnOverrideCallsTheBase) {
    auto* direct = Object::Create("A")->AddComponent<CallsBase>();
    CallsBase* inherited = Object::Create("B")->AddComponent<InheritsHooks>();
    Frames(4, 0.02f);  // one fixed step a frame
    for (CallsBase* c : {direct, inherited}) {
        EXPECT_EQ(c->updates, 4);
        EXPECT_EQ(c->lates, 4);
        EXPECT_EQ(c->fixeds, 4);
    }
}

// Reads, inside its own disabling and destruction, whether handles to itself,
// its object and its object's child still read present.
class SelfWatcher : public engine::Component {
public:
    Handle<Object> child;
    void OnDisable() override { Record("disable"); }
    void OnDestroy() override { Record("destroy"); }
    void Record(const std::string& hook) {
        calls.push_back(hook + (Handle<SelfWatcher>(this) ? " self" : "") +
                        (Handle<Object>(&object()) ? " object" : "") + (child ? " child" : ""));
    }
};

TEST_F(LifecycleTest, HandlesToADestroyedTreeReadMissingInsideItsOwnHooks) {
    auto* o = Object::Create("Root");
    auto* watcher = o->AddComponent<SelfWatcher>();
    watcher->child = Object::Create("Leaf", &o->transform());
    Frames(1);
    calls.clear();
    Object::Destroy(o);
    EXPECT_EQ(calls, (std::vector<std::string>{"disable", "destroy"}));
}

TEST_F(LifecycleTest, ComponentsDestroyedOnALivingObjectAreFreedAtTheEndOfTheFrame) {
    auto* o = Object::Create("Host");
    for (int i = 0; i < 1000; ++i) Object::Destroy(o->AddComponent<Recorder>());
    Frames(1);
    EXPECT_EQ(o->Components().size(), 1u);  // the transform
    auto* kept = o->AddComponent<Recorder>("kept");
    Object::Destroy(o->AddComponent<Recorder>("dropped"));
    calls.clear();
    Frames(2);
    EXPECT_EQ(o->Components().size(), 2u);
    EXPECT_EQ(o->GetComponent<Recorder>(), kept);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept.start", "kept.update", "kept.late", "kept.update", "kept.late"}));
}

TEST_F(LifecycleTest, AComponentCreatedByAMainThreadCallbackStartsAtTheNextFrame) {
    engine::MainThreadQueue::Post([] { Object::Create("FromCallback")->AddComponent<Recorder>("cb"); });
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"cb.create", "cb.enable"}));
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"cb.create", "cb.enable", "cb.start", "cb.update", "cb.late"}));
}

TEST_F(LifecycleTest, AFailingMainThreadCallbackGoesThroughTheBoundary) {
    engine::MainThreadQueue::Post([] { throw std::runtime_error("reward lookup failed"); });
    Frames(1);
    EXPECT_EQ(engine::Boundary::FailureCount(), 1);
    EXPECT_TRUE(log->Contains("Failure in main-thread callback: reward lookup failed"));
}

// Shows the objects it is given in its own every-frame hook, once.
class Shower : public engine::Component {
public:
    std::vector<Object*> show;
    void OnUpdate() override {
        calls.push_back("shower.update");
        for (Object* o : show) o->SetActive(true);
        show.clear();
    }
};

TEST_F(LifecycleTest, ComponentsShownAgainDuringAPhaseKeepCreationOrder) {
    // Hidden components leave the phase lists (many hidden at once: the lists are compacted);
    // shown again inside a phase, one made after the running component runs in that phase,
    // one made before it at the next frame, each in creation order.
    auto* early = Object::Create("Early")->AddComponent<Recorder>("early");
    auto* shower = Object::Create("Shower")->AddComponent<Shower>();
    auto* late = Object::Create("Late")->AddComponent<Recorder>("late");
    std::vector<Object*> fillers;
    for (int i = 0; i < 200; ++i) fillers.push_back(Object::Create("Filler"));
    for (Object* f : fillers) f->AddComponent<Recorder>("filler");
    Frames(1);
    for (Object* o : {&early->object(), &late->object()}) o->SetActive(false);
    for (Object* f : fillers) f->SetActive(false);
    Frames(1);  // compacted at its end
    calls.clear();
    shower->show = {&late->object(), &early->object(), fillers[7]};
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"shower.update", "late.enable", "early.enable", "filler.enable",
                                               "late.update", "filler.update", "early.late", "late.late",
                                               "filler.late"}));
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"early.update", "shower.update", "late.update", "filler.update",
                                               "early.late", "late.late", "filler.late"}));
}

TEST_F(LifecycleTest, AComponentWaitingOnAnInactiveObjectStartsInCreationOrderOnceShown) {
    // Hidden before its first frame, it waits as long as it stays hidden; shown after a newer
    // component was made, it still starts first. Shown by a main-thread callback, it starts in
    // that same frame.
    auto* pooled = Object::Create("Pooled");
    pooled->AddComponent<Recorder>("pooled");
    pooled->SetActive(false);
    auto* queued = Object::Create("Queued");
    queued->AddComponent<Recorder>("queued");
    queued->SetActive(false);
    Frames(5);
    calls.clear();
    Object::Create("New")->AddComponent<Recorder>("new");
    pooled->SetActive(true);
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"new.create", "new.enable", "pooled.enable", "pooled.start", "new.start",
                                               "pooled.update", "new.update", "pooled.late", "new.late"}));
    calls.clear();
    engine::MainThreadQueue::Post([queued] { queued->SetActive(true); });
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"queued.enable", "queued.start", "pooled.update", "queued.update",
                                               "new.update", "pooled.late", "queued.late", "new.late"}));
}

class DeltaReader : public engine::Component {
public:
    std::vector<float> fixed, frame;
    void OnFixedUpdate() override { fixed.push_back(engine::Time::deltaTime()); }
    void OnUpdate() override { frame.push_back(engine::Time::deltaTime()); }
};

TEST_F(LifecycleTest, DeltaTimeReadsTheFixedStepInsideFixedHooks) {
    auto* reader = Object::Create("Reader")->AddComponent<DeltaReader>();
    Frames(3, 1.0f / 30.0f);
    ASSERT_FALSE(reader->fixed.empty());
    for (float d : reader->fixed) EXPECT_FLOAT_EQ(d, 0.02f);
    for (float d : reader->frame) EXPECT_FLOAT_EQ(d, 1.0f / 30.0f);
}

TEST_F(LifecycleTest, TheTimeScaleIsBoundedAndAFrameRunsAtMostTheMaximumAllowedTimestepOfFixedSteps) {
    // 17 fixed steps of 0.02 s cover the maximum delta (1/3 s) and what a frame carries over:
    // a long frame at scale 1 drops none; a larger backlog is dropped, not carried into the next frames.
    struct Case {
        float scale;
        float readBack;
        float dt;
        std::vector<size_t> steps;  // fixed steps of each frame: a second frame at scale 1, 1/60 s
    };
    const std::vector<Case> cases = {
        {1, 1, 0.1f, {5, 1}},
        {1, 1, 1.0f, {17, 1}},  // the real delta counts 1/3 s at most
        {20, 20, 1.0f / 60, {17, 1}},
        {100, 100, 1.0f / 60, {17, 1}},
        {1e6f, 100, 1.0f / 60, {17, 1}},
        {1e30f, 100, 1.0f / 60, {17, 1}},
        {std::numeric_limits<float>::infinity(), 100, 1.0f / 60, {17, 1}},
        {std::numeric_limits<float>::quiet_NaN(), 0, 1.0f / 60, {0, 0}},
        {-3, 0, 1.0f / 60, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        engine::Runtime::Reset();
        auto* reader = Object::Create("Reader")->AddComponent<DeltaReader>();
        Frames(1);  // its first frame: the fixed steps count from the next one
        reader->fixed.clear();
        engine::Time::SetTimeScale(c.scale);
        EXPECT_EQ(engine::Time::timeScale(), c.readBack);
        Frames(1, c.dt);
        EXPECT_EQ(reader->fixed.size(), c.steps[0]);
        if (c.readBack > 0) engine::Time::SetTimeScale(1);
        Frames(1);
        EXPECT_EQ(reader->fixed.size(), c.steps[0] + c.steps[1]);
    }
    EXPECT_TRUE(log->Contains("Time scale 1e+30 is outside 0 to 100; using 100"));
}

}  // namespace
