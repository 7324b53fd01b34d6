// Saving: the atomic write and its temporary files, the lock against a second
// instance, and saves that fail.

#include "engine/prefs/Preferences.h"

#include "engine/core/Log.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

using namespace prefstest;

// Holds the store's lock as another game instance would.
class OtherInstance {
public:
    // flock locks belong to the open file description, not to the process. Opening the lock file a
    // second time therefore conflicts with the store's own lock even inside one process, and no
    // second process is needed.
    explicit OtherInstance(const fs::path& file) {
        fd_ = ::open(WithSuffix(file, ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        // LOCK_NB makes a taken lock fail at once instead of waiting for the store to let go,
        // which would hang the test.
        locked_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    // Closing the only descriptor releases the lock; the lock file itself stays on disk.
    ~OtherInstance() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would share the descriptor, and the first of the two to be destroyed would close it
    // and drop the lock for both.
    OtherInstance(const OtherInstance&) = delete;
    OtherInstance& operator=(const OtherInstance&) = delete;
    bool locked() const { return locked_; }

private:
    int fd_ = -1;
    bool locked_ = false;
};

// --- crashes and temporary files

TEST_F(PreferencesTest, CrashBeforeRenameKeepsTheOldFile) {
    Preferences::UseFile(file);
    Preferences::SetInt("Coins", 1);
    Preferences::SetString("Name", "old");
    Preferences::Save();
    // Taken after a complete save, as the state that the interrupted one must preserve.
    const std::string oldBytes = ReadBytes(file);

    Preferences::SetInt("Coins", 2);
    Preferences::SetString("Name", "new");
    // Makes a save stop once its temporary file is written but before the rename, which is the
    // step that would make the new contents visible under the real name.
    Preferences::SetCrashBeforeRenameForTesting(true);
    Preferences::Save();
    EXPECT_EQ(Preferences::SaveCount(), 1);
    // The interrupted save counts neither as a save nor as having stored the changes.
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

// There is no older file to fall back on here, so the next run must start without the key rather
// than adopt the leftover.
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
    // A different value gives the second temporary file different contents, which is what tells
    // the two apart below.
    Preferences::SetInt("Coins", 2);
    Preferences::Save();
    // Two saves that both stopped before their rename: neither wrote over the other.
    auto temps = TemporaryFiles(file);
    // An ASSERT, because the next line indexes both elements.
    ASSERT_EQ(temps.size(), 2u);
    std::vector<std::string> contents{ReadBytes(temps[0]), ReadBytes(temps[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_NE(contents[0], contents[1]);
    // The temporary file has to be in the store's own folder: a rename is atomic only within one
    // file system.
    EXPECT_EQ(temps[0].parent_path(), dir);
}

// The names that count as this store's are "prefs.json.tmp" itself and anything starting with
// "prefs.json.tmp-". "prefs.json.tmpx" has no dash and "other.json.tmp-1" belongs to another file,
// so both must survive.
TEST_F(PreferencesTest, StaleTemporaryFilesOfThisStoreAreRemovedAtStart) {
    WriteBytes(file, "{\"Coins\": {\"type\": \"int\", \"value\": 5}}");
    const std::vector<std::string> stale{"prefs.json.tmp", "prefs.json.tmp-123-0", "prefs.json.tmp-x"};
    for (const auto& name : stale) WriteBytes(dir / name, "half written");
    fs::create_symlink("/dev/null", dir / "prefs.json.tmp-link");
    // The folder is not empty, so a plain remove of it fails; the cleanup must pass over it
    // without logging.
    fs::create_directories(dir / "prefs.json.tmp-9" / "busy");  // not removable: must not stop saving
    const std::vector<std::string> others{"prefs.json.tmpx", "other.json.tmp-1", "prefs.json.corrupt-1",
                                          "prefs.json.bak"};
    for (const auto& name : others) WriteBytes(dir / name, "keep");

    LogCapture log;
    Preferences::UseFile(file);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    EXPECT_EQ(Preferences::GetInt("Coins"), 5);
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(dir / name)) << name;
    // Asks about the link itself, since exists would follow it to /dev/null. The next check shows
    // that its target was left alone.
    EXPECT_FALSE(fs::is_symlink(dir / "prefs.json.tmp-link"));
    EXPECT_TRUE(fs::exists(fs::path("/dev/null")));
    for (const auto& name : others) EXPECT_EQ(ReadBytes(dir / name), "keep") << name;

    Preferences::SetInt("Coins", 6);
    Preferences::Save();
    EXPECT_EQ(Preferences::SaveCount(), 1);
    // Just the folder remains, so the save has also removed its own temporary file.
    EXPECT_EQ(TemporaryFiles(file), std::vector<fs::path>{dir / "prefs.json.tmp-9"});
}

// --- the lock

TEST_F(PreferencesTest, TheStoreHoldsALockWhileInUse) {
    Preferences::UseFile(file);
    {
        // A scope of its own closes this descriptor before the second attempt below opens the lock
        // file again.
        OtherInstance other(file);
        EXPECT_FALSE(other.locked());
    }
    // Switching to a memory store gives up the file and its lock, though the process goes on
    // running.
    Preferences::UseMemory();
    OtherInstance other(file);
    EXPECT_TRUE(other.locked());
}

TEST_F(PreferencesTest, ASecondInstanceReadsTheFileButNeverWritesThere) {
    WriteBytes(file, "{\"Coins\": {\"type\": \"int\", \"value\": 5}}");
    const std::string bytes = ReadBytes(file);
    // Planted before the store is opened, because that is when leftovers are removed; without the
    // lock, the store must not do so.
    WriteBytes(dir / "prefs.json.tmp-77-0", "the first instance's save in progress");
    {
        OtherInstance first(file);
        // Everything below depends on the lock being taken, so there is no point in going on
        // without it.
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
        // Writes still work in memory for the length of the run.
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
    // The lock was released at the end of the block, so opening the store now does what was held
    // back before: it moves the corrupt file aside and clears the temporary file.
    EXPECT_TRUE(fs::exists(WithSuffix(file, ".corrupt-1")));
    EXPECT_TRUE(TemporaryFiles(file).empty());
    Preferences::SetInt("Coins", 10);
    Preferences::Save();
    EXPECT_EQ(Preferences::SaveCount(), 1);
}

// --- failures while saving

struct UnwritableCase {
    const char* name;
    // Runs after the store has been opened, so the obstacle appears in the middle of a run rather
    // than at load.
    void (*block)(const fs::path& file);  // makes saving at `file` impossible
};

std::ostream& operator<<(std::ostream& out, const UnwritableCase& c) { return out << c.name; }

class PreferencesUnwritableTest : public PreferencesTest, public ::testing::WithParamInterface<UnwritableCase> {};

// The store is opened on a healthy file first and blocked afterwards. A failed save must then be
// logged, stay uncounted, and leave the new value both readable and marked as unsaved.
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

// Neither obstacle relies on file permissions, which root would bypass. Nothing can be created
// below a parent that is a regular file, and a file cannot be renamed onto a folder.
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
