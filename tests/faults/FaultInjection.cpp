// Loaded with LD_PRELOAD, makes chosen system calls fail the way a full
// disk, a failing device or a refusing file system would, so tests can show
// what the programs do then.
//
//   TONVERA_FAULTS="write@3=ENOSPC,close@1=EIO"   rules, separated by commas
//   TONVERA_FAULT_PATH=".lesson.mp3."             only calls on files whose
//                                                  path holds this text count
//   TONVERA_FAULT_TALLY=/tmp/tally                 at exit, "write 679" and so
//                                                  on: the calls counted
//
// A rule "call@N=ERR" fails the Nth counted call with errno ERR; "call@N+=ERR"
// fails the Nth and every later one; ERR "short" makes a write put out half
// of its bytes (at least one) instead. Calls: write, writev, pwrite, close,
// rename, fchmod, fsync, fdatasync, ftruncate. Writes to standard error
// never count, so the program can still say what went wrong. A failed close
// still closes.

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

enum Call {
    kWrite,
    kWritev,
    kPwrite,
    kClose,
    kRename,
    kFchmod,
    kFsync,
    kFdatasync,
    kFtruncate,
    kCalls
};
constexpr const char *kCallNames[kCalls] = {"write",  "writev", "pwrite",    "close",    "rename",
                                            "fchmod", "fsync",  "fdatasync", "ftruncate"};
constexpr int kShort = -1; // the rule's "errno" for a short write

struct Rule {
    long first = 0; // 0: the call never fails
    bool andLater = false;
    int error = 0;
};

Rule gRules[kCalls];
std::atomic<long> gCounts[kCalls];
char gPath[4096];
char gTally[4096];

int ErrorNamed(const char *name)
{
    struct Named {
        const char *name;
        int error;
    };
    static constexpr Named kNames[] = {
        {"ENOSPC", ENOSPC}, {"EIO", EIO},       {"EPERM", EPERM},   {"EINTR", EINTR},
        {"EFBIG", EFBIG},   {"EDQUOT", EDQUOT}, {"EACCES", EACCES}, {"EROFS", EROFS},
        {"EXDEV", EXDEV},   {"EPIPE", EPIPE},   {"EAGAIN", EAGAIN}, {"short", kShort},
    };
    for (const Named &named : kNames)
        if (std::strcmp(name, named.name) == 0)
            return named.error;
    return std::atoi(name);
}

// Reads TONVERA_FAULTS once, before the program's own code runs.
__attribute__((constructor)) void ReadRules()
{
    if (const char *path = std::getenv("TONVERA_FAULT_PATH"))
        std::snprintf(gPath, sizeof gPath, "%s", path);
    if (const char *tally = std::getenv("TONVERA_FAULT_TALLY"))
        std::snprintf(gTally, sizeof gTally, "%s", tally);
    const char *rules = std::getenv("TONVERA_FAULTS");
    if (!rules)
        return;
    std::string_view rest(rules);
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view rule = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        const std::size_t at = rule.find('@'), equals = rule.find('=');
        if (at == std::string_view::npos || equals == std::string_view::npos || equals < at)
            continue;
        for (int call = 0; call < kCalls; ++call) {
            if (rule.substr(0, at) != kCallNames[call])
                continue;
            char number[32] = {};
            rule.substr(at + 1, equals - at - 1).copy(number, sizeof number - 1);
            char *end = nullptr;
            gRules[call].first = std::strtol(number, &end, 10);
            gRules[call].andLater = end && *end == '+';
            char error[32] = {};
            rule.substr(equals + 1).copy(error, sizeof error - 1);
            gRules[call].error = ErrorNamed(error);
        }
    }
}

// Runs when the program exits normally (returning from main or exit()).
__attribute__((destructor)) void WriteTally()
{
    if (gTally[0] == '\0')
        return;
    if (std::FILE *tally = std::fopen(gTally, "w")) {
        for (int call = 0; call < kCalls; ++call)
            std::fprintf(tally, "%s %ld\n", kCallNames[call], gCounts[call].load());
        std::fclose(tally);
    }
}

bool Counting(Call call)
{
    return gRules[call].first != 0 || gTally[0] != '\0';
}

bool PathMatches(const char *path)
{
    return gPath[0] == '\0' || (path && std::strstr(path, gPath));
}

bool DescriptorMatches(int fd)
{
    if (gPath[0] == '\0')
        return true;
    char link[64], target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t size = ::readlink(link, target, sizeof target - 1);
    if (size < 0)
        return false;
    target[size] = '\0';
    return std::strstr(target, gPath) != nullptr;
}

// The errno the call fails with, kShort, or 0 when it goes through.
int Fault(Call call, bool matches)
{
    const Rule &rule = gRules[call];
    if (!Counting(call) || !matches)
        return 0;
    const long count = ++gCounts[call];
    if (rule.first == 0)
        return 0;
    return count == rule.first || (rule.andLater && count > rule.first) ? rule.error : 0;
}

int FaultOnDescriptor(Call call, int fd)
{
    return !Counting(call) || fd == STDERR_FILENO ? 0 : Fault(call, DescriptorMatches(fd));
}

template <typename Function> Function Next(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

ssize_t RealWrite(int fd, const void *buffer, size_t count)
{
    static const auto next = Next<ssize_t (*)(int, const void *, size_t)>("write");
    return next(fd, buffer, count);
}

} // namespace

extern "C" {

ssize_t write(int fd, const void *buffer, size_t count)
{
    const int error = FaultOnDescriptor(kWrite, fd);
    if (error == kShort && count > 1)
        return RealWrite(fd, buffer, count / 2);
    if (error > 0) {
        errno = error;
        return -1;
    }
    return RealWrite(fd, buffer, count);
}

ssize_t writev(int fd, const struct iovec *pieces, int count)
{
    static const auto next = Next<ssize_t (*)(int, const struct iovec *, int)>("writev");
    const int error = FaultOnDescriptor(kWritev, fd);
    if (error == kShort && count > 0 && pieces[0].iov_len > 1)
        return RealWrite(fd, pieces[0].iov_base, pieces[0].iov_len / 2);
    if (error > 0) {
        errno = error;
        return -1;
    }
    return next(fd, pieces, count);
}

ssize_t pwrite(int fd, const void *buffer, size_t count, off_t offset)
{
    static const auto next = Next<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite");
    const int error = FaultOnDescriptor(kPwrite, fd);
    if (error == kShort && count > 1)
        return next(fd, buffer, count / 2, offset);
    if (error > 0) {
        errno = error;
        return -1;
    }
    return next(fd, buffer, count, offset);
}

ssize_t pwrite64(int fd, const void *buffer, size_t count, off_t offset)
{
    return pwrite(fd, buffer, count, offset);
}

int close(int fd)
{
    static const auto next = Next<int (*)(int)>("close");
    const int error = FaultOnDescriptor(kClose, fd);
    const int closed = next(fd);
    if (error > 0) {
        errno = error;
        return -1;
    }
    return closed;
}

int rename(const char *from, const char *to)
{
    static const auto next = Next<int (*)(const char *, const char *)>("rename");
    const int error = Fault(kRename, PathMatches(from) || PathMatches(to));
    if (error > 0) {
        errno = error;
        return -1;
    }
    return next(from, to);
}

int fchmod(int fd, mode_t mode)
{
    static const auto next = Next<int (*)(int, mode_t)>("fchmod");
    const int error = FaultOnDescriptor(kFchmod, fd);
    if (error > 0) {
        errno = error;
        return -1;
    }
    return next(fd, mode);
}

int fsync(int fd)
{
    static const auto next = Next<int (*)(int)>("fsync");
    const int error = FaultOnDescriptor(kFsync, fd);
    if (error > 0) {
        errno = error;
        return -1;
    }
    return next(fd);
}

int fdatasync(int fd)
{
    static const auto next = Next<int (*)(int)>("fdatasync");
    const int error = FaultOnDescriptor(kFdatasync, fd);
    if (error > 0) {
        errno = error;
        return -1;
    }
    return next(fd);
}

int ftruncate(int fd, off_t length)
{
    static const auto next = Next<int (*)(int, off_t)>("ftruncate");
    const int error = FaultOnDescriptor(kFtruncate, fd);
    if (error > 0) {
        errno = error;
        return -1;
    }
    return next(fd, length);
}

int ftruncate64(int fd, off_t length)
{
    return ftruncate(fd, length);
}

} // extern "C"
