#pragma once
// Stand-in for the analytics SDK: events by name with an ordered list of
// named parameters, each text or a double. It keeps what it received, in
// order, and writes each event to the journal.

#include <string>
#include <variant>
#include <vector>

namespace analytics {

struct Parameter {
    std::string name;
    std::variant<std::string, double> value;
};

struct LoggedEvent {
    std::string name;
    std::vector<Parameter> parameters;
};

class Analytics {
public:
    static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
    // Every event received since the last engine reset.
    static const std::vector<LoggedEvent>& Events();
};

}  // namespace analytics
