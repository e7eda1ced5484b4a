#include "OutputFile.h"

#include "Translation.h"

#include "Errors.h"
#include "LinkTarget.h"
#include "WriteAll.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <utility>

namespace tonvera {

namespace {

// pattern: a marked "... {1}: {2}", given the file's name and the reason.
[[noreturn]] void Fail(const char *pattern, const std::string &shown)
{
    throw FileError(Substituted(_(pattern), {shown, std::strerror(errno)}));
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

void WriteWholeFile(const std::string &name, std::string_view bytes)
{
    OutputFile output(name);
    if (!WriteAll(output.Descriptor(), bytes.data(), bytes.size()))
        throw FileError(N_("Cannot write file"), output.Shown(), std::strerror(errno));
    output.Commit();
}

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

OutputFile::OutputFile(const std::string &name)
{
    if (name == "-") {
        // TRANSLATORS: stands for a file's name, as in "Cannot write file standard output".
        shown_ = _("standard output");
        fd_ = STDOUT_FILENO;
        return;
    }
    target_ = LinkTarget(name);
    shown_ = AbsolutePath(name);
    struct stat existing {};
    const bool exists = ::stat(target_.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        errno = EISDIR;
        Fail(N_("Cannot create file {1}: {2}"), shown_);
    }
    // A file the user may not write stays as it is, as it would for an
    // in-place write, although the folder would let it be replaced.
    if (exists && S_ISREG(existing.st_mode) && ::access(target_.c_str(), W_OK) != 0)
        Fail(N_("Cannot create file {1}: {2}"), shown_);
    if (exists && !S_ISREG(existing.st_mode)) {
        // A pipe, a FIFO or a device: nothing to keep, so write straight to it.
        fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd_ < 0)
            Fail(N_("Cannot create file {1}: {2}"), shown_);
        ownsFd_ = true;
        return;
    }
    RemoveStaleTemporaries(target_);
    temporary_.emplace(target_, shown_);
    fd_ = temporary_->Descriptor();
    // The new file gets the old one's permissions, or the usual ones.
    temporary_->SetMode(exists ? existing.st_mode & 07777 : NewFileMode());
}

void OutputFile::Commit()
{
    if (temporary_) {
        temporary_->ReplaceTarget();
        temporary_.reset();
        fd_ = -1;
    } else if (ownsFd_) {
        ownsFd_ = false;
        if (::close(std::exchange(fd_, -1)) != 0)
            Fail(N_("Cannot write file {1}: {2}"), shown_);
    }
}

OutputFile::~OutputFile()
{
    if (ownsFd_)
        ::close(fd_);
}

} // namespace tonvera
