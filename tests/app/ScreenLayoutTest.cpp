// Every screen a player meets, at the three screen sizes: each active,
// interactable button takes a press at its centre and overlaps no other, and
// each label's text fits its rect in DejaVu Sans and lies on no button but its own.
// What waits under a modal panel (one that fills the screen) is left out. The screens are the walks of tests/gallery (the same
// walks the gallery photographs), run headless.
//
// Known faults of the current layouts stand in the table below, each as the
// report names it; a fault not in the table fails, and so does an entry whose
// fault is gone (remove it). Every run writes what it found, per screen, to
// $GARDEN_TEST_TMP/screen-layout/STATE.txt.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "app/Driver.h"
#include "app/scenario/ObjectPath.h"
#include "app/scenario/ScenarioParser.h"
#include "app/scenario/ScenarioRunner.h"
#include "app/scenario/ScreenChecks.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/TextLabel.h"

namespace {

struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{1280, 720}, {1920, 1080}, {1024, 768}};

// A known fault: the screen (the walk's file name), the size ("1280x720", or "*" for every size)
// and the element's path (a trailing "*" takes every path that starts so).
struct Known {
    const char* state;
    const char* size;
    const char* element;
};
// clang-format off
const std::vector<Known> kKnownFaults = {
    // KNOWN-FAULTS-BEGIN
    // KNOWN-FAULTS-END
};
// clang-format on

std::filesystem::path GalleryFolder() { return std::filesystem::path(GARDEN_SOURCE_DIR) / "tests" / "gallery"; }

std::filesystem::path TempFolder() {
    const char* tmp = std::getenv("GARDEN_TEST_TMP");
    return tmp ? std::filesystem::path(tmp) : std::filesystem::temp_directory_path();
}

std::vector<std::string> States() {
    std::vector<std::string> states;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(GalleryFolder(), ec))
        if (entry.path().extension() == ".scn") states.push_back(entry.path().stem().string());
    std::sort(states.begin(), states.end());
    return states;
}

struct Finding {
    std::string size, element, problem;
};

bool Matches(const Known& k, const std::string& state, const std::string& size, const std::string& element) {
    const std::string_view pattern = k.element;
    const bool prefix = pattern.ends_with('*');
    const bool elementMatches = prefix ? std::string_view(element).starts_with(pattern.substr(0, pattern.size() - 1))
                                       : element == pattern;
    return state == k.state && (std::string_view(k.size) == "*" || size == k.size) && elementMatches;
}

// The faults at the current screen size; `checked` tells what was looked at.
std::vector<Finding> CheckScreen(const Size& size, std::string& checked) {
    std::vector<Finding> found;
    const std::string name = fmt::format("{}x{}", size.width, size.height);
    // Under a modal panel an element waits for the panel to close: not a fault.
    std::vector<const engine::Object*> buttons;
    int waiting = 0;
    for (const engine::Object* button : app::PressableButtons())
        app::BehindScreenPanel(*button) ? ++waiting : (buttons.push_back(button), 0);
    std::vector<const engine::Object*> drawn;  // dimmed ones too: they must not overlap either
    for (const engine::Object* button : app::PressableButtons(false))
        if (!app::BehindScreenPanel(*button)) drawn.push_back(button);
    for (const engine::Object* button : drawn) {
        const bool pressable = std::find(buttons.begin(), buttons.end(), button) != buttons.end();
        std::optional<std::string> problem = pressable ? app::PressProblem(*button) : std::nullopt;
        if (!problem) problem = app::ButtonOverlap(*button, drawn);
        if (problem) found.push_back({name, app::PathOf(*button), "button: " + *problem});
    }
    int labels = 0;
    for (const engine::TextLabel* label : app::DrawnLabels()) {
        if (app::BehindScreenPanel(label->object())) continue;
        ++labels;
        std::optional<std::string> problem = app::TextFitProblem(*label);
        if (!problem) problem = app::TextOverlap(*label, drawn);
        if (problem) found.push_back({name, app::PathOf(label->object()), "label: " + *problem});
    }
    checked += fmt::format("{}: {} buttons ({} more wait under a panel that fills the screen), {} labels\n", name,
                           buttons.size(), waiting, labels);
    return found;
}

class ScreenLayoutTest : public ::testing::TestWithParam<std::string> {
protected:
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Log::SetEcho(true);
    }
};

TEST_P(ScreenLayoutTest, EveryButtonTakesItsPressAndEveryLabelFits) {
    const std::string state = GetParam();
    std::ifstream in(GalleryFolder() / (state + ".scn"));
    std::stringstream script;
    script << in.rdbuf();
    if (script.str().find("\n# pending:") != std::string::npos) GTEST_SKIP() << state << " is not walked yet";
    app::ParseResult parsed = app::ParseScenario(script.str());
    ASSERT_TRUE(parsed.ok()) << parsed.errors.front().Message();

    std::ostringstream out;
    app::ScenarioRunner runner(out);
    app::DriverOptions options;
    options.prefs = (TempFolder() / ("screen-layout-" + state + ".json")).string();
    std::filesystem::remove(*options.prefs);
    app::Driver::SetUp(options);
    engine::Log::SetEcho(false);
    ASSERT_EQ(runner.Run(parsed.commands), app::kScenarioPassed) << state << " does not reach its screen:\n" << out.str();

    std::vector<Finding> found;
    std::string checked;
    for (const Size& size : kSizes) {
        engine::Screen::SetSize(size.width, size.height);
        engine::Runtime::Step(1.0f / 60.0f);  // whatever lays itself out by the screen does so
        for (Finding& f : CheckScreen(size, checked)) found.push_back(std::move(f));
    }
    std::filesystem::remove(*options.prefs);

    std::filesystem::create_directories(TempFolder() / "screen-layout");
    std::ofstream report(TempFolder() / "screen-layout" / (state + ".txt"));
    report << "# " << state << " checked at " << checked;
    for (const Finding& f : found) {
        report << state << " " << f.size << " " << f.element << ": " << f.problem << '\n';
        const bool known = std::any_of(kKnownFaults.begin(), kKnownFaults.end(),
                                       [&](const Known& k) { return Matches(k, state, f.size, f.element); });
        if (!known) ADD_FAILURE() << state << " at " << f.size << ": " << f.element << " " << f.problem;
    }
    for (const Known& k : kKnownFaults)
        if (state == k.state && std::none_of(found.begin(), found.end(), [&](const Finding& f) {
                return Matches(k, state, f.size, f.element);
            }))
            ADD_FAILURE() << state << " at " << k.size << ": " << k.element
                          << " is right now: take it out of the known faults";
}

INSTANTIATE_TEST_SUITE_P(Gallery, ScreenLayoutTest, ::testing::ValuesIn(States()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
