#include "WriteAll.h"

#include <cerrno>
#include <unistd.h>

namespace tonvera {

namespace {

template <typename Put> bool PutAll(const void *bytes, std::size_t size, Put put)
{
    const auto *next = static_cast<const char *>(bytes);
    for (std::size_t done = 0; done < size;) {
        const ssize_t count = put(next + done, size - done, done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            if (count == 0)
                errno = ENOSPC;
            return false;
        }
        done += std::size_t(count);
    }
    return true;
}

} // namespace

bool WriteAll(int fd, const void *bytes, std::size_t size)
{
    return PutAll(bytes, size, [fd](const char *from, std::size_t count, std::size_t) {
        return ::write(fd, from, count);
    });
}

bool WriteAllAt(int fd, const void *bytes, std::size_t size, off_t offset)
{
    return PutAll(bytes, size, [fd, offset](const char *from, std::size_t count, std::size_t done) {
        return ::pwrite(fd, from, count, offset + off_t(done));
    });
}

} // namespace tonvera
