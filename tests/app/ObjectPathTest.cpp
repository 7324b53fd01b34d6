// How a scenario PATH finds its object: the first match at each level, inactive
// objects found and destroyed ones skipped, the scene before the persistent
// roots, indexed steps, and the path back from an object.

#include <gtest/gtest.h>

#include "app/scenario/ObjectPath.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Object;

class ObjectPathTest : public enginetest::EngineTest {
protected:
    void TearDown() override {
        engine::SceneManager::ClearRegistry();
        EngineTest::TearDown();
    }
};

TEST_F(ObjectPathTest, FindsTheFirstMatchAtEachLevelWithoutBacktracking) {
    auto* canvas = Object::Create("Canvas");
    auto* firstRow = Object::Create("Row", &canvas->transform());
    auto* secondRow = Object::Create("Row", &canvas->transform());
    Object::Create("Cell", &secondRow->transform());
    auto* laterCanvas = Object::Create("Canvas");
    auto* only = Object::Create("OnlyHere", &laterCanvas->transform());

    EXPECT_EQ(app::FindObjectByPath("Canvas"), canvas);
    EXPECT_EQ(app::FindObjectByPath("Canvas/Row"), firstRow);
    // The first Row has no Cell; the second Row is never tried.
    EXPECT_EQ(app::FindObjectByPath("Canvas/Row/Cell"), nullptr);
    // Likewise only the first Canvas is searched below.
    EXPECT_EQ(app::FindObjectByPath("Canvas/OnlyHere"), nullptr);
    EXPECT_NE(only, nullptr);
}

TEST_F(ObjectPathTest, FindsInactiveObjectsAndSkipsDestroyedOnes) {
    auto* panel = Object::Create("Panel");
    auto* hidden = Object::Create("Hidden", &panel->transform());
    auto* deep = Object::Create("Deep", &hidden->transform());
    hidden->SetActive(false);
    EXPECT_EQ(app::FindObjectByPath("Panel/Hidden/Deep"), deep);
    EXPECT_FALSE(deep->activeInHierarchy());

    auto* doomed = Object::Create("Twin");
    auto* survivor = Object::Create("Twin");
    auto* doomedChild = Object::Create("Item", &panel->transform());
    auto* laterChild = Object::Create("Item", &panel->transform());
    Object::Destroy(doomed);
    Object::Destroy(doomedChild);
    // Missing at once, before the frame frees them.
    EXPECT_EQ(app::FindObjectByPath("Twin"), survivor);
    EXPECT_EQ(app::FindObjectByPath("Panel/Item"), laterChild);
    Object::Destroy(panel);
    EXPECT_EQ(app::FindObjectByPath("Panel"), nullptr);
    EXPECT_EQ(app::FindObjectByPath("Panel/Hidden/Deep"), nullptr);
    Frames(1);
    EXPECT_EQ(app::FindObjectByPath("Twin"), survivor);
}

TEST_F(ObjectPathTest, SearchesTheActiveSceneBeforeThePersistentRoots) {
    engine::SceneManager::Register("PathBoot", 0, [] {
        auto* services = Object::Create("Services");
        Object::Create("Shared", &services->transform())->tag = "persistent";
        Object::DontDestroyOnLoad(services);
        Object::DontDestroyOnLoad(Object::Create("Shared"));
    });
    engine::SceneManager::Register("PathLevel", 1, [] { Object::Create("Shared")->tag = "scene"; });
    engine::SceneManager::LoadScene(0);
    engine::SceneManager::ApplyPendingLoad();
    engine::SceneManager::LoadScene(1);
    engine::SceneManager::ApplyPendingLoad();

    // The persistent root was created first, yet the scene's root wins.
    ASSERT_NE(app::FindObjectByPath("Shared"), nullptr);
    EXPECT_EQ(app::FindObjectByPath("Shared")->tag, "scene");
    ASSERT_NE(app::FindObjectByPath("Services/Shared"), nullptr);
    EXPECT_EQ(app::FindObjectByPath("Services/Shared")->tag, "persistent");
}

TEST_F(ObjectPathTest, AnIndexedStepTakesTheNthOfThatNameAtItsLevel) {
    auto* first = Object::Create("Row");
    auto* second = Object::Create("Row");
    auto* a = Object::Create("Button", &second->transform());
    Object::Create("Other", &second->transform());
    auto* b = Object::Create("Button", &second->transform());
    auto* doomed = Object::Create("Button", &first->transform());
    Object::Destroy(doomed);

    EXPECT_EQ(app::FindObjectByPath("Row#0"), first);
    EXPECT_EQ(app::FindObjectByPath("Row#1"), second);
    EXPECT_EQ(app::FindObjectByPath("Row#2"), nullptr);
    EXPECT_EQ(app::FindObjectByPath("Row#1/Button"), a);
    EXPECT_EQ(app::FindObjectByPath("Row#1/Button#1"), b);  // "Other" in between does not count
    EXPECT_EQ(app::FindObjectByPath("Row/Button"), nullptr);  // destroyed ones do not count
    // Not an index: the text is a plain name.
    for (const char* path : {"Row#", "Row#x", "Row#-1", "#1", "Row#1x"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(app::FindObjectByPath(path), nullptr);
    }
    auto* literal = Object::Create("Score#x");
    EXPECT_EQ(app::FindObjectByPath("Score#x"), literal);
}

TEST_F(ObjectPathTest, PathOfLeadsBackToTheObject) {
    auto* first = Object::Create("Row");
    auto* second = Object::Create("Row");
    auto* doomed = Object::Create("Button", &second->transform());
    auto* a = Object::Create("Button", &second->transform());
    auto* b = Object::Create("Button", &second->transform());
    Object::Destroy(doomed);
    EXPECT_EQ(app::PathOf(*first), "Row");
    EXPECT_EQ(app::PathOf(*a), "Row#1/Button");  // the destroyed one before it does not count
    EXPECT_EQ(app::PathOf(*b), "Row#1/Button#1");
    for (Object* o : {first, second, a, b}) EXPECT_EQ(app::FindObjectByPath(app::PathOf(*o)), o);
}

TEST_F(ObjectPathTest, EmptyPartsMatchNothing) {
    auto* a = Object::Create("A");
    Object::Create("B", &a->transform());
    for (const char* path : {"", "A/", "/A", "A//B", "A/B/"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(app::FindObjectByPath(path), nullptr);
    }
    EXPECT_NE(app::FindObjectByPath("A/B"), nullptr);
}

}  // namespace
