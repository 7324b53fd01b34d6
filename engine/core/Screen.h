#pragma once
// The screen the game draws to: pixels, origin bottom-left, y up.

namespace engine {

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, AutoRotation };

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    static float dpi() { return 160.0f; }
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation o);
    // Seconds before the screen sleeps; -1 never sleeps (the ad service keeps it awake).
    static int sleepTimeout();
    static void SetSleepTimeout(int seconds);
    static constexpr int kNeverSleep = -1;
    static void Reset();
};

}  // namespace engine
