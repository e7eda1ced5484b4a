#include "MorseWaveWriter.h"

#include "Errors.h"
#include "MorseTable.h"

#include <algorithm>
#include <array>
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

const KeyingSettings &Validated(const KeyingSettings &settings)
{
    ValidateKeyingSettings(settings);
    return settings;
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
    : name_(std::move(name)), settings_(Validated(settings)),
      header_(WaveHeader(settings_.sampleRate)),
      dotTone_(LittleEndianBytes(ToneSamples(settings_.dotLength, settings_))),
      dashTone_(LittleEndianBytes(ToneSamples(settings_.DashLength(), settings_))),
      elementGap_(SegmentSampleCount(settings_.dotLength, settings_.sampleRate)),
      signGap_(SegmentSampleCount(settings_.DashLength(), settings_.sampleRate)),
      blankPause_(SegmentSampleCount(2 * settings_.DashLength(), settings_.sampleRate)),
      zeros_(static_cast<std::size_t>(std::max(blankPause_, elementGap_ + signGap_)) * 2)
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
}

MorseWaveWriter::MorseWaveWriter(int fd, std::string name, const KeyingSettings &settings,
                                 std::uint64_t dataBytes)
    : MorseWaveWriter(settings, std::move(name))
{
    fd_ = fd;
    ownsFile_ = false;
    DeclareDataSize(header_, dataBytes);
    WriteHeader();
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

void MorseWaveWriter::KeyCharacter(char c)
{
    if (c == ' ') {
        AppendPause(blankPause_);
        return;
    }
    const std::string_view pattern = FindPattern(c);
    if (pattern.empty())
        return;
    for (const char element : pattern) {
        AppendTone(element == '.' ? dotTone_ : dashTone_);
        AppendPause(elementGap_);
    }
    AppendPause(signGap_);
}

void MorseWaveWriter::Finish()
{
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

void MorseWaveWriter::AppendTone(const std::vector<unsigned char> &samples)
{
    Append(samples.data(), samples.size());
    dataBytes_ += samples.size();
}

void MorseWaveWriter::AppendPause(std::int64_t samples)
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
    const std::string message = std::string(what) + " " + name_ + ": " + reason;
    failed_ = true;
    if (ownsFile_ && fd_ >= 0)
        CloseFile();
    fd_ = -1;
    throw FileError(message);
}

std::uint64_t KeyedDataBytes(std::string_view text, const KeyingSettings &settings)
{
    ValidateKeyingSettings(settings);
    const auto samples = [&](std::int32_t ms) {
        return static_cast<std::uint64_t>(SegmentSampleCount(ms, settings.sampleRate));
    };
    const std::uint64_t dot = samples(settings.dotLength);
    const std::uint64_t dash = samples(settings.DashLength());
    // Samples per byte value: each element is followed by a dot's gap, each
    // sign by a dash's gap.
    std::array<std::uint64_t, 256> perByte{};
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        const std::string_view pattern = FindPattern(c);
        for (const char element : pattern)
            perByte[byte] += (element == '.' ? dot : dash) + dot;
        if (!pattern.empty())
            perByte[byte] += dash;
    }
    perByte[static_cast<unsigned char>(' ')] = samples(2 * settings.DashLength());

    std::uint64_t total = 0;
    for (const char c : text)
        total += perByte[static_cast<unsigned char>(c)];
    return total * 2;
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
