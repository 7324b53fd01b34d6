// Where the gameplay scene's interface stands on the screen, every panel open at once, at the
// three supported sizes: nothing in the corners the on-screen kit owns, nothing past the safe
// margin, the ad timers clear of the HUD's buttons and of every stand and shop panel, and a full
// tray of captured enemies still on the screen.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "scenes/GamePlayCombat.h"
#include "scenes/Layout.h"
#include "scenes/Scenes.h"
#include "tests/garden/GardenTest.h"

namespace {

using engine::Object;
using engine::Rect;
using gardentest::GardenTest;
namespace layout = scenes::layout;

// Loads the real gameplay scene, opens the panels together, fills the tray and then measures
// screen rectangles at each supported size. SetUp does the loading and opening once per test; the
// tests then only change the screen size and read the rectangles again. Objects are found by
// slash-separated paths through At, and PathOf writes the same form, so a collected path can be
// looked up later. Layout constants are in design units, and each test scales them to pixels
// before comparing. The screen size is shared state, which TearDown puts back.
struct Size {
    int width, height;
};
// Two 16:9 sizes and one 4:3 size, so the layout is tried at two different proportions.
constexpr Size kSizes[] = {{1280, 720}, {1920, 1080}, {1024, 768}};

// Everything a player may see at some point, opened together.
const char* const kPanels[] = {
    "UIManager/breakButton",       "UIManager/unlockPanel",          "UIManager/rewardPanel",
    "UIManager/seedShop",          "UIManager/sellPanel",            "UIManager/ShopManager/shopPanel",
    "UIManager/InventoryUI/InventoryUi", "AdCooldownManager/adPanel", "BonusRewardManager/adPanel",
    "watchAdPanel",           "CombatCanvas/collectButton",     "CombatCanvas/sellButton",
};
// The ad timers must keep clear of these.
const char* const kStandsAndShops[] = {
    "UIManager/seedShop",   "UIManager/sellPanel", "UIManager/ShopManager/shopPanel", "UIManager/unlockPanel",
    "UIManager/rewardPanel", "UIManager/InventoryUI/InventoryUi", "UIManager/TutorialManager/panel",
    "watchAdPanel/Frame",
};
// The countdown texts are listed by path because Shown() passes over elements that have neither an
// image nor a button.
const char* const kTimerParts[] = {"AdCooldownManager/countdownText", "AdCooldownManager/adPanel",
                                   "BonusRewardManager/countdownText", "BonusRewardManager/adPanel"};

// The comparisons are strict, so rectangles that only touch do not overlap: one ending at x = 10
// and one starting at x = 10 give 10 < 10, which is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

class GamePlayLayoutTest : public GardenTest {
protected:
    // Scenes load in two steps: LoadScene asks for one and ApplyPendingLoad carries it out, so
    // each request is applied before the next. The boot scene goes first, then gameplay. The
    // panels are opened after the first frame, so nothing that runs in that frame can close them
    // again.
    void SetUp() override {
        GardenTest::SetUp();
        scenes::RegisterScenes();
        engine::SceneManager::LoadScene(scenes::kBoot);
        engine::SceneManager::ApplyPendingLoad();
        engine::SceneManager::LoadScene(scenes::kGamePlay);
        engine::SceneManager::ApplyPendingLoad();
        Frames(1);
        for (const char* path : kPanels) At(path)->SetActive(true);
        // A full tray: thirty captured enemies' buttons.
        Object* tray = At("CombatCanvas/inventoryPanel");
        for (int i = 0; i < 30; ++i) engine::Instantiate(*scenes::CapturedEnemyButton(), &tray->transform(), false);
        Frames(1);
    }
    void TearDown() override {
        // The tests end at 1024x768, so the size is set back here for whatever test comes next.
        engine::Screen::SetSize(1920, 1080);
        GardenTest::TearDown();
    }

    // Splits a path at its first slash: the left part names a root object and the rest is looked
    // up below it. For "CombatCanvas/inventoryPanel" the slash is at 12, giving the root
    // "CombatCanvas" and the child path "inventoryPanel". Without a slash the whole path is the
    // root's name.
    static Object* At(const std::string& path) {
        const size_t slash = path.find('/');
        const std::string rootName = path.substr(0, slash);
        for (Object* root : engine::SceneManager::RootObjects(true)) {
            if (root->name != rootName) continue;
            if (slash == std::string::npos) return root;
            // If this root has no such child the loop goes on, since another root may share the
            // name.
            if (engine::Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->object();
        }
        ADD_FAILURE() << "no " << path;
        static Object* none = Object::Create("none");
        return none;
    }
    static Rect RectOf(const std::string& path) { return At(path)->GetComponent<engine::UiRect>()->ScreenRect(); }

    // The elements a player sees or presses: active, with an image or a button, not a backdrop
    // that fills the screen, on the scene's canvases.
    static std::vector<const engine::UiRect*> Shown() {
        std::vector<const engine::UiRect*> out;
        for (const engine::UiRect* r : Object::FindObjectsOfType<engine::UiRect>()) {
            const Object& o = r->object();
            // Leaves out what is inactive itself or under an inactive parent, backdrops stretched
            // over their parent, and the canvases themselves, which would overlap every corner.
            if (!o.activeInHierarchy() || r->fillParent || o.GetComponent<engine::Canvas>()) continue;
            if (!o.GetComponentInParent<engine::Canvas>()) continue;
            // An element with only text is left out here; it needs an image or a button to count.
            if (!o.GetComponent<engine::Image>() && !o.GetComponent<engine::Button>()) continue;
            out.push_back(r);
        }
        return out;
    }
    static std::string PathOf(const Object& o) {
        std::string path = o.name;
        // Climbs to the root and puts each parent's name in front, so a breakButton under
        // UIManager becomes "UIManager/breakButton".
        for (const Object* p = o.Parent(); p; p = p->Parent()) path = p->name + "/" + path;
        return path;
    }
};

TEST_F(GamePlayLayoutTest, NothingSitsInTheKitsCornersOrPastTheSafeMargin) {
    for (const Size& size : kSizes) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        engine::Screen::SetSize(size.width, size.height);
        // Pixels per design unit. Taking the smaller of the two ratios keeps the scaled design
        // inside the screen in both directions.
        const float unit = std::min(size.width / layout::kWidth, size.height / layout::kHeight);
        const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
        // Both reserved areas lie along the y = 0 edge: the stick's starts at x = 0 and the
        // buttons' ends at the full width.
        const Rect stick{0, 0, layout::kKitStick.x * unit, layout::kKitStick.y * unit};
        const Rect buttons{w - layout::kKitButtons.x * unit, 0, layout::kKitButtons.x * unit, layout::kKitButtons.y * unit};
        // Half a pixel is taken off the margin so that rounding in the layout does not fail an
        // element standing right on it.
        const float margin = layout::kMargin * unit - 0.5f;
        for (const engine::UiRect* r : Shown()) {
            // The rectangle depends on the screen size, so it is read again for each size.
            const Rect at = r->ScreenRect();
            const std::string path = PathOf(r->object());
            EXPECT_FALSE(Overlap(at, stick)) << path << " " << Describe(at) << " is under the kit's stick";
            EXPECT_FALSE(Overlap(at, buttons)) << path << " " << Describe(at) << " is under the kit's buttons";
            EXPECT_TRUE(at.x >= margin && at.y >= margin && at.xMax() <= w - margin && at.yMax() <= h - margin)
                << path << " " << Describe(at) << " passes the safe margin";
        }
    }
}

TEST_F(GamePlayLayoutTest, AdTimersStandClearOfTheHudButtonsAndOfEveryPanel) {
    // Collects the buttons placed directly under the two canvases; those inside a panel have the
    // panel as parent and are passed over. Paths are kept rather than rectangles, because the
    // rectangles change with each size.
    std::vector<std::string> hud;
    for (const engine::UiRect* r : Shown())
        if (r->object().GetComponent<engine::Button>() && r->object().Parent() &&
            (r->object().Parent()->name == "UIManager" || r->object().Parent()->name == "CombatCanvas"))
            hud.push_back(PathOf(r->object()));
    // With too few buttons found, the loops below would pass while checking next to nothing.
    ASSERT_GE(hud.size(), 8u);  // Pause, +100, Shop, three poses, Harvest, Collect, Sell
    for (const Size& size : kSizes) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        engine::Screen::SetSize(size.width, size.height);
        for (const char* timer : kTimerParts) {
            const Rect t = RectOf(timer);
            for (const std::string& button : hud)
                EXPECT_FALSE(Overlap(t, RectOf(button))) << timer << " covers " << button;
            for (const char* panel : kStandsAndShops)
                EXPECT_FALSE(Overlap(t, RectOf(panel))) << timer << " covers " << panel;
        }
    }
}

TEST_F(GamePlayLayoutTest, AFullTrayKeepsEveryButtonApartAndClearOfTheOtherButtons) {
    Object* tray = At("CombatCanvas/inventoryPanel");
    std::vector<const engine::UiRect*> cells;
    for (engine::Transform* child : tray->transform().Children())
        cells.push_back(child->object().GetComponent<engine::UiRect>());
    // The tray must hold the thirty added buttons and nothing else, or the pairs compared below
    // would not be the intended ones.
    ASSERT_EQ(cells.size(), 30u);
    for (const Size& size : kSizes) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        engine::Screen::SetSize(size.width, size.height);
        const float unit = std::min(size.width / layout::kWidth, size.height / layout::kHeight);
        for (size_t i = 0; i < cells.size(); ++i) {
            const Rect a = cells[i]->ScreenRect();
            // The 0.01 absorbs floating-point error, so a button of exactly the minimum width
            // passes.
            EXPECT_GE(a.width, layout::kMinButton * unit - 0.01f);
            // Taking only j below i compares each pair once: 30 * 29 / 2 = 435 pairs per size.
            for (size_t j = 0; j < i; ++j) {
                Rect b = cells[j]->ScreenRect();
                const float gap = layout::kGap * unit - 0.01f;
                // Growing one rectangle by the gap on every side turns "closer than the gap" into
                // a plain overlap. With a gap of 8, a button starting at 56 grows to start at 48
                // and hits one ending at 50; starting at 58 it would only touch. The size grows by
                // two gaps because the corner has already moved back by one.
                b = {b.x - gap, b.y - gap, b.width + 2 * gap, b.height + 2 * gap};
                EXPECT_FALSE(Overlap(a, b)) << "tray buttons " << j << " and " << i << " are closer than the gap";
            }
        }
        // The buttons of the places the cat stands on stay clear of the full tray.
        for (const char* other : {"UIManager/breakButton", "CombatCanvas/collectButton", "CombatCanvas/sellButton"})
            EXPECT_FALSE(Overlap(RectOf("CombatCanvas/inventoryPanel"), RectOf(other))) << other;
    }
}

}  // namespace
