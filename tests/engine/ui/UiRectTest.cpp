// Placement of UI elements on the screen: canvas scaling, nested rects,
// images' fill and the row layout.

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Object;
using engine::Rect;
using engine::Screen;
using engine::UiRect;
using engine::Vector2;
using engine::Vector3;

// UI elements are placed under a canvas or a layout, and the resulting rects are compared with
// numbers worked out by hand. Screen rects are in pixels with the origin at the bottom-left, while
// positions and sizes of elements are in canvas units, which equal pixels on a 1920x1080 screen.
// The canvas tests change the screen size and read the rects again at once. The layout tests
// change children or settings, then step a frame or call Rebuild(), and only after that read the
// positions. ExpectRect allows 0.001 for rounding, since scales such as 1024/1920 are not exact in
// a float.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

using UiRectTest = uitest::UiTest;

// --- canvas scale

TEST_F(UiRectTest, CanvasScaleBlendsWidthAndHeightInLogSpace) {
    struct Case {
        int width, height;
        float match;
        // The expected value is (width / 1920)^(1 - match) x (height / 1080)^match, with match
        // held to 0..1. For 960x2160 at 0.5 that is sqrt(0.5) x sqrt(2) = 1.
        float scale;
    } cases[] = {
        {1920, 1080, 0.5f, 1.0f},
        {3840, 2160, 0.5f, 2.0f},
        {960, 1080, 0.0f, 0.5f},           // width only
        {960, 1080, 1.0f, 1.0f},           // height only
        {960, 1080, 0.5f, std::sqrt(0.5f)},  // halfway in log space, not 0.75
        {960, 2160, 0.5f, 1.0f},           // half as wide, twice as tall: evens out
        {960, 1080, -3.0f, 0.5f},          // match clamped to 0..1
        {960, 1080, 7.0f, 1.0f},
    };
    auto* canvas = MakeCanvas();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        // One canvas serves all cases, so ScaleFactor() has to follow the current screen size and
        // the fields set below.
        Screen::SetSize(c.width, c.height);
        // Has to be set: a new canvas fits the reference inside the screen instead, as the next
        // test shows.
        canvas->scaleMode = engine::Canvas::ScaleMode::MatchWidthOrHeight;
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f);
    }
}

TEST_F(UiRectTest, CanvasScaleFitsTheReferenceInsideTheScreenByDefault) {
    struct Case {
        int width, height;
        // The smaller of width / 1920 and height / 1080. For 1024x768 these are 0.533 and 0.711,
        // so 0.533 is taken.
        float scale;
    } cases[] = {
        {1920, 1080, 1.0f},
        {1280, 720, 2.0f / 3.0f},
        {1024, 768, 1024.0f / 1920.0f},  // 4:3: the width decides, the height has room to spare
        {2560, 1080, 1.0f},              // 21:9: the height decides
        {1080, 1920, 1080.0f / 1920.0f}, // portrait
    };
    auto* canvas = MakeCanvas();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Screen::SetSize(c.width, c.height);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f);
        // The reference rectangle, centred, never leaves the screen.
        UiRect* whole = MakeRect(canvas->object(), "Whole", {0, 0}, {1920, 1080});
        // At 1024x768 the reference becomes 1024x576 pixels, centred from y 96 to 672. Taking the
        // larger ratio would push it over the sides.
        const Rect r = whole->ScreenRect();
        EXPECT_GE(r.x, -1e-3f);
        EXPECT_GE(r.y, -1e-3f);
        EXPECT_LE(r.xMax(), static_cast<float>(c.width) + 1e-3f);
        EXPECT_LE(r.yMax(), static_cast<float>(c.height) + 1e-3f);
        Object::Destroy(&whole->object());
    }
}

// --- screen rects

TEST_F(UiRectTest, AnchoredElementsKeepTheirCornerAtEveryAspect) {
    auto* canvas = MakeCanvas();
    UiRect* pause = MakeRect(canvas->object(), "Pause", {-24, -24}, {100, 100});
    // The anchor picks the point in the parent and the pivot the point of the element that is put
    // there. With both at the corner, the offset is the gap between the two corners: at 1920x1080
    // the left edge is 1920 - 24 - 100 = 1796.
    pause->anchor = pause->pivot = {1, 1};  // top-right corner, 24 units in
    UiRect* tray = MakeRect(canvas->object(), "Tray", {0, 24}, {400, 100});
    tray->anchor = tray->pivot = {0.5f, 0};  // bottom edge, centred
    UiRect* panel = MakeRect(canvas->object(), "Panel", {0, 0}, {400, 300});
    // Anchored to the panel, not the screen. At full size the panel covers 760..1160 by 390..690,
    // so Close starts at 1160 - 10 - 50 = 1100 and 690 - 10 - 50 = 630.
    UiRect* close = MakeRect(panel->object(), "Close", {-10, -10}, {50, 50});
    close->anchor = close->pivot = {1, 1};  // the panel's own top-right corner

    struct Case {
        int width, height;
        // The second case has scale 1024 / 1920 = 0.5333, so 24 units become 12.8 pixels and 100
        // become 53.333. Tray stays 12.8 above the real bottom edge of the screen, not above the
        // centred 1024x576 reference area.
        Rect pause, tray, close;
    } cases[] = {
        {1920, 1080, {1796, 956, 100, 100}, {760, 24, 400, 100}, {1100, 630, 50, 50}},
        {1024, 768, {1024 - 12.8f - 53.333f, 768 - 12.8f - 53.333f, 53.333f, 53.333f},
         {512 - 106.667f, 12.8f, 213.333f, 53.333f},
         {512 + 106.667f - 5.333f - 26.667f, 384 + 80 - 5.333f - 26.667f, 26.667f, 26.667f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Screen::SetSize(c.width, c.height);
        ExpectRect(pause->ScreenRect(), c.pause);
        ExpectRect(tray->ScreenRect(), c.tray);
        ExpectRect(close->ScreenRect(), c.close);
    }
}

TEST_F(UiRectTest, AnElementThatFillsItsParentCoversTheScreenAtEveryAspect) {
    auto* canvas = MakeCanvas();
    UiRect* dim = MakeRect(canvas->object(), "Dim", {300, 0}, {1920, 1080});
    // From here the position and size given above no longer count. At 1024x768 that size would
    // cover a height of just 576 pixels, and the offset would shift it sideways.
    dim->fillParent = true;
    UiRect* card = MakeRect(dim->object(), "Card", {0, 0}, {600, 400});
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1024, 768}, std::pair{2560, 1080}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        Screen::SetSize(w, h);
        ExpectRect(dim->ScreenRect(), {0, 0, static_cast<float>(w), static_cast<float>(h)});
        const Rect c = card->ScreenRect();
        EXPECT_NEAR(c.center().x, w * 0.5f, 1e-3f);  // children still hang from its centre
        EXPECT_NEAR(c.center().y, h * 0.5f, 1e-3f);
    }
}

TEST_F(UiRectTest, NestedCanvasIsPlacedLikeAnElementOfItsParent) {
    auto* canvas = MakeCanvas();
    UiRect* panel = MakeRect(canvas->object(), "Panel", {100, 0}, {400, 300});
    // The nested canvas brings its own sorting order, but it neither fills the screen nor scales
    // its children a second time.
    panel->object().AddComponent<engine::Canvas>()->sortingOrder = 5;
    UiRect* button = MakeRect(panel->object(), "Button", {0, -100}, {100, 50});
    // Left edge 960 + 100 - 200 = 860, bottom 540 - 150 = 390. The button's centre is then 100
    // below the panel's, at (1060, 440).
    ExpectRect(panel->ScreenRect(), {860, 390, 400, 300});
    ExpectRect(button->ScreenRect(), {1010, 415, 100, 50});
    Screen::SetSize(960, 540);
    // Scale 0.5 applied once: the centre is (480 + 50, 270 - 50) = (530, 220), less half of 50x25.
    // Two canvases scaling in turn would give a smaller button.
    ExpectRect(button->ScreenRect(), {505, 207.5f, 50, 25});
}

TEST_F(UiRectTest, NestedRectsComposeCanvasScaleLocalScaleAndPivot) {
    Screen::SetSize(3840, 2160);  // canvas scale 2, screen centre (1920, 1080)
    auto* canvas = MakeCanvas();
    UiRect* panel = MakeRect(canvas->object(), "Panel", {100, 50}, {400, 300});
    panel->transform().SetLocalScale({0.5f, 0.5f, 1});
    UiRect* icon = MakeRect(panel->object(), "Icon", {10, 20}, {50, 50});
    // With the pivot at its bottom-left, the icon's position is its lower left corner: the panel's
    // centre (2120, 1180) plus (10, 20) pixels.
    icon->pivot = {0, 0};
    // An object without an element between two elements still scales what is below it.
    Object* group = Object::Create("Group", &panel->transform());
    // The group sits at the panel's pivot with no offset of its own. Its scale brings the 1 pixel
    // per unit inside the panel back to 2.
    group->transform().SetLocalScale({2, 2, 1});
    // The pivot stays in the middle here: centre (2120 + 20, 1180 + 40) = (2140, 1220), less half
    // of 100x100, gives the corner (2090, 1170).
    UiRect* badge = MakeRect(*group, "Badge", {10, 20}, {50, 50});

    // The panel's pivot sits at the centre plus (100, 50) canvas units = 200, 100 pixels;
    // its size is 400x300 units at 2 pixels each, halved by its own scale.
    ExpectRect(panel->ScreenRect(), {1920, 1030, 400, 300});
    // The icon is anchored at the panel's centre, moved in the panel's scale (1 pixel per unit).
    ExpectRect(icon->ScreenRect(), {2130, 1200, 50, 50});
    // Under the group everything counts twice.
    ExpectRect(badge->ScreenRect(), {2090, 1170, 100, 100});
    // The left and bottom edges belong to the element, so two elements side by side never both
    // claim the point between them.
    EXPECT_TRUE(icon->Contains({2130, 1200}));
    EXPECT_FALSE(icon->Contains({2180, 1200}));  // the right edge belongs to the neighbour
    EXPECT_FALSE(icon->Contains({2129.9f, 1225}));
}

TEST_F(UiRectTest, ScreenRectFollowsTheScreenSizeAndNegativeScalesFlip) {
    auto* canvas = MakeCanvas();
    UiRect* bar = MakeRect(canvas->object(), "Bar", {0, -400}, {1000, 40});
    // Centre (960, 540 - 400) = (960, 140), less half of 1000x40.
    ExpectRect(bar->ScreenRect(), {460, 120, 1000, 40});
    Screen::SetSize(960, 540);  // scale 0.5
    ExpectRect(bar->ScreenRect(), {230, 60, 500, 20});

    // An overshooting scale tween goes through negative scales for a moment.
    bar->transform().SetLocalScale({-0.5f, 1, 1});
    // The width is 500 x 0.5 = 250 and stays positive. A negative one would put xMax() left of x
    // and break the hit test. The bar remains centred at x 480, so it starts at 355.
    ExpectRect(bar->ScreenRect(), {355, 60, 250, 20});
}

TEST_F(UiRectTest, ElementOnTheCanvasObjectCoversTheScreen) {
    auto* canvas = MakeCanvas();
    auto* own = canvas->object().AddComponent<UiRect>();
    own->anchoredPosition = {300, 300};  // a canvas is not placed by its element
    ExpectRect(own->ScreenRect(), {0, 0, 1920, 1080});
    // Measured from the centre of the screen, 960 - 50 = 910, so the 300 set on the canvas's own
    // element does not reach its children either.
    UiRect* child = MakeRect(canvas->object(), "Child", {0, 0}, {100, 100});
    ExpectRect(child->ScreenRect(), {910, 490, 100, 100});
}

TEST_F(UiRectTest, ElementWithoutCanvasIsPlacedAtScaleOne) {
    Screen::SetSize(3840, 2160);
    auto* root = Object::Create("Loose");
    auto* r = root->AddComponent<UiRect>();
    // No size is set, so 100x100 is what a new element starts with. On this screen a canvas would
    // have doubled it.
    ExpectRect(r->ScreenRect(), {1870, 1030, 100, 100});
}

// --- images and labels

TEST_F(UiRectTest, FillAmountIsClampedToZeroToOne) {
    auto* image = MakeCanvas()->object().AddComponent<engine::Image>();
    EXPECT_EQ(image->fillAmount(), 1.0f);
    const struct {
        // Not-a-number fails every ordered comparison and can slip through a clamp made of them,
        // hence the case that expects 0 for it.
        float in, out;
    } cases[] = {{0.25f, 0.25f}, {-0.5f, 0.0f}, {1.5f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const auto& c : cases) {
        image->SetFillAmount(c.in);
        EXPECT_EQ(image->fillAmount(), c.out) << "from " << c.in;
    }
}

TEST_F(UiRectTest, BothLabelKindsAreTextLabels) {
    auto* o = Object::Create("Rich")->AddComponent<engine::RichLabel>();
    // Shown text loses its tags, but the last "<" opens no tag and has to stay.
    o->SetText("<b>Coins:</b> <color=#ffcc00>12</color> < 3");
    // Asking for the base class must find the derived component, so callers need not know which
    // kind of label an object carries.
    engine::TextLabel* any = o->object().GetComponent<engine::TextLabel>();
    ASSERT_EQ(any, o);
    EXPECT_EQ(any->DisplayedText(), "Coins: 12 < 3");

    auto* plain = Object::Create("Plain")->AddComponent<engine::Label>();
    // The plain kind has no markup: the same characters are shown as typed.
    plain->SetText("<b>as is</b>");
    EXPECT_EQ(static_cast<engine::TextLabel*>(plain)->DisplayedText(), "<b>as is</b>");
}

// --- row layout

class RowLayoutTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto* canvas = MakeCanvas();
        // The edges lie 100 units left and right of the centre and 150 above and below it. The
        // expected positions below are measured from that centre.
        list = MakeRect(canvas->object(), "List", {0, 0}, {200, 300});
        layout = list->object().AddComponent<engine::RowLayout>();
        layout->spacing = 10;
        // Nothing at the sides, 10 units at the top and bottom.
        layout->padding = {0, 10};
        // The positions are left at zero because the layout sets them. Just the sizes matter, and
        // they differ so that a mix-up in the order shows.
        a = MakeRect(list->object(), "A", {}, {100, 50});
        b = MakeRect(list->object(), "B", {}, {100, 20});
        c = MakeRect(list->object(), "C", {}, {80, 30});
    }
    UiRect* list = nullptr;
    engine::RowLayout* layout = nullptr;
    UiRect *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(RowLayoutTest, ColumnStartsAtTheTopInsidePaddingAndSkipsInactiveChildren) {
    // The inactive child takes up neither its height nor a gap. Otherwise C would be 30 units
    // lower.
    b->object().SetActive(false);
    Frames(1);
    // Top edge at 150 - 10 = 140: A spans 140..90, C starts 10 below.
    EXPECT_EQ(a->anchoredPosition, (Vector2{0, 115}));
    // A ends at 90, the gap takes it to 80, and half of C's height of 30 gives 65.
    EXPECT_EQ(c->anchoredPosition, (Vector2{0, 65}));
    EXPECT_FLOAT_EQ(a->ScreenRect().yMax(), 540 + 140);
}

TEST_F(RowLayoutTest, ChangesToTheChildrenAreLaidOutAtTheEndOfTheFrame) {
    Frames(1);
    EXPECT_EQ(c->anchoredPosition, (Vector2{0, 35}));  // 140 - 50 - 10 - 20 - 10 - 15

    b->object().SetActive(false);
    // Two changes in one frame. A now spans 140..80 and C starts at 70, so their centres are 110
    // and 55.
    a->size = {100, 60};
    Frames(1);
    EXPECT_EQ(a->anchoredPosition, (Vector2{0, 110}));
    EXPECT_EQ(c->anchoredPosition, (Vector2{0, 55}));

    Object::Destroy(&a->object());
    // Created last, so it goes to the end of the column. B is still inactive and A destroyed,
    // which leaves C and D.
    UiRect* d = MakeRect(list->object(), "D", {}, {100, 10});
    d->pivot = {0, 1};  // pivot at its top-left: placed at the leading edge, centred across
    Frames(1);
    EXPECT_EQ(c->anchoredPosition, (Vector2{0, 125}));
    // C spans 140..110, so D's top edge is at 100. Its left edge is half its width of 100 left of
    // the centre, and with this pivot those edges are the position itself.
    EXPECT_EQ(d->anchoredPosition, (Vector2{-50, 100}));
}

TEST_F(RowLayoutTest, RowWithoutAnElementIsCentredOnItsObject) {
    // Has no UiRect and so no edges to start from, unlike List in the other tests.
    auto* bare = Object::Create("Bare", &list->object().transform());
    auto* row = bare->AddComponent<engine::RowLayout>();
    row->vertical = false;
    row->spacing = 20;
    UiRect* left = MakeRect(*bare, "Left", {}, {100, 40});
    UiRect* right = MakeRect(*bare, "Right", {}, {60, 40});
    // The pivot at the bottom centre changes the position but not the place: a child 40 high still
    // spans -20..20, and its pivot is at -20.
    right->pivot = {0.5f, 0};
    // Lays out at once, so no frame is needed before the checks.
    row->Rebuild();
    // 100 + 20 + 60 = 180 wide, centred: -90..10 and 30..90.
    EXPECT_EQ(left->anchoredPosition, (Vector2{-40, 0}));
    EXPECT_EQ(right->anchoredPosition, (Vector2{60, -20}));
}

// --- wrapping grid

TEST_F(UiRectTest, GridWrapsItsCellsAndAFittedTrayGrowsAwayFromItsPivot) {
    auto* canvas = MakeCanvas();
    UiRect* tray = MakeRect(canvas->object(), "Tray", {0, 24}, {500, 10});
    tray->anchor = tray->pivot = {0.5f, 0};  // on the bottom edge: it grows upward
    auto* grid = tray->object().AddComponent<engine::GridLayout>();
    grid->cellSize = {100, 100};
    // The first number is the gap between cells in a line, the second the gap between lines.
    grid->spacing = {20, 16};
    grid->padding = {10, 10};
    grid->fitHeight = true;
    auto* background = tray->object().AddComponent<engine::Image>();
    // The tray's own image goes off while there are no cells. The check on background->enabled()
    // below follows this.
    grid->hideImageWhenEmpty = true;
    EXPECT_EQ(grid->CellsPerLine(), 4);  // 10 + 4 x 100 + 3 x 20 + 10 = 480 fits in 500, a fifth does not

    struct Case {
        int cells;
        // One line is 10 + 100 + 10 = 120, and an empty tray keeps that height. Five cells need a
        // second line, 10 + 200 + 16 + 10 = 236, and thirty need eight lines of four.
        float trayHeight;
    } cases[] = {{0, 120}, {1, 120}, {4, 120}, {5, 236}, {30, 10 + 8 * 100 + 7 * 16 + 10}};
    std::vector<UiRect*> cells;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cells << " cells");
        // Cells are added to those of the case before and never taken away, so the counts in the
        // table must rise.
        while (static_cast<int>(cells.size()) < c.cells)
            cells.push_back(MakeRect(tray->object(), "Cell", {}, {40, 40}));
        Frames(1);
        EXPECT_FLOAT_EQ(tray->size.y, c.trayHeight);
        EXPECT_EQ(background->enabled(), c.cells > 0);
        const Rect frame = tray->ScreenRect();
        EXPECT_FLOAT_EQ(frame.y, 24);  // the bottom edge stays
        // Every cell inside the tray, none over another.
        for (size_t i = 0; i < cells.size(); ++i) {
            const Rect r = cells[i]->ScreenRect();
            // The cells were made 40x40, so this also shows that the grid sets their size.
            EXPECT_EQ(r.size(), (Vector2{100, 100}));
            EXPECT_GE(r.x, frame.x);
            EXPECT_LE(r.xMax(), frame.xMax());
            EXPECT_GE(r.y, frame.y);
            EXPECT_LE(r.yMax(), frame.yMax());
            // Comparing with the earlier cells alone covers each pair once.
            for (size_t j = 0; j < i; ++j) {
                const Rect o = cells[j]->ScreenRect();
                // Two rects are apart if one ends where the other begins, or before, in at least
                // one direction.
                EXPECT_TRUE(r.xMax() <= o.x || o.xMax() <= r.x || r.yMax() <= o.y || o.yMax() <= r.y)
                    << "cells " << j << " and " << i << " overlap";
            }
        }
    }
    // The first line starts at the top-left, centred across: 460 wide in 500.
    ExpectRect(cells[0]->ScreenRect(), {960 - 230, 24 + tray->size.y - 10 - 100, 100, 100});
    // A cell that goes closes its gap.
    Object::Destroy(&cells[0]->object());
    Frames(1);
    // The second cell has moved into the place of the first. The vector still holds the destroyed
    // cell's pointer at index 0, so it must not be read any more.
    ExpectRect(cells[1]->ScreenRect(), {960 - 230, 24 + tray->size.y - 10 - 100, 100, 100});
}

TEST_F(UiRectTest, GridLaysItsCellsOutAgainAfterEveryChangeToThem) {
    // The grid skips its work while nothing changed: after each change and a frame, its
    // layout must be what a fresh one gives.
    auto* canvas = MakeCanvas();
    UiRect* tray = MakeRect(canvas->object(), "Tray", {0, 24}, {500, 10});
    auto* grid = tray->object().AddComponent<engine::GridLayout>();
    grid->cellSize = {100, 100};
    // Makes the tray's height a result of the layout too, so it belongs in the comparison below.
    grid->fitHeight = true;
    for (int i = 0; i < 6; ++i) MakeRect(tray->object(), "Cell", {}, {40, 40});
    Frames(1);
    Object* plain = nullptr;
    // Looks the child up by its index at the time of the call. After a reorder or a removal the
    // same number means another cell.
    auto cell = [&](int i) { return &tray->transform().GetChild(i)->object(); };
    struct Case {
        const char* name;
        // Runs later, inside the loop, and works on the locals it captured by reference.
        std::function<void()> change;
    };
    // The changes build on each other and must run in this order: "shown again" undoes the case
    // before it, and "which gains one" uses the object that the case before it stored in plain.
    const std::vector<Case> cases = {
        {"a cell hidden", [&] { cell(0)->SetActive(false); }},
        {"and shown again", [&] { cell(0)->SetActive(true); }},
        {"the last moved first", [&] { cell(5)->transform().SetSiblingIndex(0); }},
        {"a cell moved out", [&] { cell(1)->transform().SetParent(&canvas->transform()); }},
        {"a cell destroyed", [&] { Object::Destroy(cell(2)); }},
        {"a cell's rect destroyed alone", [&] { Object::Destroy(cell(0)->GetComponent<UiRect>()); }},
        {"a child without a rect", [&] { plain = Object::Create("Plain", &tray->transform()); }},
        {"which gains one", [&] { plain->AddComponent<UiRect>(); }},
        {"a cell added", [&] { MakeRect(tray->object(), "Cell", {}, {40, 40}); }},
        {"the tray narrowed", [&] { tray->size.x = 250; }},
        {"the cells grown", [&] { grid->cellSize = {150, 120}; }},
        {"the spacing widened", [&] { grid->spacing = {30, 30}; }},
    };
    auto layout = [&] {
        // The tray's size comes first, then position and size of each child in sibling order.
        // Children without a rect are passed over, since the grid has nothing to place there.
        std::vector<Vector2> out{tray->size};
        for (engine::Transform* child : tray->transform().Children())
            if (auto* r = child->object().GetComponent<UiRect>()) {
                out.push_back(r->anchoredPosition);
                out.push_back(r->size);
            }
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        Frames(1);
        // Taken before Rebuild(), which would hide a change that the frame had missed. If the grid
        // wrongly skipped its work, the two snapshots differ.
        const std::vector<Vector2> framed = layout();
        grid->Rebuild();
        EXPECT_EQ(framed, layout());
    }
}

}  // namespace
