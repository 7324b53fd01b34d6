/*
 * Keeps the screen's size, orientation and sleep timeout in one record that the accessors share
 * and Reset replaces whole.
 */
#include "engine/core/Screen.h"

namespace engine {
namespace {

struct ScreenState {
    int width = 1920;
    int height = 1080;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    int sleepTimeout = 30;
};

// Built on first call, so static initialisers elsewhere can already use it.
ScreenState& S() {
    static ScreenState s;
    return s;
}

}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
void Screen::SetSize(int width, int height) {
    // Sizes stay at least 1: SetSize(0, -5) stores 1 by 1.
    S().width = width > 0 ? width : 1;
    S().height = height > 0 ? height : 1;
}
ScreenOrientation Screen::orientation() { return S().orientation; }
void Screen::SetOrientation(ScreenOrientation o) { S().orientation = o; }
int Screen::sleepTimeout() { return S().sleepTimeout; }
void Screen::SetSleepTimeout(int seconds) { S().sleepTimeout = seconds; }
void Screen::Reset() { S() = ScreenState{}; }

}  // namespace engine
