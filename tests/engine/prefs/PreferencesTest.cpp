#include "engine/prefs/Preferences.h"

#include "engine/core/Log.h"
#include "tests/support/Subprocess.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

bool HasErrorContaining(const LogCapture& log, const std::string& fragment) {
    for (const auto& line : log.Lines()) {
        if (line.level == LogLevel::Error && line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

// Every line is valid UTF-8 without control characters: nothing from a file reaches the log raw.
bool IsCleanLogText(const std::string& text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = s[i];
        size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (length == 0 || i + length > text.size() || (length == 1 && (c < 0x20 || c == 0x7F))) return false;
        if (length == 2 && c < 0xC2) return false;  // overlong
        for (size_t k = 1; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

// This store's temporary files beside `file`.
std::vector<fs::path> TemporaryFiles(const fs::path& file) {
    std::vector<fs::path> found;
    const std::string prefix = file.filename().string() + ".tmp";
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name == prefix || name.starts_with(prefix + "-")) found.push_back(entry.path());
    }
    return found;
}

// Holds the store's lock as another game instance would.
class OtherInstance {
public:
    explicit OtherInstance(const fs::path& file) {
        fd_ = ::open(WithSuffix(file, ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        locked_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~OtherInstance() {
        if (fd_ >= 0) ::close(fd_);
    }
    OtherInstance(const OtherInstance&) = delete;
    OtherInstance& operator=(const OtherInstance&) = delete;
    bool locked() const { return locked_; }

private:
    int fd_ = -1;
    bool locked_ = false;
};

// Each test gets its own folder and leaves the store in memory mode.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("GARDEN_TEST_TMP");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("prefs-") + info->test_suite_name() + "-" + info->name() + "-" +
                           std::to_string(::getpid());
        for (char& c : name) {
            if (c == '/') c = '_';  // parameterised test names
        }
        dir = (base && *base ? fs::path(base) : fs::temp_directory_path()) / name;
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.json";
        Preferences::SetCrashBeforeRenameForTesting(false);
        Preferences::UseMemory();
    }

    void TearDown() override {
        Preferences::SetCrashBeforeRenameForTesting(false);
        Preferences::UseMemory();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path dir;
    fs::path file;
};

// --- values

struct Stored {
    std::string key;
    std::optional<int> i;
    std::optional<float> f;
    std::optional<std::string> s;
};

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

void ExpectStored(const Stored& entry) {
    SCOPED_TRACE("key: " + entry.key);
    ASSERT_TRUE(Preferences::HasKey(entry.key));
    if (entry.i) {
        EXPECT_EQ(Preferences::GetInt(entry.key, -12345), *entry.i);
    }
    if (entry.f) {
        float got = Preferences::GetFloat(entry.key, -12345.0f);
        if (std::isnan(*entry.f)) {
            EXPECT_TRUE(std::isnan(got));
        } else {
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
    const std::string before = Preferences::Describe();

    LogCapture log;
    Preferences::Save();
    EXPECT_EQ(Preferences::SaveCount(), 1);
    EXPECT_FALSE(Preferences::Dirty());

    Preferences::UseFile(file);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    EXPECT_EQ(Preferences::Keys().size(), values.size());
    for (const auto& entry : values) ExpectStored(entry);
    EXPECT_EQ(Preferences::Describe(), before);

    // Saving what was loaded writes the same bytes: the order is stable.
    const std::string firstBytes = ReadBytes(file);
    Preferences::Save();
    EXPECT_EQ(ReadBytes(file), firstBytes);
}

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

    EXPECT_EQ(Preferences::GetInt("missing"), 0);
    EXPECT_EQ(Preferences::GetFloat("missing"), 0.0f);
    EXPECT_EQ(Preferences::GetString("missing"), "");
    EXPECT_EQ(Preferences::GetInt("missing", 1000), 1000);
    EXPECT_FALSE(Preferences::HasKey("missing"));
    EXPECT_TRUE(Preferences::HasKey("string"));
}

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
    EXPECT_EQ(Preferences::Keys(), (std::vector<std::string>{"C", "a", "b"}));
    EXPECT_EQ(Preferences::Describe(), "C=-3 (int)\na=0.25 (float)\nb=\"x y\" (string)\n");
}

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
    EXPECT_EQ(log.Count("not valid UTF-8"), 3);
    EXPECT_EQ(Preferences::Keys(), std::vector<std::string>{"Good"});

    // The store stays saveable.
    Preferences::Save();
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
    EXPECT_TRUE(Preferences::Dirty());
    Preferences::Save();
    Preferences::UseFile(file);
    EXPECT_EQ(Preferences::Keys(), (std::vector<std::string>{"a", "c"}));

    Preferences::DeleteAll();
    EXPECT_TRUE(Preferences::Keys().empty());
    Preferences::Save();
    Preferences::UseFile(file);
    EXPECT_TRUE(Preferences::Keys().empty());
    EXPECT_EQ(ReadBytes(file), "{}\n");
}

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
    const fs::path nested = dir / "a" / "b" / "prefs.json";
    LogCapture log;
    Preferences::UseFile(nested);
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
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(PreferencesTest, FlushSavesOnlyUnsavedWrites) {
    Preferences::UseFile(file);
    Preferences::Flush();
    EXPECT_EQ(Preferences::SaveCount(), 0);
    EXPECT_FALSE(fs::exists(file));

    Preferences::SetFloat("Volume", 0.75f);
    Preferences::Flush();
    EXPECT_EQ(Preferences::SaveCount(), 1);
    Preferences::Flush();
    EXPECT_EQ(Preferences::SaveCount(), 1);

    Preferences::UseFile(file);
    EXPECT_EQ(Preferences::GetFloat("Volume"), 0.75f);
}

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

TEST_F(PreferencesTest, DefaultPathFollowsTheEnvironment) {
    struct Case {
        const char* prefs;
        const char* dataHome;
        const char* home;
        fs::path expected;
    };
    const Case cases[] = {
        {"/custom/p.json", "/data", "/home/u", "/custom/p.json"},
        {nullptr, "/data", "/home/u", "/data/garden/prefs.json"},
        {"", "/data", "/home/u", "/data/garden/prefs.json"},
        {nullptr, nullptr, "/home/u", "/home/u/.local/share/garden/prefs.json"},
        {nullptr, "", "/home/u", "/home/u/.local/share/garden/prefs.json"},
        {nullptr, "relative/data", "/home/u", "/home/u/.local/share/garden/prefs.json"},
    };
    const char* names[] = {"GARDEN_PREFS", "XDG_DATA_HOME", "HOME"};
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
        EXPECT_EQ(Preferences::DefaultPath(), c.expected);
    }
    for (int i = 0; i < 3; ++i) set(names[i], saved[i] ? saved[i]->c_str() : nullptr);
}

// --- corrupt files

struct CorruptCase {
    const char* name;
    std::string bytes;
    const char* reason;  // part of the logged reason
};

std::ostream& operator<<(std::ostream& out, const CorruptCase& c) { return out << c.name; }

const std::string kGoodEntry = "\"Coins\": {\"type\": \"int\", \"value\": 5}";

class PreferencesCorruptTest : public PreferencesTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(PreferencesCorruptTest, FileIsKeptAsideWholeAndDefaultsAreUsed) {
    const CorruptCase& c = GetParam();
    WriteBytes(file, c.bytes);
    const fs::path aside = WithSuffix(file, ".corrupt-1");

    LogCapture log;
    Preferences::UseFile(file);
    EXPECT_TRUE(Preferences::Keys().empty());
    EXPECT_EQ(Preferences::GetInt("Coins", 1000), 1000);
    EXPECT_TRUE(HasErrorContaining(log, "Preferences: " + file.string() + " is corrupt ("));
    EXPECT_TRUE(HasErrorContaining(log, c.reason)) << (log.Lines().empty() ? "" : log.Lines().front().text);
    EXPECT_TRUE(HasErrorContaining(log, "; moved to " + aside.string() + "; starting from defaults"));
    for (const auto& line : log.Lines()) EXPECT_TRUE(IsCleanLogText(line.text)) << line.text;
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadBytes(aside), c.bytes);

    // Saving starts a fresh file and leaves the kept copy alone.
    Preferences::SetInt("Coins", 7);
    Preferences::Save();
    Preferences::UseFile(file);
    EXPECT_EQ(Preferences::GetInt("Coins"), 7);
    EXPECT_EQ(ReadBytes(aside), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreferencesCorruptTest,
    ::testing::Values(
        CorruptCase{"NotJson", "this is not json", "parse error"},
        CorruptCase{"Truncated", "{" + kGoodEntry, "parse error"},
        CorruptCase{"Empty", "", "parse error"},
        CorruptCase{"TrailingText", "{" + kGoodEntry + "} and more", "parse error"},
        CorruptCase{"InvalidUtf8", "{\"Name\": {\"type\": \"string\", \"value\": \"caf\xE9\"}}", "parse error"},
        // Bytes from the file are quoted escaped, never raw.
        CorruptCase{"StrayBytesQuoted", "{\"A\": \xFF\xFE\x01\x1B[2J}", "last read: '\"A\": \\xff'"},
        CorruptCase{"ControlCharacterInKey", "{\"bad\\nkey\\u001b\": 5}", "entry \"bad\\nkey\\x1b\" is not an object"},
        CorruptCase{"TopLevelArray", "[1, 2]", "top level is not an object"},
        CorruptCase{"EntryNotObject", "{\"Coins\": 5}", "\"Coins\" is not an object"},
        CorruptCase{"MissingValue", "{\"Coins\": {\"type\": \"int\"}}", "exactly \"type\" and \"value\""},
        CorruptCase{"ExtraMember", "{\"Coins\": {\"type\": \"int\", \"value\": 5, \"note\": 1}}",
                    "exactly \"type\" and \"value\""},
        CorruptCase{"TypeNotText", "{\"Coins\": {\"type\": 1, \"value\": 5}}", "type that is not text"},
        CorruptCase{"UnknownType", "{\"On\": {\"type\": \"bool\", \"value\": true}}", "unknown type \"bool\""},
        CorruptCase{"IntAsText", "{\"Coins\": {\"type\": \"int\", \"value\": \"5\"}}", "not an integer"},
        CorruptCase{"IntWithFraction", "{\"Coins\": {\"type\": \"int\", \"value\": 1.5}}", "not an integer"},
        CorruptCase{"IntTooLarge", "{\"Coins\": {\"type\": \"int\", \"value\": 2147483648}}", "out of range"},
        CorruptCase{"IntTooSmall", "{\"Coins\": {\"type\": \"int\", \"value\": -2147483649}}", "out of range"},
        CorruptCase{"FloatAsWord", "{\"V\": {\"type\": \"float\", \"value\": \"fast\"}}", "not a number"},
        CorruptCase{"FloatNull", "{\"V\": {\"type\": \"float\", \"value\": null}}", "not a number"},
        CorruptCase{"FloatTooLarge", "{\"V\": {\"type\": \"float\", \"value\": 1e300}}", "out of range"},
        CorruptCase{"StringAsNumber", "{\"Name\": {\"type\": \"string\", \"value\": 7}}", "not text"},
        CorruptCase{"DuplicateInsideEntry", "{\"Coins\": {\"type\": \"int\", \"type\": \"int\", \"value\": 5}}",
                    "\"type\" appears more than once"},
        CorruptCase{"DuplicateKey",
                    "{" + kGoodEntry + ", \"Coins\": {\"type\": \"int\", \"value\": 6}}",
                    "\"Coins\" appears more than once"},
        CorruptCase{"OneBadEntryAmongGood",
                    "{\"A\": {\"type\": \"int\", \"value\": 1}, \"B\": {\"type\": \"int\", \"value\": \"x\"}, "
                    "\"C\": {\"type\": \"string\", \"value\": \"kept\"}}",
                    "\"B\" has an int value"}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, CorruptFileTakesTheFirstFreeAsideNumber) {
    WriteBytes(WithSuffix(file, ".corrupt-1"), "first");
    WriteBytes(WithSuffix(file, ".corrupt-2"), "second");
    WriteBytes(file, "{broken");
    LogCapture log;
    Preferences::UseFile(file);
    EXPECT_TRUE(HasErrorContaining(log, "moved to " + WithSuffix(file, ".corrupt-3").string()));
    EXPECT_EQ(ReadBytes(WithSuffix(file, ".corrupt-1")), "first");
    EXPECT_EQ(ReadBytes(WithSuffix(file, ".corrupt-2")), "second");
    EXPECT_EQ(ReadBytes(WithSuffix(file, ".corrupt-3")), "{broken");
}

// --- paths that are not a preferences file

struct HostileCase {
    const char* name;
    void (*plant)(const fs::path& file);  // puts something other than a small regular file at `file`
    const char* kind;                     // what the error calls it
};

std::ostream& operator<<(std::ostream& out, const HostileCase& c) { return out << c.name; }

fs::file_type TypeAt(const fs::path& file) {
    std::error_code ec;
    return fs::symlink_status(file, ec).type();
}

class PreferencesHostileTest : public PreferencesTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(PreferencesHostileTest, IsRefusedWithoutBlockingAndLeftAsItIs) {
    const HostileCase& c = GetParam();
    c.plant(file);
    const fs::file_type planted = TypeAt(file);
    const auto size = planted == fs::file_type::regular ? fs::file_size(file) : 0;

    // Neither a pipe without a writer nor an endless device may hold up the start.
    ASSERT_TRUE(enginetest::FinishesWithin(std::chrono::seconds(20), [&] { Preferences::UseFile(file); }));

    LogCapture log;
    Preferences::UseFile(file);
    EXPECT_TRUE(HasErrorContaining(log, "Preferences: " + file.string() + " " + c.kind)) << log.Lines().size();
    EXPECT_TRUE(HasErrorContaining(log, "left as it is; starting from defaults and not saving over it"));
    EXPECT_TRUE(Preferences::Keys().empty());

    // Playing on saves nothing over it.
    Preferences::SetInt("Coins", 3);
    Preferences::Save();
    EXPECT_TRUE(HasErrorContaining(log, "Preferences: could not save " + file.string()));
    EXPECT_EQ(Preferences::SaveCount(), 0);
    EXPECT_EQ(Preferences::GetInt("Coins"), 3);
    EXPECT_EQ(TypeAt(file), planted);
    if (planted == fs::file_type::regular) {
        EXPECT_EQ(fs::file_size(file), size);
    }
    EXPECT_FALSE(fs::exists(WithSuffix(file, ".corrupt-1")));
    EXPECT_TRUE(TemporaryFiles(file).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreferencesHostileTest,
    ::testing::Values(
        HostileCase{"Folder", [](const fs::path& f) { fs::create_directories(f / "inside"); }, "is a folder"},
        HostileCase{"LinkToFolder",
                    [](const fs::path& f) {
                        fs::create_directories(f.parent_path() / "elsewhere");
                        fs::create_directory_symlink(f.parent_path() / "elsewhere", f);
                    },
                    "is a folder"},
        HostileCase{"NamedPipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
                    "is a named pipe"},
        HostileCase{"LinkToEndlessDevice", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
                    "is a device"},
        // Sparse, so the test writes nothing: 17 MiB of zero bytes.
        HostileCase{"Oversized",
                    [](const fs::path& f) {
                        WriteBytes(f, "{}");
                        fs::resize_file(f, 17 * 1024 * 1024);
                    },
                    "is too large (17825792 bytes, the most is 16777216)"}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, AStoreTooLargeToLoadAgainIsNotSaved) {
    Preferences::UseFile(file);
    Preferences::SetInt("Coins", 1);
    Preferences::Save();
    const std::string saved = ReadBytes(file);
    Preferences::SetString("Huge", std::string(17 * 1024 * 1024, 'x'));
    LogCapture log;
    Preferences::Save();
    EXPECT_TRUE(HasErrorContaining(log, "could not save " + file.string() + ": the store would take "));
    EXPECT_EQ(ReadBytes(file), saved);
    EXPECT_TRUE(Preferences::Dirty());
}

// A compact file of `entries` entries of `entry(i)`, as another build or a hand edit may leave.
std::string CompactFile(int entries, const std::function<std::string(int)>& entry) {
    std::string text = "{";
    for (int i = 0; i < entries; ++i) {
        if (i > 0) text += ',';
        text += entry(i);
    }
    return text + "}";
}

// "k000042" padded with 'x' to `length` letters, quoted.
std::string NumberedKey(int i, size_t length = 7) {
    std::string digits = std::to_string(i);
    std::string key = "k" + std::string(6 - digits.size(), '0') + digits;
    return "\"" + key + std::string(length > key.size() ? length - key.size() : 0, 'x') + "\"";
}

TEST_F(PreferencesTest, ACompactFileNearTheLimitLoadsAndSavesAgain) {
    // 16.69 MB compact; indented it would take 16.88 MB, past the 16 MiB (16.78 MB) a file may hold.
    const std::string value(1630, 'v');
    const int entries = 10000;
    WriteBytes(file, CompactFile(entries, [&](int i) {
                   return NumberedKey(i) + ":{\"type\":\"string\",\"value\":\"" + value + "\"}";
               }));
    ASSERT_GT(fs::file_size(file), 16'600'000u);
    LogCapture log;
    Preferences::UseFile(file);
    ASSERT_EQ(Preferences::Keys().size(), static_cast<size_t>(entries));
    Preferences::SetInt("Coins", 5);
    Preferences::Save();
    EXPECT_EQ(Preferences::SaveCount(), 1);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    EXPECT_LE(fs::file_size(file), 16u * 1024 * 1024);  // so it loads again
}

TEST_F(PreferencesTest, AFileThatWouldSaveLargerThanTheLimitIsLeftAsItIs) {
    // 16.2 MB, but each "0.1" is written back as the float's exact double, 0.10000000149011612:
    // 17.1 MB, which no save could write.
    WriteBytes(file, CompactFile(55000, [](int i) { return NumberedKey(i, 262) + ":{\"type\":\"float\",\"value\":0.1}"; }));
    ASSERT_LT(fs::file_size(file), 16u * 1024 * 1024);
    const auto size = fs::file_size(file);
    LogCapture log;
    Preferences::UseFile(file);
    EXPECT_TRUE(HasErrorContaining(log, "Preferences: " + file.string() + " would take "));
    EXPECT_TRUE(HasErrorContaining(log, "left as it is; starting from defaults and not saving over it"));
    EXPECT_TRUE(Preferences::Keys().empty());
    Preferences::SetInt("Coins", 3);
    Preferences::Save();
    EXPECT_EQ(Preferences::SaveCount(), 0);
    EXPECT_EQ(fs::file_size(file), size);
    EXPECT_FALSE(fs::exists(WithSuffix(file, ".corrupt-1")));
}

TEST_F(PreferencesTest, ACorruptFileWithNoRoomForItsAsideNameEndsWithAClearError) {
    // Room for "<name>.lock" in the folder's 255-byte names, none for "<name>.corrupt-1".
    const fs::path longFile = dir / std::string(250, 'p');
    WriteBytes(longFile, "{broken");
    ASSERT_TRUE(enginetest::FinishesWithin(std::chrono::seconds(20), [&] { Preferences::UseFile(longFile); }));

    LogCapture log;
    Preferences::UseFile(longFile);
    EXPECT_TRUE(HasErrorContaining(log, "Preferences: " + longFile.string() + " is corrupt ("));
    EXPECT_TRUE(HasErrorContaining(log, "found no free name to move it to"));
    EXPECT_TRUE(HasErrorContaining(log, "starting from defaults and not saving over it"));
    EXPECT_TRUE(Preferences::Keys().empty());
    EXPECT_EQ(Preferences::GetInt("Coins", 1000), 1000);  // the game plays on defaults

    Preferences::SetInt("Coins", 3);
    Preferences::Save();
    EXPECT_EQ(Preferences::SaveCount(), 0);
    EXPECT_EQ(ReadBytes(longFile), "{broken");
}

TEST_F(PreferencesTest, UnreadableFileIsMovedAside) {
    // A regular file whose read fails, even for root: memory at address 0.
    fs::create_symlink("/proc/self/mem", file);
    LogCapture log;
    Preferences::UseFile(file);
    EXPECT_TRUE(HasErrorContaining(log, "Preferences: " + file.string() + " is corrupt (unreadable: "));
    EXPECT_TRUE(fs::is_symlink(WithSuffix(file, ".corrupt-1")));
    EXPECT_TRUE(Preferences::Keys().empty());

    Preferences::SetInt("Coins", 3);
    Preferences::Save();
    EXPECT_EQ(Preferences::SaveCount(), 1);
}

// --- reading with another type

TEST_F(PreferencesTest, ReadingAnotherTypeWarnsOncePerKeyNamingBothTypes) {
    WriteBytes(file, "{\"PlayerCoins\": {\"type\": \"string\", \"value\": \"1000\"}, "
                     "\"Volume\": {\"type\": \"float\", \"value\": 0.5}}");
    LogCapture log;
    Preferences::UseFile(file);
    EXPECT_EQ(Preferences::GetInt("PlayerCoins", 7), 7);
    EXPECT_EQ(Preferences::GetInt("PlayerCoins", 7), 7);
    EXPECT_EQ(Preferences::GetFloat("PlayerCoins", 1.0f), 1.0f);
    EXPECT_EQ(Preferences::GetString("Volume", "x"), "x");
    // Reads of the stored type and of missing keys say nothing.
    EXPECT_EQ(Preferences::GetString("PlayerCoins"), "1000");
    EXPECT_EQ(Preferences::GetFloat("Volume"), 0.5f);
    EXPECT_EQ(Preferences::GetInt("Missing", 2), 2);

    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text,
              "Preferences: \"PlayerCoins\" holds a value of type string, read as type int; "
              "the default is used until a write replaces it");
    EXPECT_EQ(log.Count("\"Volume\" holds a value of type float, read as type string"), 1);

    // A store opened anew warns anew.
    Preferences::UseFile(file);
    Preferences::GetInt("PlayerCoins");
    EXPECT_EQ(log.Count("\"PlayerCoins\" holds a value of type string"), 2);
}

// --- failures while saving

TEST_F(PreferencesTest, CrashBeforeRenameKeepsTheOldFile) {
    Preferences::UseFile(file);
    Preferences::SetInt("Coins", 1);
    Preferences::SetString("Name", "old");
    Preferences::Save();
    const std::string oldBytes = ReadBytes(file);

    Preferences::SetInt("Coins", 2);
    Preferences::SetString("Name", "new");
    Preferences::SetCrashBeforeRenameForTesting(true);
    Preferences::Save();
    EXPECT_EQ(Preferences::SaveCount(), 1);
    EXPECT_TRUE(Preferences::Dirty());
    EXPECT_EQ(ReadBytes(file), oldBytes);
    EXPECT_EQ(TemporaryFiles(file).size(), 1u);

    // Next run: the leftover is ignored and the old values come back.
    Preferences::SetCrashBeforeRenameForTesting(false);
    LogCapture log;
    Preferences::UseFile(file);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Preferences::GetInt("Coins"), 1);
    EXPECT_EQ(Preferences::GetString("Name"), "old");

    // Opening the store again removed the leftover; a successful save leaves none.
    EXPECT_TRUE(TemporaryFiles(file).empty());
    Preferences::SetInt("Coins", 3);
    Preferences::Save();
    EXPECT_TRUE(TemporaryFiles(file).empty());
    Preferences::UseFile(file);
    EXPECT_EQ(Preferences::GetInt("Coins"), 3);
}

TEST_F(PreferencesTest, CrashOnFirstSaveLeavesNoFile) {
    Preferences::UseFile(file);
    Preferences::SetInt("Coins", 5);
    Preferences::SetCrashBeforeRenameForTesting(true);
    Preferences::Save();
    Preferences::SetCrashBeforeRenameForTesting(false);
    EXPECT_FALSE(fs::exists(file));

    Preferences::UseFile(file);  // the temporary file is not taken for the real one
    EXPECT_FALSE(Preferences::HasKey("Coins"));
}

TEST_F(PreferencesTest, EverySaveWritesATemporaryNameOfItsOwn) {
    Preferences::UseFile(file);
    Preferences::SetCrashBeforeRenameForTesting(true);
    Preferences::SetInt("Coins", 1);
    Preferences::Save();
    Preferences::SetInt("Coins", 2);
    Preferences::Save();
    // Two saves that both stopped before their rename: neither wrote over the other.
    auto temps = TemporaryFiles(file);
    ASSERT_EQ(temps.size(), 2u);
    std::vector<std::string> contents{ReadBytes(temps[0]), ReadBytes(temps[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_NE(contents[0], contents[1]);
    EXPECT_EQ(temps[0].parent_path(), dir);
}

TEST_F(PreferencesTest, StaleTemporaryFilesOfThisStoreAreRemovedAtStart) {
    WriteBytes(file, "{\"Coins\": {\"type\": \"int\", \"value\": 5}}");
    const std::vector<std::string> stale{"prefs.json.tmp", "prefs.json.tmp-123-0", "prefs.json.tmp-x"};
    for (const auto& name : stale) WriteBytes(dir / name, "half written");
    fs::create_symlink("/dev/null", dir / "prefs.json.tmp-link");
    fs::create_directories(dir / "prefs.json.tmp-9" / "busy");  // not removable: must not stop saving
    const std::vector<std::string> others{"prefs.json.tmpx", "other.json.tmp-1", "prefs.json.corrupt-1",
                                          "prefs.json.bak"};
    for (const auto& name : others) WriteBytes(dir / name, "keep");

    LogCapture log;
    Preferences::UseFile(file);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    EXPECT_EQ(Preferences::GetInt("Coins"), 5);
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(dir / name)) << name;
    EXPECT_FALSE(fs::is_symlink(dir / "prefs.json.tmp-link"));
    EXPECT_TRUE(fs::exists(fs::path("/dev/null")));
    for (const auto& name : others) EXPECT_EQ(ReadBytes(dir / name), "keep") << name;

    Preferences::SetInt("Coins", 6);
    Preferences::Save();
    EXPECT_EQ(Preferences::SaveCount(), 1);
    EXPECT_EQ(TemporaryFiles(file), std::vector<fs::path>{dir / "prefs.json.tmp-9"});
}

TEST_F(PreferencesTest, TheStoreHoldsALockWhileInUse) {
    Preferences::UseFile(file);
    {
        OtherInstance other(file);
        EXPECT_FALSE(other.locked());
    }
    Preferences::UseMemory();
    OtherInstance other(file);
    EXPECT_TRUE(other.locked());
}

TEST_F(PreferencesTest, ASecondInstanceReadsTheFileButNeverWritesThere) {
    WriteBytes(file, "{\"Coins\": {\"type\": \"int\", \"value\": 5}}");
    const std::string bytes = ReadBytes(file);
    WriteBytes(dir / "prefs.json.tmp-77-0", "the first instance's save in progress");
    {
        OtherInstance first(file);
        ASSERT_TRUE(first.locked());

        LogCapture log;
        Preferences::UseFile(file);
        EXPECT_TRUE(HasErrorContaining(log, "Preferences: another instance of the game is using " + file.string() +
                                                "; running without saving"));
        EXPECT_EQ(Preferences::GetInt("Coins"), 5);
        Preferences::SetInt("Coins", 9);
        Preferences::Save();
        Preferences::Flush();
        EXPECT_EQ(Preferences::SaveCount(), 0);
        EXPECT_EQ(Preferences::GetInt("Coins"), 9);
        EXPECT_EQ(ReadBytes(file), bytes);
        // The other instance's temporary file is its business.
        EXPECT_EQ(TemporaryFiles(file), std::vector<fs::path>{dir / "prefs.json.tmp-77-0"});

        // A corrupt file is left for the lock holder to deal with.
        WriteBytes(file, "{broken");
        Preferences::UseFile(file);
        EXPECT_TRUE(HasErrorContaining(log, "left as it is while another instance uses it"));
        EXPECT_EQ(ReadBytes(file), "{broken");
        EXPECT_FALSE(fs::exists(WithSuffix(file, ".corrupt-1")));
    }
    // Once the first instance is gone, the next start owns the store again.
    Preferences::UseFile(file);
    EXPECT_TRUE(fs::exists(WithSuffix(file, ".corrupt-1")));
    EXPECT_TRUE(TemporaryFiles(file).empty());
    Preferences::SetInt("Coins", 10);
    Preferences::Save();
    EXPECT_EQ(Preferences::SaveCount(), 1);
}

struct UnwritableCase {
    const char* name;
    void (*block)(const fs::path& file);  // makes saving at `file` impossible
};

std::ostream& operator<<(std::ostream& out, const UnwritableCase& c) { return out << c.name; }

class PreferencesUnwritableTest : public PreferencesTest, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(PreferencesUnwritableTest, SaveFailureIsLoggedAndKeepsValuesAndOldFile) {
    const fs::path target = dir / "parent" / "prefs.json";
    WriteBytes(target, "{}\n");
    Preferences::UseFile(target);
    GetParam().block(target);
    const bool hadOldFile = fs::is_regular_file(target);
    const std::string oldBytes = hadOldFile ? ReadBytes(target) : "";

    Preferences::SetInt("Coins", 42);
    LogCapture log;
    Preferences::Save();
    EXPECT_TRUE(HasErrorContaining(log, "Preferences: could not save " + target.string() + ": "));
    EXPECT_EQ(Preferences::SaveCount(), 0);
    EXPECT_TRUE(Preferences::Dirty());
    EXPECT_EQ(Preferences::GetInt("Coins"), 42);
    if (hadOldFile) {
        EXPECT_EQ(ReadBytes(target), oldBytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreferencesUnwritableTest,
    ::testing::Values(
        UnwritableCase{"ParentIsAFile",
                       [](const fs::path& file) {
                           fs::remove_all(file.parent_path());
                           WriteBytes(file.parent_path(), "a file, not a folder");
                       }},
        UnwritableCase{"TargetIsAFolder",
                       [](const fs::path& file) {
                           fs::remove(file);
                           fs::create_directories(file / "busy");
                       }}),
    [](const ::testing::TestParamInfo<UnwritableCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
