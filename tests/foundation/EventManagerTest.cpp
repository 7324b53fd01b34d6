// The static event hub: its raisers, handler order, removal and the
// replaceable ad-watched field.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/EventManager.h"
#include "tests/foundation/FoundationTest.h"

namespace {

using engine::Object;

// Raises the static event channels through their EventManager functions and compares what the
// handlers wrote to this shared list, which also captures call order. The list outlives a single
// test, so the fixture clears it in SetUp, while the base fixture empties the channels. AdListener
// subscribes on creation and unsubscribes on destruction, which lets the tests tie delivery to an
// object's lifetime.
std::vector<std::string> heard;

// Stands in for a reward shop: listens while it exists.
class AdListener : public engine::Component {
public:
    explicit AdListener(std::string id) : id(std::move(id)) {}
    std::string id;
    // Subscribing by object and method needs no stored id: OnDestroy passes the same pair to
    // remove it.
    void OnCreate() override { EventManager::OnAdWatched.Add(this, &AdListener::OnAdWatched); }
    void OnDestroy() override { EventManager::OnAdWatched.Remove(this, &AdListener::OnAdWatched); }
    void OnAdWatched(std::string rewardID) { heard.push_back(id + ":" + rewardID); }
};

class EventManagerTest : public foundationtest::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        heard.clear();
    }
};

TEST_F(EventManagerTest, RaisersWithoutHandlersDoNothing) {
    EventManager::AdWatched("pack1");
    // The raiser passes the callback on and does not run it, so with no handler "ran" is never
    // recorded.
    EventManager::TriggerWatchRequest("watch?", [] { heard.push_back("ran"); });
    EventManager::ClosedPanel();
    EventManager::CoinsChanged();
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventManagerTest, TwoShopsBothHearEveryAdEarlierFirstAndADestroyedOneHearsNothing) {
    auto* first = Object::Create("ShopA");
    first->AddComponent<AdListener>("a");
    Object::Create("ShopB")->AddComponent<AdListener>("b");
    EventManager::AdWatched("pack1");
    EventManager::AdWatched("pack2");
    EXPECT_EQ(heard, (std::vector<std::string>{"a:pack1", "b:pack1", "a:pack2", "b:pack2"}));

    heard.clear();
    // Destroying the object runs OnDestroy on its listener, so the next ad reaches b alone and the
    // count drops to 1.
    Object::Destroy(first);
    EventManager::AdWatched("pack3");
    EXPECT_EQ(heard, std::vector<std::string>{"b:pack3"});
    EXPECT_EQ(EventManager::OnAdWatched.Count(), 1);
}

TEST_F(EventManagerTest, AdWatchedFieldCanBeReplacedAsAWhole) {
    EventManager::OnAdWatched.Add([](std::string id) { heard.push_back("old:" + id); });
    engine::Event<std::string> replacement;
    replacement.Add([](std::string id) { heard.push_back("new:" + id); });
    // Assignment swaps the whole handler list: the old handler is gone and the one added to
    // replacement beforehand comes along.
    EventManager::OnAdWatched = replacement;
    EventManager::AdWatched("x");
    EXPECT_EQ(heard, std::vector<std::string>{"new:x"});
}

TEST_F(EventManagerTest, EachRaiserReachesOnlyItsOwnChannelWithItsArguments) {
    EventManager::OnWatchRequested.Add([](std::string message, std::function<void()> onWatched) {
        heard.push_back("request:" + message);
        // The handler decides when the callback runs, so "watched" lands right after "request" and
        // before the next channel is raised.
        onWatched();
    });
    EventManager::OnClosePanel.Add([] { heard.push_back("closed"); });
    EventManager::OnCoinsChanged.Add([] { heard.push_back("coins"); });

    EventManager::TriggerWatchRequest("Watch for 50", [] { heard.push_back("watched"); });
    EventManager::ClosedPanel();
    EventManager::CoinsChanged();
    EXPECT_EQ(heard, (std::vector<std::string>{"request:Watch for 50", "watched", "closed", "coins"}));

    // A different channel from the coin balance's announcement.
    heard.clear();
    // Both classes have a channel of this name, but this one carries the balance as an int and the
    // EventManager one carries nothing. Raising one must not reach handlers of the other.
    CoinManager::OnCoinsChanged.Invoke(5);
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventManagerTest, RemovedHandlerIsNotCalled) {
    // Add returns an id, which is how a lambda is removed, as it has no object and method pair to
    // match.
    int id = EventManager::OnClosePanel.Add([] { heard.push_back("first"); });
    EventManager::OnClosePanel.Add([] { heard.push_back("second"); });
    EventManager::OnClosePanel.Remove(id);
    EventManager::ClosedPanel();
    EXPECT_EQ(heard, std::vector<std::string>{"second"});
}

}  // namespace
