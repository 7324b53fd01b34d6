/*
 * Turns a path into either the whole text of a file or a worded refusal. The path is checked by
 * name, opened, checked again through the descriptor, and then read until the end; the first check
 * that fails returns at once. Refusals come from the small helpers, which start from a fresh
 * result, so text gathered before a late failure is dropped.
 */
#include "engine/platform/SmallFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace engine {
namespace {

// Called only once S_ISREG has failed, so the last line covers types not named here.
const char* KindOf(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISFIFO(st.st_mode)) return "a named pipe";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    return "not a regular file";
}

SmallFile Ends(SmallFile::Outcome outcome, std::string reason) {
    SmallFile result;
    result.outcome = outcome;
    result.reason = std::move(reason);
    return result;
}

SmallFile Missing() { return Ends(SmallFile::Outcome::Missing, "does not exist"); }

SmallFile Failed(int err) {
    SmallFile result = Ends(SmallFile::Outcome::Failed, "cannot be read (" + std::generic_category().message(err) + ")");
    result.error = err;
    return result;
}

SmallFile NotAFile(const struct stat& st) { return Ends(SmallFile::Outcome::NotAFile, std::string("is ") + KindOf(st)); }

SmallFile TooLarge(uint64_t bytes, std::size_t most) {
    return Ends(SmallFile::Outcome::TooLarge, "is too large (" + std::to_string(bytes) + " bytes, the most is " +
                                                  std::to_string(most) + ")");
}

}  // namespace

SmallFile SmallFile::Read(const std::filesystem::path& file, std::size_t mostBytes) {
    struct stat st {};
    // stat follows symlinks, so a link is judged by its target. Only ENOENT counts as Missing; a
    // path that runs through a regular file (ENOTDIR) is Failed.
    if (::stat(file.c_str(), &st) != 0) return errno == ENOENT ? Missing() : Failed(errno);
    // Looked at before opening: a device may act on being opened.
    if (!S_ISREG(st.st_mode)) return NotAFile(st);
    // Non-blocking: a pipe planted after the look must not wait for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno == ENOENT ? Missing() : Failed(errno);
    // Closes the descriptor on each return below. The returned value is built first, so close
    // cannot change the errno it reports.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // The path may have changed between the two looks: what was opened is what counts.
    if (::fstat(fd, &st) != 0) return Failed(errno);
    if (!S_ISREG(st.st_mode)) return NotAFile(st);
    // The limit is inclusive: with mostBytes 100, a file of 100 bytes passes and one of 101 is
    // refused.
    if (static_cast<uint64_t>(st.st_size) > mostBytes) return TooLarge(static_cast<uint64_t>(st.st_size), mostBytes);

    SmallFile result;
    result.outcome = Outcome::Read;
    // Only a size hint: the loop ends when read returns 0, so a file that shrank meanwhile gives a
    // shorter text.
    result.text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return Failed(errno);
        }
        if (got == 0) break;
        const std::size_t size = result.text.size() + static_cast<std::size_t>(got);
        // Checked before appending, so the text never exceeds the limit. The size reported is what
        // has been read so far, which may be less than the whole file.
        if (size > mostBytes) return TooLarge(size, mostBytes);  // grew while it was read
        result.text.append(buffer, static_cast<std::size_t>(got));
    }
    return result;
}

}  // namespace engine
