// The progress bar's estimate of the time left, at the pace so far, and
// each line drawn over the one before as a terminal shows it.

#include "ProgressBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The line a terminal shows after text, each character one column: a
// carriage return goes back to the start and what follows writes over it.
std::string Shown(const std::string &text)
{
    std::vector<std::string> line;
    std::size_t column = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == '\r') {
            column = 0;
            ++at;
            continue;
        }
        std::size_t length = 1;
        while (at + length < text.size() &&
               (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
            ++length;
        if (column == line.size())
            line.emplace_back();
        line[column++] = text.substr(at, length);
        at += length;
    }
    std::string shown;
    for (const std::string &character : line)
        shown += character;
    return shown;
}

TEST(ProgressBar, ALineDrawnOverALongerOneLeavesNothingOfIt)
{
    // Russian: "осталось" is longer than the blanks that once followed.
    const std::string earlier = "[###################################### ]  99 %  0:01 осталось";
    const std::string last = "[########################################] 100 %";
    EXPECT_EQ(Columns(earlier), 62u);
    std::string drawn = DrawnOver(earlier, 0);
    drawn += DrawnOver(last, Columns(earlier));
    std::string expected = last;
    expected.append(62 - 48, ' ');
    EXPECT_EQ(Shown(drawn), expected);
    drawn = DrawnOver("rendering: 9 characters", 0);
    drawn += DrawnOver("rendering: 10 characters", 23);
    EXPECT_EQ(Shown(drawn), "rendering: 10 characters") << "a longer line needs no blanks";
}

} // namespace
} // namespace tonvera::cli
