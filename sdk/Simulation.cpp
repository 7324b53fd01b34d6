#include "sdk/Simulation.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace sdk {
namespace {

struct Delayed {
    double dueAt;    // engine real time
    uint64_t order;  // callbacks due together keep the order they were made in
    std::function<void()> callback;
};

struct Secret {
    std::string value;
    std::string label;
};

struct State {
    std::vector<std::string> journal;
    std::vector<Secret> secrets;
    Timings timings;
    std::vector<Delayed> delayed;
    uint64_t nextOrder = 0;
    std::vector<std::function<void()>> resets;
    bool installed = false;
};

State& S() {
    static State state;
    return state;
}

// Once a frame, after the game's own work: hands the due callbacks to the queue.
void PostDue() {
    auto& s = S();
    if (s.delayed.empty()) return;
    const double now = engine::Time::unscaledTimePrecise();
    std::vector<Delayed> due;
    for (auto it = s.delayed.begin(); it != s.delayed.end();) {
        // The small margin lets a callback through when rounding in clock plus delay leaves dueAt
        // a hair above now.
        if (it->dueAt <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = s.delayed.erase(it);
        } else {
            ++it;
        }
    }
    // Callbacks due at 2.5 (order 7), 2.0 (order 8) and 2.5 (order 6) are posted as 8, 6, 7.
    std::sort(due.begin(), due.end(), [](const Delayed& a, const Delayed& b) {
        return a.dueAt != b.dueAt ? a.dueAt < b.dueAt : a.order < b.order;
    });
    for (auto& d : due) engine::MainThreadQueue::Post(std::move(d.callback));
}

}  // namespace

// --- journal

void Journal::Record(std::string line) {
    Install();
    S().journal.push_back(Redact(std::move(line)));
}

const std::vector<std::string>& Journal::Lines() { return S().journal; }

int Journal::Count(std::string_view fragment) {
    return static_cast<int>(std::count_if(S().journal.begin(), S().journal.end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    }));
}

void Journal::Clear() { S().journal.clear(); }

void Journal::AddSecret(const std::string& secret, const std::string& label) {
    if (secret.empty()) return;
    auto& secrets = S().secrets;
    // Registering a secret again replaces its label instead of leaving two entries for one value.
    std::erase_if(secrets, [&](const Secret& s) { return s.value == secret; });
    secrets.push_back({secret, label});
    // Longer secrets first, so one that contains another is replaced whole.
    std::stable_sort(secrets.begin(), secrets.end(),
                     [](const Secret& a, const Secret& b) { return a.value.size() > b.value.size(); });
}

std::string Journal::Redact(std::string text) {
    for (const auto& secret : S().secrets) {
        // The search resumes after the inserted label, so a label that holds its own secret cannot
        // loop: with "ab" written as "[ab]", "xab" becomes "x[ab]" and the search goes on from
        // index 5.
        for (size_t at = text.find(secret.value); at != std::string::npos;
             at = text.find(secret.value, at + secret.label.size()))
            text.replace(at, secret.value.size(), secret.label);
    }
    return text;
}

// --- timings

Timings LiveTimings() {
    Timings t;
    t.startLatency = 0.3f;
    t.loadLatency = 0.5f;
    t.showLatency = 0.2f;
    t.rewardAfter = 3.0f;
    t.fullScreenLength = 3.0f;
    return t;
}

const Timings& CurrentTimings() { return S().timings; }

void UseTimings(const Timings& timings) {
    Install();
    S().timings = timings;
}

// --- delivery

void Deliver(std::function<void()> callback, float delay) {
    if (!callback) return;
    // This path leaves the shared state alone. The one below changes it without a lock, so a
    // positive delay belongs on the main thread.
    if (delay <= 0) {
        engine::MainThreadQueue::Post(std::move(callback));
        return;
    }
    Install();
    auto& s = S();
    s.delayed.push_back({engine::Time::unscaledTimePrecise() + delay, s.nextOrder++, std::move(callback)});
}

int PendingDeliveries() { return static_cast<int>(S().delayed.size()); }

// --- lifetime

void Install() {
    auto& s = S();
    if (s.installed) return;
    s.installed = true;
    engine::Runtime::AddFrameHook(engine::FramePhase::Render, PostDue);
    engine::Runtime::AddResetHook([] {
        auto& st = S();
        st.journal.clear();
        st.secrets.clear();
        st.delayed.clear();
        st.timings = Timings{};
        for (auto& reset : st.resets) reset();
    });
}

void OnReset(std::function<void()> reset) {
    Install();
    S().resets.push_back(std::move(reset));
}

}  // namespace sdk
