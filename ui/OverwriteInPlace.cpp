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

// The old bytes go back where they were, and the file gets its old length.
void PutBack(int fd, std::string_view covered, off_t length)
{
    WriteAllAt(fd, covered.data(), covered.size(), 0);
    ::ftruncate(fd, length);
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
        (off_t(bytes.size()) >= old.st_size || ::ftruncate(fd, off_t(bytes.size())) == 0) &&
        Synced(fd);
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
