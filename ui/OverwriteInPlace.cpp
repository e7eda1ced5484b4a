#include "OverwriteInPlace.h"

#include "FileSync.h"
#include "WriteAll.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tonvera {

namespace {

bool ReadAllAt(int fd, std::string &bytes)
{
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done, off_t(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += std::size_t(got);
    }
    return true;
}

// ftruncate, tried again when a file system interrupts it.
bool Truncated(int fd, off_t length)
{
    int result = 0;
    while ((result = ::ftruncate(fd, length)) != 0 && errno == EINTR) {
    }
    return result == 0;
}

// Zero bytes from offset to the end of the file, over bytes already there,
// so they need no new space.
void ZeroFrom(int fd, off_t offset)
{
    static const char zeros[16 * 1024] = {};
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return;
    for (off_t at = offset; at < now.st_size;) {
        const std::size_t size = std::size_t(std::min<off_t>(now.st_size - at, sizeof zeros));
        if (!WriteAllAt(fd, zeros, size, at))
            return;
        at += off_t(size);
    }
}

// The old bytes go back where they were, and the file gets its old length.
// A file that cannot be cut back to it gets zero bytes after the old ones
// instead: reading a practice text stops at the first, so the file still
// reads as it did.
void PutBack(int fd, std::string_view covered, off_t length)
{
    WriteAllAt(fd, covered.data(), covered.size(), 0);
    if (!Truncated(fd, length))
        ZeroFrom(fd, length);
    Synced(fd);
}

} // namespace

OverwriteResult OverwriteInPlace(const char *path, std::string_view bytes)
{
    // Non-blocking, so that a FIFO put in the file's place cannot hold the window.
    const int fd = ::open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return OverwriteResult::CannotOpen;
    struct stat old {};
    std::string covered;
    bool kept = ::fstat(fd, &old) == 0 && S_ISREG(old.st_mode);
    if (kept) {
        covered.resize(std::min(std::size_t(old.st_size), bytes.size()));
        kept = ReadAllAt(fd, covered);
    }
    if (!kept) {
        ::close(fd);
        return OverwriteResult::CannotOpen;
    }

    const bool written =
        WriteAllAt(fd, bytes.data(), bytes.size(), 0) &&
        (off_t(bytes.size()) >= old.st_size || Truncated(fd, off_t(bytes.size()))) && Synced(fd);
    if (!written) {
        PutBack(fd, covered, old.st_size);
        ::close(fd);
        return OverwriteResult::WriteFailed;
    }
    if (Closed(fd))
        return OverwriteResult::Written;
    // The close failed after all: put the old bytes back through a new descriptor.
    const int again = ::open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (again >= 0) {
        PutBack(again, covered, old.st_size);
        ::close(again);
    }
    return OverwriteResult::WriteFailed;
}

} // namespace tonvera
