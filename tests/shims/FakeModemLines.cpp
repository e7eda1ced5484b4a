// Preloaded into tonvera-cli, and linked into the window's tests: answers
// TIOCMGET, the modem lines' state, as $FAKE_MODEM_LINES scripts it, call
// by call: "N:LINES,..." holds LINES ("cts", "dsr", "cts+dsr" or "-" for
// none) for the next N calls; past the script's end every line is open.
// Every other ioctl goes through.
// $FAKE_MODEM_REFUSED names a port the user may not open (not in the
// group that owns it), refused as the system refuses it.

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/ioctl.h>

namespace {

long calls = 0;

int Lines(long call)
{
    const char *script = std::getenv("FAKE_MODEM_LINES");
    long first = 0;
    for (const char *at = script; at && *at;) {
        char *end = nullptr;
        const long count = std::strtol(at, &end, 10);
        const char *stop = std::strchr(end, ',');
        const char *from = end + 1;
        const std::string lines(from, stop ? stop : from + std::strlen(from));
        if (call < first + count)
            return (lines.find("cts") != std::string::npos ? TIOCM_CTS : 0) |
                   (lines.find("dsr") != std::string::npos ? TIOCM_DSR : 0);
        first += count;
        at = stop ? stop + 1 : nullptr;
    }
    return 0;
}

} // namespace

extern "C" int ioctl(int fd, unsigned long request, ...)
{
    va_list args;
    va_start(args, request);
    void *argument = va_arg(args, void *);
    va_end(args);
    if (request == TIOCMGET && std::getenv("FAKE_MODEM_LINES")) {
        *static_cast<int *>(argument) = Lines(calls++);
        return 0;
    }
    using Ioctl = int (*)(int, unsigned long, ...);
    static const auto next = reinterpret_cast<Ioctl>(::dlsym(RTLD_NEXT, "ioctl"));
    return next(fd, request, argument);
}

namespace {

using Open = int (*)(const char *, int, ...);

int Opened(Open next, const char *path, int flags, va_list args)
{
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(args, mode_t) : 0;
    if (const char *refused = std::getenv("FAKE_MODEM_REFUSED");
        refused && std::strcmp(refused, path) == 0) {
        errno = EACCES;
        return -1;
    }
    return next(path, flags, mode);
}

} // namespace

extern "C" int open(const char *path, int flags, ...)
{
    static const auto next = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "open"));
    va_list args;
    va_start(args, flags);
    const int fd = Opened(next, path, flags, args);
    va_end(args);
    return fd;
}

extern "C" int open64(const char *path, int flags, ...)
{
    static const auto next = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "open64"));
    va_list args;
    va_start(args, flags);
    const int fd = Opened(next, path, flags, args);
    va_end(args);
    return fd;
}
