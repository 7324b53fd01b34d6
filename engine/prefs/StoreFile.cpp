#include "engine/prefs/StoreFile.h"

#include "engine/core/Log.h"
#include "engine/platform/SmallFile.h"
#include "engine/prefs/PrefsText.h"
#include "engine/prefs/StoreReader.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine::prefs {
namespace {

namespace fs = std::filesystem;

// Makes each save's temporary name unique for the whole process, across stores.
int tempCounter = 0;

std::string ErrnoText(int err) { return std::generic_category().message(err); }

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// "<file>.tmp" (older builds) and "<file>.tmp-..." are this store's temporary files.
bool IsTemporaryName(const std::string& name, const std::string& base) {
    if (name.size() < base.size() + 4 || name.compare(0, base.size(), base) != 0) return false;
    std::string_view rest = std::string_view(name).substr(base.size());
    return rest == ".tmp" || rest.starts_with(".tmp-");
}

// Returns an error text, or nothing on success.
std::optional<std::string> WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return ErrnoText(errno);
        }
        done += static_cast<size_t>(wrote);
    }
    return std::nullopt;
}

void SyncDirectory(const fs::path& directory) {
    // Makes the rename itself durable; not every file system allows it.
    int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

StoreFile::StoreFile(fs::path file) : file_(std::move(file)) {}

StoreFile::~StoreFile() {
    if (lockFd_ >= 0) ::close(lockFd_);  // closing drops the lock
}

Values StoreFile::Open() {
    TakeLock();
    if (lockFd_ >= 0) RemoveStaleTemporaryFiles();
    return Load();
}

bool StoreFile::Save(const Values& values, bool stopBeforeRename) {
    if (lockedOut_) return false;  // said once, when the store was opened
    if (!saveBlocked_.empty()) {
        Log::Error("Preferences: could not save " + Shown(file_) + ": " + saveBlocked_);
        return false;
    }
    std::string text;
    try {
        text = FileText(values);
    } catch (const nlohmann::json::exception& e) {
        Log::Error("Preferences: could not save " + Shown(file_) + ": " + ShortJsonError(e));
        return false;
    }
    return Write(text, stopBeforeRename) == WriteOutcome::Written;
}

// --- the lock and stale temporary files

// Without the lock another instance is running on the file: this one reads it
// and never writes there.
void StoreFile::TakeLock() {
    const fs::path directory = file_.parent_path();
    std::error_code ec;
    if (!directory.empty()) fs::create_directories(directory, ec);
    const fs::path lock = WithSuffix(file_, ".lock");
    // Non-blocking and no symlink followed, whatever was planted at the name.
    int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        // A read-only folder: saving fails there too and says so then.
        Log::Warning("Preferences: could not open the lock " + Shown(lock) + " (" + ErrnoText(errno) +
                     "); another instance would not be noticed");
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            lockedOut_ = true;
            Log::Error("Preferences: another instance of the game is using " + Shown(file_) +
                       "; running without saving");
        } else {
            Log::Warning("Preferences: could not lock " + Shown(lock) + " (" + ErrnoText(err) +
                         "); another instance would not be noticed");
        }
        return;
    }
    lockFd_ = fd;
}

// Removes what a save that died before its rename left behind. Only the lock
// holder does this: another instance's save in progress is never touched.
void StoreFile::RemoveStaleTemporaryFiles() const {
    const fs::path directory = file_.parent_path().empty() ? fs::path(".") : file_.parent_path();
    const std::string base = file_.filename().native();
    std::error_code ec;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        if (!IsTemporaryName(it->path().filename().native(), base)) continue;
        std::error_code ignored;
        fs::remove(it->path(), ignored);  // a folder with something in it stays
    }
}

// --- reading the file

Values StoreFile::Load() {
    const SmallFile read = SmallFile::Read(file_, kMostFileBytes);
    switch (read.outcome) {
        case SmallFile::Outcome::Missing: return {};
        case SmallFile::Outcome::NotAFile: return LeaveAsItIs(read.reason, "it is not a regular file");
        case SmallFile::Outcome::TooLarge: return LeaveAsItIs(read.reason, "the file there is too large to load");
        case SmallFile::Outcome::Failed: return MoveAside("unreadable: " + ErrnoText(read.error));
        case SmallFile::Outcome::Read: break;
    }
    Values values;
    if (auto error = ParseStore(read.text, values)) return MoveAside(*error);
    // What loads must save: a store whose file text would pass the limit could never be
    // written again, and every save of the session would fail. Only a file over half the
    // limit can: written compact, keys, texts and ints never grow, and the smallest float
    // entry (29 bytes) grows by at most 23, so nothing grows 1.8 times. Loaded text is
    // valid UTF-8, so the dump cannot throw.
    if (read.text.size() <= kMostFileBytes / 2) return values;
    if (const std::string text = FileText(values); text.size() > kMostFileBytes) {
        return LeaveAsItIs("would take " + std::to_string(text.size()) + " bytes when saved, more than the " +
                               std::to_string(kMostFileBytes) + " a file may hold to be loaded again",
                           "the file there is too large to save again");
    }
    return values;
}

// Keeps a corrupt file whole under the first free "<file>.corrupt-<N>". Returns the
// empty store the game starts from.
Values StoreFile::MoveAside(const std::string& reason) {
    const std::string why = Shown(file_) + " is corrupt (" + Escaped(reason) + ")";
    if (lockedOut_) {
        Log::Error("Preferences: " + why + "; left as it is while another instance uses it; starting from defaults");
        return {};
    }
    fs::path aside;
    for (int n = 1;; ++n) {
        aside = WithSuffix(file_, ".corrupt-" + std::to_string(n));
        std::error_code ec;
        const fs::file_type type = fs::symlink_status(aside, ec).type();
        if (type == fs::file_type::not_found) break;
        // Only a taken name moves on to the next: any other answer (a name too long, a folder
        // that cannot be searched) would be the same for every number.
        if (ec || n == std::numeric_limits<int>::max()) {
            saveBlocked_ = "the corrupt file there could not be moved aside";
            Log::Error("Preferences: " + why + "; found no free name to move it to (" + Shown(aside) + ": " +
                       (ec ? ec.message() : std::string("every number is taken")) +
                       "); starting from defaults and not saving over it");
            return {};
        }
    }
    if (::rename(file_.c_str(), aside.c_str()) != 0) {
        saveBlocked_ = "the corrupt file there could not be moved aside";
        Log::Error("Preferences: " + why + "; could not move it to " + Shown(aside) + " (" + ErrnoText(errno) +
                   "); starting from defaults and not saving over it");
        return {};
    }
    Log::Error("Preferences: " + why + "; moved to " + Shown(aside) + "; starting from defaults");
    return {};
}

// Refuses what is at the path for good: it stays as it is and nothing is saved over
// it. Returns the empty store the game starts from.
Values StoreFile::LeaveAsItIs(const std::string& reason, std::string saveBlocked) {
    saveBlocked_ = std::move(saveBlocked);
    Log::Error("Preferences: " + Shown(file_) + " " + reason +
               "; left as it is; starting from defaults and not saving over it");
    return {};
}

// --- writing the file

// Creates a temporary file beside the file under a name no other save uses, so
// two saves (of this process or another) never write or rename each other's.
int StoreFile::CreateTemporary(fs::path& temp) const {
    for (;;) {
        temp = WithSuffix(file_, ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(tempCounter++));
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;  // taken: an earlier process with the same id left it
    }
}

// Syncs a temporary file and renames it over the file, so a crash leaves either
// the old file or the new one.
StoreFile::WriteOutcome StoreFile::Write(const std::string& text, bool stopBeforeRename) const {
    auto fail = [&](const std::string& reason) {
        Log::Error("Preferences: could not save " + Shown(file_) + ": " + reason);
        return WriteOutcome::Failed;
    };
    if (text.size() > kMostFileBytes) {
        return fail("the store would take " + std::to_string(text.size()) + " bytes, more than the " +
                    std::to_string(kMostFileBytes) + " a file may hold to be loaded again");
    }
    const fs::path directory = file_.parent_path();
    if (!directory.empty()) {
        std::error_code ec;
        fs::create_directories(directory, ec);
        if (ec) return fail(ec.message());
    }

    fs::path temp;
    int fd = CreateTemporary(temp);
    if (fd < 0) return fail(ErrnoText(errno));
    std::optional<std::string> error = WriteAll(fd, text);
    if (!error && ::fsync(fd) != 0) error = ErrnoText(errno);
    if (::close(fd) != 0 && !error) error = ErrnoText(errno);
    if (error) {
        ::unlink(temp.c_str());
        return fail(*error);
    }
    if (stopBeforeRename) return WriteOutcome::Stopped;
    if (::rename(temp.c_str(), file_.c_str()) != 0) {
        std::string reason = ErrnoText(errno);
        ::unlink(temp.c_str());
        return fail(reason);
    }
    SyncDirectory(directory);
    return WriteOutcome::Written;
}

}  // namespace engine::prefs
