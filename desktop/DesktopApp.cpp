/*
 * Runs the engine inside an SDL window with an OpenGL 3.3 core context. RunWindow sets the order
 * of calls: PollEvents, Frame, then Present, with ReadPixels between the last two while the back
 * buffer still holds the picture. Frame steps the engine, and the engine's rendering phase calls
 * back into Draw through a static pointer that is set only during that step. State holds the
 * window, the context and the painters, and Close takes them down again, also after an Open that
 * stopped halfway.
 */
#include "desktop/DesktopApp.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ostream>

#include <fmt/format.h>

#include "desktop/AdOverlay.h"
#include "desktop/AudioOut.h"
#include "desktop/Gl.h"
#include "desktop/InputBridge.h"
#include "desktop/Painter2D.h"
#include "desktop/UiPainter.h"
#include "desktop/WorldPainter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Cursor.h"
#include "engine/input/TouchControls.h"
#include "engine/math/NumberText.h"
#include "engine/platform/Application.h"
#include "engine/ui/UiEvents.h"

namespace desktop {
namespace {

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

// The null pointers and videoStarted record how far Open got, and Close reads them to decide what
// there is to undo.
struct DesktopApp::State {
    DesktopOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    WorldPainter world;
    Painter2D painter;
    UiPainter ui;
    InputBridge input;
    AdOverlay ads;
    AudioOut audio;
    bool text = false;
    std::vector<std::string> warnings;
    // Drawable pixels, which on a high-DPI display can outnumber the window units SDL uses for the
    // mouse.
    int width = 1, height = 1;
    Figures figures;
    bool drawn = false;  // this frame's picture is drawn
    // Summed over the Draw calls since Frame reset it, so that Frame can take drawing out of the
    // step time.
    double drawSeconds = 0;
};

DesktopApp::DesktopApp() : s_(std::make_unique<State>()) {}

DesktopApp::~DesktopApp() { Close(); }

// --- opening and closing

bool DesktopApp::Open(const DesktopOptions& options, std::string& error) {
    // Opening twice releases the earlier window first and drops its warnings.
    Close();
    s_->options = options;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display (") + SDL_GetError() + ")";
        return false;
    }
    // Set before the first check that can fail, because from here on Close has to call SDL_Quit.
    s_->videoStarted = true;
    // SDL falls back on drawing off screen when it finds no display; nobody would see that
    // window, so unless asked for by name (SDL_VIDEODRIVER) it counts as no display.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        // A DISPLAY that is set but empty is reported like one that is not set.
        const char* display = std::getenv("DISPLAY");
        error = display && *display ? std::string("no display (cannot reach DISPLAY=") + display + ")"
                                    : std::string("no display (DISPLAY and WAYLAND_DISPLAY are not set)");
        Close();
        return false;
    }
    // These attributes have to be set before the window is created, since SDL chooses the window's
    // pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    s_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!s_->window) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    s_->context = SDL_GL_CreateContext(s_->window);
    if (!s_->context) {
        error = std::string("no OpenGL 3.3 context (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(s_->window, s_->context);
    // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    std::string glError;
    // If the world fails, the painter's Init is never run, yet Close calls Shutdown on both; each
    // Shutdown has to cope with that.
    if (!s_->world.Init(glError) || !s_->painter.Init(glError)) {
        error = "OpenGL set-up failed: " + glError;
        Close();
        return false;
    }
    std::string warning;
    s_->text = s_->painter.LoadFont(warning);
    if (!s_->text) s_->warnings.push_back(warning);
    // Emptied so that a font message cannot turn up again as the sound's warning.
    warning.clear();
    if (options.sound && !s_->audio.Open(warning)) s_->warnings.push_back(warning);
    // The raw State pointer is good for as long as the filter exists, because the input that keeps
    // the filter is itself a member of State.
    s_->input.SetPressFilter([s = s_.get()](engine::Vector2 p) { return s->ads.Press(p); });
    s_->input.ForceKit(options.touchKit);
    // The layers drawn over the UI take the press there, for the hit test as for the input.
    engine::UiEvents::SetCover([s = s_.get()](engine::Vector2 p) {
        // The ad is asked before the kit because Draw paints ads last, on top. This callback is
        // held by the engine and points into State, so Close must remove it before State goes.
        std::string ad = s->ads.Covers(p);
        return ad.empty() ? s->input.KitCovers(p) : ad;
    });
    // Web addresses open in the desktop's browser, never through a shell.
    engine::Application::SetUrlOpener([](const std::string& url) { SDL_OpenURL(url.c_str()); });
    int ww = 1, wh = 1;
    // RunWindow polls events before its first Frame, so the input needs real sizes already here to
    // convert positions.
    SDL_GetWindowSize(s_->window, &ww, &wh);
    SDL_GL_GetDrawableSize(s_->window, &s_->width, &s_->height);
    s_->input.Resize(ww, wh, s_->width, s_->height);
    return true;
}

const std::vector<std::string>& DesktopApp::warnings() const { return s_->warnings; }

// May run again or after a failed Open. The engine's two callbacks are removed first, so that
// nothing can call into State while it is being taken down.
void DesktopApp::Close() {
    if (!s_) return;
    engine::Application::SetUrlOpener(nullptr);
    engine::UiEvents::SetCover(nullptr);
    s_->audio.Close();
    // GL objects can only be deleted while their context exists, so the painters shut down before
    // it does.
    if (s_->context) {
        s_->painter.Shutdown();
        s_->world.Shutdown();
        SDL_GL_DeleteContext(s_->context);
        s_->context = nullptr;
    }
    if (s_->window) SDL_DestroyWindow(s_->window);
    s_->window = nullptr;
    // Comes last, since the window and the context belong to the video subsystem that this ends.
    if (s_->videoStarted) SDL_Quit();
    s_->videoStarted = false;
    s_->warnings.clear();
}

// --- the frame

bool DesktopApp::PollEvents() {
    bool open = true;
    SDL_Event e;
    // Empties the queue even after a close request, so releases that arrive behind it still reach
    // the input.
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        if (!s_->input.Handle(e)) open = false;
    }
    return open;
}

// The sizes are read anew each frame, so a resize needs no event of its own. Screen and input must
// both have them before Apply and Step, or the game would see positions from the old size.
void DesktopApp::Frame(float dt) {
    using clock = std::chrono::steady_clock;
    int ww = 1, wh = 1;
    SDL_GetWindowSize(s_->window, &ww, &wh);
    SDL_GL_GetDrawableSize(s_->window, &s_->width, &s_->height);
    s_->input.Resize(ww, wh, s_->width, s_->height);
    engine::Screen::SetSize(s_->width, s_->height);
    if (!s_->options.scripted) s_->input.Apply();

    // The frame draws in its rendering phase: after the late updates, before destroyed
    // objects are freed and a pending scene load is applied.
    InstallRenderHook();
    auto t0 = clock::now();
    s_->drawSeconds = 0;
    s_->drawn = false;
    // Set only around the step: if something else steps the engine, the hook finds null and draws
    // nothing.
    Drawing() = this;
    engine::Runtime::Step(dt);
    Drawing() = nullptr;
    if (!s_->drawn) Draw();  // a step that ran no rendering phase
    auto t1 = clock::now();
    // Queued after t1, so this time counts as neither stepping nor drawing.
    s_->audio.Queue(dt);
    SDL_ShowCursor(engine::Cursor::visible() ? SDL_ENABLE : SDL_DISABLE);
    // Filled by position, so the order must match the fields of Figures. The step time is what
    // drawing leaves over: 10 ms between t0 and t1 with 4 ms in Draw gives 6 ms.
    s_->figures = {Seconds(t1 - t0) - s_->drawSeconds, s_->drawSeconds, s_->world.drawnRenderers(),
                   s_->ui.drawnElements(), s_->world.drawCalls(), s_->world.triangles(),
                   s_->painter.drawCalls(), s_->painter.quads()};
}

// Returns a reference so that Frame can assign the pointer; there is one for the whole process,
// not one per app.
DesktopApp*& DesktopApp::Drawing() {
    static DesktopApp* app = nullptr;
    return app;
}

// The hook is added once per process and not removed here. It therefore captures no app and asks
// Drawing() at each call, which lets it outlive any single DesktopApp.
void DesktopApp::InstallRenderHook() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    engine::Runtime::AddFrameHook(engine::FramePhase::Render, [] {
        if (DesktopApp* app = Drawing()) app->Draw();
    });
}

// Paints back to front: the world, then UI, kit and ads in one painter pass between Begin and End.
// InputBridge::PointerDown tests presses in the opposite order, so a change of layers here needs
// the same change there.
void DesktopApp::Draw() {
    using clock = std::chrono::steady_clock;
    auto t0 = clock::now();
    const double now = engine::Time::realtimeSinceStartup();
    s_->world.Draw(s_->width, s_->height, now);
    s_->painter.Begin(s_->width, s_->height);
    s_->ui.Draw(s_->painter, s_->world, s_->input.pointer());
    // The kit only where it steers someone: the game read it this frame, no pause, no ad over it.
    s_->input.SetKitWanted(engine::TouchControls::lastReadFrame() == engine::Time::frameCount() &&
                           engine::Time::timeScale() > 0 && !s_->ads.fullScreenShowing());
    if (s_->input.kitShown()) s_->input.overlay().Draw(s_->painter);
    s_->ads.Draw(s_->painter, s_->width, s_->height, now);
    s_->painter.End();
    s_->drawn = true;
    // Added rather than assigned, in case a frame draws more than once. A Redraw after Frame
    // leaves the reported figures alone, because Frame has already copied them.
    s_->drawSeconds += Seconds(clock::now() - t0);
}

// The swap leaves the back buffer undefined, which is why reading pixels afterwards needs a
// Redraw.
void DesktopApp::Present() { SDL_GL_SwapWindow(s_->window); }

void DesktopApp::Redraw() { Draw(); }

void DesktopApp::ReleaseInput() { s_->input.ReleaseEverything(); }

// --- reading

Pixels DesktopApp::ReadPixels() const {
    Pixels p;
    p.width = s_->width;
    p.height = s_->height;
    std::vector<uint8_t> upside(static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4);
    // Rows come without padding whatever alignment was set before, matching the size of the buffer
    // above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, upside.data());
    // GL's rows start at the bottom.
    p.rgba.resize(upside.size());
    const size_t row = static_cast<size_t>(p.width) * 4;
    // Row y is taken from row height - 1 - y: in a picture 3 rows high, the top row 0 comes from
    // GL's row 2.
    for (int y = 0; y < p.height; ++y)
        std::copy_n(&upside[static_cast<size_t>(p.height - 1 - y) * row], row, &p.rgba[static_cast<size_t>(y) * row]);
    // Whatever alpha the drawing left behind would make the saved picture see-through in places.
    for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;  // the window is opaque
    return p;
}

int DesktopApp::width() const { return s_->width; }
int DesktopApp::height() const { return s_->height; }

// Goes from screen to window and flips y. With a 1280x720 window and a 2560x1440 drawable, screen
// (640, 1080) becomes window (320, 180). The casts cut off the half pixel that
// InputBridge::ToScreen adds, so a window pixel survives the trip there and back.
void DesktopApp::ScreenToWindow(float screenX, float screenY, int& windowX, int& windowY) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(s_->window, &ww, &wh);
    float sx = static_cast<float>(ww) / static_cast<float>(std::max(1, s_->width));
    float sy = static_cast<float>(wh) / static_cast<float>(std::max(1, s_->height));
    windowX = static_cast<int>(screenX * sx);
    windowY = static_cast<int>((static_cast<float>(s_->height) - screenY) * sy);
}

bool DesktopApp::hasSound() const { return s_->audio.isOpen(); }
bool DesktopApp::kitShown() const { return s_->input.kitShown(); }
bool DesktopApp::hasText() const { return s_->text; }
DesktopApp::Figures DesktopApp::figures() const { return s_->figures; }

// --- the whole run

int RunWindow(const DesktopOptions& options, const std::function<bool()>& start, std::ostream& out,
              std::ostream& err) {
    DesktopApp app;
    std::string error;
    if (!app.Open(options, error)) {
        err << "garden: " << error << "\n";
        return kWindowUnavailable;
    }
    for (const std::string& w : app.warnings()) err << "garden: " << w << "\n";
    // The window and context already exist when start runs; on false the app's destructor closes
    // them.
    if (!start()) return 1;

    using clock = std::chrono::steady_clock;
    // -1 means no limit. A screenshot without a frame count runs one frame; an explicit count of 0
    // runs none and so writes no screenshot.
    const int target = options.frames.value_or(options.screenshot ? 1 : -1);
    int frames = 0;
    int code = 0;
    const auto began = clock::now();
    auto last = began;
    while (target < 0 || frames < target) {
        if (!app.PollEvents()) break;
        auto now = clock::now();
        // Measured from one poll to the next, so it includes the swap and any delay of the frame
        // before. The first value is close to zero.
        double dt = options.fixedDt.value_or(Seconds(now - last));
        last = now;
        app.Frame(static_cast<float>(dt));
        ++frames;
        // Must stay ahead of Present. A run that ends before its target, by a close or a quit,
        // writes no picture.
        if (frames == target && options.screenshot) {
            std::string writeError;
            if (WritePng(*options.screenshot, app.ReadPixels(), writeError)) {
                out << "screenshot written: " << *options.screenshot << "\n";
            } else {
                err << "garden: screenshot not written: " << writeError << "\n";
                code = 1;
            }
        }
        app.Present();
        if (engine::Application::isQuitRequested()) break;
        // A frame rate the game asks for, when the display does not pace us.
        int fps = engine::Application::targetFrameRate();
        if (fps > 0 && !options.fixedDt) {
            // At 50 frames per second a frame has 0.020 s; if 0.012 s are used, the wait is about
            // 8 ms. The cast rounds down, so the request is never longer than the time left, and a
            // rest of 1 ms or less is not waited for.
            double left = 1.0 / fps - Seconds(clock::now() - now);
            if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
        }
    }
    const double wall = Seconds(clock::now() - began);
    // Reached from each way out of the loop, a closed window included. The wall time is taken
    // before it, so quitting does not lower the frame rate shown.
    engine::Application::Quit();
    out << fmt::format("window run: {} frames in {:.2f} s ({:.1f} frames per second), active scene {}\n", frames,
                       wall, wall > 0 ? frames / wall : 0.0, engine::SceneManager::GetActiveScene().name);
    return code;
}

}  // namespace desktop
