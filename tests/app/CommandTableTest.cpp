// The table of scenario commands: one row a kind, each row's words its own,
// and the README's command tables listing the same commands, written the same way.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/scenario/CommandTable.h"
#include "app/scenario/ScenarioParser.h"

namespace {

// Checks the scenario command table against itself and against the README. The first test collects
// kinds, names and selecting words in sets, so a failed insert reveals a duplicate. The second
// reads the commands out of the README's Markdown tables and compares them with the usage texts in
// both directions, so a command added, renamed or removed on one side alone fails.
std::string FirstWord(std::string_view words) { return std::string(words.substr(0, words.find(' '))); }

TEST(CommandTableTest, EveryKindHasOneRowAndEveryRowWordsOfItsOwn) {
    std::set<int> kinds;
    std::set<std::string> names, selections;
    for (const app::CommandSpec& spec : app::CommandTable()) {
        SCOPED_TRACE(spec.name);
        EXPECT_TRUE(kinds.insert(static_cast<int>(spec.kind)).second) << "a second row of its kind";
        EXPECT_TRUE(names.insert(spec.name).second) << "a second row of its name";
        // A row without `select` is chosen by its name, so the name takes part in the comparison
        // in its place.
        EXPECT_TRUE(selections.insert(spec.select ? spec.select : spec.name).second) << "another row has its words";
        EXPECT_EQ(FirstWord(spec.usage), FirstWord(spec.name));
        EXPECT_EQ(FirstWord(spec.select ? spec.select : spec.name), FirstWord(spec.name));
        EXPECT_TRUE(spec.parse && spec.run);
        EXPECT_EQ(app::CommandName(spec.kind), std::string(spec.name));
    }
    // The kinds run 0..N-1, so none in between lacks its row.
    ASSERT_FALSE(kinds.empty());
    // The set is sorted and free of duplicates, so the two ends and the size are enough: kinds 0,
    // 1, 3 would give 3 + 1 = 4 against a size of 3.
    EXPECT_EQ(*kinds.begin(), 0);
    EXPECT_EQ(*kinds.rbegin() + 1, static_cast<int>(kinds.size()));
}

// The commands in the first column of the README's "scenario command" tables, `\|` read as `|`.
std::vector<std::string> ReadmeCommands() {
    std::ifstream in(std::string(GARDEN_SOURCE_DIR) + "/README.md");
    std::vector<std::string> commands;
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        if (line.starts_with("| scenario command |")) {
            inTable = true;
            continue;
        }
        // The first line that is not a table row ends the table, so other tables further down are
        // skipped until the next matching heading.
        if (!line.starts_with("|")) inTable = false;
        if (!inTable || line.starts_with("| ---")) continue;
        std::string cell;
        // Starts behind the leading bar and stops at the next unescaped one. For an escaped bar
        // the backslash is skipped and the bar itself is kept.
        for (size_t i = 1; i < line.size() && line[i] != '|'; ++i) {
            if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') ++i;
            cell += line[i];
        }
        // A cell may hold several commands, each between a pair of backticks; an unpaired backtick
        // ends the search.
        for (size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
            const size_t close = cell.find('`', open + 1);
            if (close == std::string::npos) break;
            commands.push_back(cell.substr(open + 1, close - open - 1));
            open = close + 1;
        }
    }
    return commands;
}

TEST(CommandTableTest, TheReadmeTablesListEveryCommandAsItIsWrittenAndNoOther) {
    const std::vector<std::string> readme = ReadmeCommands();
    ASSERT_FALSE(readme.empty()) << "no scenario command tables in README.md";
    std::set<std::string> usages;
    for (const app::CommandSpec& spec : app::CommandTable()) usages.insert(spec.usage);
    const std::set<std::string> documented(readme.begin(), readme.end());
    for (const std::string& usage : usages)
        EXPECT_TRUE(documented.contains(usage)) << "'" << usage << "' is in no scenario command table of README.md";
    for (const std::string& command : readme)
        EXPECT_TRUE(usages.contains(command)) << "README.md lists '" << command << "', which no row of the table has";
    EXPECT_EQ(readme.size(), documented.size()) << "README.md lists a command twice";
}

}  // namespace
