/*
 * Keeps each logged event with its typed parameters and writes the same event as one line of text
 * to the journal.
 */
#include "sdk/analytics/Analytics.h"

#include <fmt/format.h>

#include "sdk/Simulation.h"

namespace analytics {
namespace {

std::vector<LoggedEvent>& Received() {
    // The first use registers the reset that empties the list; the static initialiser runs once,
    // so the reset is not registered again.
    static std::vector<LoggedEvent>* events = [] {
        sdk::OnReset([] { Received().clear(); });
        return new std::vector<LoggedEvent>();
    }();
    return *events;
}

std::string ValueText(const std::variant<std::string, double>& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return fmt::format("{}", std::get<double>(value));  // shortest text that reads back the same
}

}  // namespace

void Analytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    Received().push_back({name, parameters});
    std::string line = "analytics " + name;
    // A double 0.5 named "rate" adds " rate=0.5" to the line.
    for (const auto& p : parameters) line += " " + p.name + "=" + ValueText(p.value);
    sdk::Journal::Record(line);
}

const std::vector<LoggedEvent>& Analytics::Events() { return Received(); }

}  // namespace analytics
