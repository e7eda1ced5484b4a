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
    ASSERT_EQ(weights, (std::vector<int>{12, 12, 36, 12, 12})) << "U's 55 held to 3 x 12";
    RandomSource random(18);
    const std::string text = BuildWeightedGroups(signs, weights, 100, 10, std::ref(random));
    const auto count = [&](char sign) { return std::count(text.begin(), text.end(), sign); };
    // 1,000 draws: U expected 1000 x 36/84 = 429, each other sign 143; the
    // bounds are five standard deviations and more away.
    EXPECT_GT(count('U'), 350);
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

// The share of each sign in draws of the weights, for a lesson of signs at
// one Koch level: the newest sign at most twice as often as the others on
// average, a weak sign at most three times.
TEST(AdaptiveDraw, NoSignCrowdsOutTheOthers)
{
    struct Case {
        const char *fault;
        std::string signs;
        std::vector<SignRecord> recent;
        std::optional<char> newest;
        std::vector<int> weights; // 10 + 90 x (wrong + 1) / (sent + 2), then held
        char favoured;
        double share; // the favoured sign's share of the draws
    };
    // K, M... copied right 50 times of 50 weigh 10 + 90/52 = 12.
    const auto known = [](std::string_view signs) {
        std::vector<SignRecord> recent;
        for (const char sign : signs)
            recent.push_back({sign, 50, 0});
        return recent;
    };
    const Case cases[] = {
        // Level 3, У new: 55 held to 2 x 12; 24 of 48 is 1/2 of the draws,
        // twice each other sign's 1/4 (today 55/79: 70 %).
        {"the new sign of level 3 took 28 of 50 draws",
         "KM\xD3",
         known("KM"),
         '\xD3',
         {12, 12, 24},
         '\xD3',
         24.0 / 48},
        // Level 12, В new: 24 of 156, 15.4 %, under twice an even share
        // (16.7 %; today 55/187: 29 %).
        {"the new sign of level 12 took 22 %",
         "KMURESNAPTL\xC2",
         known("KMURESNAPTL"),
         '\xC2',
         {12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 24},
         '\xC2',
         24.0 / 156},
        // Level 5, K wrong every time: 10 + 90 x 51/52 = 98 held to 3 x 12;
        // 36 of 84 (today 98/146: 67 %).
        {"a weak sign took two draws of three",
         "KMURE",
         [&] {
             std::vector<SignRecord> recent = known("MURE");
             recent.push_back({'K', 50, 50});
             return recent;
         }(),
         'E',
         {36, 12, 12, 12, 12},
         'K',
         36.0 / 84},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        const std::vector<int> weights = SignWeights(c.signs, c.recent, c.newest);
        EXPECT_EQ(weights, c.weights);
        RandomSource random(7);
        constexpr int kDraws = 12000;
        const std::string text =
            BuildWeightedGroups(c.signs, weights, kDraws / 10, 10, std::ref(random));
        const double share = double(std::count(text.begin(), text.end(), c.favoured)) / kDraws;
        // Five standard deviations of a share near 1/2 in 12,000 draws.
        EXPECT_NEAR(share, c.share, 0.023);
    }
}

} // namespace
} // namespace tonvera
