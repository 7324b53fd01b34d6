#pragma once
// Stand-in for the services core and its remote configuration service.
//
// The core starts asynchronously: InitializeAsync returns a task that
// completes (or faults, when scripted to) at a later frame. A fetch is
// answered at a later frame through FetchCompleted, with the origin of the
// values; the typed getters then read the answer, each with its default.
//
// What the service answers: the published values (in the game binary the
// repository's remote configuration file), overlaid by scripted values.
// Origin Default answers no values at all, so every getter gives its default.
// Without a scripted origin the answer is Remote; Cached (the same values, as
// the last run kept them) while the device is offline; Default when the core
// failed to start.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "engine/core/Event.h"

namespace corvane {

// --- the services core
struct InitializationTask {
    bool isCompleted = false;
    bool isFaulted = false;
    std::string errorMessage;  // set when faulted
};

class Services {
public:
    static std::shared_ptr<const InitializationTask> InitializeAsync();
    static bool IsInitialized();
};

// --- remote configuration
enum class ConfigOrigin { Default = 0, Cached = 1, Remote = 2 };

struct ConfigResponse {
    ConfigOrigin requestOrigin = ConfigOrigin::Default;
};

using Value = std::variant<bool, double, std::string>;

// The values of the last answer. A value of another type reads as the default,
// with a warning naming the key and both types, once per answer and key (a
// text read takes any type: booleans and numbers read as their text). A number
// beyond the float range reads as the largest float of its sign.
class AppConfig {
public:
    bool GetBool(const std::string& key, bool defaultValue = false) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool Has(const std::string& key) const { return values.count(key) > 0; }

    std::map<std::string, Value, std::less<>> values;

private:
    void WarnWrongType(const std::string& key, const Value& value, const char* asked) const;
    mutable std::set<std::string, std::less<>> warned;  // keys already warned about in this answer
};

class RemoteConfig {
public:
    static engine::Event<ConfigResponse> FetchCompleted;
    // The attribute records go with the request; the stand-in does not read them.
    template <class UserAttributes, class AppAttributes>
    static void FetchConfigs(const UserAttributes&, const AppAttributes&) {
        Fetch();
    }
    static void Fetch();
    static const AppConfig& appConfig();
};

// --- scripts (the driver, tests and scenarios)
class Script {
public:
    // The service's published answer, replacing the earlier one.
    static void Publish(std::map<std::string, Value, std::less<>> values);
    // Publishes a JSON file holding one object of booleans, numbers and texts.
    // Returns the reason, naming the file, when it cannot be read or is
    // malformed (nothing is published then): only a regular file of at most
    // 1 MiB is read, without blocking on a pipe, and nothing in it makes this throw.
    static std::optional<std::string> PublishFile(const std::filesystem::path& file);
    // A value of the next answers, over the published ones. Text that reads as
    // true, false or a number is stored as that.
    static void SetValue(const std::string& key, const std::string& text);
    static void SetOrigin(ConfigOrigin origin);
    // The core's next start fails with this message.
    static void FailCoreStart(const std::string& message);
};

}  // namespace corvane
