#pragma once

// The history's files as the file system sees them, before SQLite does: a
// new history is private (its folder 0700, its file 0600, and so the -wal
// and -shm SQLite makes beside it with the file's mode), and what SQLite
// would need to write is checked first, so that no side file is ever made
// where it cannot be used and none is left behind that stops the next run.

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace tonvera {

// path with "-wal" or "-shm" appended, as SQLite names them.
std::filesystem::path SideFile(const std::filesystem::path &history, const char *suffix);

// The history as an SQLite URI that reads it as it stands on disk, taking
// no lock and making no side file.
std::string ImmutableUri(const std::filesystem::path &history);

// Whether a log waits in a -wal beside the history (a running writer's, or
// one a killed session left, with its -shm), which reading it as it stands
// would miss.
bool LogWaiting(const std::filesystem::path &history);

// Makes the folder and any missing parent 0700, as the XDG base-directory
// rules ask; an existing folder keeps its mode. Throws HistoryError.
void MakePrivateFolder(const std::filesystem::path &folder);

// Creates an empty history file 0600 unless one is there. Throws HistoryError.
void MakePrivateFile(const std::filesystem::path &history);

// Takes the group's and others' permissions from the history and from its
// -wal and -shm, which SQLite made with the history's mode; the folder
// keeps its own. True when the history had any (a copy rebuilt under umask
// 022, a file made by hand) and now has none.
bool KeepToOwner(const std::filesystem::path &history);

// A file of the history's that belongs to another user, who alone can use
// it (a run as root, a copy from another account).
struct ForeignFile {
    std::filesystem::path path;
    uid_t owner = 0;
};

// The first of the history, its -wal and its -shm that belongs to another
// user and that this one may not use as SQLite would: read the history (and
// write it, for writing), read and write a side file.
std::optional<ForeignFile> FileOfAnotherUser(const std::filesystem::path &history, bool writing);

// Why SQLite could not write the history and its side files (an errno:
// EACCES, EROFS...), checked on the file and on its folder; 0 when it can.
int FileWriteBlocker(const std::filesystem::path &history);
int FolderWriteBlocker(const std::filesystem::path &history);

// Why the 32 KiB index (-shm) could not be made beside the history: ENOSPC
// on a full disk, EFBIG under a smaller file-size limit; 0 when it fits.
int IndexRoomBlocker(const std::filesystem::path &history);

// The same for a writer: room for a lesson's log, and for the index too
// where no -shm is there yet. A -shm beside the history does not make room
// for the lesson, whose pages still go to the log.
int LessonRoomBlocker(const std::filesystem::path &history);

// A -wal or -shm that cannot be written while the history can (left by a
// run on a read-only history) stops every writer: gives it the history's
// mode. Returns the side file and errno when it cannot, else an empty path.
std::pair<std::filesystem::path, int> RepairSideFiles(const std::filesystem::path &history);

} // namespace tonvera
