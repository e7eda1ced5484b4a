// Lessons weighted towards the signs a learner gets wrong.

#include "AdaptiveDraw.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tonvera {
namespace {

TEST(AdaptiveDraw, WeighsEachSignByItsRecentErrorRate)
{
    // K never wrong in 20 (10 + 90/22), M wrong half the time, U never sent
    // (counted as half wrong); the history's Latin R counts for the Cyrillic
    // Р of the same code, wrong every time in 4 (10 + 90 x 5/6).
    const SignRecord recent[] = {{'K', 20, 0}, {'M', 10, 5}, {'R', 4, 4}};
    EXPECT_EQ(SignWeights("KMU\xD0", recent), (std::vector<int>{14, 55, 55, 85}));
    EXPECT_EQ(SignWeights("KM", {}), (std::vector<int>{55, 55})) << "no history: all alike";
}

TEST(AdaptiveDraw, DrawsAWeakSignMoreOftenAndNeverDropsOne)
{
    const std::string signs = "KMURE";
    const SignRecord recent[] = {
        {'K', 50, 0}, {'M', 50, 0}, {'U', 50, 25}, {'R', 50, 0}, {'E', 50, 0}};
    const std::vector<int> weights = SignWeights(signs, recent);
    ASSERT_EQ(weights, (std::vector<int>{12, 12, 55, 12, 12}));
    RandomSource random(18);
    const std::string text = BuildWeightedGroups(signs, weights, 100, 10, std::ref(random));
    const auto count = [&](char sign) { return std::count(text.begin(), text.end(), sign); };
    // 1,000 draws: U expected 1000 x 55/103 = 534, each other sign 117; the
    // bounds are five standard deviations and more away.
    EXPECT_GT(count('U'), 450);
    for (const char sign : std::string("KMRE")) {
        SCOPED_TRACE(sign);
        EXPECT_GT(count(sign), 40) << "never dropped";
        EXPECT_LT(count(sign), 200);
    }
    EXPECT_EQ(text.size(), 100u * 12);

    RandomSource again(18);
    EXPECT_EQ(BuildWeightedGroups(signs, weights, 100, 10, std::ref(again)), text)
        << "the same seed and history give the same lesson";
}

} // namespace
} // namespace tonvera
