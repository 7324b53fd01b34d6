// The desktop front end in a real window: what the gameplay scene looks like
// on screen, and window events reaching the game through the platform layer.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "app/Driver.h"
#include "desktop/DesktopApp.h"
#include "desktop/Png.h"
#include "desktop/TouchOverlay.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiRect.h"
#include "foundation/CoinManager.h"
#include "tests/desktop/WindowSupport.h"
#include "sdk/zentara/Zentara.h"

namespace {

using desktop::Pixels;

// GARDEN_TEST_TMP, when set, picks the base folder in place of the system's temp directory. The
// "desktop" subfolder is made if it isn't there, and a second call finds it and carries on, so
// tests can call this freely.
std::filesystem::path TempDir() {
    const char* dir = std::getenv("GARDEN_TEST_TMP");
    std::filesystem::path p = dir ? dir : std::filesystem::temp_directory_path();
    p /= "desktop";
    std::filesystem::create_directories(p);
    return p;
}

// Searches only objects that carry a UiRect, so world objects are not found by it. The first match
// wins when names repeat, and null comes back when there is none, so check the result before using
// it.
engine::Object* Named(const std::string& name) {
    for (auto* rect : engine::Object::FindObjectsOfType<engine::UiRect>())
        if (rect->object().name == name) return &rect->object();
    return nullptr;
}

// One window for the whole suite: each test starts the game afresh in it.
class WindowTest : public ::testing::Test {
protected:
    // The result of OpenWindow is not looked at here: a failure travels in openError, which SetUp
    // checks before every test. GoogleTest runs this once per suite, so AdWindowTest, which
    // inherits it, gets its window opened anew after WindowTest has closed its own.
    static void SetUpTestSuite() {
        desktop::DesktopOptions window;
        // Without vsync, presenting does not wait for the display. The tests hand the game a fixed
        // step, so game time follows the number of frames and not the wall clock.
        window.vsync = false;
        desktoptest::OpenWindow(app, window, openError);
    }
    static void TearDownTestSuite() { app.Close(); }
    // A failed ASSERT here keeps the test body from running, so the bodies can count on an open
    // window, a loaded font and a started game.
    void SetUp() override {
        ASSERT_TRUE(openError.empty()) << openError;
        ASSERT_TRUE(app.hasText()) << "no font: labels would not show";
        app::DriverOptions options;
        options.scene = "GamePlay";
        options.seed = 1;
        // The prefs file carries the running test's name, so no two tests of this program share
        // saved state.
        options.prefs = (TempDir() / (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                      ".prefs.json"))
                            .string();
        // A file left by an earlier run would bring its saved values into this one. Removing a
        // file that does not exist is no error.
        std::filesystem::remove(*options.prefs);
        std::ostringstream out;
        ASSERT_TRUE(app::Driver::Start(options, out)) << out.str();
        // Pumping first moves what the windowing system still holds into SDL's queue. Flushing
        // alone would drop only what is already queued, and the rest would turn up in the first
        // frame.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // nothing left over from the test before
    }
    // The window outlives the test, so a key or finger still held must be let go in the app before
    // the game itself is reset.
    void TearDown() override {
        app.ReleaseInput();
        engine::Runtime::Reset();
    }

    // Runs n whole rounds of reading events, stepping the game by 1/60 s and presenting; 90 rounds
    // are 1.5 s of game time. Events pushed beforehand are picked up by the first round.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            app.PollEvents();
            app.Frame(1.0f / 60.0f);
            app.Present();
        }
    }
    // Pushes a window event the way the windowing system would deliver it.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Takes a point in the game's screen space, where y grows upward, and lets the app turn it
    // into the window coordinates that SDL mouse events carry. The event is only queued: nothing
    // happens until PollEvents runs.
    void MouseButton(Uint32 type, Uint8 button, engine::Vector2 screen) {
        int x = 0, y = 0;
        app.ScreenToWindow(screen.x, screen.y, x, y);
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    // Press and release are queued together, so both wait for the same poll. The caller has to run
    // some frames before looking for an effect.
    void Click(engine::Vector2 screen) {
        MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, screen);
        MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, screen);
    }
    // Fills in the keycode only; the scancode stays zero, so keys pushed this way can be told
    // apart by keycode alone.
    void KeyEvent(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        Push(e);
    }

    // Static because the suite's set-up and tear-down are static and the window has to last from
    // one test to the next.
    static inline desktop::DesktopApp app;
    static inline std::string openError;
};

// --- what the screen shows

TEST_F(WindowTest, GamePlayShowsSkyGroundAndTheCoinLabel) {
    Frames(30);
    const std::string file = (TempDir() / "gameplay.png").string();
    std::string error;
    // The picture goes out to a PNG and is read back, so the checks below cover the writer and
    // reader too, and the file stays behind to look at.
    ASSERT_TRUE(desktop::WritePng(file, app.ReadPixels(), error)) << error;
    Pixels shot;
    ASSERT_TRUE(desktop::ReadPng(file, shot, error)) << error;
    ASSERT_EQ(shot.width, app.width());
    ASSERT_EQ(shot.height, app.height());

    // Not blank: a drawn scene has many colours.
    std::set<uint32_t> colours;
    // Every fourth pixel both ways, a sixteenth of the picture, is plenty for counting colours.
    for (int y = 0; y < shot.height; y += 4)
        for (int x = 0; x < shot.width; x += 4) {
            auto p = shot.At(x, y);
            // Packs the three channels into one number for the set: red 255, green 128, blue 0
            // becomes 0xFF8000. Alpha is left out, so it cannot make equal colours count twice.
            colours.insert(static_cast<uint32_t>(p.r) << 16 | static_cast<uint32_t>(p.g) << 8 | p.b);
        }
    EXPECT_GT(colours.size(), 50u);

    // The sky: blue along the top, away from the UI in the corners and the banner in the middle.
    auto sky = shot.At(shot.width * 3 / 10, 4);
    // Row 4 is near the top because picture rows count downward. Blue has to be both bright and
    // the strongest channel, which a grey or white area would fail.
    EXPECT_GT(sky.b, 150);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(sky.b, sky.g);

    // The ground: green where it shows through the main camera, beside the cat standing on its centre.
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    engine::Object* ground = nullptr;
    // The renderer may sit on the "Ground" object or on a direct child of it. There is no break,
    // so the last match is the one kept.
    for (auto* o : engine::Object::FindObjectsOfType<engine::Renderer>())
        if (o->object().name == "Ground" || (o->object().Parent() && o->object().Parent()->name == "Ground"))
            ground = &o->object();
    ASSERT_NE(ground, nullptr);
    engine::Vector3 at = camera->WorldToScreenPoint(ground->transform().position() + engine::Vector3{2.5f, 0, 1.5f});
    // A point behind the camera has no meaningful pixel, so its depth is checked before x and y
    // are used.
    ASSERT_GT(at.z, 0);
    // Screen y grows upward and picture rows grow downward, hence the flip: in a picture 720 high,
    // y = 200 is row 519.
    auto grass = shot.At(static_cast<int>(at.x), shot.height - 1 - static_cast<int>(at.y));
    EXPECT_GT(grass.g, grass.r);
    EXPECT_GT(grass.g, grass.b);

    // The coin label: pixels of its text colour inside its rect, on the sky behind it.
    ASSERT_NE(CoinManager::Instance.get(), nullptr);
    engine::TextLabel* coins = nullptr;
    for (auto* label : engine::Object::FindObjectsOfType<engine::TextLabel>())
        if (label->object().name == "CoinsLabel") coins = label;
    ASSERT_NE(coins, nullptr);
    // The label has to show the manager's count as bare digits before its pixels are worth looking
    // for.
    ASSERT_EQ(coins->DisplayedText(), std::to_string(CoinManager::Instance->Coins()));
    engine::Rect rect = coins->object().GetComponent<engine::UiRect>()->ScreenRect();
    int textPixels = 0;
    for (int y = static_cast<int>(rect.yMin()); y < static_cast<int>(rect.yMax()); ++y)
        for (int x = static_cast<int>(rect.xMin()); x < static_cast<int>(rect.xMax()); ++x) {
            auto p = shot.At(x, shot.height - 1 - y);
            // Label colours run from 0 to 1 and pixels from 0 to 255. The margin of 40 lets in
            // slightly blended glyph edges: a channel of 1.0 accepts values above 215.
            if (std::abs(p.r - coins->color.r * 255) < 40 && std::abs(p.g - coins->color.g * 255) < 40 &&
                std::abs(p.b - coins->color.b * 255) < 40)
                ++textPixels;
        }
    EXPECT_GT(textPixels, 40) << "the coin label's text is not on screen";
}

// --- pointer

TEST_F(WindowTest, ClickOnAButtonRunsItsListener) {
    Frames(2);
    engine::Object* add = Named("addCoinsButton");
    ASSERT_NE(add, nullptr);
    auto* button = add->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    int clicks = 0;
    // This listener is added to the button, so the count rises once for every completed click.
    button->onClick.AddListener([&] { ++clicks; });
    Click(add->GetComponent<engine::UiRect>()->ScreenRect().center());
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowTest, ClickInTheWorldIsATap) {
    Frames(2);
    // Between the stick and the middle of the screen, under no UI.
    engine::Vector2 point{static_cast<float>(app.width()) * 0.3f, static_cast<float>(app.height()) * 0.5f};
    Click(point);
    bool tapped = false;
    // The "down" state lasts a single frame, so the loop looks after each one and stops at the
    // first hit; running four frames in one go could step past it.
    for (int i = 0; i < 4 && !tapped; ++i) {
        Frames(1);
        // A left press has to show up both as mouse button 0 and as exactly one touch.
        tapped = engine::Input::GetMouseButtonDown(0) && engine::Input::touchCount() == 1;
        if (tapped) {
            // Window coordinates are whole numbers, so the trip there and back may shift the point
            // a little.
            EXPECT_NEAR(engine::Input::mousePosition().x, point.x, 2);
        }
    }
    EXPECT_TRUE(tapped);
}

TEST_F(WindowTest, RightDragTurnsTheCameraAxes) {
    Frames(2);
    engine::Vector2 centre{static_cast<float>(app.width()) * 0.5f, static_cast<float>(app.height()) * 0.5f};
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, centre);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.xrel = 20;
    // SDL counts y downward, so -10 is a drag up, and the axis is expected to turn it positive.
    move.motion.yrel = -10;
    move.motion.state = SDL_BUTTON_RMASK;
    Push(move);
    // Polls and steps by hand, for a single frame, so the axes are read before the next frame
    // clears them.
    app.PollEvents();
    app.Frame(1.0f / 60.0f);
    EXPECT_GT(engine::TouchControls::GetAxis("Mouse X"), 0);
    EXPECT_GT(engine::TouchControls::GetAxis("Mouse Y"), 0);  // dragged up
    Frames(1);
    EXPECT_EQ(engine::TouchControls::GetAxis("Mouse X"), 0);  // per-frame amounts
}

TEST_F(WindowTest, TheKitHidesUntilTheFirstTouchAndOnlyShowsWhereItSteersThePlayer) {
    Frames(2);
    EXPECT_FALSE(app.kitShown());
    // A mouse drag over where the stick would be steers nothing.
    auto layout = desktop::TouchOverlay::LayoutFor(app.width(), app.height());
    // The kit is still hidden here, so a press on the stick's place must not take hold of the
    // stick.
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, layout.stick.centre);
    Frames(2);
    EXPECT_EQ(engine::TouchControls::GetAxis("Joystick Move X"), 0);
    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, layout.stick.centre);

    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 3;
    // Finger positions are fractions of the window measured from its top left: in a 1000 by 500
    // window this is x 500, y 50, at the top middle.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.1f;
    Push(e);
    // The same event is reused with its finger id and position, so this lifts the finger that just
    // went down.
    e.type = SDL_FINGERUP;
    Push(e);
    Frames(2);
    EXPECT_TRUE(app.kitShown());

    // The menus steer no one: no kit there.
    engine::SceneManager::LoadScene("MainMenu");
    Frames(3);
    EXPECT_FALSE(app.kitShown());
}

TEST_F(WindowTest, FingerOnTheStickMovesAndJumpButtonHolds) {
    Frames(2);
    auto layout = desktop::TouchOverlay::LayoutFor(app.width(), app.height());
    // Turns a screen point into SDL's fractions and flips y: with a height of 720, y = 180 becomes
    // 0.75.
    auto finger = [&](Uint32 type, SDL_FingerID id, engine::Vector2 screen) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = screen.x / static_cast<float>(app.width());
        e.tfinger.y = 1 - screen.y / static_cast<float>(app.height());
        Push(e);
    };
    // Two ids, 7 and 8, stand for two fingers down at once, so the stick and the jump button must
    // follow their own finger.
    finger(SDL_FINGERDOWN, 7, layout.stick.centre);
    // Dragged two radii out, yet the axis is expected to read 1 and not 2: the stick's value stops
    // at its rim.
    finger(SDL_FINGERMOTION, 7, layout.stick.centre + engine::Vector2{layout.stick.radius * 2, 0});
    finger(SDL_FINGERDOWN, 8, layout.jump.centre);
    Frames(2);
    EXPECT_NEAR(engine::TouchControls::GetAxis("Joystick Move X"), 1, 0.01);
    EXPECT_NEAR(engine::TouchControls::GetAxis("Joystick Move Y"), 0, 0.01);
    EXPECT_TRUE(engine::TouchControls::GetButton("Jump"));
    finger(SDL_FINGERUP, 7, layout.stick.centre);
    finger(SDL_FINGERUP, 8, layout.jump.centre);
    Frames(2);
    EXPECT_EQ(engine::TouchControls::GetAxis("Joystick Move X"), 0);
    EXPECT_FALSE(engine::TouchControls::GetButton("Jump"));
}

TEST_F(WindowTest, TheKitDrawnOverAButtonTakesItsPressAndTheHitTestSaysSo) {
    SDL_Event touch{};  // a first touch shows the kit
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.fingerId = 5;
    touch.tfinger.x = 0.5f;
    touch.tfinger.y = 0.1f;
    Push(touch);
    touch.type = SDL_FINGERUP;
    Push(touch);
    Frames(2);
    // While the kit is hidden it covers nothing, so the rest of the test depends on this.
    ASSERT_TRUE(app.kitShown());
    engine::Object* add = Named("addCoinsButton");
    ASSERT_NE(add, nullptr);
    auto layout = desktop::TouchOverlay::LayoutFor(app.width(), app.height());
    // The button moved under the stick, which is drawn over the UI.
    auto* rect = add->GetComponent<engine::UiRect>();
    // anchoredPosition is in the UI's own units, so the gap in pixels is divided by the screen
    // scale: 100 pixels at a scale of 2 move the rect by 50.
    rect->anchoredPosition = rect->anchoredPosition + (layout.stick.centre - rect->ScreenRect().center()) *
                                                          (1.0f / rect->ScreenScale().x);
    ASSERT_TRUE(layout.stick.Contains(rect->ScreenRect().center()));
    int clicks = 0;
    add->GetComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
    // The hit test and the real click below must agree; tools that ask HitAt would otherwise be
    // told of a press that never arrives.
    EXPECT_EQ(engine::UiEvents::HitAt(rect->ScreenRect().center()).cover, "the on-screen kit's stick");
    Click(rect->ScreenRect().center());
    Frames(3);
    EXPECT_EQ(clicks, 0);
    // On the look area, which lies beneath the UI, the button has the press.
    rect->anchoredPosition = rect->anchoredPosition +
                             (engine::Vector2{layout.look.x + layout.look.width * 0.5f, layout.look.height * 0.5f} -
                              rect->ScreenRect().center()) *
                                 (1.0f / rect->ScreenScale().x);
    EXPECT_EQ(engine::UiEvents::HitAt(rect->ScreenRect().center()).button, add->GetComponent<engine::Button>());
    Click(rect->ScreenRect().center());
    Frames(3);
    // The counter still stood at 0 after the click under the stick, so the 1 comes from this
    // second click alone.
    EXPECT_EQ(clicks, 1);
}

// --- ads over the game

class AdWindowTest : public WindowTest {
protected:
    // Asks for the "+100" rewarded video and steps until it is on screen.
    bool StartVideo() {
        // Returns false when the button is missing or no ad appears within the 60 frames after the
        // click, so callers assert on the result before they read Showing().
        Frames(90);  // the ad service starts and the video loads
        engine::Object* add = Named("addCoinsButton");
        if (!add) return false;
        Click(add->GetComponent<engine::UiRect>()->ScreenRect().center());
        for (int i = 0; i < 60 && !zentara::Showing(); ++i) Frames(1);
        return zentara::Showing().has_value();
    }
};

TEST_F(AdWindowTest, ARewardedVideoCoversTheGameAndClosingItEarlyPaysNothing) {
    const int before = CoinManager::Instance->Coins();
    ASSERT_TRUE(StartVideo());
    EXPECT_EQ(zentara::Showing()->slot, "rewarded");
    // One more frame, so that the overlay is surely in the pixels read next.
    Frames(1);
    // The overlay is dark over the whole screen, sky included.
    Pixels shot = app.ReadPixels();
    std::string error;
    EXPECT_TRUE(desktop::WritePng((TempDir() / "rewarded.png").string(), shot, error)) << error;  // to look at
    auto top = shot.At(app.width() / 2, 4);
    // The three channels together stay under 120, about 40 each, at a spot where the open sky has
    // blue alone above 150.
    EXPECT_LT(top.r + top.g + top.b, 120);

    // A press on the game's buttons under the ad does nothing.
    int clicks = 0;
    // Added only once the ad is up, so the click that asked for the video is not counted.
    Named("addCoinsButton")->GetComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
    Click(Named("addCoinsButton")->GetComponent<engine::UiRect>()->ScreenRect().center());
    Frames(3);
    EXPECT_EQ(clicks, 0);

    // The close button, top right.
    Click({static_cast<float>(app.width()) - 40, static_cast<float>(app.height()) - 40});
    Frames(3);
    EXPECT_FALSE(zentara::Showing().has_value());
    // 240 frames are four seconds, so a payment that arrives late would still be caught by the
    // comparison below.
    Frames(240);  // past the time the video would have paid
    EXPECT_EQ(CoinManager::Instance->Coins(), before);
}

TEST_F(AdWindowTest, ARewardedVideoWatchedToTheEndPays) {
    const int before = CoinManager::Instance->Coins();
    ASSERT_TRUE(StartVideo());
    // Waits up to 300 frames, five seconds, and leaves as soon as the video closes by itself.
    for (int i = 0; i < 300 && zentara::Showing(); ++i) Frames(1);
    EXPECT_FALSE(zentara::Showing().has_value());
    // A few frames more give the reward time to reach the coin count.
    Frames(3);
    EXPECT_EQ(CoinManager::Instance->Coins(), before + 100);
}

// --- keyboard and focus

TEST_F(WindowTest, KeysFeedTheKitAndKeyCodes) {
    Frames(2);
    KeyEvent(SDL_KEYDOWN, SDLK_w);
    // The letter and the arrow feed the same stick: W pushes Y to 1 and the left arrow pulls X to
    // -1.
    KeyEvent(SDL_KEYDOWN, SDLK_LEFT);
    KeyEvent(SDL_KEYDOWN, SDLK_LSHIFT);
    KeyEvent(SDL_KEYDOWN, SDLK_i);
    // One frame only, since GetKeyDown holds just for the frame in which the key went down.
    app.PollEvents();
    app.Frame(1.0f / 60.0f);
    EXPECT_EQ(engine::TouchControls::GetAxis("Joystick Move Y"), 1);
    EXPECT_EQ(engine::TouchControls::GetAxis("Joystick Move X"), -1);
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::I));
    Frames(1);
    EXPECT_TRUE(engine::TouchControls::GetButton("Sprint"));
    for (SDL_Keycode k : {SDLK_w, SDLK_LEFT, SDLK_LSHIFT, SDLK_i}) KeyEvent(SDL_KEYUP, k);
    Frames(2);
    EXPECT_EQ(engine::TouchControls::GetAxis("Joystick Move Y"), 0);
    EXPECT_FALSE(engine::TouchControls::GetButton("Sprint"));
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::I));
}

TEST_F(WindowTest, WindowFocusDrivesTheFocusEvents) {
    Frames(2);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(e);
    Frames(1);
    EXPECT_FALSE(engine::Runtime::focused());
    // Only the kind of window event changes; the runtime's flag has to follow it back without a
    // restart.
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Push(e);
    Frames(1);
    EXPECT_TRUE(engine::Runtime::focused());
}

}  // namespace
