/*
 * Keeps a single cursor record behind static accessors; it is created on first use, and Reset
 * assigns a fresh default over it, so both fields revert together.
 */
#include "engine/input/Cursor.h"

namespace engine {
namespace {

struct CursorState {
    bool visible = true;
    CursorLockMode lock = CursorLockMode::None;
};

CursorState& S() {
    static CursorState s;
    return s;
}

}  // namespace

bool Cursor::visible() { return S().visible; }
void Cursor::SetVisible(bool visible) { S().visible = visible; }
CursorLockMode Cursor::lockState() { return S().lock; }
void Cursor::SetLockState(CursorLockMode mode) { S().lock = mode; }
void Cursor::Reset() { S() = CursorState{}; }

}  // namespace engine
