#include "engine/platform/Application.h"

#include <cctype>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Preferences.h"

namespace engine {
namespace {

struct AppState {
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    int memoryMegabytes = 4096;
    int targetFrameRate = -1;
    bool quitRequested = false;
    std::vector<std::string> opened;
};

AppState& S() {
    static AppState s;
    return s;
}

Application::UrlOpener& Opener() {
    static Application::UrlOpener opener;
    return opener;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

bool IsHostChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '-' || c == '.' || c == '_' || u >= 0x80;  // non-ASCII: international names
}

// Nothing, or ":" and digits.
bool IsPort(std::string_view text) {
    if (text.empty()) return true;
    if (text.front() != ':') return false;
    for (char c : text.substr(1))
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// http(s)://[user@]host[:port][/path...]: a scheme we open, and a host name or bracketed address.
bool IsOpenableUrl(std::string_view url) {
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;  // space and control characters
    }
    std::string_view rest;
    if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else
        return false;
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority;
    if (!host.empty() && host.front() == '[') {
        const size_t close = host.find(']');
        if (close == std::string_view::npos || close == 1) return false;
        for (char c : host.substr(1, close - 1))
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
        return IsPort(host.substr(close + 1));
    }
    const size_t colon = host.find(':');
    if (colon != std::string_view::npos && !IsPort(host.substr(colon))) return false;
    host = host.substr(0, colon);
    if (host.empty()) return false;
    for (char c : host)
        if (!IsHostChar(c)) return false;
    return true;
}

// Control characters in a refused address must not break the log line apart.
std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            out += fmt::format("\\x{:02x}", u);
        else
            out += c;
    }
    return out;
}

}  // namespace

// --- the machine

NetworkReachability Application::internetReachability() { return S().reachability; }

void Application::SetInternetReachable(bool reachable) {
    S().reachability = reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Application::SetInternetReachability(NetworkReachability reachability) { S().reachability = reachability; }

int Application::systemMemorySize() { return S().memoryMegabytes; }
void Application::SetSystemMemorySize(int megabytes) { S().memoryMegabytes = megabytes; }

// --- web addresses

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Error("Refused to open URL: " + Printable(url));
        return false;
    }
    std::string accepted(url);
    S().opened.push_back(accepted);
    if (Opener()) Boundary::Call("Application.OpenURL", [&] { Opener()(accepted); });
    return true;
}

const std::vector<std::string>& Application::OpenedUrls() { return S().opened; }

void Application::SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

// --- frame rate and focus

int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { S().targetFrameRate = framesPerSecond; }
bool Application::isFocused() { return Runtime::focused(); }

// --- quitting

void Application::Quit() {
    Preferences::Flush();
    S().quitRequested = true;
}

bool Application::isQuitRequested() { return S().quitRequested; }

// --- lifetime

void Application::Reset() { S() = AppState{}; }

void Application::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Runtime::AddResetHook(&Application::Reset);
}

}  // namespace engine
