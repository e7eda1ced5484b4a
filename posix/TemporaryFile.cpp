#include "TemporaryFile.h"

#include "RemovedOnSignal.h"
#include "Translation.h"

#include "Errors.h"
#include "FileSync.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tonvera {

namespace {

constexpr std::string_view kRandomPart = "XXXXXX";

std::string HiddenPrefix(const std::filesystem::path &target)
{
    std::string prefix(".");
    prefix.append(target.filename().string()).append(".");
    return prefix;
}

std::filesystem::path Folder(const std::string &target)
{
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    return folder.empty() ? "." : folder;
}

bool IsTemporaryName(const std::string &name, const std::string &prefix)
{
    if (name.size() != prefix.size() + kRandomPart.size() || !name.starts_with(prefix))
        return false;
    for (const char c : std::string_view(name).substr(prefix.size()))
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

void CloseQuietly(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

TemporaryFile::TemporaryFile(const std::string &target, const std::string &shown)
    : target_(target), shown_(shown)
{
    const std::string pattern =
        (Folder(target) / (HiddenPrefix(target) + std::string(kRandomPart))).string();
    if (pattern.size() >= kMaxTemporaryPath) {
        errno = ENAMETOOLONG;
        Fail(N_("Cannot create file {1}: {2}"));
    }
    try {
        // A run removing stale files may take this one between its creation
        // and its lock; it is then gone, and another is made.
        for (;;) {
            Create(pattern);
            struct stat info {};
            if (::flock(lockFd_, LOCK_EX) != 0 || ::fstat(fd_, &info) != 0)
                Fail(N_("Cannot create file {1}: {2}"));
            if (info.st_nlink > 0)
                return;
            Discard();
        }
    } catch (...) {
        Discard();
        throw;
    }
}

void TemporaryFile::Create(const std::string &pattern)
{
    std::string path = pattern;
    {
        const SignalsHeld held; // no signal between creating the file and recording its name
        fd_ = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd_ >= 0) {
            mark_ = RemoveOnSignal(path.c_str());
            path_ = path;
        }
    }
    if (fd_ < 0)
        Fail(N_("Cannot create file {1}: {2}"));
    // A description of its own, so that closing fd_ keeps the lock.
    lockFd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (lockFd_ < 0)
        Fail(N_("Cannot create file {1}: {2}"));
}

void TemporaryFile::Discard()
{
    CloseQuietly(fd_);
    if (!path_.empty()) {
        const SignalsHeld held;
        ::unlink(path_.c_str());
        KeepOnSignal(std::exchange(mark_, -1));
        path_.clear();
    }
    CloseQuietly(lockFd_);
}

TemporaryFile::~TemporaryFile()
{
    Discard();
}

void TemporaryFile::SetMode(mode_t mode)
{
    if (::fchmod(fd_, mode) == 0)
        return;
    const int error = errno;
    struct stat made {};
    if (::fstat(fd_, &made) == 0 && (made.st_mode & mode & 0777) == (mode & 0777))
        return; // a file system with fixed permissions that grant what is asked
    errno = error;
    Fail(N_("Cannot set the permissions of file {1}: {2}"));
}

void TemporaryFile::ReplaceTarget()
{
    if (!Synced(fd_))
        Fail(N_("Cannot write file {1}: {2}"));
    if (!Closed(std::exchange(fd_, -1)))
        Fail(N_("Cannot write file {1}: {2}"));
    {
        const SignalsHeld held;
        if (::rename(path_.c_str(), target_.c_str()) != 0)
            Fail(N_("Cannot create file {1}: {2}"));
        KeepOnSignal(std::exchange(mark_, -1));
        path_.clear();
    }
    CloseQuietly(lockFd_);
    // Makes the new name itself durable. Some file systems cannot sync a
    // folder (EINVAL); they keep their names by other means.
    const std::string folder = Folder(target_).string();
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0 || (!Synced(folderFd) && errno != EINVAL)) {
        const int error = errno;
        if (folderFd >= 0)
            ::close(folderFd);
        std::error_code ignored;
        const auto shown = std::filesystem::absolute(target_, ignored).parent_path();
        throw FileError(
            Substituted(_("Cannot write folder {1}: {2}"), {shown.string(), std::strerror(error)}));
    }
    ::close(folderFd);
}

void TemporaryFile::Fail(const char *pattern) const
{
    throw FileError(Substituted(_(pattern), {shown_, std::strerror(errno)}));
}

void RemoveStaleTemporaries(const std::string &target)
{
    const std::string prefix = HiddenPrefix(target);
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(Folder(target), error)) {
        const std::string path = entry.path().string();
        if (!IsTemporaryName(entry.path().filename().string(), prefix))
            continue;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held {
        }, named{};
        // Locked: no live process writes it. Still the same file by that
        // name: nobody has replaced it meanwhile.
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 &&
            named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            ::unlink(path.c_str());
        ::close(fd);
    }
}

} // namespace tonvera
