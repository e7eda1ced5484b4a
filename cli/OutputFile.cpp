#include "OutputFile.h"

#include "Options.h"

#include "Errors.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace tonvera::cli {

namespace {

// The temporary file's name, for the signal handler: a fixed buffer, since
// the handler may only make async-signal-safe calls.
char gTemporaryName[PATH_MAX + 16];
volatile std::sig_atomic_t gHasTemporary = 0;

void RemoveTemporaryAndExit(int signal)
{
    if (gHasTemporary)
        ::unlink(gTemporaryName);
    ::_exit(128 + signal);
}

[[noreturn]] void Fail(const std::string &what, const std::string &shown)
{
    throw FileError(what + " " + shown + ": " + std::strerror(errno));
}

// A symlink is followed to the file it names, which is the one replaced.
std::string ResolvedTarget(const std::string &name)
{
    std::error_code error;
    if (!std::filesystem::is_symlink(name, error))
        return name;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(name, error);
    return error ? name : resolved.string();
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

std::string AbsolutePath(const std::string &name)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(name, error);
    return error ? name : absolute.string();
}

bool IsSameFile(const struct stat &input, const std::string &name)
{
    struct stat output {};
    return ::stat(name.c_str(), &output) == 0 && output.st_dev == input.st_dev &&
           output.st_ino == input.st_ino;
}

void InstallInterruptCleanup()
{
    struct sigaction action {};
    action.sa_handler = RemoveTemporaryAndExit;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

OutputFile::OutputFile(const std::string &name)
{
    if (name == "-") {
        shown_ = "standard output";
        if (::isatty(STDOUT_FILENO))
            throw UsageError("refusing to write binary sound to a terminal; "
                             "redirect standard output or name a file with -o");
        fd_ = STDOUT_FILENO;
        return;
    }
    target_ = ResolvedTarget(name);
    shown_ = AbsolutePath(name);
    struct stat existing {};
    const bool exists = ::stat(target_.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        errno = EISDIR;
        Fail("Cannot create file", shown_);
    }
    // A file the user may not write stays as it is, as it would for an
    // in-place write, although the folder would let it be replaced.
    if (exists && S_ISREG(existing.st_mode) && ::access(target_.c_str(), W_OK) != 0)
        Fail("Cannot create file", shown_);
    if (exists && !S_ISREG(existing.st_mode)) {
        // A pipe, a FIFO or a device: nothing to keep, so write straight to it.
        fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd_ < 0)
            Fail("Cannot create file", shown_);
        ownsFd_ = true;
        return;
    }
    CreateTemporary(exists ? &existing : nullptr);
}

void OutputFile::CreateTemporary(const struct stat *existing)
{
    const std::filesystem::path target(target_);
    std::string hidden(".");
    hidden.append(target.filename().string()).append(".XXXXXX");
    const std::string pattern = (target.parent_path() / hidden).string();
    if (pattern.size() >= sizeof gTemporaryName) {
        errno = ENAMETOOLONG;
        Fail("Cannot create file", shown_);
    }
    // No signal between creating the file and recording its name.
    sigset_t blocked, previous;
    sigemptyset(&blocked);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&blocked, signal);
    sigprocmask(SIG_BLOCK, &blocked, &previous);
    std::memcpy(gTemporaryName, pattern.c_str(), pattern.size() + 1);
    fd_ = ::mkostemp(gTemporaryName, O_CLOEXEC);
    const int error = errno;
    gHasTemporary = fd_ >= 0;
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    errno = error;
    if (fd_ < 0)
        Fail("Cannot create file", shown_);
    ownsFd_ = true;
    temporary_ = true;
    // The new file gets the old one's permissions, or the usual ones.
    ::fchmod(fd_, existing ? existing->st_mode & 07777 : NewFileMode());
}

void OutputFile::Commit()
{
    if (!ownsFd_)
        return;
    const int fd = fd_;
    fd_ = -1;
    ownsFd_ = false;
    if (::close(fd) != 0)
        Fail("Cannot write file", shown_);
    if (temporary_) {
        if (::rename(gTemporaryName, target_.c_str()) != 0)
            Fail("Cannot create file", shown_);
        temporary_ = false;
        gHasTemporary = 0;
    }
}

OutputFile::~OutputFile()
{
    if (ownsFd_)
        ::close(fd_);
    if (temporary_) {
        ::unlink(gTemporaryName);
        gHasTemporary = 0;
    }
}

} // namespace tonvera::cli
