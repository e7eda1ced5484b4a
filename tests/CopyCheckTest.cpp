#include "CopyCheck.h"
#include "KochOrder.h"
#include "MorseTable.h"

#include <gtest/gtest.h>

namespace tonvera {
namespace {

// "КМРСТ  12345  ABCDE" sent, "КМРСП  1245  ABCDE  XX" copied: Т taken for П,
// a missing 3 and an extra group of two signs.
TEST(CopyCheck, ScoresTheExampleLesson)
{
    const CopyCheck check =
        CheckCopy("\xCA\xCC\xD0\xD1\xD2  12345  ABCDE", "\xCA\xCC\xD0\xD1\xCF  1245  ABCDE  XX");
    EXPECT_EQ(check.sentGroups, 3);
    EXPECT_EQ(check.signs, 15);
    EXPECT_EQ(check.errors, 4);
    EXPECT_NEAR(check.accuracy, 73.33, 0.01);
    ASSERT_EQ(check.groups.size(), 4u);
    EXPECT_EQ(check.groups[0].errors, 1);
    EXPECT_EQ(check.groups[1].errors, 1);
    EXPECT_EQ(check.groups[2].errors, 0);
    EXPECT_EQ(check.groups[3].sent, "");
    EXPECT_EQ(check.groups[3].copied, "XX");
    EXPECT_EQ(check.groups[1].marks[2].kind, SignMark::Missing);
    EXPECT_EQ(check.groups[1].marks[2].sent, '3');
    ASSERT_EQ(check.confusions.size(), 2u) << "extra signs are errors, not confusions";
    EXPECT_EQ(check.confusions[0].count, 1);
}

TEST(CopyCheck, AMissedOrExtraGroupShiftsNothingAfterIt)
{
    struct Case {
        const char *name;
        const char *sent;
        const char *copied;
        int errors;
        std::vector<std::pair<std::string, std::string>> aligned;
    };
    const Case cases[] = {
        {"a group missed",
         "AAAAA BBBBB CCCCC",
         "AAAAA CCCCC",
         5,
         {{"AAAAA", "AAAAA"}, {"BBBBB", ""}, {"CCCCC", "CCCCC"}}},
        {"a group added",
         "AAAAA CCCCC",
         "AAAAA XYZ CCCCC",
         3,
         {{"AAAAA", "AAAAA"}, {"", "XYZ"}, {"CCCCC", "CCCCC"}}},
        {"small letters, line breaks and runs of blanks",
         "ABC\r\nDEF",
         "  abc   def\n",
         0,
         {{"ABC", "ABC"}, {"DEF", "DEF"}}},
        {"nothing copied", "AB CD", "", 4, {{"AB", ""}, {"CD", ""}}},
        {"the last group missed, ending as the one before",
         "KMURE SNAPE",
         "KMURE",
         5,
         {{"KMURE", "KMURE"}, {"SNAPE", ""}}},
        {"a group missed that ends as the one before",
         "KMURE SNAPE TTTTT",
         "KMURE TTTTT",
         5,
         {{"KMURE", "KMURE"}, {"SNAPE", ""}, {"TTTTT", "TTTTT"}}},
        {"a group missed that ends in two signs of the one before",
         "KMURE SNARE",
         "KMURE",
         5,
         {{"KMURE", "KMURE"}, {"SNARE", ""}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CopyCheck check = CheckCopy(c.sent, c.copied);
        EXPECT_EQ(check.errors, c.errors);
        std::vector<std::pair<std::string, std::string>> aligned;
        for (const AlignedGroup &group : check.groups)
            aligned.emplace_back(group.sent, group.copied);
        EXPECT_EQ(aligned, c.aligned);
    }
    EXPECT_EQ(CheckCopy("AB", "XXXXXXXX").accuracy, 0.0) << "never below 0";
    EXPECT_EQ(CheckCopy("", "").accuracy, 100.0);
}

TEST(CopyCheck, ConfusionsCountMostFrequentFirst)
{
    const CopyCheck check = CheckCopy("ES ES ES EH", "EH EH ES E");
    ASSERT_GE(check.confusions.size(), 2u);
    EXPECT_EQ(check.confusions[0].sent, 'S');
    EXPECT_EQ(check.confusions[0].copied, 'H');
    EXPECT_EQ(check.confusions[0].count, 2);
    EXPECT_EQ(check.confusions[1].sent, 'H');
    EXPECT_EQ(check.confusions[1].copied, '\0') << "missed";
}

// Each Cyrillic sign stands where the Latin one of the same code stands, and
// the signs only Cyrillic has come last.
TEST(KochOrder, CyrillicFollowsTheLatinOrderByCode)
{
    const std::string_view latin = KochOrder(true), cyrillic = KochOrder(false);
    ASSERT_EQ(latin, "KMURESNAPTLWIJZFOYVG5Q92H38B47C1D60X");
    ASSERT_EQ(cyrillic.size(), latin.size() + 5);
    for (std::size_t i = 0; i < latin.size(); ++i) {
        SCOPED_TRACE(latin[i]);
        EXPECT_EQ(FindPattern(cyrillic[i]), FindPattern(latin[i]));
        EXPECT_FALSE(FindPattern(cyrillic[i]).empty());
    }
    EXPECT_EQ(cyrillic.substr(latin.size()), "\xD7\xD8\xDE\xDF\xDD"); // Ч Ш Ю Я Э
    for (const char sign : cyrillic.substr(0, 20))
        EXPECT_TRUE(static_cast<unsigned char>(sign) >= 0xC0) << "Cyrillic letters, not Latin";
}

} // namespace
} // namespace tonvera
