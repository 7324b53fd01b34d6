// Static events: call order over a snapshot, removal, and component targets that go.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Object;

class EventTest : public enginetest::EngineTest {};

struct Listener : engine::Component {
    std::vector<int> got;
    void On(int v) { got.push_back(v); }
};

TEST_F(EventTest, EventsRunInSubscriptionOrderOverASnapshotAndRemoveByTargetAndMethod) {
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

TEST_F(EventTest, EventSkipsADestroyedComponentTarget) {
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
