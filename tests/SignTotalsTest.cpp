// Each sign's counts over lessons, letters of one code together.

#include "SignTotals.h"

#include <gtest/gtest.h>

namespace tonvera {
namespace {

TEST(SignTotals, SumsOneCodeAndSortsWeakestFirst)
{
    // M and the Cyrillic М have one code; the full stop and the comma are
    // two signs, though neither has a code among the window's signs.
    const SignRecord records[] = {{'K', 4, 0}, {'M', 6, 1},    {'U', 6, 2},
                                  {'.', 3, 3}, {'\xCC', 2, 0}, {',', 2, 0}};
    const std::vector<SignTotal> totals = TotalsByCode(records);
    struct Expected {
        std::string signs;
        int sent, wrong;
        double accuracy;
    };
    const Expected expected[] = {{".", 3, 3, 0},
                                 {"U", 6, 2, 100.0 * 4 / 6},
                                 {"M\xCC", 8, 1, 87.5},
                                 {"K", 4, 0, 100},
                                 {",", 2, 0, 100}};
    ASSERT_EQ(totals.size(), std::size(expected));
    for (std::size_t i = 0; i < totals.size(); ++i) {
        SCOPED_TRACE(expected[i].signs);
        EXPECT_EQ(totals[i].signs, expected[i].signs);
        EXPECT_EQ(totals[i].sent, expected[i].sent);
        EXPECT_EQ(totals[i].wrong, expected[i].wrong);
        EXPECT_DOUBLE_EQ(totals[i].accuracy, expected[i].accuracy);
    }
}

} // namespace
} // namespace tonvera
