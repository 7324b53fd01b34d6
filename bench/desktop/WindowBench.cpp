// Frames per second of the desktop window: the "GamePlay" scene at 1280 x 720
// over 600 frames, each a full frame (events, engine step, sound, drawing,
// swap) with vsync off. Run it on a display, e.g. with Mesa's software OpenGL:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/garden_desktop_bench
// Arguments: [frames] [width] [height].

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "app/Driver.h"
#include "desktop/DesktopApp.h"

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 600;
    desktop::DesktopOptions window;
    window.width = argc > 2 ? std::atoi(argv[2]) : 1280;
    window.height = argc > 3 ? std::atoi(argv[3]) : 720;
    window.vsync = false;
    window.sound = false;
    desktop::DesktopApp app;
    std::string error;
    if (frames <= 0 || !app.Open(window, error)) {
        std::cerr << "garden_desktop_bench: " << (frames <= 0 ? "frames must be positive" : error) << "\n";
        return 1;
    }
    app::DriverOptions options;
    options.scene = "GamePlay";
    options.seed = 1;
    options.prefs = (std::filesystem::temp_directory_path() / "garden_desktop_bench.prefs.json").string();
    std::filesystem::remove(*options.prefs);
    std::ostringstream log;
    if (!app::Driver::Start(options, log)) {
        std::cerr << log.str();
        return 1;
    }
    using clock = std::chrono::steady_clock;
    double step = 0, draw = 0;
    const auto began = clock::now();
    for (int i = 0; i < frames; ++i) {
        app.PollEvents();
        app.Frame(1.0f / 60.0f);
        app.Present();
        step += app.figures().stepSeconds;
        draw += app.figures().drawSeconds;
    }
    const double wall = std::chrono::duration<double>(clock::now() - began).count();
    std::printf("window %dx%d, scene GamePlay, %d frames in %.2f s: %.1f frames per second\n", app.width(),
                app.height(), frames, wall, frames / wall);
    std::printf("  per frame: engine step %.2f ms, drawing %.2f ms, the rest (swap, events) %.2f ms; %d shapes\n",
                step * 1000 / frames, draw * 1000 / frames, (wall - step - draw) * 1000 / frames,
                app.figures().renderers);
    return 0;
}
