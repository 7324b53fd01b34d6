// The scenario parser on any bytes: it never crashes, reports malformed lines
// in file order, and every command's own text parses back to the same command.

#include <string_view>

#include "app/scenario/ScenarioParser.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    const app::ParseResult parsed = app::ParseScenario(script);

    int previous = 0;
    for (const app::ParseError& e : parsed.errors) {
        FUZZ_CHECK(e.line > previous);
        FUZZ_CHECK(!e.reason.empty());
        previous = e.line;
        (void)e.Message();
    }
    previous = 0;
    for (const app::Command& c : parsed.commands) {
        FUZZ_CHECK(c.line > previous);
        previous = c.line;
        (void)app::Describe(c);
        const app::ParseResult again = app::ParseScenario(c.source);
        FUZZ_CHECK(again.ok() && again.commands.size() == 1);
        app::Command same = again.commands.front();
        same.line = c.line;
        FUZZ_CHECK(same == c);
    }
    return 0;
}
