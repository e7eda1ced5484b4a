/*
 * Builds the WAV header as a struct, adjusts its sizes and serializes it byte by byte. WaveHeader
 * fills in a provisional length, DeclareDataSize may replace it, and EncodeWaveHeader turns the
 * result into file bytes. Both size fields must change together.
 */
#include "WaveHeader.h"

#include <algorithm>
#include <cstring>

namespace tonvera {

namespace {

constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kMono = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint32_t kDeclaredSeconds = 500;
// Everything in the file before the data, less the 8 bytes of "RIFF" and size.
constexpr std::uint32_t kRiffOverhead = 36;

// Advances through the buffer without a bounds check, so the caller provides room for everything
// written.
class LittleEndianWriter {
public:
    explicit LittleEndianWriter(unsigned char *out) : out_(out) {}

    // The array of 5 is four characters and the terminator, which is not copied.
    void Tag(const char (&fourCc)[5])
    {
        std::memcpy(out_, fourCc, 4);
        out_ += 4;
    }
    void U16(std::uint16_t value) { Bytes(value, 2); }
    void U32(std::uint32_t value) { Bytes(value, 4); }

private:
    void Bytes(std::uint32_t value, int count)
    {
        // Lowest byte first: 44100 (0xAC44) as 32 bits gives 44 AC 00 00.
        for (int i = 0; i < count; ++i)
            *out_++ = static_cast<unsigned char>(value >> (8 * i));
    }

    unsigned char *out_;
};

} // namespace

TWaveHeader WaveHeader(std::int32_t sampleRate)
{
    TWaveHeader header{};
    header.formatTag = kPcmFormat;
    header.channels = kMono;
    header.sampleRate = static_cast<std::uint32_t>(sampleRate);
    header.bitsPerSample = kBitsPerSample;
    header.blockAlign = kMono * kBitsPerSample / 8;
    header.byteRate = header.sampleRate * header.blockAlign;
    // At 44100 Hz: 2 bytes a sample, 88200 a second, 44100000 declared.
    header.dataSize = kDeclaredSeconds * header.byteRate;
    header.riffChunkSize = header.dataSize + kRiffOverhead;
    return header;
}

void DeclareDataSize(TWaveHeader &header, std::uint64_t dataBytes)
{
    // Clamped before narrowing, as a size of 4 GiB would otherwise wrap to 0.
    header.dataSize = static_cast<std::uint32_t>(std::min(dataBytes, kMaxDeclaredDataBytes));
    header.riffChunkSize = header.dataSize + kRiffOverhead;
}

std::array<unsigned char, kWaveHeaderBytes> EncodeWaveHeader(const TWaveHeader &header)
{
    std::array<unsigned char, kWaveHeaderBytes> bytes{};
    LittleEndianWriter out(bytes.data());
    out.Tag("RIFF");
    out.U32(header.riffChunkSize);
    out.Tag("WAVE");
    out.Tag("fmt ");
    // The length of the six format fields that follow: 2 + 2 + 4 + 4 + 2 + 2.
    out.U32(16);
    out.U16(header.formatTag);
    out.U16(header.channels);
    out.U32(header.sampleRate);
    out.U32(header.byteRate);
    out.U16(header.blockAlign);
    out.U16(header.bitsPerSample);
    out.Tag("data");
    out.U32(header.dataSize);
    return bytes;
}

} // namespace tonvera
