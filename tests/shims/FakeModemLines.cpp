// Preloaded into tonvera-cli: answers TIOCMGET, the modem lines' state, as
// $FAKE_MODEM_LINES scripts it, call by call: "N:LINES,..." holds LINES
// ("cts", "dsr", "cts+dsr" or "-" for none) for the next N calls; past the
// script's end every line is open. Every other ioctl goes through.

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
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
