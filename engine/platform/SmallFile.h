#pragma once
// Reading a small file whole (preferences, configuration) without trusting
// what sits at its path: only a regular file is read, it is opened without
// blocking, and one larger than the caller's limit is refused unread, so a
// pipe, a folder, a device or a huge file can neither hang nor flood the game.

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct SmallFile {
    enum class Outcome {
        Read,      // `text` holds the whole file
        Missing,   // nothing at the path (or a symlink pointing nowhere)
        NotAFile,  // a folder, a pipe, a device, a socket: `reason` says which
        TooLarge,  // over the limit: `reason` gives both sizes
        Failed,    // could not be opened or read: `reason` is the system's word
    };
    Outcome outcome = Outcome::Missing;
    std::string text;
    // Fits after the file's name: "is a folder", "is too large (N bytes, the most is M)",
    // "does not exist", or "cannot be read (<why>)".
    std::string reason;
    int error = 0;  // Failed: the system's error number

    bool ok() const { return outcome == Outcome::Read; }

    // Never throws for what is at the path; only running out of memory escapes.
    static SmallFile Read(const std::filesystem::path& file, std::size_t mostBytes);
};

}  // namespace engine
