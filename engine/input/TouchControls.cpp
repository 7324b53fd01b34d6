/*
 * Stores named axes and buttons in one shared state that front ends write and the game reads. Axis
 * values are visible at once, while button changes queue until BeginFrame turns them into held,
 * down and up sets. Reads of either kind also record the current frame count.
 */
#include "engine/input/TouchControls.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Time.h"

namespace engine {
namespace {

struct KitState {
    std::map<std::string, float, std::less<>> axes;
    std::set<std::string, std::less<>> held, down, up;
    std::vector<std::pair<std::string, bool>> pending;  // button name, held, in the order set
    int64_t readFrame = -1;
};

KitState& S() {
    static KitState s;
    return s;
}

// The std::less<> comparator lets a string_view be looked up without building a string.
bool Has(const std::set<std::string, std::less<>>& set, std::string_view name) { return set.find(name) != set.end(); }

}  // namespace

// --- axes

float TouchControls::GetAxis(std::string_view name) {
    // Recorded even when the name is unknown: asking is what counts as reading.
    S().readFrame = Time::frameCount();
    auto& axes = S().axes;
    auto it = axes.find(name);
    return it == axes.end() ? 0.0f : it->second;
}

void TouchControls::SetAxis(std::string_view name, float value) {
    auto& axes = S().axes;
    auto it = axes.find(name);
    if (it == axes.end())
        axes.emplace(std::string(name), value);
    else
        it->second = value;
}

// --- buttons

bool TouchControls::GetButton(std::string_view name) {
    S().readFrame = Time::frameCount();
    return Has(S().held, name);
}
bool TouchControls::GetButtonDown(std::string_view name) {
    S().readFrame = Time::frameCount();
    return Has(S().down, name);
}
bool TouchControls::GetButtonUp(std::string_view name) {
    S().readFrame = Time::frameCount();
    return Has(S().up, name);
}

int64_t TouchControls::lastReadFrame() { return S().readFrame; }

void TouchControls::SetButton(std::string_view name, bool held) { S().pending.emplace_back(std::string(name), held); }

// --- frame

void TouchControls::BeginFrame() {
    KitState& s = S();
    // Old edges alone are reason enough to go on, as they must be cleared even when nothing was
    // fed.
    if (s.pending.empty() && s.down.empty() && s.up.empty()) return;  // nothing changed
    s.down.clear();
    s.up.clear();
    std::vector<std::pair<std::string, bool>> fed;
    fed.swap(s.pending);
    std::set<std::string, std::less<>> waiting;  // a button whose next change waits keeps its order
    for (auto& [name, held] : fed) {
        const bool changes = Has(s.held, name) != held;
        // With true, false, true set in one frame, the first applies and the others wait. Without
        // the waiting check the last would look like no change, be dropped, and leave the button
        // released.
        if (Has(waiting, name) || (changes && (Has(s.down, name) || Has(s.up, name)))) {
            waiting.insert(name);
            s.pending.emplace_back(name, held);
            continue;
        }
        if (!changes) continue;
        if (held) {
            s.held.insert(name);
            s.down.insert(name);
        } else {
            s.held.erase(name);
            s.up.insert(name);
        }
    }
}

// Puts the last read frame back to -1 as well.
void TouchControls::Reset() { S() = KitState{}; }

}  // namespace engine
