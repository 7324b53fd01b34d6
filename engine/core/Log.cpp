/*
 * Turns each message into one line, echoes it to stderr while echo is on, then passes it to the
 * sinks. Sinks, next id and echo flag share one process-wide state with no lock, so calls must not
 * overlap across threads. A capture is a sink that appends to its own vector.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    auto& state = State();
    if (state.echo) {
        std::fprintf(stderr, "[%s] %s\n", ToString(level), line.text.c_str());
    }
    // Snapshot: a sink may add or remove sinks while it runs.
    auto sinks = state.sinks;
    // A sink removed during this loop still gets the line; one added waits for the next.
    for (auto& entry : sinks) entry.sink(line);
}

int Log::AddSink(Sink sink) {
    auto& state = State();
    int id = state.nextId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::SetEcho(bool on) { State().echo = on; }

LogCapture::LogCapture() {
    // The sink holds this object's address, so the destructor has to remove it.
    sinkId_ = Log::AddSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (const auto& line : lines_) {
        // A line counts once however often the fragment occurs; an empty fragment matches every
        // line.
        if (line.text.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace engine
