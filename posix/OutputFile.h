#pragma once

// A file written so that nothing the user had is lost (a sound file, a
// picture):
// - a regular file (or a name not yet taken) is written to a new temporary
//   file beside it and renamed over it only once complete and on the disk;
//   through a symlink, the file it points to is replaced and the link stays;
// - "-", a pipe, a FIFO or a device gets the bytes as they are made.
// A failure, or any signal that can be caught (see RemovedOnSignal), removes
// the temporary file and leaves the old file exactly as it was.

#include "TemporaryFile.h"

#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace tonvera {

class OutputFile {
public:
    // name "-" is standard output, whatever it is (a program that writes
    // binary bytes refuses a terminal itself). Throws FileError when it
    // cannot be created.
    explicit OutputFile(const std::string &name);
    // Removes the temporary file unless Commit has put it in place.
    ~OutputFile();

    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    int Descriptor() const { return fd_; }
    // The file as error messages name it: its absolute path.
    const std::string &Shown() const { return shown_; }

    // Puts a temporary file in the target's place, or closes the device.
    // Throws FileError.
    void Commit();

private:
    std::string target_; // the file replaced, symlinks resolved
    std::string shown_;
    int fd_ = -1;
    bool ownsFd_ = false; // a device or FIFO opened here
    std::optional<TemporaryFile> temporary_;
};

// bytes written to name as OutputFile writes, committed once all are
// written. Throws FileError.
void WriteWholeFile(const std::string &name, std::string_view bytes);

// True when name, followed through symlinks, is the file input describes.
bool IsSameFile(const struct stat &input, const std::string &name);

// The absolute form of a path as given, for messages; its bytes unchanged.
std::string AbsolutePath(const std::string &name);

} // namespace tonvera
