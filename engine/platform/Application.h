#pragma once
// The application and the machine it runs on. Headless every value is a
// setting that tests and scenarios choose; on the desktop the front end fills
// them in from the machine and the window.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
public:
    using NetworkReachability = engine::NetworkReachability;
    using UrlOpener = std::function<void(const std::string& url)>;

    // --- the machine
    static NetworkReachability internetReachability();
    // true: reachable via the local area network; false: not reachable.
    static void SetInternetReachable(bool reachable);
    static void SetInternetReachability(NetworkReachability reachability);
    // Megabytes of system memory (4096 unless set).
    static int systemMemorySize();
    static void SetSystemMemorySize(int megabytes);

    // --- web addresses
    // Only http:// and https:// addresses of valid UTF-8 without spaces,
    // control characters or backslashes, whose host is a well-formed name
    // (labels of letters, digits and inner hyphens), IPv4 address or bracketed
    // address and whose port is 1 to 65535, are opened; any other is refused with the error
    // "Refused to open URL: <url>" and false. An accepted address is recorded
    // and handed to the opener, if one is set.
    static bool OpenURL(std::string_view url);
    // Accepted addresses since the last reset, in order.
    static const std::vector<std::string>& OpenedUrls();
    // The desktop front end opens addresses with this (without a shell);
    // headless there is none and nothing opens. It survives Reset.
    static void SetUrlOpener(UrlOpener opener);

    // --- frame rate and focus
    // Frames per second the desktop loop aims at; -1 for the platform default.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static bool isFocused();

    // --- quitting
    // Flushes the preferences and asks the driver to stop after this frame.
    static void Quit();
    static bool isQuitRequested();

    // --- lifetime
    // Every setting back to its default; opened addresses and the quit request forgotten.
    static void Reset();
    // Registers Reset as a runtime reset hook. Once per process; calling it again does nothing.
    static void Install();
};

}  // namespace engine
