// Clicks and click listeners.

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Button;
using engine::Object;

// A button under a panel on a canvas gets listeners on its onClick, and Click() is called
// directly, with no pointer or event system between. Most listeners append a word to the shared
// calls vector, so its contents show both which listeners ran and in what order. SetUp() builds
// the tree through Build(), which a test can call again after a runtime reset. The raw pointers in
// the fixture are valid just for the tree built last.
class ButtonTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Build();
    }
    void Build() {
        // The names form the path Canvas/Panel/Play, which the failure test expects in its log
        // lines, so renaming an object here breaks that test.
        canvas = MakeCanvas();
        panel = Object::Create("Panel", &canvas->transform());
        button = MakeButton(*panel, "Play", {0, 0});
    }

    engine::Canvas* canvas = nullptr;
    Object* panel = nullptr;
    Button* button = nullptr;
    std::vector<std::string> calls;
};

struct BlockedCase {
    const char* name;
    // A plain function pointer holds no captures, so the button and panel come in as arguments.
    // That suits the loop below, which builds new ones for each case.
    void (*block)(Button&, Object& panel);
};

TEST_F(ButtonTest, ClickDoesNothingUnlessActiveEnabledAndInteractable) {
    const BlockedCase cases[] = {
        {"object inactive", [](Button& b, Object&) { b.object().SetActive(false); }},
        {"parent inactive", [](Button&, Object& p) { p.SetActive(false); }},
        {"button disabled", [](Button& b, Object&) { b.SetEnabled(false); }},
        {"not interactable", [](Button& b, Object&) { b.interactable = false; }},
        {"object destroyed", [](Button& b, Object&) { Object::Destroy(&b.object()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left its button blocked or destroyed. Build() then replaces the pointers
        // into the old tree.
        engine::Runtime::Reset();
        Build();
        int clicks = 0;
        button->onClick.AddListener([&] { ++clicks; });
        button->onClick.AddPersistentListener("Scene.Play", [&] { ++clicks; });
        // Shows that the button was clickable beforehand, so the refusal below comes from the
        // change this case makes.
        ASSERT_TRUE(button->IsClickable());
        c.block(*button, *panel);
        EXPECT_FALSE(button->IsClickable());
        EXPECT_FALSE(button->Click());
        EXPECT_EQ(clicks, 0);
    }
}

TEST_F(ButtonTest, ListenersRunSceneBoundFirstThenCodeAddedInOrder) {
    button->onClick.AddListener([&] { calls.push_back("added1"); });
    button->onClick.AddPersistentListener("A.One", [&] { calls.push_back("bound1"); });
    button->onClick.AddListener([&] { calls.push_back("added2"); });
    button->onClick.AddPersistentListener("A.Two", [&] { calls.push_back("bound2"); });
    EXPECT_TRUE(button->Click());
    // The order added was added1, bound1, added2, bound2. Each group keeps its own order, but the
    // scene-bound group goes first.
    EXPECT_EQ(calls, (std::vector<std::string>{"bound1", "bound2", "added1", "added2"}));
}

TEST_F(ButtonTest, RemovingListenersKeepsTheSceneBoundOnes) {
    const int first = button->onClick.AddListener([&] { calls.push_back("added1"); });
    button->onClick.AddListener([&] { calls.push_back("added2"); });
    button->onClick.AddPersistentListener("Menu.Open", [&] { calls.push_back("bound"); });

    button->onClick.RemoveListener(first);
    button->onClick.RemoveListener(first);  // twice is harmless
    button->onClick.RemoveListener(12345);  // never added
    // Two were added by code and one removed. The scene-bound listener is not part of this count.
    EXPECT_EQ(button->onClick.ListenerCount(), 1);
    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"bound", "added2"}));

    calls.clear();
    button->onClick.RemoveAllListeners();
    EXPECT_EQ(button->onClick.ListenerCount(), 0);
    EXPECT_EQ(button->onClick.PersistentCount(), 1);
    EXPECT_EQ(button->onClick.PersistentNames(), (std::vector<std::string>{"Menu.Open"}));
    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"bound"}));
}

TEST_F(ButtonTest, ListenersChangedDuringAClickTakeEffectAtTheNextClick) {
    button->onClick.AddListener([&] {
        calls.push_back("first");
        button->onClick.RemoveAllListeners();
        // The capture here is just the fixture's this pointer, so the new listener stays valid
        // after the one that adds it has been removed.
        button->onClick.AddListener([&] { calls.push_back("late"); });
    });
    button->onClick.AddListener([&] { calls.push_back("second"); });
    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST_F(ButtonTest, AFailingListenerIsLoggedAndTheOthersStillRun) {
    // An empty handle: going through it with -> inside a listener is the second kind of failure,
    // logged as "missing reference".
    engine::Handle<Object> missing;
    button->onClick.AddPersistentListener("Bad.Throw", [] { throw std::runtime_error("boom"); });
    button->onClick.AddListener([&] { calls.push_back("after throw"); });
    button->onClick.AddListener([&] { missing->SetActive(true); });
    button->onClick.AddListener([&] { calls.push_back("after missing"); });

    // The result says that the click was accepted, not that its listeners succeeded.
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(calls, (std::vector<std::string>{"after throw", "after missing"}));
    EXPECT_TRUE(log->Contains("Failure in Canvas/Panel/Play Button.onClick: boom"));
    EXPECT_TRUE(log->Contains("Failure in Canvas/Panel/Play Button.onClick: missing reference"));
}

TEST_F(ButtonTest, AListenerMayDestroyTheButtonItsClickGoesOn) {
    // Destroys the button's parent, and the button with it, while the click is still going through
    // its listeners.
    button->onClick.AddListener([&] { Object::Destroy(panel); });
    button->onClick.AddListener([&] { calls.push_back("still called"); });
    engine::Handle<Button> handle(button);
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(calls, (std::vector<std::string>{"still called"}));
    // The handle notices the destruction, whereas the raw button pointer stays non-null.
    EXPECT_FALSE(handle);
    Frames(1);
}

}  // namespace
