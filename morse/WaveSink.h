#pragma once

// A 16-bit mono WAV stream to a descriptor. Segments of the same length
// have the same samples, so each distinct tone is turned into bytes once
// and every pause points into one block of zeros; the sink gathers
// references to them and hands four megabytes at a time to the system in
// one gathered write. Memory stays the same however long the text is.

#include "SoundSink.h"
#include "WaveHeader.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <sys/uio.h>

namespace tonvera {

class WaveSink final : public SoundSink {
public:
    // Writes the header to fd, which stays the caller's: it declares
    // dataBytes (KeyedDataBytes of the whole text) from the first byte, so
    // nothing needs to seek and a pipe gets the same bytes as a file; with
    // no dataBytes, 500 seconds, for a file whose header is set at the end.
    // name is the file's name in errors. Throws FileError.
    WaveSink(int fd, std::string name, std::int32_t sampleRate,
             std::optional<std::uint64_t> dataBytes);

    WaveSink(const WaveSink &) = delete;
    WaveSink &operator=(const WaveSink &) = delete;

    void Tone(const KeyedTone &tone) override;
    void Pause(std::int64_t samples) override;
    void Samples(std::span<const std::int16_t> samples) override;

    // Writes what is gathered. Throws FileError.
    void Flush();

    // The sample bytes received so far.
    std::uint64_t DataBytes() const { return dataBytes_; }

private:
    void Append(const unsigned char *bytes, std::size_t count);
    void WriteAll(iovec *pieces, int count);

    int fd_;
    std::string name_;
    std::uint64_t dataBytes_ = 0;
    // Little-endian samples by tone id; a deque, as pending pieces point into them.
    std::deque<std::vector<unsigned char>> toneBytes_;
    std::vector<unsigned char> zeros_;   // longer pauses take several pieces of it
    std::vector<unsigned char> samples_; // the bytes of Samples, until written
    std::vector<iovec> pending_;         // pieces not yet written, in file order
    std::size_t pendingBytes_ = 0;
};

} // namespace tonvera
