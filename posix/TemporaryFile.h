#pragma once

// The new output is written to a hidden file beside the one it replaces,
// ".<name>.XXXXXX", which takes the old file's place only once it is
// complete and on the disk. While this process may still write or rename
// it, it holds a lock (flock) on it; a temporary file of that name that no
// one holds was left by a process killed outright (SIGKILL, a power cut),
// and the next run over the same output removes it.

#include <string>
#include <sys/types.h>

namespace tonvera {

class TemporaryFile {
public:
    // A new, locked temporary file beside target. shown names target in
    // errors. Throws FileError.
    TemporaryFile(const std::string &target, const std::string &shown);
    // Removes the file unless ReplaceTarget has put it in place.
    ~TemporaryFile();

    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    int Descriptor() const { return fd_; }

    // Gives the file the permissions the target had (or a new file gets);
    // where the file system refuses, it may keep wider ones but never
    // narrower. Throws FileError.
    void SetMode(mode_t mode);

    // Syncs and closes the file, renames it over the target, and syncs the
    // folder, so that after a power cut the name holds the old file or the
    // whole new one. Throws FileError; the target is then as it was, unless
    // only the folder's sync failed.
    void ReplaceTarget();

private:
    void Create(const std::string &pattern);
    void Discard();
    // pattern: a marked "... {1}: {2}", given the file's name and errno's reason.
    [[noreturn]] void Fail(const char *pattern) const;

    std::string target_;
    std::string shown_;
    std::string path_; // empty until created, and again once renamed
    int fd_ = -1;
    int lockFd_ = -1; // holds the lock from creation until after the rename
    int mark_ = -1;   // see RemoveOnSignal
};

// Removes the temporary files of earlier runs over target that no process
// holds any more. Files that are not this user's are left alone.
void RemoveStaleTemporaries(const std::string &target);

} // namespace tonvera
