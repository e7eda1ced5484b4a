// The progress bar's estimate of the time left, at the pace so far.

#include "ProgressBar.h"

#include <gtest/gtest.h>

namespace tonvera::cli {
namespace {

TEST(ProgressBar, EstimatesTheTimeLeftAtThePaceSoFar)
{
    struct Case {
        const char *fault;
        std::uint64_t done, total;
        double elapsed;
        const char *left;
    };
    // Time left is elapsed × (total − done) / done: 25 of 100 in 10 s gives 10 × 75 / 25 = 30 s.
    // The two rounding rows sit either side of half a second: 1.2 × 1 / 3 = 0.4 shows 0:00, 1.2 ×
    // 1 / 2 = 0.6 shows 0:01. An empty text means no estimate.
    const Case cases[] = {
        {"a quarter in 10 s leaves 30 s", 25, 100, 10, "0:30 left"},
        {"minutes and seconds", 1, 3600, 1, "59:59 left"},
        {"hours past an hour", 1, 7200, 1, "1:59:59 left"},
        {"rounded to the nearest second", 3, 4, 1.2, "0:00 left"},
        {"rounded up past half a second", 2, 3, 1.2, "0:01 left"},
        {"a guess before a second has passed jumps about", 50, 100, 0.5, ""},
        {"nothing done gives no pace", 0, 100, 5, ""},
        {"all done leaves nothing to say", 100, 100, 5, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        EXPECT_EQ(TimeLeft(c.done, c.total, c.elapsed), c.left);
    }
}

} // namespace
} // namespace tonvera::cli
