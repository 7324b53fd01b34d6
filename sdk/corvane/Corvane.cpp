/*
 * Simulates a services core that starts with a delay and a remote configuration fetch that is
 * answered with one. Both answers go through sdk::Deliver with the start latency and share one
 * State: the core's result helps decide the origin of a fetch, and the delivered answer is what
 * the AppConfig getters read. Scripts set the published and overlaid values, a forced origin and
 * the next core failure. A fetch fixes its origin and values when it is made, so scripts run
 * afterwards reach only later fetches.
 */
#include "sdk/corvane/Corvane.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/SmallFile.h"
#include "sdk/Simulation.h"

namespace corvane {

engine::Event<ConfigResponse> RemoteConfig::FetchCompleted;

namespace {

// The published answer is a few dozen switches: a larger file is not one.
constexpr std::size_t kMostFileBytes = 1024 * 1024;

struct State {
    std::map<std::string, Value, std::less<>> published;
    std::map<std::string, Value, std::less<>> scripted;
    std::optional<ConfigOrigin> origin;
    std::optional<std::string> coreFailure;
    bool coreStarted = false, coreFailed = false;
    AppConfig answer;
};

State& S() {
    static State* state = [] {
        sdk::OnReset([] {
            // Assigning in place keeps the reference from appConfig valid across a reset; it then
            // sees an empty answer, and every getter gives its default.
            S() = State{};
            // The event is a static member outside State, so the assignment above does not drop
            // its subscribers.
            RemoteConfig::FetchCompleted.Clear();
        });
        return new State();
    }();
    return *state;
}

const char* OriginName(ConfigOrigin origin) {
    switch (origin) {
        case ConfigOrigin::Default: return "default";
        case ConfigOrigin::Cached: return "cached";
        case ConfigOrigin::Remote: return "remote";
    }
    return "?";
}

Value ParseText(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    double number = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used up and the number finite: "0.5" becomes a number, while "12abc",
    // "inf" and an empty text stay text.
    if (!text.empty() && ec == std::errc() && end == text.data() + text.size() && std::isfinite(number)) return number;
    return text;
}

}  // namespace

// --- the services core

std::shared_ptr<const InitializationTask> Services::InitializeAsync() {
    auto task = std::make_shared<InitializationTask>();
    // The scripted failure is taken out here, so it strikes one start; a later start that succeeds
    // clears coreFailed.
    std::optional<std::string> failure = std::exchange(S().coreFailure, std::nullopt);
    sdk::Journal::Record("remote core start");
    // The callback shares ownership of the task, so the result has a place to go even if the
    // caller has dropped its pointer.
    sdk::Deliver(
        [task, failure] {
            task->isCompleted = true;
            if (failure) {
                task->isFaulted = true;
                task->errorMessage = *failure;
                S().coreFailed = true;
            } else {
                S().coreStarted = true;
                S().coreFailed = false;
            }
        },
        sdk::CurrentTimings().startLatency);
    return task;
}

bool Services::IsInitialized() { return S().coreStarted; }

// --- remote configuration

namespace {

const char* TypeName(const Value& value) {
    // The cases follow the order of the alternatives in Value; reordering the variant would
    // mislabel the types.
    switch (value.index()) {
        case 0: return "a boolean";
        case 1: return "a number";
        default: return "a text";
    }
}

}  // namespace

void AppConfig::WarnWrongType(const std::string& key, const Value& value, const char* asked) const {
    // Once per answer and key: a reader asking every frame would flood the log.
    if (!warned.insert(key).second) return;
    // Quoted as JSON: a key from the file may hold a line break.
    const std::string quoted = nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    engine::Log::Warning(
        fmt::format("Remote configuration: {} holds {}, read as {}; the default is used", quoted, TypeName(value), asked));
}

bool AppConfig::GetBool(const std::string& key, bool defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (const bool* b = std::get_if<bool>(&it->second)) return *b;
    WarnWrongType(key, it->second, "a boolean");
    return defaultValue;
}

float AppConfig::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (const double* d = std::get_if<double>(&it->second)) {
        // A number beyond the float range stays at its end rather than leaving it.
        constexpr double kMost = std::numeric_limits<float>::max();
        // For example, 1e300 becomes the largest float and -1e300 its negative. NaN is passed
        // through, as it has no place in clamp's ordering.
        return static_cast<float>(std::isnan(*d) ? *d : std::clamp(*d, -kMost, kMost));
    }
    WarnWrongType(key, it->second, "a number");
    return defaultValue;
}

std::string AppConfig::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
    if (const bool* b = std::get_if<bool>(&it->second)) return *b ? "true" : "false";
    // Text and booleans have returned above, so only a number is left and std::get cannot throw;
    // 0.5 reads as "0.5".
    return fmt::format("{}", std::get<double>(it->second));
}

void RemoteConfig::Fetch() {
    sdk::Journal::Record("remote fetch");
    ConfigOrigin origin = ConfigOrigin::Remote;
    // A scripted origin wins over the core's state and the network. Without one, a start still
    // waiting for its answer counts as not started, so a fetch made in that time gets Default even
    // when online.
    if (S().origin) origin = *S().origin;
    else if (S().coreFailed || !S().coreStarted) origin = ConfigOrigin::Default;
    else if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable)
        origin = ConfigOrigin::Cached;  // what the last run fetched: the published answer
    AppConfig answer;
    if (origin != ConfigOrigin::Default) {
        answer.values = S().published;
        // The overlay is made on a copy: a key published as 1 and scripted as 2 is answered as 2,
        // and the published map keeps its 1.
        for (const auto& [key, value] : S().scripted) answer.values[key] = value;
    }
    sdk::Deliver(
        [origin, answer = std::move(answer)] {
            // The answer is stored before the event is raised, so subscribers that call appConfig
            // read the new values and not the previous ones.
            S().answer = answer;
            sdk::Journal::Record(fmt::format("remote answer {} ({} values)", OriginName(origin), answer.values.size()));
            FetchCompleted(ConfigResponse{origin});
        },
        sdk::CurrentTimings().startLatency);
}

const AppConfig& RemoteConfig::appConfig() { return S().answer; }

// --- scripts

void Script::Publish(std::map<std::string, Value, std::less<>> values) { S().published = std::move(values); }

std::optional<std::string> Script::PublishFile(const std::filesystem::path& file) {
    const engine::SmallFile read = engine::SmallFile::Read(file, kMostFileBytes);
    if (!read.ok()) return fmt::format("cannot read {}: it {}", file.string(), read.reason);
    try {
        nlohmann::json json = nlohmann::json::parse(read.text, nullptr, false);
        if (json.is_discarded()) return fmt::format("{} is not valid JSON", file.string());
        if (!json.is_object()) return fmt::format("{} must hold one object of keys and values", file.string());
        std::map<std::string, Value, std::less<>> values;
        for (const auto& [key, value] : json.items()) {
            if (value.is_boolean()) values[key] = value.get<bool>();
            else if (value.is_number()) values[key] = value.get<double>();
            else if (value.is_string()) values[key] = value.get<std::string>();
            else return fmt::format("{}: the value of \"{}\" is not a boolean, a number or a text", file.string(), key);
        }
        // Reached only once every entry has been converted, so a file with one unusable value
        // leaves the earlier published answer in place.
        Publish(std::move(values));
        return std::nullopt;
    } catch (const std::exception& e) {
        return fmt::format("{} cannot be used ({})", file.string(), e.what());
    }
}

void Script::SetValue(const std::string& key, const std::string& text) { S().scripted[key] = ParseText(text); }

void Script::SetOrigin(ConfigOrigin origin) { S().origin = origin; }

void Script::FailCoreStart(const std::string& message) { S().coreFailure = message; }

}  // namespace corvane
