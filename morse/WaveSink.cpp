#include "WaveSink.h"

#include "Errors.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <unistd.h>

namespace tonvera {

namespace {

// Large enough that the system call costs nothing next to the bytes moved.
constexpr std::size_t kFlushBytes = 4 << 20;
constexpr std::size_t kMaxPieces = IOV_MAX;
// Ten seconds at the highest rate: a longer pause takes a few pieces.
constexpr std::size_t kZeroBytes = 10 * 44100 * 2;

void AppendLittleEndian(std::span<const std::int16_t> samples, std::vector<unsigned char> &bytes)
{
    for (const std::int16_t sample : samples) {
        const auto bits = static_cast<std::uint16_t>(sample);
        bytes.push_back(static_cast<unsigned char>(bits & 0xFF));
        bytes.push_back(static_cast<unsigned char>(bits >> 8));
    }
}

} // namespace

WaveSink::WaveSink(int fd, std::string name, std::int32_t sampleRate,
                   std::optional<std::uint64_t> dataBytes)
    : fd_(fd), name_(std::move(name)), zeros_(kZeroBytes)
{
    pending_.reserve(kMaxPieces);
    TWaveHeader header = WaveHeader(sampleRate);
    if (dataBytes)
        DeclareDataSize(header, *dataBytes);
    const auto bytes = EncodeWaveHeader(header);
    Append(bytes.data(), bytes.size());
    Flush(); // a file broken off later still starts with a header
}

void WaveSink::Tone(const KeyedTone &tone)
{
    if (tone.id >= toneBytes_.size())
        toneBytes_.resize(tone.id + 1);
    std::vector<unsigned char> &bytes = toneBytes_[tone.id];
    // Ids restart with each keyer of a rising speed; a tone's samples
    // follow from its length alone.
    if (bytes.size() != tone.samples.size() * 2) {
        bytes.clear();
        AppendLittleEndian(tone.samples, bytes);
    }
    Append(bytes.data(), bytes.size());
    dataBytes_ += bytes.size();
}

void WaveSink::Pause(std::int64_t samples)
{
    auto bytes = static_cast<std::size_t>(samples) * 2;
    dataBytes_ += bytes;
    // Pauses in a row (element gap, sign gap, blanks) become one piece.
    if (!pending_.empty() && pending_.back().iov_base == zeros_.data()) {
        const std::size_t joined = std::min(bytes, zeros_.size() - pending_.back().iov_len);
        pending_.back().iov_len += joined;
        pendingBytes_ += joined;
        bytes -= joined;
    }
    for (; bytes > 0;) {
        const std::size_t piece = std::min(bytes, zeros_.size());
        Append(zeros_.data(), piece);
        bytes -= piece;
    }
}

void WaveSink::Samples(std::span<const std::int16_t> samples)
{
    // The pieces gathered so far point into this buffer's earlier bytes.
    Flush();
    samples_.clear();
    AppendLittleEndian(samples, samples_);
    Append(samples_.data(), samples_.size());
    dataBytes_ += samples_.size();
}

void WaveSink::Append(const unsigned char *bytes, std::size_t count)
{
    if (pending_.size() == kMaxPieces)
        Flush();
    pending_.push_back({const_cast<unsigned char *>(bytes), count});
    pendingBytes_ += count;
    if (pendingBytes_ >= kFlushBytes)
        Flush();
}

void WaveSink::Flush()
{
    WriteAll(pending_.data(), static_cast<int>(pending_.size()));
    pending_.clear();
    pendingBytes_ = 0;
}

void WaveSink::WriteAll(iovec *pieces, int count)
{
    while (count > 0) {
        ssize_t written = ::writev(fd_, pieces, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            throw FileError("Cannot write file", name_, std::strerror(errno));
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

} // namespace tonvera
