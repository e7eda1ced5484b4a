/*
 * Looks at the history's files through plain system calls, makes them, and narrows or restores
 * their modes, without ever opening the database. Each check is a snapshot by path, so it holds
 * only for the moment of the call. Functions named for a blocker give back an errno value, 0
 * meaning nothing stands in the way, while the two that make a folder or a file throw
 * HistoryError. The -wal and -shm names all come from one function, so every check looks at the
 * same files.
 */
#include "HistoryFiles.h"

#include "History.h"
#include "Translation.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace tonvera {

namespace {

// SQLite's shared-memory index of the write-ahead log is made 32 KiB at once.
constexpr unsigned long long kIndexBytes = 32768;

// A lesson's commit appends its pages to the log, each with a 24-byte frame
// header, after the log's own 32-byte header: a lesson of a few lines writes
// three pages (the lessons' and the signs' leaves and the signs' index),
// more where one splits. Room for eight is room for any lesson but one of
// pages of text.
constexpr unsigned long long kLessonLogBytes = 32 + 8 * (4096 + 24);

std::filesystem::path FolderOf(const std::filesystem::path &history)
{
    // A bare file name has an empty parent path, which the system calls would refuse; "." names
    // the current folder instead.
    return history.has_parent_path() ? history.parent_path() : ".";
}

// ENOSPC when the history's disk has fewer than bytes free, EFBIG when the
// file-size limit is lower than the largest file, largest; 0 otherwise.
int RoomBlocker(const std::filesystem::path &history, unsigned long long bytes,
                unsigned long long largest)
{
    rlimit limit{};
    // The limit holds for one file at a time, so it is compared with the largest file and not with
    // the sum. A failed getrlimit or statvfs counts as room enough.
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        limit.rlim_cur < largest)
        return EFBIG;
    struct statvfs disk {};
    if (::statvfs(FolderOf(history).c_str(), &disk) == 0 &&
        static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize < bytes)
        return ENOSPC;
    return 0;
}

} // namespace

std::string ImmutableUri(const std::filesystem::path &path)
{
    // A "?", "#" or "%" in a file name would be read as URI syntax, so such bytes are escaped: "a
    // b?.sqlite3" becomes "file:a%20b%3F.sqlite3?immutable=1".
    std::string uri = "file:";
    for (const unsigned char c : path.string()) {
        if (std::isalnum(c) || std::strchr("/._-~", c)) {
            uri += char(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?immutable=1";
}

bool LogWaiting(const std::filesystem::path &history)
{
    std::error_code unknown;
    // On an error file_size returns the largest value, which is over 0, so the error code must be
    // tested after it.
    return std::filesystem::file_size(SideFile(history, "-wal"), unknown) > 0 && !unknown &&
           ::access(SideFile(history, "-shm").c_str(), F_OK) == 0;
}

std::filesystem::path SideFile(const std::filesystem::path &history, const char *suffix)
{
    return history.string() + suffix;
}

void MakePrivateFolder(const std::filesystem::path &folder)
{
    const auto fail = [&](int error) {
        throw HistoryError(Substituted(_("cannot create the history's folder {1}: {2}"),
                                       {folder.string(), std::strerror(error)}));
    };
    std::filesystem::path made;
    // Walks the path from its root, one more part each time: "/home/u/x" tries "/", "/home",
    // "/home/u" and "/home/u/x". An empty path makes nothing.
    for (const std::filesystem::path &part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) == 0)
            continue;
        if (errno != EEXIST)
            fail(errno);
        // stat follows links, so a link to a folder is accepted; a plain file in the way ends as
        // ENOTDIR.
        struct stat found {};
        if (::stat(made.c_str(), &found) != 0)
            fail(errno);
        if (!S_ISDIR(found.st_mode))
            fail(ENOTDIR);
    }
}

void MakePrivateFile(const std::filesystem::path &history)
{
    const int fd = ::open(history.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    else if (errno != EEXIST)
        throw HistoryError(Substituted(_("cannot write the history {1}: {2}"),
                                       {history.string(), std::strerror(errno)}));
}

bool KeepToOwner(const std::filesystem::path &history)
{
    // Reports the history file alone: a side file is narrowed without a word, and a chmod that
    // fails is passed over. The owner's bits stay, so 0644 becomes 0600.
    bool opened = false;
    for (const char *suffix : {"", "-wal", "-shm"}) {
        const std::filesystem::path file = SideFile(history, suffix);
        struct stat found {};
        if (::stat(file.c_str(), &found) != 0 || (found.st_mode & 077) == 0)
            continue;
        if (::chmod(file.c_str(), found.st_mode & 0700) == 0 && !*suffix)
            opened = true;
    }
    return opened;
}

std::optional<ForeignFile> FileOfAnotherUser(const std::filesystem::path &history, bool writing)
{
    for (const char *suffix : {"", "-wal", "-shm"}) {
        const std::filesystem::path file = SideFile(history, suffix);
        struct stat found {};
        // Side files need both rights even for a reader; only the history itself can do with
        // reading.
        const int use = *suffix || writing ? R_OK | W_OK : R_OK;
        if (::stat(file.c_str(), &found) == 0 && found.st_uid != ::geteuid() &&
            ::access(file.c_str(), use) != 0)
            return ForeignFile{file, found.st_uid};
    }
    return std::nullopt;
}

int FileWriteBlocker(const std::filesystem::path &history)
{
    return ::access(history.c_str(), W_OK) == 0 ? 0 : errno;
}

int FolderWriteBlocker(const std::filesystem::path &history)
{
    return ::access(FolderOf(history).c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

int IndexRoomBlocker(const std::filesystem::path &history)
{
    return RoomBlocker(history, kIndexBytes, kIndexBytes);
}

int LessonRoomBlocker(const std::filesystem::path &history)
{
    // Without a -shm, 32992 + 32768 = 65760 bytes must be free, but the file-size limit need only
    // reach 32992, since the log and the index are separate files.
    const bool indexMade = ::access(SideFile(history, "-shm").c_str(), F_OK) == 0;
    return indexMade ? RoomBlocker(history, kLessonLogBytes, kLessonLogBytes)
                     : RoomBlocker(history, kLessonLogBytes + kIndexBytes,
                                   std::max(kLessonLogBytes, kIndexBytes));
}

std::pair<std::filesystem::path, int> RepairSideFiles(const std::filesystem::path &history)
{
    struct stat file {};
    if (::stat(history.c_str(), &file) != 0)
        return {};
    for (const char *suffix : {"-wal", "-shm"}) {
        const std::filesystem::path side = SideFile(history, suffix);
        // A side file that is missing or already usable is left alone; the first one that cannot
        // be changed ends the loop.
        if (::access(side.c_str(), F_OK) != 0 || ::access(side.c_str(), R_OK | W_OK) == 0)
            continue;
        if (::chmod(side.c_str(), file.st_mode & 0777) != 0)
            return {side, errno};
    }
    return {};
}

} // namespace tonvera
