#include "FileSync.h"

#include <cerrno>
#include <unistd.h>

namespace tonvera {

// Linux does not interrupt these, but a file system may.
bool Synced(int fd)
{
    int result = 0;
    while ((result = ::fsync(fd)) != 0 && errno == EINTR) {
    }
    return result == 0;
}

bool Closed(int fd)
{
    return ::close(fd) == 0 || errno == EINTR;
}

} // namespace tonvera
