// Named messages: every handler on the object hears one, a missing receiver is
// ignored, and a failing or re-registering handler leaves the sender safe.

#include <any>
#include <string>
#include <vector>

#include "engine/core/Boundary.h"
#include "engine/core/Object.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Object;

std::vector<std::string> calls;

class MessageTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
};

class Receiver : public engine::Component {
public:
    void OnCreate() override {
        RegisterMessage("OnFootstep", [this](const std::any& arg) {
            calls.push_back("footstep:" + std::to_string(std::any_cast<float>(arg)));
        });
    }
};

TEST_F(MessageTest, MessagesReachEveryHandlerOnTheObjectAndAMissingReceiverIsIgnored) {
    auto* o = Object::Create("Cat");
    o->AddComponent<Receiver>();
    o->AddComponent<Receiver>();
    o->SendMessage("OnFootstep", 0.5f);
    o->SendMessage("NobodyListens");
    EXPECT_EQ(calls, (std::vector<std::string>{"footstep:0.500000", "footstep:0.500000"}));
}

TEST_F(MessageTest, AFailingMessageHandlerIsLoggedWithItsMessageName) {
    auto* o = Object::Create("Cat");
    o->AddComponent<Receiver>();
    o->SendMessage("OnFootstep", std::string("not a float"));
    EXPECT_EQ(log->Count("Failure in Cat Receiver.OnFootstep"), 1);
}

// Its "Ping" handler registers "Ping" again, then reads what it captured.
class Reregisters : public engine::Component {
public:
    void OnCreate() override { Arm("first handler, long enough to live on the heap"); }
    void Arm(std::string label) {
        RegisterMessage("Ping", [this, label](const std::any&) {
            Arm("second handler, long enough to live on the heap too");
            calls.push_back(label);
        });
    }
};

TEST_F(MessageTest, AHandlerThatRegistersItsOwnMessageAgainRunsToItsEnd) {
    // Replacing the running handler must not free it under its own feet (caught by the
    // address sanitizer); the next message reaches the new one.
    auto* o = Object::Create("Cat");
    o->AddComponent<Reregisters>();
    o->SendMessage("Ping");
    o->SendMessage("Ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"first handler, long enough to live on the heap",
                                               "second handler, long enough to live on the heap too"}));
    EXPECT_EQ(engine::Boundary::FailureCount(), 0);
}

}  // namespace
