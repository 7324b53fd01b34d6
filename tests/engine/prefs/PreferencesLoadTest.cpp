// Files the store cannot load: corrupt ones are moved aside whole, what is not a
// small regular file is left as it is, and neither is ever saved over.

#include "engine/prefs/Preferences.h"

#include "engine/core/Log.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/support/Subprocess.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace engine {
namespace {

using namespace prefstest;

// Every line is valid UTF-8 without control characters: nothing from a file reaches the log raw.
bool IsCleanLogText(const std::string& text) {
    // Read as unsigned, because char may be signed and bytes from 0x80 up would then compare as
    // negative.
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = s[i];
        // The lead byte gives the sequence length: 0x41 gives 1, 0xC3 gives 2, 0xE9 gives 3. A
        // stray continuation byte such as 0x80 matches no pattern, gets 0 and is refused on the
        // next line.
        size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        // The bound is checked before the inner loop reads s[i + k], so a sequence cut off at the
        // end of the text is refused rather than read past. Newline and tab count as control
        // characters here too.
        if (length == 0 || i + length > text.size() || (length == 1 && (c < 0x20 || c == 0x7F))) return false;
        if (length == 2 && c < 0xC2) return false;  // overlong
        for (size_t k = 1; k < length; ++k) {
            // Continuation bytes have the form 10xxxxxx; 0xE9 followed by a quote (0x22) fails
            // here.
            if ((s[i + k] & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    // Empty text gets here without entering the loop and passes.
    return true;
}


// --- corrupt files

struct CorruptCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    // An owning string, because several cases are concatenated from kGoodEntry and a pointer into
    // such a temporary would dangle.
    std::string bytes;
    const char* reason;  // part of the logged reason
};

// GoogleTest prints the parameter of a failing test through this operator; without one it would
// fall back to dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const CorruptCase& c) { return out << c.name; }

// An entry without the outer braces, so that cases can wrap it, leave it unclosed, or follow it
// with a second entry of the same key.
const std::string kGoodEntry = "\"Coins\": {\"type\": \"int\", \"value\": 5}";

// Adds a parameter to the shared fixture, which stays usable on its own for the plain TEST_F tests
// in between.
class PreferencesCorruptTest : public PreferencesTest, public ::testing::WithParamInterface<CorruptCase> {};

// Loads one damaged file and checks three things in turn: the store is empty and falls back to the
// caller's defaults, the log tells what was wrong and where the file went, and the original bytes
// are under the new name.
TEST_P(PreferencesCorruptTest, FileIsKeptAsideWholeAndDefaultsAreUsed) {
    const CorruptCase& c = GetParam();
    WriteBytes(file, c.bytes);
    const fs::path aside = WithSuffix(file, ".corrupt-1");

    // Created before UseFile, since the messages under test are logged during the load.
    LogCapture log;
    Preferences::UseFile(file);
    EXPECT_TRUE(Preferences::Keys().empty());
    // The default differs from the 5 that many of the damaged files hold for Coins, so a value
    // salvaged from one of them would show.
    EXPECT_EQ(Preferences::GetInt("Coins", 1000), 1000);
    EXPECT_TRUE(HasErrorContaining(log, "Preferences: " + file.string() + " is corrupt ("));
    // The message shows the first logged line when the reason is not found, and copes with a log
    // that stayed empty.
    EXPECT_TRUE(HasErrorContaining(log, c.reason)) << (log.Lines().empty() ? "" : log.Lines().front().text);
    EXPECT_TRUE(HasErrorContaining(log, "; moved to " + aside.string() + "; starting from defaults"));
    for (const auto& line : log.Lines()) EXPECT_TRUE(IsCleanLogText(line.text)) << line.text;
    EXPECT_FALSE(fs::exists(file));
    // Compared byte for byte: a copy written back by the parser would lose exactly the damage
    // somebody may want to inspect.
    EXPECT_EQ(ReadBytes(aside), c.bytes);

    // Saving starts a fresh file and leaves the kept copy alone.
    Preferences::SetInt("Coins", 7);
    Preferences::Save();
    // Opening the path again proves that the fresh file is itself loadable, and that the value
    // comes from disk rather than from memory.
    Preferences::UseFile(file);
    EXPECT_EQ(Preferences::GetInt("Coins"), 7);
    EXPECT_EQ(ReadBytes(aside), c.bytes);
}

// The numeric cases sit just past the edges: 2147483648 is one above the largest 32-bit int and
// -2147483649 one below the smallest, while 1e300 is a valid double but far above the largest
// float, about 3.4e38. The last case has good entries on both sides of the bad one; since the test
// expects no keys at all, a single bad entry rejects the whole file.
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

// With numbers 1 and 2 taken, the file must land on 3, and the two earlier copies must keep their
// contents: a plain rename onto a taken name would replace it silently.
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
    // A plain function pointer, so the lambdas given for it cannot capture; what they need they
    // derive from the path passed in.
    void (*plant)(const fs::path& file);  // puts something other than a small regular file at `file`
    const char* kind;                     // what the error calls it
};

std::ostream& operator<<(std::ostream& out, const HostileCase& c) { return out << c.name; }

// Reports what stands at the path itself without following links, so a link stays distinguishable
// from its target. The error_code overload keeps a failed lookup from throwing; a path with
// nothing there gives not_found.
fs::file_type TypeAt(const fs::path& file) {
    std::error_code ec;
    return fs::symlink_status(file, ec).type();
}

class PreferencesHostileTest : public PreferencesTest, public ::testing::WithParamInterface<HostileCase> {};

// Notes what was planted, loads it, tries to save over it, and then compares type and size with
// the notes.
TEST_P(PreferencesHostileTest, IsRefusedWithoutBlockingAndLeftAsItIs) {
    const HostileCase& c = GetParam();
    c.plant(file);
    const fs::file_type planted = TypeAt(file);
    // Size is asked for regular files only: for a pipe or a folder file_size may fail or give a
    // number without meaning. The check near the end has the same condition.
    const auto size = planted == fs::file_type::regular ? fs::file_size(file) : 0;

    // Neither a pipe without a writer nor an endless device may hold up the start.
    ASSERT_TRUE(enginetest::FinishesWithin(std::chrono::seconds(20), [&] { Preferences::UseFile(file); }));

    // The load above only shows that opening returns in time. It is repeated with the log
    // captured, and the messages of this second load are the ones checked.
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
    // The refused save costs nothing in memory: the value can still be read during the run.
    EXPECT_EQ(Preferences::GetInt("Coins"), 3);
    // An atomic save ends in a rename, which would replace a link or a pipe with a regular file;
    // comparing the types catches that.
    EXPECT_EQ(TypeAt(file), planted);
    if (planted == fs::file_type::regular) {
        EXPECT_EQ(fs::file_size(file), size);
    }
    // Unlike a corrupt file, a path of the wrong kind is not moved aside, and the refused save
    // leaves no temporary file either.
    EXPECT_FALSE(fs::exists(WithSuffix(file, ".corrupt-1")));
    EXPECT_TRUE(TemporaryFiles(file).empty());
}

// Each kind must follow the path directly in the message. The sizes in the last one are 17 * 1024
// * 1024 = 17825792 and 16 * 1024 * 1024 = 16777216.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferencesHostileTest,
    ::testing::Values(
        HostileCase{"Folder", [](const fs::path& f) { fs::create_directories(f / "inside"); }, "is a folder"},
        HostileCase{"LinkToFolder",
                    [](const fs::path& f) {
                        // The target has to exist for the link to resolve. The error is expected
                        // to speak of a folder, so it describes what the link leads to, whereas
                        // TypeAt sees the link.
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
                        // resize_file needs an existing file, hence the two bytes written first;
                        // growing it fills the rest with zeros.
                        fs::resize_file(f, 17 * 1024 * 1024);
                    },
                    "is too large (17825792 bytes, the most is 16777216)"}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

// --- the size limit

TEST_F(PreferencesTest, AStoreTooLargeToLoadAgainIsNotSaved) {
    Preferences::UseFile(file);
    Preferences::SetInt("Coins", 1);
    Preferences::Save();
    // The last good state on disk, which the refused save below must leave untouched.
    const std::string saved = ReadBytes(file);
    // 17 MiB in one value is over the 16 MiB limit whatever the layout or the other entries add.
    Preferences::SetString("Huge", std::string(17 * 1024 * 1024, 'x'));
    LogCapture log;
    Preferences::Save();
    EXPECT_TRUE(HasErrorContaining(log, "could not save " + file.string() + ": the store would take "));
    EXPECT_EQ(ReadBytes(file), saved);
    // The store still counts as unsaved, so the failed attempt is not mistaken for a finished one.
    EXPECT_TRUE(Preferences::Dirty());
}

// A compact file of `entries` entries of `entry(i)`, as another build or a hand edit may leave.
std::string CompactFile(int entries, const std::function<std::string(int)>& entry) {
    // Writes no spaces or line breaks, so the file size follows directly from the entry length.
    // The comma goes before each entry but the first, and zero entries give "{}".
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
    // Needs at most six digits: the subtraction is unsigned and would wrap for a seventh. For 42
    // it yields four zeros and then "42", so keys have equal length and sort in numeric order.
    std::string key = "k" + std::string(6 - digits.size(), '0') + digits;
    // A length of 262 adds 255 letters to the seven-letter key; at seven or below the comparison
    // gives zero padding instead of wrapping around.
    return "\"" + key + std::string(length > key.size() ? length - key.size() : 0, 'x') + "\"";
}

TEST_F(PreferencesTest, ACompactFileNearTheLimitLoadsAndSavesAgain) {
    // 16.69 MB compact; indented it would take 16.88 MB, past the 16 MiB (16.78 MB) a file may hold.
    const std::string value(1630, 'v');
    // With its comma an entry takes 1669 bytes: 9 for the quoted key, 27 up to the value, 1630 for
    // the value, 2 to close and 1 for the comma. Ten thousand of them make about 16.69 million
    // bytes.
    const int entries = 10000;
    WriteBytes(file, CompactFile(entries, [&](int i) {
                   return NumberedKey(i) + ":{\"type\":\"string\",\"value\":\"" + value + "\"}";
               }));
    // Guards the setup: if the entries shrank, the file would no longer be near the limit and the
    // rest would pass without testing anything.
    ASSERT_GT(fs::file_size(file), 16'600'000u);
    LogCapture log;
    Preferences::UseFile(file);
    ASSERT_EQ(Preferences::Keys().size(), static_cast<size_t>(entries));
    Preferences::SetInt("Coins", 5);
    Preferences::Save();
    EXPECT_EQ(Preferences::SaveCount(), 1);
    // The streamed part runs only when the check has failed, so there is a first line for front()
    // to return.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    // The indented layout would not fit under this bound, so passing means that the save chose a
    // shorter one.
    EXPECT_LE(fs::file_size(file), 16u * 1024 * 1024);  // so it loads again
}

TEST_F(PreferencesTest, AFileThatWouldSaveLargerThanTheLimitIsLeftAsItIs) {
    // 16.2 MB, but each "0.1" is written back as the float's exact double, 0.10000000149011612:
    // 17.1 MB, which no save could write.
    WriteBytes(file, CompactFile(55000, [](int i) { return NumberedKey(i, 262) + ":{\"type\":\"float\",\"value\":0.1}"; }));
    // The file itself is under the limit, so the refusal below must come from the size it would
    // have when saved. Each entry takes 294 bytes with its comma and grows by 16, from 3 digits
    // and signs to 19, giving 310 * 55000 = 17050000.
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

// The 250 letters plus ".lock" make exactly 255 bytes, while ".corrupt-1" would make 260. Higher
// numbers are no shorter, so no aside name can ever fit.
TEST_F(PreferencesTest, ACorruptFileWithNoRoomForItsAsideNameEndsWithAClearError) {
    // Room for "<name>.lock" in the folder's 255-byte names, none for "<name>.corrupt-1".
    const fs::path longFile = dir / std::string(250, 'p');
    WriteBytes(longFile, "{broken");
    // A search that took a failed attempt for a name in use would count upwards without end; the
    // time limit turns that into a failure.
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
    // With nowhere to move the file, saving has to stay off, or the only copy of its contents
    // would be overwritten.
    EXPECT_EQ(ReadBytes(longFile), "{broken");
}

TEST_F(PreferencesTest, UnreadableFileIsMovedAside) {
    // A regular file whose read fails, even for root: memory at address 0.
    fs::create_symlink("/proc/self/mem", file);
    LogCapture log;
    Preferences::UseFile(file);
    EXPECT_TRUE(HasErrorContaining(log, "Preferences: " + file.string() + " is corrupt (unreadable: "));
    // The link itself is moved, not what it points to. is_symlink looks at the link, where exists
    // would follow it.
    EXPECT_TRUE(fs::is_symlink(WithSuffix(file, ".corrupt-1")));
    EXPECT_TRUE(Preferences::Keys().empty());

    Preferences::SetInt("Coins", 3);
    Preferences::Save();
    // Moving the link aside has freed the path, so saving works here, in contrast to the files
    // that are left in place.
    EXPECT_EQ(Preferences::SaveCount(), 1);
}

}  // namespace
}  // namespace engine
