#include "MorseWaveWriter.h"

#include "Errors.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tonvera {

namespace {

// Fixed when the file is created: a file dialog may change the working
// folder while the write runs, and errors must name the file written.
std::string AbsoluteName(const std::filesystem::path &path)
{
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    return (absolute.empty() ? path : absolute).string();
}

} // namespace

MorseWaveWriter::MorseWaveWriter(const KeyingSettings &settings)
    : keyer_(settings), sampleRate_(settings.sampleRate)
{
}

MorseWaveWriter::MorseWaveWriter(std::filesystem::path path, const KeyingSettings &settings)
    : MorseWaveWriter(settings)
{
    name_ = AbsoluteName(path);
    // The working folder follows the file dialogs and may be a shared one:
    // a symlink planted there must not redirect the write, and a pipe must
    // not hold the window until someone reads it.
    fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                 0666);
    if (fd_ < 0)
        Fail("Cannot create file", std::strerror(errno));
    struct stat info {};
    if (::fstat(fd_, &info) != 0)
        Fail("Cannot create file", std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        Fail("Cannot create file", "Not a regular file");
    Guarded([&] {
        sink_.emplace(fd_, name_, sampleRate_, std::nullopt);
        keyer_.Start(*sink_);
    });
}

MorseWaveWriter::MorseWaveWriter(int fd, std::string name, const KeyingSettings &settings,
                                 std::uint64_t dataBytes)
    : MorseWaveWriter(settings)
{
    name_ = std::move(name);
    fd_ = fd;
    ownsFile_ = false;
    Guarded([&] {
        sink_.emplace(fd_, name_, sampleRate_, dataBytes);
        keyer_.Start(*sink_);
    });
}

MorseWaveWriter::~MorseWaveWriter()
{
    if (fd_ < 0)
        return;
    if (!failed_) {
        try {
            sink_->Flush();
        } catch (const FileError &) {
            // Nothing to report to here; what reached the file stays.
        }
    }
    if (ownsFile_)
        CloseFile();
}

template <typename Step> void MorseWaveWriter::Guarded(Step step)
{
    if (fd_ < 0)
        throw std::logic_error("the WAV writer has already closed its file");
    try {
        step();
    } catch (const FileError &) {
        failed_ = true;
        if (ownsFile_)
            CloseFile();
        fd_ = -1;
        throw;
    }
}

void MorseWaveWriter::KeyCharacter(char c)
{
    Guarded([&] { keyer_.Key(c, *sink_); });
}

void MorseWaveWriter::Finish()
{
    Guarded([&] {
        keyer_.Finish(*sink_);
        sink_->Flush();
    });
    if (!ownsFile_) {
        fd_ = -1;
        return;
    }
    TWaveHeader header = WaveHeader(sampleRate_);
    DeclareDataSize(header, sink_->DataBytes());
    const auto bytes = EncodeWaveHeader(header);
    if (::pwrite(fd_, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
        Fail("Cannot write file", std::strerror(errno));
    if (::close(std::exchange(fd_, -1)) != 0)
        Fail("Cannot close file", std::strerror(errno));
}

void MorseWaveWriter::CloseFile()
{
    ::close(std::exchange(fd_, -1));
}

void MorseWaveWriter::Fail(const char *what, const char *reason)
{
    FileError error(what, name_, reason);
    failed_ = true;
    if (ownsFile_ && fd_ >= 0)
        CloseFile();
    fd_ = -1;
    throw error;
}

void RenderText(std::string_view text, const std::filesystem::path &path,
                const KeyingSettings &settings)
{
    MorseWaveWriter writer(path, settings);
    for (const char c : text)
        writer.KeyCharacter(c);
    writer.Finish();
}

} // namespace tonvera
