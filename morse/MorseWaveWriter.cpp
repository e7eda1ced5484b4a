#include "MorseWaveWriter.h"

#include "Errors.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tonvera {

namespace {

// Large enough that the system call costs nothing next to the bytes moved.
constexpr std::size_t kFlushBytes = 4 << 20;
constexpr std::size_t kMaxPieces = IOV_MAX;

std::vector<unsigned char> LittleEndianBytes(const std::vector<std::int16_t> &samples)
{
    std::vector<unsigned char> bytes;
    bytes.reserve(samples.size() * 2);
    for (const std::int16_t sample : samples) {
        const auto bits = static_cast<std::uint16_t>(sample);
        bytes.push_back(static_cast<unsigned char>(bits & 0xFF));
        bytes.push_back(static_cast<unsigned char>(bits >> 8));
    }
    return bytes;
}

// Fixed when the file is created: a file dialog may change the working
// folder while the write runs, and errors must name the file written.
std::string AbsoluteName(const std::filesystem::path &path)
{
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    return (absolute.empty() ? path : absolute).string();
}

} // namespace

MorseWaveWriter::MorseWaveWriter(const KeyingSettings &settings, std::string name)
    : name_(std::move(name)), keyer_(settings), header_(WaveHeader(settings.sampleRate)),
      zeros_(static_cast<std::size_t>(keyer_.LongestPause()) * 2)
{
    pending_.reserve(kMaxPieces);
}

MorseWaveWriter::MorseWaveWriter(std::filesystem::path path, const KeyingSettings &settings)
    : MorseWaveWriter(settings, AbsoluteName(path))
{
    // The working folder follows the file dialogs and may be a shared one:
    // a symlink planted there must not redirect the write, and a pipe must
    // not hold the window until someone reads it.
    fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                 0666);
    if (fd_ < 0)
        Fail("Cannot create file");
    struct stat info {};
    if (::fstat(fd_, &info) != 0)
        Fail("Cannot create file");
    if (!S_ISREG(info.st_mode))
        Fail("Cannot create file", "Not a regular file");
    WriteHeader(); // a file broken off later still starts with a header
    keyer_.Start(*this);
}

MorseWaveWriter::MorseWaveWriter(int fd, std::string name, const KeyingSettings &settings,
                                 std::uint64_t dataBytes)
    : MorseWaveWriter(settings, std::move(name))
{
    fd_ = fd;
    ownsFile_ = false;
    DeclareDataSize(header_, dataBytes);
    WriteHeader();
    keyer_.Start(*this);
}

MorseWaveWriter::~MorseWaveWriter()
{
    if (fd_ < 0)
        return;
    if (!failed_) {
        try {
            Flush();
        } catch (const FileError &) {
            // Nothing to report to here; what reached the file stays.
        }
    }
    if (ownsFile_)
        CloseFile();
}

void MorseWaveWriter::Finish()
{
    keyer_.Finish(*this);
    Flush();
    if (!ownsFile_) {
        fd_ = -1;
        return;
    }
    DeclareDataSize(header_, dataBytes_);
    const auto header = EncodeWaveHeader(header_);
    if (::pwrite(fd_, header.data(), header.size(), 0) != static_cast<ssize_t>(header.size()))
        Fail("Cannot write file");
    if (::close(std::exchange(fd_, -1)) != 0)
        Fail("Cannot close file");
}

void MorseWaveWriter::Append(const unsigned char *bytes, std::size_t count)
{
    if (pending_.size() == kMaxPieces)
        Flush();
    pending_.push_back({const_cast<unsigned char *>(bytes), count});
    pendingBytes_ += count;
    if (pendingBytes_ >= kFlushBytes)
        Flush();
}

void MorseWaveWriter::Tone(const KeyedTone &tone)
{
    if (tone.id >= toneBytes_.size())
        toneBytes_.resize(tone.id + 1);
    std::vector<unsigned char> &bytes = toneBytes_[tone.id];
    if (bytes.size() != tone.samples.size() * 2)
        bytes = LittleEndianBytes(tone.samples);
    Append(bytes.data(), bytes.size());
    dataBytes_ += bytes.size();
}

void MorseWaveWriter::Pause(std::int64_t samples)
{
    const auto bytes = static_cast<std::size_t>(samples) * 2;
    dataBytes_ += bytes;
    // Pauses in a row (element gap, sign gap, blanks) become one piece.
    if (!pending_.empty() && pending_.back().iov_base == zeros_.data() &&
        pending_.back().iov_len + bytes <= zeros_.size()) {
        pending_.back().iov_len += bytes;
        pendingBytes_ += bytes;
        return;
    }
    Append(zeros_.data(), bytes);
}

void MorseWaveWriter::Flush()
{
    if (fd_ < 0)
        throw std::logic_error("the WAV writer has already closed its file");
    WriteAll(pending_.data(), static_cast<int>(pending_.size()));
    pending_.clear();
    pendingBytes_ = 0;
}

void MorseWaveWriter::WriteAll(iovec *pieces, int count)
{
    while (count > 0) {
        ssize_t written = ::writev(fd_, pieces, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            Fail("Cannot write file");
        }
        // A short write: skip what went out and go on with the rest.
        while (count > 0 && static_cast<std::size_t>(written) >= pieces->iov_len) {
            written -= static_cast<ssize_t>(pieces->iov_len);
            ++pieces;
            --count;
        }
        if (count > 0) {
            pieces->iov_base = static_cast<unsigned char *>(pieces->iov_base) + written;
            pieces->iov_len -= static_cast<std::size_t>(written);
        }
    }
}

void MorseWaveWriter::WriteHeader()
{
    const auto header = EncodeWaveHeader(header_);
    Append(header.data(), header.size());
    Flush();
}

void MorseWaveWriter::CloseFile()
{
    ::close(std::exchange(fd_, -1));
}

void MorseWaveWriter::Fail(const char *what)
{
    Fail(what, std::strerror(errno));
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
