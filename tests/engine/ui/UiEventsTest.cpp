// Hit testing and pointer clicks through the event system.

#include <string>
#include <vector>

#include "engine/input/InputFeed.h"
#include "engine/ui/UiEvents.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Button;
using engine::Image;
using engine::InputFeed;
using engine::Object;
using engine::UiEvents;

using UiEventsTest = uitest::UiTest;

// --- which button a point reaches

TEST_F(UiEventsTest, ButtonAtPicksTheTopmostButton) {
    auto* canvas = MakeCanvas();
    // Around the screen centre, Back covers -200..200 both ways, Front x 0..200 and y -100..100,
    // Child x -200..-100 and y -50..50. Front and Child each lie within Back, so hitting them
    // shows the stacking order.
    Button* back = MakeButton(canvas->object(), "Back", {0, 0}, {400, 400});
    Button* front = MakeButton(canvas->object(), "Front", {100, 0}, {200, 200});  // later sibling: on top
    Button* child = MakeButton(back->object(), "Child", {-150, 0}, {100, 100});    // child over its parent

    EXPECT_EQ(UiEvents::ButtonAt(At(100, 0)), front);
    EXPECT_EQ(UiEvents::ButtonAt(At(-150, 0)), child);
    // Outside both smaller buttons: Front starts at x 0 and Child ends at y 50.
    EXPECT_EQ(UiEvents::ButtonAt(At(-50, 150)), back);
    EXPECT_EQ(UiEvents::ButtonAt(At(500, 0)), nullptr);

    // A canvas with a higher sorting order is on top even when it came first; equal orders stack by creation.
    auto* popup = MakeCanvas("Popup", 5);
    // Covers x 75..125, so the point (100, 0) lies in Ok, Front and Back at once and the canvas
    // order alone decides between Ok and Front.
    Button* ok = MakeButton(popup->object(), "Ok", {100, 0}, {50, 50});
    EXPECT_EQ(UiEvents::ButtonAt(At(100, 0)), ok);
    // The order is changed on a live canvas and must count at the next query, without a frame in
    // between.
    popup->sortingOrder = -1;
    EXPECT_EQ(UiEvents::ButtonAt(At(100, 0)), front);
    popup->sortingOrder = 0;
    EXPECT_EQ(UiEvents::ButtonAt(At(100, 0)), ok);
    popup->SetEnabled(false);
    EXPECT_EQ(UiEvents::ButtonAt(At(100, 0)), front);

    // With Front out of the way the same point falls through to Back, which reaches to x 200.
    front->object().SetActive(false);
    EXPECT_EQ(UiEvents::ButtonAt(At(100, 0)), back);
}

TEST_F(UiEventsTest, NestedCanvasTakesPressesByItsOwnOrderAndTheLastEnabledOfARankIsOnTop) {
    auto* hud = MakeCanvas("Hud");
    // A modal panel inside the HUD's tree, ranked above the later canvases.
    auto* pause = MakeRect(hud->object(), "Pause", {0, 0}, {600, 600});
    pause->object().AddComponent<Image>();
    // Order 40 beats the 20 of Timers and the 0 of Hud. Without a canvas of its own the panel
    // would rank with Hud, and Later, a later sibling, would lie over Resume.
    pause->object().AddComponent<engine::Canvas>()->sortingOrder = 40;
    Button* resume = MakeButton(pause->object(), "Resume", {0, 0});
    Button* later = MakeButton(hud->object(), "Later", {0, 0});  // a later sibling in the HUD
    auto* timers = MakeCanvas("Timers", 20);
    Button* ad = MakeButton(timers->object(), "Ad", {0, 0});
    EXPECT_EQ(UiEvents::ButtonAt(At(0, 0)), resume);
    EXPECT_EQ(UiEvents::ButtonAt(At(250, 250)), nullptr);  // the panel blocks what is under it
    // Hides the panel's canvas and Resume with it, so the next rank down, Timers with 20, gets the
    // point.
    pause->object().SetActive(false);
    EXPECT_EQ(UiEvents::ButtonAt(At(0, 0)), ad);
    timers->object().SetActive(false);
    EXPECT_EQ(UiEvents::ButtonAt(At(0, 0)), later);

    // Two panels of one rank: the one opened last is on top, whatever their creation order.
    auto* first = MakeCanvas("First", 10);
    Button* a = MakeButton(first->object(), "A", {0, 0});
    auto* second = MakeCanvas("Second", 10);
    Button* b = MakeButton(second->object(), "B", {0, 0});
    EXPECT_EQ(UiEvents::ButtonAt(At(0, 0)), b);
    // Switching First off and on makes it the last enabled of rank 10, so A now lies over B
    // although Second was created later.
    first->object().SetActive(false);
    first->object().SetActive(true);
    EXPECT_EQ(UiEvents::ButtonAt(At(0, 0)), a);
}

TEST_F(UiEventsTest, AFrontEndCoverTakesThePressBeforeTheUi) {
    auto* canvas = MakeCanvas();
    Button* play = MakeButton(canvas->object(), "Play", {0, 0});
    // The function is given screen pixels, not canvas units: At(-50, 0) has x 910 and is covered,
    // At(50, 0) has x 1010 and is open.
    UiEvents::SetCover([](engine::Vector2 p) { return p.x < 960 ? std::string("the kit") : std::string(); });
    UiEvents::Hit covered = UiEvents::HitAt(At(-50, 0));
    EXPECT_EQ(covered.cover, "the kit");
    EXPECT_EQ(covered.target, nullptr);
    EXPECT_EQ(UiEvents::ButtonAt(At(-50, 0)), nullptr);
    EXPECT_TRUE(UiEvents::IsPointerOverUI(At(-50, 0)));  // the UI is still there, under the cover
    UiEvents::Hit open = UiEvents::HitAt(At(50, 0));
    EXPECT_EQ(open.cover, "");
    EXPECT_EQ(open.target, &play->object());
    EXPECT_EQ(open.button, play);
    // The cover is set through a static call and belongs to no object of this test, so it is taken
    // off explicitly.
    UiEvents::SetCover(nullptr);
    EXPECT_EQ(UiEvents::ButtonAt(At(-50, 0)), play);
}

TEST_F(UiEventsTest, ImagesInsideAButtonGiveTheButtonOtherImagesBlockIt) {
    auto* canvas = MakeCanvas();
    Button* shop = MakeButton(canvas->object(), "Shop", {0, 0}, {400, 200});
    // The icon has no button of its own. A hit on it has to go up to the parent that has one.
    auto* icon = MakeRect(shop->object(), "Icon", {0, 0}, {50, 50})->object().AddComponent<Image>();
    EXPECT_EQ(UiEvents::ButtonAt(At(0, 0)), shop);

    // A later sibling across the whole screen, with no button on it or above it: the hit ends here
    // instead of passing on to Shop.
    auto* blocker = MakeRect(canvas->object(), "Blocker", {0, 0}, {1920, 1080})->object().AddComponent<Image>();
    EXPECT_EQ(UiEvents::ButtonAt(At(0, 0)), nullptr);
    EXPECT_TRUE(UiEvents::IsPointerOverUI(At(0, 0)));

    // An image that is no raycast target lets the pointer through to what lies below.
    blocker->raycastTarget = false;
    EXPECT_EQ(UiEvents::ButtonAt(At(0, 0)), shop);
    icon->raycastTarget = false;
    shop->object().GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(UiEvents::ButtonAt(At(0, 0)), shop);  // the button's own rect still counts
    // Both images already ignore the pointer, so the enabled button was the last thing that took
    // it. Now the point is not over the UI at all.
    shop->SetEnabled(false);
    EXPECT_EQ(UiEvents::ButtonAt(At(0, 0)), nullptr);
    EXPECT_FALSE(UiEvents::IsPointerOverUI(At(0, 0)));
}

TEST_F(UiEventsTest, PointerOverUiFollowsThePointerAndActiveCanvases) {
    auto* canvas = MakeCanvas();
    MakeRect(canvas->object(), "Panel", {0, 0}, {200, 200})->object().AddComponent<Image>();

    InputFeed::PointerMove(At(50, 50));
    EXPECT_FALSE(UiEvents::IsPointerOverUI());  // not before the frame's input phase
    Frames(1);
    EXPECT_TRUE(UiEvents::IsPointerOverUI());
    // The panel reaches 100 units from the centre each way, so x 150 is outside while y 50 would
    // be inside.
    InputFeed::PointerMove(At(150, 50));
    Frames(1);
    EXPECT_FALSE(UiEvents::IsPointerOverUI());

    // The overload with a point asks about that point at once and needs no frame. The fed pointer
    // is still at (150, 50).
    EXPECT_TRUE(UiEvents::IsPointerOverUI(At(0, 0)));
    canvas->object().SetActive(false);
    EXPECT_FALSE(UiEvents::IsPointerOverUI(At(0, 0)));
}

// --- clicks from the pointer

class PointerClickTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto* canvas = MakeCanvas();
        button = MakeButton(canvas->object(), "Play", {0, 0});
        button->onClick.AddListener([this] { ++clicks; });
        // Quit covers y -350..-250 and Play y -50..50, so they never share a point and a click on
        // one can't be mistaken for the other.
        other = MakeButton(canvas->object(), "Quit", {0, -300});
        other->onClick.AddListener([this] { ++otherClicks; });
    }
    Button* button = nullptr;
    Button* other = nullptr;
    int clicks = 0;
    int otherClicks = 0;
};

TEST_F(PointerClickTest, TapClicksOnTheSecondFrameOnce) {
    // Queues a press and a release, which are taken in separate frames.
    InputFeed::Tap(At(10, 10));
    Frames(1);
    EXPECT_EQ(clicks, 0);  // pressed
    Frames(1);
    EXPECT_EQ(clicks, 1);  // released over it
    // Further frames without input must not repeat the click.
    Frames(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(otherClicks, 0);
}

TEST_F(PointerClickTest, ClickTakesPressAndReleaseOverTheSameButton) {
    const struct {
        const char* name;
        // Both are screen points, already converted by At().
        engine::Vector2 down, up;
        int clicks, otherClicks;
    } cases[] = {
        {"released elsewhere", At(0, 0), At(600, 0), 0, 0},
        {"pressed elsewhere", At(600, 0), At(0, 0), 0, 0},
        {"released on another button", At(0, 0), At(0, -300), 0, 0},
        {"moved within the button", At(-90, -40), At(90, 40), 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The buttons and counters live on from case to case, so the counts start at zero again
        // each time.
        clicks = otherClicks = 0;
        InputFeed::PointerDown(c.down);
        // Press and release are both queued before a frame runs. As the tap test shows, they take
        // two frames, so the three below leave one to spare.
        InputFeed::PointerUp(c.up);
        Frames(3);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(otherClicks, c.otherClicks);
    }
}

TEST_F(PointerClickTest, ButtonThatBecomesUnclickableWhilePressedIsNotClicked) {
    InputFeed::PointerDown(At(0, 0));
    Frames(1);
    // Changed between press and release: the press landed on a clickable button, but the release
    // has to check again.
    button->interactable = false;
    InputFeed::PointerUp(At(0, 0));
    Frames(1);
    EXPECT_EQ(clicks, 0);

    // Needed for the second half: a press on a button that is not interactable would give no click
    // anyway, whatever happened to the button afterwards.
    button->interactable = true;
    InputFeed::PointerDown(At(0, 0));
    Frames(1);
    // The event system must cope with the pressed button being gone when the release comes.
    Object::Destroy(&button->object());
    InputFeed::PointerUp(At(0, 0));
    Frames(1);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
