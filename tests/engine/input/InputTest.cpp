// The per-frame input state as the drivers feed it and the game reads it.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/UiEvents.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Input;
using engine::InputFeed;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

// Feeds key, pointer, scroll and touch events through InputFeed and checks what Input reports
// after each frame. Fed events wait in a queue until a frame takes them, and a key or finger that
// changes several times is spread over several frames, so that no edge is lost. A test therefore
// feeds first, runs Frames and only then reads. KeyTrace condenses a key's state over several
// frames into a short string.
class InputTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        engine::UiEvents::Install();
        EngineTest::SetUp();
    }

    // One letter a frame: "d" down, "h" held, "u" up, "-" nothing, "!" an edge that
    // disagrees with the held state.
    static std::string KeyTrace(KeyCode key, int frames) {
        std::string out;
        for (int i = 0; i < frames; ++i) {
            // The frame runs before the state is read, so the first letter already shows what was
            // fed before the call.
            Frames(1);
            const bool held = Input::GetKey(key), down = Input::GetKeyDown(key), up = Input::GetKeyUp(key);
            char c = held ? 'h' : '-';
            // A down edge needs the key held and no up edge, and an up edge the reverse. If both
            // are set in one frame, the two lines each yield '!'.
            if (down) c = held && !up ? 'd' : '!';
            if (up) c = !held && !down ? 'u' : '!';
            out += c;
        }
        return out;
    }
};

// --- keys

TEST_F(InputTest, KeyEdgesLastOneFrameAndFedKeysWaitForTheNextFrame) {
    InputFeed::KeyPress(KeyCode::E);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::E));  // not before the frame
    // KeyPress feeds a down and an up, and since the key may change once a frame, they take two
    // frames.
    EXPECT_EQ(KeyTrace(KeyCode::E, 3), "du-");

    InputFeed::KeyDown(KeyCode::Space);
    EXPECT_EQ(KeyTrace(KeyCode::Space, 3), "dhh");
    InputFeed::KeyUp(KeyCode::Space);
    EXPECT_EQ(KeyTrace(KeyCode::Space, 2), "u-");
}

TEST_F(InputTest, EachKeyChangesAtMostOncePerFrameInTheOrderFed) {
    InputFeed::KeyDown(KeyCode::A);
    InputFeed::KeyUp(KeyCode::A);
    InputFeed::KeyDown(KeyCode::A);
    InputFeed::KeyDown(KeyCode::Escape);  // another key is not held back by A
    // Takes A's first down only; its up and second down stay queued for the next two frames.
    // Escape was fed last but goes through now.
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_EQ(KeyTrace(KeyCode::A, 3), "udh");

    // Feeding what is already so changes nothing and waits for nothing.
    InputFeed::KeyDown(KeyCode::A);
    InputFeed::KeyUp(KeyCode::A);
    // A is already held, so the repeated down is dropped without using up a frame and the up
    // follows in the very next one.
    EXPECT_EQ(KeyTrace(KeyCode::A, 2), "u-");
}

TEST_F(InputTest, AnyKeyDownCountsKeysAndMouseButtonsInTheirFrameOnly) {
    Frames(1);
    EXPECT_FALSE(Input::anyKeyDown());
    InputFeed::KeyPress(KeyCode::Return);
    Frames(1);
    EXPECT_TRUE(Input::anyKeyDown());
    // This frame brings the release of the pressed key, which doesn't count as a key going down.
    Frames(1);
    EXPECT_FALSE(Input::anyKeyDown());
    InputFeed::PointerDown({5, 5}, 1);
    Frames(1);
    EXPECT_TRUE(Input::anyKeyDown());
}

TEST_F(InputTest, KeysAreReadInTheFrameHooksOfTheSameFrame) {
    struct Reader : engine::Component {
        std::vector<int64_t> seen;
        void OnUpdate() override {
            if (Input::GetKeyDown(KeyCode::Alpha1)) seen.push_back(engine::Time::frameCount());
        }
    };
    auto* reader = engine::Object::Create("Reader")->AddComponent<Reader>();
    Frames(2);
    InputFeed::KeyPress(KeyCode::Alpha1);
    // Read before the frames run: the event is taken by the next one, whose number is one higher.
    // The reader must see it in that frame and in none of the two after it.
    const int64_t next = engine::Time::frameCount() + 1;
    Frames(3);
    EXPECT_EQ(reader->seen, (std::vector<int64_t>{next}));
}

TEST_F(InputTest, ResetReleasesEverythingAndDropsFedEvents) {
    InputFeed::KeyDown(KeyCode::LeftShift);
    InputFeed::PointerDown({10, 10});
    Frames(1);
    // Fed but not yet taken by a frame, unlike the two above, so Reset has to clear the queue as
    // well as the held state.
    InputFeed::KeyDown(KeyCode::W);
    engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
    engine::Cursor::SetVisible(false);
    engine::Runtime::Reset();
    // Would bring W down if its event had survived the reset.
    Frames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(engine::InputFeed::PendingCount(), 0);
    EXPECT_TRUE(engine::Cursor::visible());
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);
}

TEST_F(InputTest, ClearDropsFedEventsButKeepsWhatIsHeld) {
    InputFeed::KeyDown(KeyCode::D);
    Frames(1);
    InputFeed::KeyUp(KeyCode::D);
    // Throws away the waiting key-up, so D stays held until another release is fed.
    InputFeed::Clear();
    Frames(1);
    EXPECT_TRUE(Input::GetKey(KeyCode::D));
}

// --- key names

TEST_F(InputTest, KeyCodeNamesParseAndPrint) {
    // Names must match in full and by case: a leading space, a prefix or a lower-case first letter
    // gives no key, and Alpha10 must not be read as Alpha1.
    const struct {
        const char* text;
        std::optional<KeyCode> key;
    } cases[] = {
        {"Escape", KeyCode::Escape}, {"Space", KeyCode::Space}, {"E", KeyCode::E},
        {"Alpha1", KeyCode::Alpha1}, {"Mouse0", KeyCode::Mouse0}, {"LeftControl", KeyCode::LeftControl},
        {"F", KeyCode::F},           {"F12", KeyCode::F12},     {"escape", std::nullopt},
        {"", std::nullopt},          {"Alpha10", std::nullopt}, {" Space", std::nullopt},
        {"KeyCode::E", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::ParseKeyCode(c.text), c.key) << '"' << c.text << '"';
    // Every value from 0 up to the count must survive being printed and parsed back, so a new key
    // needs a name that both directions know.
    for (int i = 0; i < engine::kKeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(engine::ParseKeyCode(engine::ToString(key)), key) << engine::ToString(key);
    }
}

// --- mouse

TEST_F(InputTest, MouseButtonsHaveEdgesAndThePointerMovesWithThem) {
    InputFeed::PointerMove({100, 200});
    // A press carries its own position, which replaces that of the move before it in the same
    // frame.
    InputFeed::PointerDown({110, 210});
    InputFeed::PointerUp({300, 400});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse0));
    EXPECT_EQ(Input::mousePosition(), (engine::Vector3{110, 210, 0}));  // the release waits, and its move too
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (engine::Vector3{300, 400, 0}));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    // Mouse buttons fed as keys press where the pointer is.
    InputFeed::KeyPress(KeyCode::Mouse1);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (engine::Vector3{300, 400, 0}));
    // Indexes such as -1 and 99 are answered with false and don't throw.
    for (int button : {-1, 3, 99}) EXPECT_FALSE(Input::GetMouseButton(button));
}

TEST_F(InputTest, ScrollStepsAddUpWithinAFrame) {
    InputFeed::Scroll(1);
    InputFeed::Scroll(0.5f);
    Frames(1);
    // Steps fed before the same frame are summed, 1 + 0.5 = 1.5, and the next frame starts from
    // zero again.
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 1.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 0);
}

// --- touches

TEST_F(InputTest, TapIsAOneFingerTouchThatBeginsThenEnds) {
    InputFeed::Tap({50, 60});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{50, 60}));
    // A tap also works mouse button 0, so code that reads only the mouse reacts to it.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    // The ended touch was listed for one frame; after that index 0 is out of range, so callers
    // must check touchCount first.
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, HeldTouchesMoveOrStandStill) {
    InputFeed::TouchBegin(3, {10, 10});
    InputFeed::TouchBegin(7, {500, 10});
    Frames(1);
    InputFeed::TouchMove(3, {15, 10});
    // Both moves fall in one frame and merge: the delta runs from the last frame's position to the
    // final one, (20,30) - (10,10) = (10,20).
    InputFeed::TouchMove(3, {20, 30});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    // GetTouch takes an index, not a finger id: finger 3 began first and so sits at index 0.
    const engine::Touch moved = Input::GetTouch(0);
    EXPECT_EQ(moved.fingerId, 3);
    EXPECT_EQ(moved.phase, TouchPhase::Moved);
    EXPECT_EQ(moved.deltaPosition, (Vector2{10, 20}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0, 0}));

    // A finger that ends and begins again in one batch does so over two frames.
    InputFeed::TouchEnd(3, {20, 30});
    InputFeed::TouchBegin(3, {40, 40});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    // Finger 3 left the list when it ended and joined again at the back, so finger 7 has moved up
    // to index 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{40, 40}));
    EXPECT_FALSE(Input::GetMouseButton(0));  // fingers alone do not drive the mouse
}

}  // namespace
