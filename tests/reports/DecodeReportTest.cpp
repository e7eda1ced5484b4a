// What decode --timing says of a rhythm: the signs that stray, and none
// named when none does.

#include "DecodeReport.h"

#include <gtest/gtest.h>

namespace tonvera {
namespace {

decode::TimingSummary Summary(std::vector<decode::TimingSign> straying)
{
    decode::TimingSummary timing;
    timing.signs = 15;
    timing.wpm = 20;
    timing.ratio = 3;
    timing.weight = 0.5;
    timing.straying = std::move(straying);
    return timing;
}

TEST(TimingText, NamesOnlyTheSignsThatStray)
{
    // Machine keying: every error is far below what two decimals show.
    const std::string even = TimingText(Summary({{"A", 3, 20, 0.001}, {"P", 3, 20, 0.0049}}));
    EXPECT_NE(even.find("The rhythm is even: no sign strays from it.\n"), std::string::npos)
        << even;
    EXPECT_EQ(even.find("Straying most"), std::string::npos) << even;

    const std::string uneven = TimingText(Summary({{"R", 3, 18, 0.31}, {"A", 3, 20, 0.002}}));
    EXPECT_NE(uneven.find("Straying most (error per element, in dots): R 0.31\n"),
              std::string::npos)
        << uneven;
}

} // namespace
} // namespace tonvera
