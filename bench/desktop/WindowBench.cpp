// Frames per second of the desktop window: the "GamePlay" scene at 1280 x 720
// over 600 frames, each a full frame (events, engine step, sound, drawing,
// swap) with vsync off. Before the measured frames every plot gets a seed of
// each kind and the game steps (undrawn) until they stand grown: six turret
// plants fire at the wave walking the path while the frames are counted. Run it on a display, e.g. with Mesa's software OpenGL:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/garden_desktop_bench
// Arguments: [frames] [width] [height].

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "foundation/InventoryItem.h"
#include "garden/GardenPlot.h"
#include "scenes/FoundationData.h"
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
    // One seed of each kind on every free plot (the rewarded plant stands on the first).
    std::vector<GardenPlot*> plots = engine::Object::FindObjectsOfType<GardenPlot>();
    size_t next = 0;
    for (GardenPlot* plot : plots) {
        if (plot->isPlanted || plot->isGrowing) continue;
        while (next < scenes::ItemCatalogue().size() && !scenes::ItemCatalogue()[next]->isSeed) ++next;
        if (next >= scenes::ItemCatalogue().size()) next = 0;
        plot->Plant(scenes::ItemCatalogue()[next++]);
    }
    for (int i = 0; i < 60 * 10; ++i) engine::Runtime::Step(1.0f / 60.0f);  // grown, the wave under way
    int grown = 0;
    for (GardenPlot* plot : engine::Object::FindObjectsOfType<GardenPlot>()) grown += plot->isPlanted ? 1 : 0;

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
    std::printf("  per frame: engine step %.2f ms, drawing %.2f ms, the rest (swap, events) %.2f ms\n",
                step * 1000 / frames, draw * 1000 / frames, (wall - step - draw) * 1000 / frames);
    std::printf("  %d grown plants; last frame: %d shapes, %d draw calls, %d triangles\n", grown,
                app.figures().renderers, app.figures().drawCalls, app.figures().triangles);
    std::printf("  2D pass of the last frame: %d quads in %d draw calls\n", app.figures().uiQuads,
                app.figures().uiDrawCalls);
    return 0;
}
