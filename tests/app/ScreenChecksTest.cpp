// What the player meets on the screen: `expect hit` and the topmost element
// that takes a press, text that fits its rect, overlapping buttons and labels,
// and what waits under a panel that fills the screen.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/scenario/ScreenChecks.h"
#include "tests/app/ScenarioTest.h"

namespace {

using engine::Object;
using scenariotest::AddButton;
using scenariotest::Element;

class ScreenChecksTest : public scenariotest::ScenarioTest {};

// --- presses

TEST_F(ScreenChecksTest, ExpectHitPassesForTheTopmostElementAndNamesWhatTakesThePressInstead) {
    EXPECT_EQ(Run("load HitScreen\nexpect hit Canvas/Free\nactivate Canvas/Cover#1 false\nexpect hit Canvas/Shop\n"),
              app::kScenarioPassed)
        << Output();  // the icon inside the shop takes its press: that is the shop's
    struct Case {
        const char* path;
        const char* found;
    };
    const Case cases[] = {
        {"Canvas/Shop", "a press at its centre (400, 300) reaches 'Canvas/Cover#1'"},
        {"Canvas/Away", "is off the 800x600 screen"},
        {"Canvas/Plain", "reaches nothing: no element there takes a press"},
        {"Canvas/Gone", "'Canvas/Gone' is inactive"},
        {"Canvas/Nowhere", "no object at 'Canvas/Nowhere'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Run(std::string("load HitScreen\nexpect hit ") + c.path + "\n"), app::kScenarioFailed);
        EXPECT_TRUE(Printed(std::string("FAIL line 2: expect hit ") + c.path + "\n  found: ")) << Output();
        EXPECT_TRUE(Printed(c.found)) << Output();
    }
    // A layer the front end draws over the UI takes the press first.
    engine::UiEvents::SetCover([](engine::Vector2 p) { return p.x > 600 ? std::string("the kit's button") : std::string(); });
    EXPECT_EQ(Run("load HitScreen\nexpect hit Canvas/Free\n"), app::kScenarioFailed);
    engine::UiEvents::SetCover(nullptr);
    EXPECT_TRUE(Printed("a press at its centre (608.3, 300) goes to the kit's button")) << Output();
}

// --- text and overlaps

TEST_F(ScreenChecksTest, TextFitsWhenItsWrappedLinesFitTheRect) {
    // DejaVu Sans at 36 px: "Apple Tree" is 195 px wide, a line 42 px high.
    EXPECT_NEAR(app::ApproximateTextSize("Apple Tree", 36, 1000).x, 195, 1);
    EXPECT_NEAR(app::ApproximateTextSize("Apple Tree", 36, 1000).y, 42, 0.5);
    EXPECT_NEAR(app::ApproximateTextSize("Apple Tree", 36, 150).y, 84, 0.5);  // "Tree" wraps
    EXPECT_NEAR(app::ApproximateTextSize("a\nb", 36, 1000).y, 84, 0.5);
    // Every space shows, leading and doubled ones too, but the one a line breaks at.
    EXPECT_NEAR(app::ApproximateTextSize("  a  b", 36, 1000).x, app::ApproximateTextSize("a b", 36, 1000).x + 3 * 318 * 0.036, 0.01);
    EXPECT_NEAR(app::ApproximateTextSize("  Ad Show In :   60", 28, 1000).x, 254.8, 0.1);
    EXPECT_NEAR(app::ApproximateTextSize("  Ad Show In :   60", 28, 240).y, 2 * 1.165 * 28, 0.01);  // "60" wraps

    engine::Screen::SetSize(1920, 1080);  // one screen pixel a unit
    auto* canvas = Object::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* rect = Element(canvas, "Name", {0, 0}, {200, 50});
    auto* label = rect->object().AddComponent<engine::Label>();
    label->text = "Apple Tree";
    EXPECT_EQ(app::TextFitProblem(*label), std::nullopt);
    rect->size = {150, 50};  // two lines, one too many
    EXPECT_EQ(app::TextFitProblem(*label), "the text \"Apple Tree\" at 36 px takes 102.5 x 83.9 px, its rect is 150 x 50");
    rect->size = {150, 90};
    EXPECT_EQ(app::TextFitProblem(*label), std::nullopt);
    label->text = "Pumpkinpumpkin";  // one word wider than its rect stands out of it
    EXPECT_NE(app::TextFitProblem(*label), std::nullopt);
    std::vector<const engine::TextLabel*> drawn = app::DrawnLabels();
    EXPECT_EQ(drawn, (std::vector<const engine::TextLabel*>{label}));
}

TEST_F(ScreenChecksTest, OverlapsAreNamedAndWhatWaitsUnderAScreenPanelIsTold) {
    engine::Screen::SetSize(1920, 1080);
    auto* canvas = Object::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    Object* a = &Element(canvas, "A", {0, 0}, {200, 100})->object();
    AddButton(a, "a");
    Object* b = &Element(canvas, "B", {150, 0}, {200, 100})->object();  // 50 px over A
    AddButton(b, "b");
    auto* caption = Element(a, "Caption", {0, 0}, {200, 100})->object().AddComponent<engine::Label>();
    caption->text = "Buy";
    auto* stray = Element(canvas, "Stray", {150, 0}, {400, 100})->object().AddComponent<engine::Label>();
    stray->text = "Ad Ready!";
    const std::vector<const Object*> buttons = app::PressableButtons();
    ASSERT_EQ(buttons, (std::vector<const Object*>{a, b}));
    EXPECT_EQ(app::ButtonOverlap(*a, buttons), "overlaps 'Canvas/B' by 50 x 100 px");
    EXPECT_EQ(app::TextOverlap(*caption, {a}), std::nullopt);  // its own button's caption
    EXPECT_NE(app::TextOverlap(*stray, buttons), std::nullopt);

    // A panel that fills the canvas, drawn over both: what is under it waits, its own button does not.
    Object* modal = &Element(canvas, "Modal", {0, 0}, {1920, 1080})->object();
    modal->AddComponent<engine::Image>();
    Object* ok = &Element(modal, "Ok", {0, -300}, {200, 100})->object();
    AddButton(ok, "ok");
    EXPECT_TRUE(app::BehindScreenPanel(*a));
    EXPECT_FALSE(app::BehindScreenPanel(*ok));
    modal->GetComponent<engine::UiRect>()->size = {1900, 1080};  // a panel short of the screen blocks, unexcused
    EXPECT_FALSE(app::BehindScreenPanel(*a));
    EXPECT_NE(app::PressProblem(*a), std::nullopt);
}

}  // namespace
