/*
 * Compares the encoded WAVE header byte by byte with little-endian values, first whole at one
 * rate, then only in the fields that depend on the rate. A fresh header declares a fixed 500
 * seconds of 16-bit mono sound; DeclareDataSize then replaces both size fields with the real
 * length, limited to what 32 bits can hold.
 */
#include "WaveHeader.h"

#include <gtest/gtest.h>

#include <vector>

namespace tonvera {
namespace {

std::vector<unsigned char> Bytes(const TWaveHeader &header, std::size_t from, std::size_t count)
{
    const auto all = EncodeWaveHeader(header);
    // No bounds check here: from + count must stay within the encoded header.
    return {all.begin() + from, all.begin() + from + count};
}

TEST(WaveHeader, At44100DeclaresFiveHundredSeconds)
{
    // The data size is 44100 × 2 bytes × 500 s = 44,100,000 = 0x02A0E9A0; the RIFF size is 36
    // more, 0x02A0E9C4.
    const std::vector<unsigned char> expected = {
        0x52, 0x49, 0x46, 0x46, 0xC4, 0xE9, 0xA0, 0x02, 0x57, 0x41, 0x56, 0x45, 0x66, 0x6D, 0x74,
        0x20, 0x10, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x44, 0xAC, 0x00, 0x00, 0x88, 0x58,
        0x01, 0x00, 0x02, 0x00, 0x10, 0x00, 0x64, 0x61, 0x74, 0x61, 0xA0, 0xE9, 0xA0, 0x02};
    EXPECT_EQ(Bytes(WaveHeader(44100), 0, 44), expected);
}

TEST(WaveHeader, OtherRatesChangeRateAndSizes)
{
    struct Case {
        int rate;
        std::vector<unsigned char> format, riffSize, dataSize;
    };
    const Case cases[] = {
        {11025,
         {0x11, 0x2B, 0, 0, 0x22, 0x56, 0, 0, 0x02, 0, 0x10, 0},
         {0x8C, 0x3A, 0xA8, 0x00},
         {0x68, 0x3A, 0xA8, 0x00}},
        {22050,
         {0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 0x02, 0, 0x10, 0},
         {0xF4, 0x74, 0x50, 0x01},
         {0xD0, 0x74, 0x50, 0x01}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rate);
        const TWaveHeader header = WaveHeader(c.rate);
        // Twelve bytes from offset 24: sample rate, bytes per second, bytes per sample frame, bits
        // per sample.
        EXPECT_EQ(Bytes(header, 24, 12), c.format);
        EXPECT_EQ(Bytes(header, 4, 4), c.riffSize);
        EXPECT_EQ(Bytes(header, 40, 4), c.dataSize);
    }
}

TEST(WaveHeader, DeclaresRealSizeClampedToThirtyTwoBits)
{
    struct Case {
        const char *name;
        std::uint64_t dataBytes;
        std::uint32_t declared;
    };
    // The RIFF size, 36 above the data size, reaches the limit first: 0xFFFFFFDA + 36 = 0xFFFFFFFE
    // still fits, while 0xFFFFFFDC + 36 would be 2^32.
    const Case cases[] = {
        {"no samples", 0, 0},
        {"letter E", 13236, 13236},
        {"largest that fits both fields", 0xFFFFFFDAu, 0xFFFFFFDAu},
        {"riff size would overflow", 0xFFFFFFDCu, 0xFFFFFFDAu},
        {"past four gigabytes", 5'000'000'000u, 0xFFFFFFDAu},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TWaveHeader header = WaveHeader(44100);
        DeclareDataSize(header, c.dataBytes);
        EXPECT_EQ(header.dataSize, c.declared);
        // Summed in 64 bits, so a RIFF size that wrapped round could not match.
        EXPECT_EQ(header.riffChunkSize, std::uint64_t(c.declared) + 36);
        EXPECT_EQ(header.sampleRate, 44100u) << "only the sizes change";
    }
}

} // namespace
} // namespace tonvera
