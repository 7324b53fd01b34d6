#include "engine/platform/Application.h"

#include <cctype>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Utf8.h"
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

// Nothing, ":" alone (the scheme's port), or ":" and a port from 1 to 65535.
bool IsPort(std::string_view text) {
    if (text.empty()) return true;
    if (text.front() != ':') return false;
    text.remove_prefix(1);
    if (text.empty()) return true;
    if (text.size() > 5) return false;
    int port = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        port = port * 10 + (c - '0');
    }
    return port >= 1 && port <= 65535;
}

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Four parts of 0 to 255 without leading zeros (a browser reads those as octal).
bool IsDottedQuad(std::string_view host) {
    for (int part = 0; part < 4; ++part) {
        const size_t dot = host.find('.');
        std::string_view digits = host.substr(0, dot);
        if (!AllDigits(digits) || digits.size() > 3 || (digits.size() > 1 && digits.front() == '0')) return false;
        int value = 0;
        for (char c : digits) value = value * 10 + (c - '0');
        if (value > 255) return false;
        if ((dot == std::string_view::npos) != (part == 3)) return false;
        if (dot != std::string_view::npos) host.remove_prefix(dot + 1);
    }
    return true;
}

// A name of dot-separated labels (one closing dot allowed): each 1 to 63 bytes of
// letters, digits, hyphens or international (non-ASCII) characters, neither
// starting nor ending with a hyphen. No top-level name starts with a digit: a
// host whose last label does is an IPv4 address and must be a well-formed one.
bool IsHostName(std::string_view host) {
    if (!host.empty() && host.back() == '.') host.remove_suffix(1);
    if (host.empty() || host.size() > 253) return false;
    std::string_view last;
    for (std::string_view rest = host;;) {
        const size_t dot = rest.find('.');
        const std::string_view label = rest.substr(0, dot);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        for (char c : label) {
            const auto u = static_cast<unsigned char>(c);
            if (!std::isalnum(u) && c != '-' && u < 0x80) return false;
        }
        last = label;
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    if (std::isdigit(static_cast<unsigned char>(last.front()))) return IsDottedQuad(host);
    return true;
}

// http(s)://[user@]host[:port][/path...]: a scheme we open, and a host name or bracketed address.
bool IsOpenableUrl(std::string_view url) {
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;  // space and control characters
        // A browser reads a backslash as a slash: "https://evil\@good/" opens "evil".
        if (c == '\\') return false;
    }
    if (!IsValidUtf8(url)) return false;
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
    return IsHostName(host.substr(0, colon));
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
