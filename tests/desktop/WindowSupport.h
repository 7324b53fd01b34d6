#pragma once
// Opening the test window: a busy virtual display now and then refuses a
// connection for a moment, so the tests try a few times before they give up.

#include <SDL.h>

#include <string>

#include "desktop/DesktopApp.h"

namespace desktoptest {

inline bool OpenWindow(desktop::DesktopApp& app, const desktop::DesktopOptions& options, std::string& error) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        error.clear();
        if (app.Open(options, error)) return true;
        SDL_Delay(300);
    }
    return false;
}

}  // namespace desktoptest
