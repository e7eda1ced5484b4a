/*
 * Opens a named file, or takes standard input for "-", and reads it whole into memory up to a
 * limit. The constructor settles the descriptor and the name shown in messages, which ReadAll and
 * Fail then rely on. Failures are thrown as FileError with the system's reason, taken from errno.
 */
#include "InputFile.h"

#include "Options.h"
#include "OutputFile.h"
#include "Translation.h"

#include "Errors.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tonvera::cli {

namespace {
// 64 MiB, or 67108864 bytes; shifting back by 20 gives the 64 shown in the error.
constexpr std::size_t kMaxTextBytes = 64 << 20;
}

InputFile::InputFile(const std::string &name, const char *command)
    // TRANSLATORS: stands for a file's name, as in "Cannot read standard input".
    : shown_(name == "-" ? _("standard input") : AbsolutePath(name)), command_(command)
{
    if (name == "-") {
        fd_ = STDIN_FILENO;
    } else {
        fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        owned_ = fd_ >= 0;
    }
    if (fd_ < 0 || ::fstat(fd_, &info_) != 0)
        Fail(N_("Cannot open file {1}: {2}"));
    if (S_ISDIR(info_.st_mode)) {
        // A folder can be opened for reading without an error, so errno is set by hand for Fail to
        // name the reason.
        errno = EISDIR;
        Fail(N_("Cannot open file {1}: {2}"));
    }
}

InputFile::~InputFile()
{
    if (owned_)
        ::close(fd_);
}

std::string InputFile::ReadAll()
{
    // A program that waits on a terminal without a word looks hung.
    if (!owned_ && ::isatty(fd_))
        PrintWarning(command_, _("reading the text from standard input; Ctrl-D ends it"));
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t count = ::read(fd_, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            Fail(N_("Cannot read {1}: {2}"));
        if (count == 0)
            return bytes;
        bytes.append(chunk, std::size_t(count));
        // Checked after each chunk, so memory passes the limit by one chunk at most; exactly 64
        // MiB is still accepted.
        if (bytes.size() > kMaxTextBytes)
            throw FileError(Substituted(_("Cannot read {1}: longer than {2} MiB of text"),
                                        {shown_, std::to_string(kMaxTextBytes >> 20)}));
    }
}

void InputFile::Fail(const char *pattern)
{
    throw FileError(Substituted(_(pattern), {shown_, std::strerror(errno)}));
}

} // namespace tonvera::cli
