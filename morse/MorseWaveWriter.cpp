#include "MorseWaveWriter.h"

#include "Errors.h"
#include "MorseTable.h"
#include "SampleRate.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string>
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

} // namespace

MorseWaveWriter::MorseWaveWriter(std::filesystem::path path, const KeyingSettings &settings)
    : path_(std::move(path)), header_(WaveHeader(settings.sampleRate)),
      dotTone_(LittleEndianBytes(ToneSamples(settings.dotLength, settings))),
      dashTone_(LittleEndianBytes(ToneSamples(settings.DashLength(), settings))),
      elementGap_(SegmentSampleCount(settings.dotLength, settings.sampleRate)),
      signGap_(SegmentSampleCount(settings.DashLength(), settings.sampleRate)),
      blankPause_(SegmentSampleCount(2 * settings.DashLength(), settings.sampleRate)),
      zeros_(static_cast<std::size_t>(std::max(blankPause_, elementGap_ + signGap_)) * 2)
{
    if (!IsAllowedSampleRate(settings.sampleRate))
        throw std::invalid_argument("sample rate must be 11025, 22050 or 44100");
    pending_.reserve(kMaxPieces);
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0)
        Fail("Cannot create file");
    const auto header = EncodeWaveHeader(header_);
    Append(header.data(), header.size());
    Flush(); // a file broken off later still starts with a header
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

void MorseWaveWriter::CloseFile()
{
    ::close(std::exchange(fd_, -1));
}

void MorseWaveWriter::Fail(const char *what)
{
    const int error = errno;
    failed_ = true;
    if (fd_ >= 0)
        CloseFile();
    std::error_code ignored;
    const std::filesystem::path shown = std::filesystem::absolute(path_, ignored);
    throw FileError(std::string(what) + " " + (shown.empty() ? path_ : shown).string() + ": " +
                    std::strerror(error));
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
