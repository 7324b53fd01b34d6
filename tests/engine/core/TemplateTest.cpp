// Templates: a prototype that is never woken, and the named clones built from it.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Object;

// Builds a template with a child, reads a value from its prototype and then makes a clone under a
// moved parent. The prototype must stay asleep and hidden from searches, while the clone wakes and
// takes the given pose. Tracker records each wake-up in this shared vector, which SetUp empties.
std::vector<std::string> calls;

class Tracker : public engine::Component {
public:
    explicit Tracker(std::string n) : id(std::move(n)) {}
    std::string id;
    void OnCreate() override { calls.push_back(id + ".create"); }
};

class TemplateTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
};

TEST_F(TemplateTest, TemplatesBuildNamedClonesAndExposeTheirOwnValues) {
    Object::Create("Keeper")->AddComponent<Tracker>("keeper");
    // Removes keeper.create, so that the emptiness check further down speaks of the prototype
    // alone.
    calls.clear();
    // The builder gets the root's name as an argument and must use it: a clone is built as
    // Plant(Clone).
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
    // The position given is a world one: under a parent at x = 5, world x = 1 becomes local 1 - 5
    // = -4.
    auto* clone = engine::Instantiate(plant, {1, 0, 0}, engine::Quaternion::identity(), &parent->transform());
    EXPECT_EQ(clone->name, "Plant(Clone)");
    EXPECT_EQ(clone->transform().position(), (engine::Vector3{1, 0, 0}));
    EXPECT_EQ(clone->transform().localPosition(), (engine::Vector3{-4, 0, 0}));
    EXPECT_EQ(calls, (std::vector<std::string>{"leaf.create"}));
    EXPECT_EQ(Object::FindObjectsOfType<Tracker>().size(), 2u);  // keeper, leaf: no prototype
}

}  // namespace
