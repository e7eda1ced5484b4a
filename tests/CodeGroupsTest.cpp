#include "CodeGroups.h"
#include "MorseTable.h"

#include <gtest/gtest.h>

#include <set>

namespace tonvera {
namespace {

// A scripted source: always the same index, counting the draws.
struct FixedIndex {
    int index; // -1: the highest index of the set
    int *draws;
    int operator()(int n)
    {
        ++*draws;
        return index < 0 ? n - 1 : index;
    }
};

std::string Build(int kind, bool latin, int groups, int size, int index, int *draws = nullptr)
{
    int ignored = 0;
    return BuildCodeGroups(kind, latin, groups, size, FixedIndex{index, draws ? draws : &ignored});
}

TEST(CodeGroups, SetEndsAndSwappedNeighbours)
{
    struct Case {
        const char *name;
        int kind;
        bool latin;
        int index;
        char sign;
    };
    const Case cases[] = {
        {"digits start at 0", kDigitsOnly, false, 0, '0'},
        {"digits end at 9", kDigitsOnly, false, -1, '9'},
        {"digits ignore the Latin box", kDigitsOnly, true, -1, '9'},
        {"Latin starts at A", kLettersOnly, true, 0, 'A'},
        {"Latin W before V", kLettersOnly, true, 21, 'W'},
        {"Latin V after W", kLettersOnly, true, 22, 'V'},
        {"Latin ends at Z", kLettersOnly, true, -1, 'Z'},
        {"Cyrillic starts at A", kLettersOnly, false, 0, '\xC0'},
        {"Cyrillic soft sign before yery", kLettersOnly, false, 26, '\xDC'},
        {"Cyrillic yery after soft sign", kLettersOnly, false, 27, '\xDB'},
        {"Cyrillic ends at Ya", kLettersOnly, false, -1, '\xDF'},
        {"Latin mix: 1 after the letters", kDigitsAndLetters, true, 26, '1'},
        {"Latin mix ends at 0", kDigitsAndLetters, true, -1, '0'},
        {"Cyrillic mix: 1 after the letters", kDigitsAndLetters, false, 31, '1'},
        {"Cyrillic mix ends at 0", kDigitsAndLetters, false, -1, '0'},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Build(c.kind, c.latin, 1, 1, c.index), std::string(1, c.sign) + "  ");
    }
}

TEST(CodeGroups, EachSetHasOnlyItsSignsAndTheRightLength)
{
    struct Case {
        int kind;
        bool latin;
        std::size_t size;
        bool digits, latinLetters, cyrillicLetters;
    };
    const Case cases[] = {
        {kDigitsOnly, false, 10, true, false, false},
        {kLettersOnly, true, 26, false, true, false},
        {kLettersOnly, false, 31, false, false, true},
        {kDigitsAndLetters, true, 36, true, true, false},
        {kDigitsAndLetters, false, 41, true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.latin ? " Latin" : " Cyrillic"));
        const std::string_view set = SignSet(c.kind, c.latin);
        EXPECT_EQ(set.size(), c.size);
        EXPECT_EQ(std::set<char>(set.begin(), set.end()).size(), c.size) << "no sign twice";
        for (const char sign : set) {
            const auto code = static_cast<unsigned char>(sign);
            const bool digit = sign >= '0' && sign <= '9';
            const bool latin = sign >= 'A' && sign <= 'Z';
            const bool cyrillic = code >= 0xC0 && code <= 0xDF && code != 0xDA; // no hard sign
            EXPECT_TRUE((digit && c.digits) || (latin && c.latinLetters) ||
                        (cyrillic && c.cyrillicLetters))
                << "byte " << int(code);
            EXPECT_FALSE(FindPattern(sign).empty()) << "every sign can be keyed: " << int(code);
        }

        RandomSource random(7);
        for (const auto &[groups, size] : {std::pair{1, 1}, {2, 5}, {100, 10}}) {
            const std::string text =
                BuildCodeGroups(c.kind, c.latin, groups, size, std::ref(random));
            ASSERT_EQ(text.size(), std::size_t(groups * (size + 2)));
            for (int g = 0; g < groups; ++g) {
                const std::string group =
                    text.substr(std::size_t(g * (size + 2)), std::size_t(size + 2));
                EXPECT_EQ(group.substr(std::size_t(size)), "  ");
                EXPECT_EQ(group.substr(0, std::size_t(size)).find_first_not_of(set),
                          std::string::npos);
            }
        }
    }
}

TEST(CodeGroups, OneDrawPerSignAndCountsBelowOne)
{
    int draws = 0;
    EXPECT_EQ(Build(kDigitsOnly, false, 2, 5, 3, &draws), "33333  33333  ");
    EXPECT_EQ(draws, 10);

    draws = 0;
    EXPECT_EQ(Build(kDigitsOnly, false, 0, 5, 3, &draws), "");
    EXPECT_EQ(Build(kDigitsOnly, false, -4, 5, 3, &draws), "");
    EXPECT_EQ(Build(kDigitsOnly, false, 3, 0, 3, &draws), "      ");
    EXPECT_EQ(Build(kLettersOnly, true, 3, -1, 3, &draws), "      ");
    EXPECT_EQ(Build(3, false, 2, 5, 3, &draws), "") << "unknown kind";
    EXPECT_EQ(Build(-1, true, 2, 5, 3, &draws), "") << "unknown kind";
    EXPECT_EQ(draws, 0);
}

TEST(CodeGroups, ClockSeededSourceReachesEverySign)
{
    // 41 signs, 4000 draws: a sign missed by a fair source has odds below 1e-40.
    RandomSource random;
    const std::string text = BuildCodeGroups(kDigitsAndLetters, false, 400, 10, std::ref(random));
    const std::string_view set = SignSet(kDigitsAndLetters, false);
    EXPECT_EQ(std::set<char>(text.begin(), text.end()).size(), set.size() + 1) << "signs and blank";
}

TEST(CodeGroups, SameSeedSameText)
{
    RandomSource first(42), second(42);
    EXPECT_EQ(BuildCodeGroups(kLettersOnly, true, 20, 5, std::ref(first)),
              BuildCodeGroups(kLettersOnly, true, 20, 5, std::ref(second)));
}

// Worked out with an independent mt19937_64 written from the C++ standard
// (its 10,000th default output checked against the standard's value), taking
// index = raw % n after redrawing raw outputs below 2^64 mod n.
TEST(CodeGroups, ASeedGivesTheSameTextEverywhere)
{
    RandomSource latin(42);
    EXPECT_EQ(BuildCodeGroups(kDigitsAndLetters, true, 3, 5, std::ref(latin)),
              "57VGF  7EYKB  HSAK8  ");
    RandomSource cyrillic(42);
    EXPECT_EQ(BuildCodeGroups(kLettersOnly, false, 3, 5, std::ref(cyrillic)),
              "\xCE\xD8\xC3\xDC\xCB  \xD1\xC3\xC9\xC3\xC8  \xC5\xC6\xD8\xDD\xCF  ");
}

} // namespace
} // namespace tonvera
