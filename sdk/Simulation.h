#pragma once
// What the SDK stand-ins share: the journal of the calls they received, the
// timings of the simulated services and the delivery of their callbacks.
//
// Every callback reaches the game through the engine's main-thread queue,
// never inside the call that caused it. A callback with a delay waits in real
// time (a live service does not stop when the game pauses) and is handed to
// the queue once due; the queue runs it at the next frame's drain.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

// --- the journal: one line per call received, in order ("mediation load rewarded")
// Secrets (keys, ad unit identifiers) never reach it: every registered secret
// is written as its label instead ("[rewarded unit]").
class Journal {
public:
    static void Record(std::string line);
    static const std::vector<std::string>& Lines();
    // Lines that contain `fragment`.
    static int Count(std::string_view fragment);
    static void Clear();
    // From now on `secret` is written as `label` in every journal line.
    static void AddSecret(const std::string& secret, const std::string& label);
    static std::string Redact(std::string text);
};

// --- timings, in real seconds. Tests run with all of them 0: every answer comes
// at the next frame. The game binary uses LiveTimings: a live service's latency.
struct Timings {
    float startLatency = 0;      // from a start (SDK, services core, fetch) to its answer
    float loadLatency = 0;       // from a load request to its answer
    float showLatency = 0;       // from a scripted show to its events
    float rewardAfter = 0;       // an unscripted rewarded video earns after this much watching
    float fullScreenLength = 0;  // an unscripted interstitial or app-open ad closes after this much
};
Timings LiveTimings();
const Timings& CurrentTimings();
// Until the next engine reset, which brings back the test timings (all 0).
void UseTimings(const Timings& timings);

// --- delivery
// Posts `callback` to the main-thread queue now (delay 0) or once `delay` real
// seconds have passed. A delay of 0 is safe from any thread.
void Deliver(std::function<void()> callback, float delay = 0);
// Delivered callbacks still waiting for their time.
int PendingDeliveries();

// --- lifetime
// Registers the frame and reset hooks with the engine; once per process, and
// every stand-in calls it before its first use.
void Install();
// Called on every engine reset: a stand-in's scripts, state and subscribers go.
void OnReset(std::function<void()> reset);

}  // namespace sdk
