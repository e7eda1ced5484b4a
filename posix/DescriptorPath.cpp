#include "DescriptorPath.h"

#include <climits>
#include <unistd.h>

namespace tonvera {

std::string DescriptorPath(int fd)
{
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    std::string path(PATH_MAX, '\0');
    const ssize_t length = ::readlink(link.c_str(), path.data(), path.size());
    if (length <= 0 || std::size_t(length) >= path.size() || path[0] != '/')
        return {};
    path.resize(std::size_t(length));
    return path;
}

} // namespace tonvera
