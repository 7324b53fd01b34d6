// Named input-action values delivered as messages to the objects that carry the component.

#include <any>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/ActionInput.h"
#include "tests/support/EngineTest.h"

namespace {

// Sends named action values and checks that they arrive as messages on the object that carries
// ActionInput, one frame later and once only. This recorder handles the messages and turns each
// value into a string, so the test can compare content and order in one go.
class ActionRecorder : public engine::Component {
public:
    std::vector<std::string> got;
    void OnCreate() override {
        RegisterMessage("OnMove", [this](const std::any& v) {
            auto value = std::any_cast<engine::ActionValue>(v);
            got.push_back("move " + std::to_string(value.vector.x));
        });
        RegisterMessage("OnJump", [this](const std::any& v) {
            got.push_back(std::string("jump ") + (std::any_cast<engine::ActionValue>(v).pressed ? "down" : "up"));
        });
    }
};

class ActionInputTest : public enginetest::EngineTest {};

TEST_F(ActionInputTest, ValuesReachObjectsCarryingTheComponentAtTheNextFrame) {
    auto* player = engine::Object::Create("Player");
    player->AddComponent<engine::ActionInput>();
    auto* rec = player->AddComponent<ActionRecorder>();
    // Has the same handlers but no ActionInput, so nothing may reach it.
    auto* bystander = engine::Object::Create("Bystander")->AddComponent<ActionRecorder>();
    // An action called Move arrives as the message OnMove. Both values wait until the next frame
    // and keep the order in which they were sent.
    engine::ActionInput::Send("Move", {{0.5f, 0}, false, 0});
    engine::ActionInput::Send("Jump", {{}, true, 0});
    EXPECT_TRUE(rec->got.empty());
    Frames(1);
    EXPECT_EQ(rec->got, (std::vector<std::string>{"move 0.500000", "jump down"}));
    EXPECT_TRUE(bystander->got.empty());
    Frames(1);
    // Still two entries: a value is delivered once and not repeated in later frames.
    EXPECT_EQ(rec->got.size(), 2u);
}

}  // namespace
