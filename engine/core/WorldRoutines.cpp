// Routines (coroutines owned by a component) and delayed calls.

#include <algorithm>

#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

// --- routines

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
    if (!routine) return {};
    if (owner->destroyed_ || !owner->object_->activeInHierarchy_) {
        Log::Error("Routine not started: object '" + owner->object_->name + "' is inactive");
        return {};
    }
    auto s = std::make_shared<RoutineState>();
    s->root = std::move(routine);
    s->leaf = s->root.handle();
    s->root.handle().promise().state = s.get();
    s->owner = owner;
    s->order = nextOrder_++;
    owner->routineCount_++;
    routines_.push_back(s);
    Resume(s);
    return RoutineHandle(s);
}

namespace detail {
void Suspend(Routine::Handle h, WaitKind kind, double duration, std::function<bool()> until, const ReadAhead& reads) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    s->leaf = h;
    s->wait = kind;
    s->reads = reads;
    s->suspendedFrame = Time::frameCount();
    s->until = std::move(until);
    if (kind == WaitKind::GameSeconds) s->resumeAt = Time::timePrecise() + duration;
    if (kind == WaitKind::RealSeconds) s->resumeAt = Time::unscaledTimePrecise() + duration;
}
}  // namespace detail

void World::Resume(std::shared_ptr<RoutineState> keep) {
    RoutineState& s = *keep;
    s.wait = WaitKind::None;
    s.running = true;
    s.leaf.resume();
    s.running = false;
    auto root = s.root.handle();
    if (root.done()) {
        // Reported even when the step also stopped it (deactivating its own object, say).
        if (auto error = root.promise().error)
            Boundary::Report(Boundary::Describe(s.owner, "routine"), error);
        Finish(s);
    }
    if (s.finished) s.root = Routine();  // destroys the coroutine frames
}

void World::Finish(RoutineState& s) {
    if (s.finished) return;
    s.finished = true;
    routinesEnded_++;
    if (s.owner) s.owner->routineCount_--;
    s.until = nullptr;
    if (!s.running) s.root = Routine();  // destroys the coroutine frames
}

void World::StopRoutine(RoutineState& s) { Finish(s); }

void World::StopRoutinesOf(Object* o) {
    for (auto& c : o->components_) StopRoutinesOf(c.get());
}

void World::StopRoutinesOf(Component* c) {
    if (c->routineCount_ == 0) return;
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto& s = routines_[i];
        if (!s->finished && s->owner == c) Finish(*s);
    }
}

void World::RunRoutines() {
    const int64_t frame = Time::frameCount();
    const size_t count = routines_.size();
    // Thousands of routines spread over the heap: each step reads a record, then the frame
    // it resumes. Both are asked for a few routines ahead, so their memory comes in while
    // the earlier ones run rather than one wait at a time.
    // The objects a routine named for its next step (NextFrame) are asked for nearer still:
    // the first two cache lines of each.
    constexpr size_t kRecordsAhead = 8, kFramesAhead = 4, kReadsAhead = 2;
    for (size_t i = 0; i < count; ++i) {
        if (i + kRecordsAhead < count) {  // its hot part may straddle two lines
            const char* record = reinterpret_cast<const char*>(routines_[i + kRecordsAhead].get());
            __builtin_prefetch(record);
            __builtin_prefetch(record + 63);
        }
        if (i + kFramesAhead < count) {
            const RoutineState* ahead = routines_[i + kFramesAhead].get();
            if (!ahead->finished) __builtin_prefetch(ahead->leaf.address());
        }
        if (i + kReadsAhead < count) {
            const RoutineState* ahead = routines_[i + kReadsAhead].get();
            for (const void* object : ahead->reads.objects) {
                if (!object) continue;
                __builtin_prefetch(object);
                __builtin_prefetch(static_cast<const char*>(object) + 64);
            }
        }
        RoutineState* s = routines_[i].get();
        if (s->finished || s->running || s->suspendedFrame >= frame) continue;
        bool due = false;
        switch (s->wait) {
            case WaitKind::NextFrame: due = true; break;
            case WaitKind::GameSeconds: due = Time::timePrecise() >= s->resumeAt; break;
            case WaitKind::RealSeconds: due = Time::unscaledTimePrecise() >= s->resumeAt; break;
            case WaitKind::Until: {
                // The condition may deactivate or destroy its own owner, which stops this
                // routine: keep the callable and the frames alive until it returns.
                auto condition = std::move(s->until);
                s->running = true;
                bool ok = Boundary::Call(s->owner, "routine condition", [&] { due = condition(); });
                s->running = false;
                if (!ok) Finish(*s);
                if (s->finished) {
                    s->root = Routine();
                    continue;
                }
                s->until = std::move(condition);
                break;
            }
            case WaitKind::None: break;
        }
        if (due) Resume(routines_[i]);  // Resume keeps its own reference
    }
}

// --- delayed calls

void World::CancelDelayedOf(Component* c, const std::string* message) {
    for (auto& d : delayed_)
        if (d.owner == c && (!message || (!d.fn && d.message == *message))) d.done = true;
}

bool World::IsInvoking(const Component* c) const {
    for (auto& d : delayed_)
        if (d.owner == c && !d.done) return true;
    return false;
}

void World::AddDelayed(Component* owner, std::function<void()> fn, std::string message, float seconds) {
    delayed_.push_back({owner, owner->LifeTokenRef(), std::move(fn), std::move(message), Time::timePrecise() + seconds,
                       Time::frameCount(), nextDelayedOrder_++});
}

void World::RunDelayed() {
    const int64_t frame = Time::frameCount();
    const double now = Time::timePrecise();
    std::vector<size_t> due;
    for (size_t i = 0; i < delayed_.size(); ++i) {
        const Delayed& d = delayed_[i];
        if (!d.done && d.frame < frame && now >= d.due) due.push_back(i);
    }
    std::stable_sort(due.begin(), due.end(), [this](size_t a, size_t b) {
        return delayed_[a].due < delayed_[b].due ||
               (delayed_[a].due == delayed_[b].due && delayed_[a].order < delayed_[b].order);
    });
    // Copy out first: a call may add delayed calls and grow the vector.
    std::vector<Delayed> batch;
    for (size_t i : due) {
        delayed_[i].done = true;
        batch.push_back(delayed_[i]);
    }
    for (auto& d : batch) {
        if (!d.life->alive) continue;
        if (d.fn) {
            Boundary::Call(d.owner, "delayed call", d.fn);
        } else {
            Component* owner = d.owner;
            Boundary::Call(owner, d.message.c_str(), [&] { owner->ReceiveMessage(d.message, {}); });
        }
    }
}

}  // namespace engine
