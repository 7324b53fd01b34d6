// The order and the conditions in which the engine calls a component's hooks.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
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

class SelfDestroyer : public engine::Component {
public:
    void OnCreate() override { Object::Destroy(&object()); }
};

TEST_F(LifecycleTest, ObjectDestroyedAtCreationSkipsItsOtherComponents) {
    {
        engine::BuildScope scope;
        auto* o = Object::Create("A");
        o->AddComponent<SelfDestroyer>();
        o->AddComponent<Recorder>();
    }
    EXPECT_TRUE(calls.empty());
    Frames(1);
    EXPECT_TRUE(calls.empty());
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

namespace {

class Receiver : public engine::Component {
public:
    void OnCreate() override {
        RegisterMessage("OnFootstep", [this](const std::any& arg) {
            calls.push_back("footstep:" + std::to_string(std::any_cast<float>(arg)));
        });
    }
};

TEST_F(LifecycleTest, MessagesReachEveryHandlerOnTheObjectAndAMissingReceiverIsIgnored) {
    auto* o = Object::Create("Cat");
    o->AddComponent<Receiver>();
    o->AddComponent<Receiver>();
    o->SendMessage("OnFootstep", 0.5f);
    o->SendMessage("NobodyListens");
    EXPECT_EQ(calls, (std::vector<std::string>{"footstep:0.500000", "footstep:0.500000"}));
}

TEST_F(LifecycleTest, AFailingMessageHandlerIsLoggedWithItsMessageName) {
    auto* o = Object::Create("Cat");
    o->AddComponent<Receiver>();
    o->SendMessage("OnFootstep", std::string("not a float"));
    EXPECT_EQ(log->Count("Failure in Cat Receiver.OnFootstep"), 1);
}

}  // namespace
