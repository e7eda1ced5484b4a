#pragma once

#include <string>
#include <sys/stat.h>

namespace tonvera::cli {

// A text to render: a file, or standard input for "-". Throws FileError
// when it cannot be opened or is a folder. command names the reader in the
// hint shown when standard input is a terminal.
class InputFile {
public:
    InputFile(const std::string &name, const char *command);
    ~InputFile();

    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;

    const struct stat &Info() const { return info_; }

    // The whole text. Throws FileError on a read error or past a size far
    // beyond any lesson (a longer text would not fit in a WAV file anyway).
    std::string ReadAll();

private:
    // pattern: a marked "... {1}: {2}", given the file's name and errno's reason.
    [[noreturn]] void Fail(const char *pattern);

    std::string shown_;
    const char *command_;
    int fd_ = -1;
    bool owned_ = false;
    struct stat info_ {};
};

} // namespace tonvera::cli
