// Preloaded into the program by the exit test and benchmark: every stat of
// a file whose name contains "tonvera-slow-stat" takes as many seconds as
// TONVERA_SLOW_STAT_SECONDS says (an hour unless told), as on a network
// folder that has stopped answering.

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" int statx(int directory, const char *path, int flags, unsigned int mask,
                     struct statx *result)
{
    using Statx = int (*)(int, const char *, int, unsigned int, struct statx *);
    static const auto real = reinterpret_cast<Statx>(dlsym(RTLD_NEXT, "statx"));
    if (std::strstr(path, "tonvera-slow-stat")) {
        const char *seconds = std::getenv("TONVERA_SLOW_STAT_SECONDS");
        sleep(seconds ? unsigned(std::atoi(seconds)) : 3600);
    }
    return real(directory, path, flags, mask, result);
}
