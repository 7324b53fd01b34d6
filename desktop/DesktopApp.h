#pragma once
// The desktop front end: a window with an OpenGL 3.3 context, sound through
// SDL, and the frame loop that feeds the engine input, steps it, mixes its
// sound and draws its state (world, UI, on-screen controls, ad overlays).
// Game code never sees it: it reads the platform layer only.

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/Png.h"

namespace desktop {

struct DesktopOptions {
    int width = 1280, height = 720;  // window size in pixels
    std::optional<int> frames;       // stop after this many frames
    std::optional<std::string> screenshot;  // PNG of the last frame (needs `frames`, default 1)
    // Seconds per frame instead of the measured time: repeatable frames (screenshots, tests).
    std::optional<double> fixedDt;
    bool vsync = true;
    bool sound = true;
    // The on-screen kit from the start; otherwise it shows after the first touch.
    bool touchKit = false;
    // A scenario plays: its commands set the kit's axes and buttons, which the keys and the kit
    // then leave alone (window clicks and keys still reach the game).
    bool scripted = false;
    std::string title = "Garden";
};

// What RunWindow returns when no window could be opened (then nothing was started).
inline constexpr int kWindowUnavailable = -1;

class DesktopApp {
public:
    DesktopApp();
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // --- opening and closing
    // Window and GL context; false with the reason in `error` (no display,
    // no OpenGL 3.3 context). Sound and text that fail only give warnings.
    bool Open(const DesktopOptions& options, std::string& error);
    const std::vector<std::string>& warnings() const;
    void Close();

    // --- the frame
    // Handles the waiting window events; false once the window was asked to close.
    bool PollEvents();
    // Feeds the input, steps the engine by `dt` real seconds, queues its sound and draws.
    void Frame(float dt);
    void Present();
    // Draws the engine's state again without stepping it (for ReadPixels after a Present).
    void Redraw();
    // Lets go of every key, button and finger held (as when the window loses focus).
    void ReleaseInput();

    // --- reading
    Pixels ReadPixels() const;  // the frame drawn last, before Present
    int width() const;   // drawable pixels
    int height() const;
    // Window pixel -> screen pixel (origin bottom-left), as the input sees it.
    void ScreenToWindow(float screenX, float screenY, int& windowX, int& windowY) const;
    bool hasSound() const;
    bool kitShown() const;  // the on-screen kit was drawn in the last frame
    bool hasText() const;

    // --- figures of the last frame
    struct Figures {
        double stepSeconds = 0, drawSeconds = 0;
        int renderers = 0, uiElements = 0;
        int drawCalls = 0, triangles = 0;  // of the world pass
        int uiDrawCalls = 0, uiQuads = 0;  // of the 2D pass (UI, kit, ads)
    };
    Figures figures() const;

private:
    void Draw();
    // The app whose frame is being stepped: the rendering phase draws it.
    static DesktopApp*& Drawing();
    static void InstallRenderHook();

    struct State;
    std::unique_ptr<State> s_;
};

// The whole desktop run: opens the window, calls `start` (sets the engine up
// and boots the first scene; false stops the run with exit 1), then runs frames
// until the window closes, the game quits or `frames` are done, and writes the
// screenshot. Messages go to `err`, the run's summary to `out`. Returns the exit
// code, or kWindowUnavailable (with the reason written to `err`).
int RunWindow(const DesktopOptions& options, const std::function<bool()>& start, std::ostream& out,
              std::ostream& err);

}  // namespace desktop
