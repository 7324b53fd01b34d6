/*
 * Translates driver calls into FedEvent records and appends them to the queue in the shared input
 * state. Nothing here touches what the game reads; Input::BeginFrame consumes the queue and
 * decides which events apply and which wait.
 */
#include "engine/input/InputFeed.h"

#include "engine/input/InputState.h"

namespace engine {
namespace {

using inputstate::FedEvent;
using Kind = FedEvent::Kind;

void Push(FedEvent e) { inputstate::Get().pending.push_back(e); }

// For touch events the button field carries the finger id.
FedEvent Pointer(Kind kind, Vector2 screen, int button = 0) {
    FedEvent e;
    e.kind = kind;
    e.position = screen;
    e.button = button;
    return e;
}

// Mouse buttons named as keys go through the pointer, where the pointer is.
FedEvent KeyEvent(KeyCode key, bool press) {
    FedEvent e;
    if (int button = MouseButtonOf(key); button >= 0) {
        e.kind = press ? Kind::PointerDown : Kind::PointerUp;
        e.button = button;
        // The position stays at its default here, so without this flag the press would move the
        // pointer to it.
        e.hasPosition = false;
        return e;
    }
    e.kind = Kind::Key;
    e.key = key;
    e.press = press;
    return e;
}

}  // namespace

// --- mouse pointer

void InputFeed::PointerDown(Vector2 screen, int button) { Push(Pointer(Kind::PointerDown, screen, button)); }
void InputFeed::PointerUp(Vector2 screen, int button) { Push(Pointer(Kind::PointerUp, screen, button)); }
void InputFeed::PointerMove(Vector2 screen) { Push(Pointer(Kind::PointerMove, screen)); }

void InputFeed::Tap(Vector2 screen) {
    Push(Pointer(Kind::TapDown, screen));
    Push(Pointer(Kind::TapUp, screen));
}

// --- touches

void InputFeed::TouchBegin(int fingerId, Vector2 screen) { Push(Pointer(Kind::TouchBegin, screen, fingerId)); }
void InputFeed::TouchMove(int fingerId, Vector2 screen) { Push(Pointer(Kind::TouchMove, screen, fingerId)); }
void InputFeed::TouchEnd(int fingerId, Vector2 screen) { Push(Pointer(Kind::TouchEnd, screen, fingerId)); }

// --- keys

void InputFeed::KeyDown(KeyCode key) { Push(KeyEvent(key, true)); }
void InputFeed::KeyUp(KeyCode key) { Push(KeyEvent(key, false)); }

void InputFeed::KeyPress(KeyCode key) {
    Push(KeyEvent(key, true));
    // Queued at once; the release waits a frame because the press has already used this key's
    // edge.
    Push(KeyEvent(key, false));
}

// --- wheel

void InputFeed::Scroll(float delta) {
    FedEvent e;
    e.kind = Kind::Scroll;
    e.amount = delta;
    Push(e);
}

// Also drops events held back by BeginFrame: after KeyPress, one frame and Clear, the key stays
// held because its release is gone.
void InputFeed::Clear() { inputstate::Get().pending.clear(); }
int InputFeed::PendingCount() { return static_cast<int>(inputstate::Get().pending.size()); }

}  // namespace engine
