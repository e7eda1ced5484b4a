#include "NominalClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace tonvera {
namespace {

// Boundaries round to the nearest sample, halves to the even one, and are
// counted from the start, so the segments' rounding never adds up.
TEST(NominalClock, EndsEachSegmentOnTheNearestSample)
{
    struct Case {
        const char *name;
        std::int64_t ticksPerSecond;
        std::int32_t rate;
        std::vector<std::int64_t> ticks, samples;
    };
    const Case cases[] = {
        {"halves go to the even sample: 0.5, 1, 1.5, 2 end at 0, 1, 2, 2",
         2,
         1,
         {1, 1, 1, 1},
         {0, 1, 1, 0}},
        {"thirds: 1/3, 2/3, 1 end at 0, 1, 1", 3, 1, {1, 1, 1}, {0, 1, 0}},
        {"a 60 WPM dot at 11025 is 220.5 samples", 50, 11025, {1, 1, 1, 1}, {220, 221, 221, 220}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NominalClock clock(c.ticksPerSecond, c.rate);
        std::vector<std::int64_t> samples;
        for (const std::int64_t ticks : c.ticks)
            samples.push_back(clock.Advance(ticks));
        EXPECT_EQ(samples, c.samples);
    }
}

TEST(NominalClock, KeepsExactOverAThousandHours)
{
    // Farnsworth 13 of 28 WPM ticks 19 * 13 * 28 times a millisecond; ticks
    // times rate would pass 2^63 after some 8400 hours, seconds apart never.
    const std::int64_t ticksPerSecond = 19 * 13 * 28 * 1000;
    NominalClock clock(ticksPerSecond, 44100);
    const std::int64_t hour = 3600 * ticksPerSecond;
    std::int64_t total = 0;
    for (int i = 0; i < 10000; ++i)
        total += clock.Advance(hour);
    EXPECT_EQ(total, 10000LL * 3600 * 44100);
    EXPECT_EQ(clock.Advance(ticksPerSecond / 2), 22050);
}

} // namespace
} // namespace tonvera
