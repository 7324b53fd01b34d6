#pragma once
// The file under the preferences store: the advisory lock on "<file>.lock", the
// temporary files of saves, reading the file (and moving a corrupt one aside),
// and writing it whole or not at all. Every failure is said in the log here.

#include <filesystem>
#include <string>

#include "engine/prefs/StoreFormat.h"

namespace engine::prefs {

class StoreFile {
public:
    explicit StoreFile(std::filesystem::path file);
    ~StoreFile();  // drops the lock
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    // Takes the lock, removes what interrupted saves left beside the file (only
    // with the lock), and reads the file: the store it holds, or an empty one
    // for a file that is missing or cannot be used (see Preferences::UseFile).
    Values Open();
    // Writes `values` as the file; false when the file does not hold them now.
    // `stopBeforeRename`: the temporary file is written and left there.
    bool Save(const Values& values, bool stopBeforeRename);

private:
    enum class WriteOutcome { Written, Stopped, Failed };

    void TakeLock();
    void RemoveStaleTemporaryFiles() const;
    Values Load();
    Values MoveAside(const std::string& reason);
    Values LeaveAsItIs(const std::string& reason, std::string saveBlocked);
    int CreateTemporary(std::filesystem::path& temp) const;
    WriteOutcome Write(const std::string& text, bool stopBeforeRename) const;

    std::filesystem::path file_;
    int lockFd_ = -1;         // the lock, held while this store is in use
    bool lockedOut_ = false;  // another instance holds the lock: read the file, never write there
    // Non-empty when saving would destroy something (a corrupt file that could
    // not be moved aside, a path that is not a regular file): said on every save.
    std::string saveBlocked_;
};

}  // namespace engine::prefs
