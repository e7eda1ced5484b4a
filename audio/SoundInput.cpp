#include "SoundInput.h"

#include "OutputFile.h"
#include "Translation.h"

#include "Errors.h"
#include "WriteAll.h"

#include <sndfile.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tonvera {

namespace {

constexpr std::size_t kFrames = 8192;

// Copies standard input to a temporary file that vanishes when closed.
std::FILE *CopiedInput(const std::string &shown)
{
    std::FILE *copy = std::tmpfile();
    if (!copy)
        throw FileError(Substituted(_("Cannot read {1}: {2}"), {shown, std::strerror(errno)}));
    char chunk[65536];
    for (;;) {
        const ssize_t count = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 || (count > 0 && !WriteAll(::fileno(copy), chunk, std::size_t(count)))) {
            const int error = errno;
            std::fclose(copy);
            throw FileError(Substituted(_("Cannot read {1}: {2}"), {shown, std::strerror(error)}));
        }
        if (count == 0)
            break;
    }
    if (std::fseek(copy, 0, SEEK_SET) != 0) {
        const int error = errno;
        std::fclose(copy);
        throw FileError(Substituted(_("Cannot read {1}: {2}"), {shown, std::strerror(error)}));
    }
    return copy;
}

// libsndfile reads a cut-off file's sound as far as it goes, and notes a
// sound chunk longer than the file in its log: "data : 2773008 (should be
// 199956)" (SSND in AIFF).
bool CutOff(SNDFILE *file)
{
    std::string log(16384, '\0');
    log.resize(std::size_t(sf_command(file, SFC_GET_LOG_INFO, log.data(), int(log.size()))));
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if ((line.starts_with("data : ") || line.starts_with("SSND : ")) &&
            line.find("(should be") != std::string::npos)
            return true;
    return false;
}

// Why libsndfile could not open a file: in the user's language where it
// does not know the format, the commonest reason; else its own words, set
// off as its.
std::string NotReadable(const std::string &shown)
{
    if (sf_error(nullptr) == SF_ERR_UNRECOGNISED_FORMAT)
        return Substituted(_("{1}: not a sound file libsndfile can read"), {shown});
    return Substituted(_("{1}: the sound file cannot be read (libsndfile: {2})"),
                       {shown, sf_strerror(nullptr)});
}

} // namespace

SoundInput::SoundInput(const std::string &name)
    : shown_(name == "-" ? _("standard input") : AbsolutePath(name))
{
    if (name == "-") {
        fd_ = STDIN_FILENO;
        if (::lseek(fd_, 0, SEEK_CUR) < 0) {
            copy_ = CopiedInput(shown_);
            fd_ = ::fileno(copy_);
        }
    } else {
        fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        owned_ = fd_ >= 0;
        struct stat info {};
        if (fd_ >= 0 && ::fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode))
            errno = EISDIR;
        else if (fd_ >= 0)
            errno = 0;
        if (errno != 0)
            throw FileError(
                Substituted(_("Cannot open file {1}: {2}"), {shown_, std::strerror(errno)}));
    }
    SF_INFO info{};
    file_ = sf_open_fd(fd_, SFM_READ, &info, SF_FALSE);
    if (!file_)
        throw FileError(NotReadable(shown_));
    channels_ = info.channels;
    rate_ = double(info.samplerate);
    endsEarly_ = CutOff(file_);
    frames_.resize(kFrames * std::size_t(channels_));
}

SoundInput::~SoundInput()
{
    if (file_)
        sf_close(file_);
    if (copy_)
        std::fclose(copy_);
    if (owned_)
        ::close(fd_);
}

void SoundInput::Read(std::vector<float> &block)
{
    const sf_count_t frames = sf_readf_float(file_, frames_.data(), sf_count_t(kFrames));
    if (frames < 0 || sf_error(file_) != SF_ERR_NO_ERROR)
        throw FileError(
            Substituted(_("Cannot read {1} (libsndfile: {2})"), {shown_, sf_strerror(file_)}));
    block.resize(std::size_t(frames));
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = frames_[i * std::size_t(channels_)];
}

} // namespace tonvera
