// Saves held back by SaveScope, and the testing kill that stops a store mid-run.

#include "engine/prefs/Preferences.h"

#include "engine/core/Log.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace engine {
namespace {

using namespace prefstest;

// --- held saves

struct HeldCase {
    const char* name;
    int depth;      // scopes opened one inside the other
    int saves;      // Save calls in the innermost scope
    bool flush;     // a Flush there too
    int written;    // files written once every scope has ended
};

class PreferencesHeldTest : public PreferencesTest, public ::testing::WithParamInterface<HeldCase> {};

// Runs `saves` Save calls inside `depth` nested scopes, each write before its save;
// `during` sees the file while the innermost scope is still open.
void InScopes(int depth, const HeldCase& c, const std::function<void()>& during) {
    if (depth == 0) {
        for (int i = 0; i < c.saves; ++i) {
            Preferences::SetInt("Coins", 100 - i);
            Preferences::SetInt("step" + std::to_string(i), 1);
            Preferences::Save();
        }
        if (c.flush) {
            Preferences::SetInt("flushed", 1);
            Preferences::Flush();
        }
        during();
        return;
    }
    Preferences::SaveScope scope;
    EXPECT_TRUE(Preferences::SavesHeld());
    InScopes(depth - 1, c, during);
}

TEST_P(PreferencesHeldTest, TheOutermostScopeWritesOnceWhatItsActionsAskedToSave) {
    const HeldCase& c = GetParam();
    Preferences::UseFile(file);
    Preferences::SetInt("Coins", 500);
    Preferences::Save();
    const std::string before = ReadBytes(file);

    InScopes(c.depth, c, [&] {
        if (c.depth == 0) return;
        EXPECT_EQ(ReadBytes(file), before);  // nothing reaches the file while held
        EXPECT_EQ(Preferences::SaveCount(), 1);
    });
    EXPECT_FALSE(Preferences::SavesHeld());
    EXPECT_EQ(Preferences::SaveCount(), 1 + c.written);
    if (c.written == 0) {
        EXPECT_EQ(ReadBytes(file), before);
        return;
    }
    EXPECT_FALSE(Preferences::Dirty());
    Preferences::UseFile(file);  // every write of the action, all at once
    EXPECT_EQ(Preferences::GetInt("Coins"), c.saves == 0 ? 500 : 100 - (c.saves - 1));
    for (int i = 0; i < c.saves; ++i) EXPECT_EQ(Preferences::GetInt("step" + std::to_string(i)), 1);
    EXPECT_EQ(Preferences::GetInt("flushed"), c.flush ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreferencesHeldTest,
    ::testing::Values(HeldCase{"NothingAsked", 1, 0, false, 0}, HeldCase{"OneSave", 1, 1, false, 1},
                      HeldCase{"ThreeSaves", 1, 3, false, 1}, HeldCase{"NestedScopes", 3, 2, false, 1},
                      HeldCase{"FlushOnly", 2, 0, true, 1}, HeldCase{"SavesAndFlush", 2, 2, true, 1},
                      HeldCase{"NoScope", 0, 2, false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, AnInnerScopeEndingSavesNothingYet) {
    Preferences::UseFile(file);
    {
        Preferences::SaveScope outer;
        {
            Preferences::SaveScope inner;
            Preferences::SetInt("Coins", 1);
            Preferences::Save();
        }
        EXPECT_EQ(Preferences::SaveCount(), 0);
        EXPECT_FALSE(fs::exists(file));
        Preferences::SetInt("cat1", 1);  // written after the inner save: still part of the one save
    }
    EXPECT_EQ(Preferences::SaveCount(), 1);
    Preferences::UseFile(file);
    EXPECT_EQ(Preferences::GetInt("Coins"), 1);
    EXPECT_EQ(Preferences::GetInt("cat1"), 1);
}

TEST_F(PreferencesTest, ASaveAskedOfAStoreThatWasReplacedIsDropped) {
    Preferences::UseFile(file);
    {
        Preferences::SaveScope scope;
        Preferences::SetInt("Coins", 1);
        Preferences::Save();
        Preferences::UseMemory();  // the old store's unsaved writes go, as always
    }
    EXPECT_EQ(Preferences::SaveCount(), 0);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(PreferencesTest, TheTestingKillWritesNothingAfterItsSave) {
    Preferences::UseFile(file);
    Preferences::SetKillAfterSavesForTesting(2);
    for (int coins : {1, 2, 3}) {
        Preferences::SetInt("Coins", coins);
        Preferences::Save();
    }
    EXPECT_TRUE(Preferences::KilledForTesting());
    EXPECT_EQ(Preferences::SaveCount(), 2);
    Preferences::Flush();
    EXPECT_EQ(Preferences::SaveCount(), 2);

    Preferences::UseFile(file);  // the next run: the store of the second save
    EXPECT_FALSE(Preferences::KilledForTesting());
    EXPECT_EQ(Preferences::GetInt("Coins"), 2);
    Preferences::SetInt("Coins", 4);
    Preferences::Save();
    EXPECT_EQ(Preferences::SaveCount(), 1);
}

}  // namespace
}  // namespace engine
