/*
 * Holds segment lengths and tone samples to exact numbers, so that a change in timing or rounding
 * shows at once. Lengths are checked at three sample rates, then the tone's ends and its crests.
 */
#include "Keying.h"

#include <gtest/gtest.h>

#include <vector>

namespace tonvera {
namespace {

TEST(Keying, SegmentSampleCountsFollowAccumulatedTime)
{
    struct Row {
        int ms;
        std::int64_t at11025, at22050, at44100;
    };
    // Where ms * rate / 1000 is whole, the accumulated time decides: 30 ms at
    // 44100 takes one more sample than the exact count, 180 ms does not.
    const Row rows[] = {
        {10, 111, 221, 442},         {30, 331, 662, 1324},         {60, 662, 1324, 2647},
        {90, 993, 1985, 3970},       {120, 1324, 2647, 5293},      {150, 1654, 3308, 6615},
        {180, 1985, 3970, 7938},     {300, 3308, 6615, 13230},     {600, 6615, 13230, 26460},
        {1800, 19845, 39690, 79380}, {3600, 39690, 79380, 158760},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.ms);
        EXPECT_EQ(SegmentSampleCount(row.ms, 11025), row.at11025);
        EXPECT_EQ(SegmentSampleCount(row.ms, 22050), row.at22050);
        EXPECT_EQ(SegmentSampleCount(row.ms, 44100), row.at44100);
    }
}

TEST(Keying, ToneAt800HzStartsAtZeroAndEndsOnItsLastPhase)
{
    // 30 ms at 800 Hz is 24 whole periods, 1323 samples; the 1324th falls on the phase where the
    // tone began, so it ends on 0.
    const std::vector<std::int16_t> tone = ToneSamples(30, KeyingSettings{});
    ASSERT_EQ(tone.size(), 1324u);
    EXPECT_EQ(std::vector<std::int16_t>(tone.begin(), tone.begin() + 8),
              (std::vector<std::int16_t>{0, 1863, 3703, 5494, 7214, 8840, 10351, 11728}));
    EXPECT_EQ(std::vector<std::int16_t>(tone.end() - 3, tone.end()),
              (std::vector<std::int16_t>{-3703, -1863, 0}));
}

TEST(Keying, HalfwayCrestsRoundToEven)
{
    KeyingSettings settings;
    settings.toneFrequency = 441; // a period of exactly 100 samples at 44100
    const std::vector<std::int16_t> tone = ToneSamples(300, settings);
    // The crest is a quarter period in, the trough 50 samples later.
    for (std::size_t crest = 25; crest < tone.size(); crest += 100) {
        // Half of 32767 is 16383.5, whose even neighbour is 16384. Rounding halves upward would
        // give -16383 in the troughs.
        EXPECT_EQ(tone[crest], 16384) << crest;
        // The last crest, 13225 of 13230 samples, has no trough after it.
        if (crest + 50 < tone.size()) {
            EXPECT_EQ(tone[crest + 50], -16384) << crest + 50;
        }
    }
}

} // namespace
} // namespace tonvera
