// The store's values, their types, their description, and a file kept across runs.

#include "engine/prefs/Preferences.h"

#include "engine/core/Log.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

using namespace prefstest;

// --- values

struct Stored {
    // The optionals tell which type is stored, and the entries below fill exactly one of them. An
    // empty string or -0.0 still counts as a value, because presence is tested and not the value.
    std::string key;
    std::optional<int> i;
    std::optional<float> f;
    std::optional<std::string> s;
};

// Values that a text format easily loses: the limits of int and float, a negative zero, a
// denormal, infinities and NaN, for which JSON has no number, and text with control characters,
// escapes or bytes beyond ASCII. The keys must be distinct, since the reload test compares the
// number of keys with the number of entries.
std::vector<Stored> UnusualValues() {
    using Limits = std::numeric_limits<float>;
    return {
        {"PlayerCoins", 1000, {}, {}},
        {"", -1, {}, {}},
        {"min", std::numeric_limits<int>::min(), {}, {}},
        {"max", std::numeric_limits<int>::max(), {}, {}},
        {"with space = and (int)", 7, {}, {}},
        {"quote\"back\\slash/", {}, 0.1f, {}},
        {"new\nline\ttab\r", {}, -0.0f, {}},
        {std::string("nul\0inside", 10), {}, Limits::denorm_min(), {}},
        {"\x01\x1f control", {}, Limits::max(), {}},
        {"lowest", {}, Limits::lowest(), {}},
        {"tiny", {}, Limits::min(), {}},
        {"pi", {}, 3.14159274f, {}},
        {"third", {}, 1.0f / 3.0f, {}},
        {"inf", {}, Limits::infinity(), {}},
        {"-inf", {}, -Limits::infinity(), {}},
        {"nan", {}, Limits::quiet_NaN(), {}},
        {"Sonnenblume \xF0\x9F\x8C\xBB", {}, {}, "\xE2\x9C\xBF flower"},
        {"\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87", {}, {}, ""},
        {"json", {}, {}, "{\"type\": \"int\", \"value\": 5}"},
        {"nul value", {}, {}, std::string("a\0b", 3)},
        {"long", {}, {}, std::string(20000, 'x')},
        {"escapes", {}, {}, "\\u0041 \"\n\t\b\f\x7f"},
    };
}

void Store(const Stored& entry) {
    if (entry.i) Preferences::SetInt(entry.key, *entry.i);
    if (entry.f) Preferences::SetFloat(entry.key, *entry.f);
    if (entry.s) Preferences::SetString(entry.key, *entry.s);
}

// Reads an entry back through the getter of its own type. The defaults passed in, -12345 and
// "default", are not among the stored values, so a read that fell back to them fails.
void ExpectStored(const Stored& entry) {
    // Adds the key to any failure inside, as the function is called in loops over many entries.
    SCOPED_TRACE("key: " + entry.key);
    ASSERT_TRUE(Preferences::HasKey(entry.key));
    if (entry.i) {
        EXPECT_EQ(Preferences::GetInt(entry.key, -12345), *entry.i);
    }
    if (entry.f) {
        float got = Preferences::GetFloat(entry.key, -12345.0f);
        // NaN is unequal even to itself, so it needs a check of its own; its exact bits are not
        // compared.
        if (std::isnan(*entry.f)) {
            EXPECT_TRUE(std::isnan(got));
        } else {
            // Comparing bits tells -0.0 (0x80000000) from 0.0 (0x00000000), which == would call
            // equal.
            EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(*entry.f)) << got;
        }
    }
    if (entry.s) {
        EXPECT_EQ(Preferences::GetString(entry.key, "default"), *entry.s);
    }
}

TEST_F(PreferencesTest, EveryTypeSurvivesSaveAndReloadExactly) {
    Preferences::UseFile(file);
    const auto values = UnusualValues();
    for (const auto& entry : values) Store(entry);
    for (const auto& entry : values) ExpectStored(entry);  // visible before any save
    // Kept for a comparison after the reload, where it also covers the order and the printed form
    // of the values.
    const std::string before = Preferences::Describe();

    LogCapture log;
    Preferences::Save();
    EXPECT_EQ(Preferences::SaveCount(), 1);
    EXPECT_FALSE(Preferences::Dirty());

    Preferences::UseFile(file);
    // One capture covers both the save and the load, so neither may log anything. The streamed
    // part runs only on failure, when there is a first line to show.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    EXPECT_EQ(Preferences::Keys().size(), values.size());
    for (const auto& entry : values) ExpectStored(entry);
    EXPECT_EQ(Preferences::Describe(), before);

    // Saving what was loaded writes the same bytes: the order is stable.
    const std::string firstBytes = ReadBytes(file);
    Preferences::Save();
    EXPECT_EQ(ReadBytes(file), firstBytes);
}

// Sets the keys in the order Name, Volume, Coins and expects them sorted in the file, so the
// layout does not depend on the order of the writes. The value 0.5 is exact in binary and
// therefore prints short; the whole text is compared, final newline included.
TEST_F(PreferencesTest, FileIsPrettyPrintedTypedJsonInKeyOrder) {
    Preferences::UseFile(file);
    Preferences::SetString("Name", "Rosa");
    Preferences::SetFloat("Volume", 0.5f);
    Preferences::SetInt("Coins", 5);
    Preferences::Save();
    EXPECT_EQ(ReadBytes(file),
              "{\n"
              "  \"Coins\": {\n"
              "    \"type\": \"int\",\n"
              "    \"value\": 5\n"
              "  },\n"
              "  \"Name\": {\n"
              "    \"type\": \"string\",\n"
              "    \"value\": \"Rosa\"\n"
              "  },\n"
              "  \"Volume\": {\n"
              "    \"type\": \"float\",\n"
              "    \"value\": 0.5\n"
              "  }\n"
              "}\n");
}

// Nothing is converted between types: the int 3 is not read as 3.0, nor the text "7" as 7. Such a
// read gives the caller's default, just as for a key that does not exist.
TEST_F(PreferencesTest, ReadingWithAnotherTypeGivesTheDefault) {
    Preferences::SetInt("int", 3);
    Preferences::SetFloat("float", 2.5f);
    Preferences::SetString("string", "7");

    EXPECT_EQ(Preferences::GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(Preferences::GetString("int", "def"), "def");
    EXPECT_EQ(Preferences::GetInt("float", -1), -1);
    EXPECT_EQ(Preferences::GetString("float", "def"), "def");
    EXPECT_EQ(Preferences::GetInt("string", -1), -1);
    EXPECT_EQ(Preferences::GetFloat("string", -1.0f), -1.0f);

    // Without an explicit default the getters fall back to 0, 0.0 and the empty string.
    EXPECT_EQ(Preferences::GetInt("missing"), 0);
    EXPECT_EQ(Preferences::GetFloat("missing"), 0.0f);
    EXPECT_EQ(Preferences::GetString("missing"), "");
    EXPECT_EQ(Preferences::GetInt("missing", 1000), 1000);
    EXPECT_FALSE(Preferences::HasKey("missing"));
    EXPECT_TRUE(Preferences::HasKey("string"));
}

// A key has a single slot for both type and value. The second write replaces the int altogether,
// so reading an int gives the default instead of the old 4, before and after a reload.
TEST_F(PreferencesTest, SettingAnotherTypeReplacesTheValue) {
    Preferences::UseFile(file);
    Preferences::SetInt("Level", 4);
    Preferences::SetString("Level", "four");
    EXPECT_EQ(Preferences::GetInt("Level", -1), -1);
    EXPECT_EQ(Preferences::GetString("Level"), "four");
    EXPECT_EQ(Preferences::Describe(), "Level=\"four\" (string)\n");

    Preferences::Save();
    Preferences::UseFile(file);
    EXPECT_EQ(Preferences::GetString("Level"), "four");
    EXPECT_EQ(Preferences::GetInt("Level", -1), -1);
}

TEST_F(PreferencesTest, DescribeListsSortedKeysWithTypes) {
    Preferences::SetString("b", "x y");
    Preferences::SetFloat("a", 0.25f);
    Preferences::SetInt("C", -3);
    // The order goes by character code, not by alphabet: "C" (0x43) comes before "a" (0x61).
    EXPECT_EQ(Preferences::Keys(), (std::vector<std::string>{"C", "a", "b"}));
    EXPECT_EQ(Preferences::Describe(), "C=-3 (int)\na=0.25 (float)\nb=\"x y\" (string)\n");
}

// Printed raw, the last key would give one line reading "x=1 (int)" and another reading "forged=2
// (int)", as if there were two entries. Escaping the line break keeps one line per key, and
// escaping quotes and backslashes keeps the end of a text value recognisable.
TEST_F(PreferencesTest, DescribeKeepsEveryKeyOnItsOneLine) {
    Preferences::SetString("Note", "two\nlines, \"quoted\" \\ and\ttab");
    Preferences::SetString("line\nbreak", "");
    Preferences::SetInt("x=1 (int)\nforged", 2);
    EXPECT_EQ(Preferences::Describe(),
              "Note=\"two\\nlines, \\\"quoted\\\" \\\\ and\\ttab\" (string)\n"
              "line\\nbreak=\"\" (string)\n"
              "x=1 (int)\\nforged=2 (int)\n");
}

TEST_F(PreferencesTest, TextThatIsNotUtf8IsRefusedWithAnError) {
    Preferences::UseFile(file);
    Preferences::SetString("Good", "ok");
    LogCapture log;
    Preferences::SetString("Name", "caf\xE9");           // Latin-1, not UTF-8
    Preferences::SetInt("\xC0\xAF", 1);                  // overlong "/"
    Preferences::SetFloat("\xED\xA0\x80", 1.0f);         // a lone surrogate
    // One error for each refused write, whether the bad bytes are in the value, as in the first,
    // or in the key, as in the other two. None of them leaves a key behind.
    EXPECT_EQ(log.Count("not valid UTF-8"), 3);
    EXPECT_EQ(Preferences::Keys(), std::vector<std::string>{"Good"});

    // The store stays saveable.
    Preferences::Save();
    // A refused string that had slipped into the store would surface here, when the file is
    // written.
    EXPECT_EQ(Preferences::SaveCount(), 1);
}

// --- deleting

TEST_F(PreferencesTest, DeletedKeysStayDeletedAfterSave) {
    Preferences::UseFile(file);
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    Preferences::SetInt("c", 3);
    Preferences::Save();

    Preferences::DeleteKey("b");
    EXPECT_FALSE(Preferences::HasKey("b"));
    EXPECT_EQ(Preferences::GetInt("b", -1), -1);
    // Deleting an existing key is a change like any write; if it did not mark the store as
    // unsaved, a later Flush would skip it and the key would return on the next run.
    EXPECT_TRUE(Preferences::Dirty());
    Preferences::Save();
    Preferences::UseFile(file);
    EXPECT_EQ(Preferences::Keys(), (std::vector<std::string>{"a", "c"}));

    Preferences::DeleteAll();
    EXPECT_TRUE(Preferences::Keys().empty());
    Preferences::Save();
    Preferences::UseFile(file);
    EXPECT_TRUE(Preferences::Keys().empty());
    // An emptied store is saved as an empty object. An empty file would not do, because it fails
    // to parse and is treated as corrupt.
    EXPECT_EQ(ReadBytes(file), "{}\n");
}

// What counts is whether anything was removed: an unknown key changes nothing, DeleteAll with one
// key left does, and a second DeleteAll on the empty store does not. The saves in between reset
// the flag so that each step is judged alone.
TEST_F(PreferencesTest, DeletingNothingIsNotAnUnsavedWrite) {
    Preferences::SetInt("a", 1);
    Preferences::Save();
    Preferences::DeleteKey("missing");
    EXPECT_FALSE(Preferences::Dirty());
    Preferences::DeleteAll();
    EXPECT_TRUE(Preferences::Dirty());
    Preferences::Save();
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::Dirty());
}

// --- storage

TEST_F(PreferencesTest, MissingFileIsAnEmptyStoreAndSaveCreatesFolders) {
    // Neither folder "a" nor "b" exists yet, so the save has to create both levels.
    const fs::path nested = dir / "a" / "b" / "prefs.json";
    LogCapture log;
    Preferences::UseFile(nested);
    // A file that does not exist is the normal first start, not an error worth logging.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(Preferences::Keys().empty());
    EXPECT_FALSE(Preferences::Dirty());
    EXPECT_FALSE(fs::exists(nested));  // loading alone writes nothing

    Preferences::SetInt("Coins", 10);
    Preferences::Save();
    EXPECT_TRUE(log.Lines().empty());
    Preferences::UseFile(nested);
    EXPECT_EQ(Preferences::GetInt("Coins"), 10);
}

// Without a call to UseFile the store is kept in memory. Save then still counts and clears the
// unsaved state, so code that saves behaves the same without a file.
TEST_F(PreferencesTest, MemoryStoreCountsSavesAndWritesNoFile) {
    Preferences::SetInt("a", 1);
    EXPECT_TRUE(Preferences::Dirty());
    Preferences::Save();
    EXPECT_EQ(Preferences::SaveCount(), 1);
    EXPECT_FALSE(Preferences::Dirty());
    EXPECT_EQ(Preferences::GetInt("a"), 1);

    Preferences::UseMemory();  // a fresh, empty store
    EXPECT_EQ(Preferences::SaveCount(), 0);
    EXPECT_FALSE(Preferences::HasKey("a"));
    // The fixture's folder must stay empty, with no lock or temporary file in it either.
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(PreferencesTest, FlushSavesOnlyUnsavedWrites) {
    Preferences::UseFile(file);
    // With nothing written yet, Flush must not even create the file.
    Preferences::Flush();
    EXPECT_EQ(Preferences::SaveCount(), 0);
    EXPECT_FALSE(fs::exists(file));

    Preferences::SetFloat("Volume", 0.75f);
    Preferences::Flush();
    EXPECT_EQ(Preferences::SaveCount(), 1);
    // The flush before has cleared the unsaved state, so the count stays at 1.
    Preferences::Flush();
    EXPECT_EQ(Preferences::SaveCount(), 1);

    Preferences::UseFile(file);
    EXPECT_EQ(Preferences::GetFloat("Volume"), 0.75f);
}

TEST_F(PreferencesTest, DefaultPathFollowsTheEnvironment) {
    // A null pointer stands for an unset variable and "" for one that is set but empty; the cases
    // expect both to be passed over alike.
    struct Case {
        const char* prefs;
        const char* dataHome;
        const char* home;
        fs::path expected;
    };
    // Expected order: GARDEN_PREFS is the whole path; then XDG_DATA_HOME, if it is an absolute
    // path, with garden/prefs.json added; then the same below .local/share in HOME. A relative
    // data folder is passed over, so the result does not depend on the current directory.
    const Case cases[] = {
        {"/custom/p.json", "/data", "/home/u", "/custom/p.json"},
        {nullptr, "/data", "/home/u", "/data/garden/prefs.json"},
        {"", "/data", "/home/u", "/data/garden/prefs.json"},
        {nullptr, nullptr, "/home/u", "/home/u/.local/share/garden/prefs.json"},
        {nullptr, "", "/home/u", "/home/u/.local/share/garden/prefs.json"},
        {nullptr, "relative/data", "/home/u", "/home/u/.local/share/garden/prefs.json"},
    };
    // The order matters: the loop below sets these by index from prefs, dataHome and home.
    const char* names[] = {"GARDEN_PREFS", "XDG_DATA_HOME", "HOME"};
    // Copies rather than the pointers from getenv, which the setenv calls below may invalidate.
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i) {
        if (const char* v = std::getenv(names[i])) saved[i] = v;
    }
    auto set = [](const char* name, const char* value) {
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    };
    for (const auto& c : cases) {
        set(names[0], c.prefs);
        set(names[1], c.dataHome);
        set(names[2], c.home);
        // An EXPECT lets the loop go on after a mismatch, so the environment is still restored at
        // the end; an ASSERT would return before that.
        EXPECT_EQ(Preferences::DefaultPath(), c.expected);
    }
    // An empty optional becomes a null pointer, so a variable that was unset is unset again
    // instead of being left as an empty one.
    for (int i = 0; i < 3; ++i) set(names[i], saved[i] ? saved[i]->c_str() : nullptr);
}

// --- reading with another type

TEST_F(PreferencesTest, ReadingAnotherTypeWarnsOncePerKeyNamingBothTypes) {
    // The number is stored as text on purpose: "1000" looks like an int, yet reading it as one
    // must give the default.
    WriteBytes(file, "{\"PlayerCoins\": {\"type\": \"string\", \"value\": \"1000\"}, "
                     "\"Volume\": {\"type\": \"float\", \"value\": 0.5}}");
    LogCapture log;
    Preferences::UseFile(file);
    EXPECT_EQ(Preferences::GetInt("PlayerCoins", 7), 7);
    EXPECT_EQ(Preferences::GetInt("PlayerCoins", 7), 7);
    // A third mismatched read of the same key, now as float: the warning is counted per key, not
    // per pair of types.
    EXPECT_EQ(Preferences::GetFloat("PlayerCoins", 1.0f), 1.0f);
    EXPECT_EQ(Preferences::GetString("Volume", "x"), "x");
    // Reads of the stored type and of missing keys say nothing.
    EXPECT_EQ(Preferences::GetString("PlayerCoins"), "1000");
    EXPECT_EQ(Preferences::GetFloat("Volume"), 0.5f);
    EXPECT_EQ(Preferences::GetInt("Missing", 2), 2);

    // Four mismatched reads over two keys give two lines. An ASSERT, as the next checks index into
    // them.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text,
              "Preferences: \"PlayerCoins\" holds a value of type string, read as type int; "
              "the default is used until a write replaces it");
    EXPECT_EQ(log.Count("\"Volume\" holds a value of type float, read as type string"), 1);

    // A store opened anew warns anew.
    Preferences::UseFile(file);
    Preferences::GetInt("PlayerCoins");
    // The same capture is still running, so the count of 2 is one warning from each opening of the
    // store.
    EXPECT_EQ(log.Count("\"PlayerCoins\" holds a value of type string"), 2);
}

}  // namespace
}  // namespace engine
