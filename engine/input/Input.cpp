/*
 * Turns the queue of fed events into one frame's stable picture of mouse, touches and keys.
 * BeginFrame clears the previous frame's edges, then hands the queued events to ApplyPointer or
 * ApplyKey; these return false when a second edge would fall in the same frame, and the event goes
 * back in the queue. The getters only read the shared State, so what they report changes when
 * BeginFrame or Reset runs.
 */
#include "engine/input/Input.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/input/Cursor.h"
#include "engine/input/InputState.h"
#include "engine/input/TouchControls.h"

namespace engine {
namespace {

using inputstate::FedEvent;
using inputstate::State;
using Kind = FedEvent::Kind;

bool ValidButton(int button) { return button >= 0 && button < inputstate::kMouseButtons; }

// Null when the finger has no entry; one that ended this frame still has one. The result points
// into the vector, so a push_back invalidates it.
Touch* FindTouch(State& s, int fingerId) {
    for (auto& t : s.touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// A finger that began or ended this frame has had its edge.
bool TouchHadEdge(const Touch& t) {
    return t.phase == TouchPhase::Began || t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}

bool MouseHadEdge(const State& s, int button) { return s.mouseDown[button] || s.mouseUp[button]; }

// Applies one pointer or touch event; false when it has to wait for the next frame.
bool ApplyPointer(State& s, const FedEvent& e) {
    switch (e.kind) {
        case Kind::PointerMove:
            s.mouse = e.position;
            return true;
        case Kind::PointerDown:
        case Kind::PointerUp: {
            // An unknown button counts as applied: the event is dropped, position included,
            // instead of blocking the queue.
            if (!ValidButton(e.button)) return true;
            const bool press = e.kind == Kind::PointerDown;
            const bool changes = s.mouseHeld[e.button] != press;
            // Tested before anything is written, so a waiting event leaves no trace, not even its
            // position. With down and up fed together, the down applies now and the up in the next
            // frame.
            if (changes && MouseHadEdge(s, e.button)) return false;
            if (e.hasPosition) s.mouse = e.position;
            // A repeated press or release still moves the pointer but makes no edge.
            if (changes) {
                s.mouseHeld[e.button] = press;
                (press ? s.mouseDown : s.mouseUp)[e.button] = true;
            }
            return true;
        }
        case Kind::TapDown:
        case Kind::TapUp: {
            const bool press = e.kind == Kind::TapDown;
            Touch* finger = FindTouch(s, 0);
            const bool mouseChanges = s.mouseHeld[0] != press;
            // A tap drives button 0 and finger 0 together, so an edge on either one holds back the
            // whole event.
            if ((mouseChanges && MouseHadEdge(s, 0)) || (finger && TouchHadEdge(*finger))) return false;
            s.mouse = e.position;
            if (mouseChanges) {
                s.mouseHeld[0] = press;
                (press ? s.mouseDown : s.mouseUp)[0] = true;
            }
            if (press && !finger) s.touches.push_back(Touch{0, e.position, {}, TouchPhase::Began});
            if (!press && finger) {
                finger->deltaPosition = e.position - finger->position;
                finger->position = e.position;
                finger->phase = TouchPhase::Ended;
            }
            return true;
        }
        case Kind::TouchBegin: {
            Touch* finger = FindTouch(s, e.button);
            // A finger that ended this frame is still listed, so its new begin waits until
            // BeginFrame has erased the old entry.
            if (finger) return !TouchHadEdge(*finger);  // already down: nothing to begin
            s.touches.push_back(Touch{e.button, e.position, {}, TouchPhase::Began});
            return true;
        }
        case Kind::TouchMove: {
            Touch* finger = FindTouch(s, e.button);
            if (!finger || finger->phase == TouchPhase::Ended || finger->phase == TouchPhase::Canceled) return true;
            // Adds up over the frame: moves from x 10 to 14 and then to 20 give a delta of 10, not
            // 6.
            finger->deltaPosition += e.position - finger->position;
            finger->position = e.position;
            // Only Stationary turns into Moved; a finger that began this frame keeps Began, so its
            // edge is not hidden.
            if (finger->phase == TouchPhase::Stationary) finger->phase = TouchPhase::Moved;
            return true;
        }
        case Kind::TouchEnd: {
            Touch* finger = FindTouch(s, e.button);
            if (!finger) return true;
            // A begin and end fed together span two frames, so the game sees Began before Ended.
            if (TouchHadEdge(*finger)) return false;
            finger->deltaPosition += e.position - finger->position;
            finger->position = e.position;
            finger->phase = TouchPhase::Ended;
            return true;
        }
        case Kind::Key:
        case Kind::Scroll: break;
    }
    return true;
}

// Applies one key event; false when it has to wait for the next frame.
bool ApplyKey(State& s, const FedEvent& e) {
    const int k = static_cast<int>(e.key);
    if (k <= 0 || k >= kKeyCodeCount) return true;
    if (s.keyHeld[k] == e.press) return true;  // no change: nothing to apply
    // Press, release, press of one key fed together therefore takes three frames to play out.
    if (s.keyDown[k] || s.keyUp[k]) return false;
    s.keyHeld[k] = e.press;
    (e.press ? s.keyDown : s.keyUp)[k] = true;
    return true;
}

}  // namespace

namespace inputstate {
constinit State state;
}  // namespace inputstate

// --- mouse

bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && inputstate::Get().mouseDown[button]; }
bool Input::GetMouseButton(int button) { return ValidButton(button) && inputstate::Get().mouseHeld[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && inputstate::Get().mouseUp[button]; }

Vector3 Input::mousePosition() {
    const Vector2 p = inputstate::Get().mouse;
    return {p.x, p.y, 0};
}

float Input::mouseScrollDelta() { return inputstate::Get().scroll; }

// --- touches

int Input::touchCount() { return static_cast<int>(inputstate::Get().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = inputstate::Get().touches;
    if (index < 0 || index >= static_cast<int>(touches.size()))
        throw std::out_of_range("touch index " + std::to_string(index) + " out of range");
    return touches[index];
}

// Refers to the live vector, which BeginFrame erases from and appends to: keep no element
// reference across frames.
const std::vector<Touch>& Input::touches() { return inputstate::Get().touches; }

// --- keys

bool Input::GetKeyDown(KeyCode key) {
    // Mouse keys are answered from the mouse arrays, because InputFeed queues them as pointer
    // events and not as key events.
    if (int b = MouseButtonOf(key); b >= 0) return GetMouseButtonDown(b);
    const int k = static_cast<int>(key);
    return k > 0 && k < kKeyCodeCount && inputstate::Get().keyDown[k];
}

bool Input::GetKey(KeyCode key) {
    if (int b = MouseButtonOf(key); b >= 0) return GetMouseButton(b);
    const int k = static_cast<int>(key);
    return k > 0 && k < kKeyCodeCount && inputstate::Get().keyHeld[k];
}

bool Input::GetKeyUp(KeyCode key) {
    if (int b = MouseButtonOf(key); b >= 0) return GetMouseButtonUp(b);
    const int k = static_cast<int>(key);
    return k > 0 && k < kKeyCodeCount && inputstate::Get().keyUp[k];
}

bool Input::anyKeyDown() {
    const State& s = inputstate::Get();
    for (bool d : s.keyDown)
        if (d) return true;
    // Needed as well as the key loop, since mouse presses are not recorded in keyDown.
    for (bool d : s.mouseDown)
        if (d) return true;
    return false;
}

// --- driven by the runtime

void Input::BeginFrame() {
    State& s = inputstate::Get();
    if (s.settled && s.pending.empty()) {  // an idle frame after an idle frame: all as it was
        // TouchControls has its own queue, which settled does not cover, so it must run on this
        // path too.
        TouchControls::BeginFrame();
        return;
    }
    s.mouseDown = {};
    s.mouseUp = {};
    s.keyDown = {};
    s.keyUp = {};
    s.scroll = 0;
    // Has to come before the phases are reset below: an ended finger turned Stationary would stay
    // in the list.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    std::vector<FedEvent> fed;
    fed.swap(s.pending);
    // One idle frame is still needed after a busy one to clear its edges; only the idle frame
    // after that can return early.
    s.settled = fed.empty();
    std::vector<FedEvent> later;
    bool pointerWaits = false;  // the pointer stream stays in order behind a waiting event
    std::array<bool, kKeyCodeCount> keyWaits{};
    for (const FedEvent& e : fed) {
        if (e.kind == Kind::Scroll) {
            s.scroll += e.amount;
        } else if (e.kind == Kind::Key) {
            const int k = static_cast<int>(e.key);
            // Waiting is per key: for E down, E up, F down, the E up waits while F down still
            // applies. Once a key waits, its later events queue behind it without being tried.
            if (keyWaits[k] || !ApplyKey(s, e)) {
                keyWaits[k] = true;
                later.push_back(e);
            }
        } else if (pointerWaits || !ApplyPointer(s, e)) {
            pointerWaits = true;
            later.push_back(e);
        }
    }
    // Waiting events keep their order and stand ahead of whatever is fed before the next frame.
    s.pending = std::move(later);

    TouchControls::BeginFrame();
}

void Input::Reset() {
    // The fresh State also has settled false, so the next BeginFrame takes the full path.
    inputstate::Get() = State{};
    TouchControls::Reset();
    Cursor::Reset();
}

}  // namespace engine
