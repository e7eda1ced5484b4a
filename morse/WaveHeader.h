#pragma once

#include <array>
#include <cstdint>

namespace tonvera {

// The 44-byte header of a mono 16-bit PCM RIFF WAVE file.
struct TWaveHeader {
    std::uint32_t riffChunkSize;
    std::uint16_t formatTag;
    std::uint16_t channels;
    std::uint32_t sampleRate;
    std::uint32_t byteRate;
    std::uint16_t blockAlign;
    std::uint16_t bitsPerSample;
    std::uint32_t dataSize;
};

inline constexpr std::size_t kWaveHeaderBytes = 44;

// Largest even data size for which both the data size and the RIFF chunk
// size (data + 36) still fit in their unsigned 32-bit fields.
inline constexpr std::uint64_t kMaxDeclaredDataBytes = 0xFFFFFFDAu;

// The header written before the first sample: it declares 500 seconds of
// sound, so a file broken off by an error still opens in players.
TWaveHeader WaveHeader(std::int32_t sampleRate);

// Sets both size fields to the real number of sample bytes, clamped to what
// the fields can hold.
void DeclareDataSize(TWaveHeader &header, std::uint64_t dataBytes);

// The header as it stands in the file, little-endian whatever the host.
std::array<unsigned char, kWaveHeaderBytes> EncodeWaveHeader(const TWaveHeader &header);

} // namespace tonvera
