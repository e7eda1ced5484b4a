// Copies as learners write them, scored by what was heard: blanks ignored,
// letters of one code the same sign, unkeyed characters never expected.

#include "CopyCheck.h"
#include "SignAlignment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace tonvera {
namespace {

constexpr const char *kFiveGroups = "KMURE  SNAPT  LWIJZ  FOYVG  KMRSE";

struct Copy {
    const char *fault; // what the check used to get wrong with this copy
    const char *sent;
    const char *copied;
    int errors;
    double accuracy;
};

// Cyrillic in Windows-1251: КМУРЕ СНАПТ, кмуре снапт, ЁЛКА ОБЪЕМ, ЛКА ОБЕМ.
const Copy kCopies[] = {
    {"two groups run together cost their signs", kFiveGroups, "KMURE SNAPTLWIJZ FOYVG KMRSE", 0,
     100},
    {"shifted group boundaries cost every group", kFiveGroups, "KMUR ESNAP TLWIJ ZFOYV GKMRSE", 0,
     100},
    {"a blank where a sign was missed cost the whole group", kFiveGroups,
     "KMURE SNAPT LW JZ FOYVG KMRSE", 1, 96},
    {"small Cyrillic letters in the copy were no signs",
     "\xCA\xCC\xD3\xD0\xC5  \xD1\xCD\xC0\xCF\xD2", "\xEA\xEC\xF3\xF0\xE5 \xF1\xED\xE0\xEF\xF2", 0,
     100},
    {"Latin letters of the same codes were other signs",
     "\xCA\xCC\xD3\xD0\xC5  \xD1\xCD\xC0\xCF\xD2", "KMURE SNAPT", 0, 100},
    {"unkeyed punctuation, \xA8 and \xDA were expected in the copy",
     "KMURE, SNAPT. \xA8\xCB\xCA\xC0 \xCE\xC1\xDA\xC5\xCC",
     "KMURE SNAPT \xCB\xCA\xC0 \xCE\xC1\xC5\xCC", 0, 100},
};

TEST(CopyCheckBySigns, ScoresCopiesAsTheyWereHeard)
{
    for (const Copy &copy : kCopies) {
        SCOPED_TRACE(copy.fault);
        const CopyCheck check = CheckCopy(copy.sent, copy.copied);
        EXPECT_EQ(check.errors, copy.errors);
        EXPECT_DOUBLE_EQ(check.accuracy, copy.accuracy);
        EXPECT_TRUE(check.exact);
    }
}

struct OnAirCopy {
    const char *fault;
    SignTable table;
    const char *sent;
    const char *copied;
    int signs;
    int errors;
};

// Procedure signs are one sign each, whatever way the copy writes them; on
// the air small Cyrillic letters, \xA8 and \xDA are keyed as capitals, \xC5
// and \xDC.
const OnAirCopy kOnAirCopies[] = {
    {"each procedure sign was two letters and its character two wrong signs",
     SignTable::International, "UR RST 599 <BT> NAME IVAN <BT> HW? <KN>",
     "UR RST 599 = NAME IVAN = HW? (", 22, 0},
    {"a procedure sign typed in brackets", SignTable::Russian, "<AR> <SOS>", "<ar> <SOS>", 2, 0},
    {"+ for <AR> in the Russian table", SignTable::Russian, "73 <AR>", "73 +", 3, 0},
    {"letters of a procedure sign not sent are letters", SignTable::International, "AR <BT>",
     "AR =", 3, 0},
    {"a wrong procedure sign is one wrong sign", SignTable::International, "73 <AR>", "73 =", 3, 1},
    {"small Cyrillic letters sent on the air were never keyed", SignTable::Russian,
     "\xEF\xF0\xE8\xE2\xE5\xF2", "\xCF\xD0\xC8\xC2\xC5\xD2", 6, 0},
    {"\xB8 and \xFA sent on the air were never keyed", SignTable::International,
     "\xB8\xEB\xEA\xE0 \xEE\xE1\xFA\xE5\xEC", "\xC5\xCB\xCA\xC0 \xCE\xC1\xDC\xC5\xCC", 9, 0},
};

TEST(CopyCheckBySigns, JudgesOnAirSignsByTheirCode)
{
    for (const OnAirCopy &copy : kOnAirCopies) {
        SCOPED_TRACE(copy.fault);
        const CopyCheck check = CheckCopy(copy.sent, copy.copied, copy.table);
        EXPECT_EQ(check.signs, copy.signs);
        EXPECT_EQ(check.errors, copy.errors);
    }
}

TEST(CopyCheckBySigns, ShowsAProcedureSignAsTheCharacterOfItsCode)
{
    const CopyCheck check = CheckCopy("73 <AR> <SK>", "73 = SK", SignTable::International);
    ASSERT_EQ(check.confusions.size(), 1u);
    EXPECT_EQ(check.confusions[0].sent, '+');
    EXPECT_EQ(check.confusions[0].copied, '=');
    EXPECT_EQ(check.groups.back().sent, "<") << "<SK> has no character of its own";
}

TEST(CopyCheckBySigns, GroupsTheMarksBySentGroup)
{
    const CopyCheck check = CheckCopy(kFiveGroups, "KMURE SNAPT LW JZ FOYVG KMRSE");
    ASSERT_EQ(check.groups.size(), 5u);
    EXPECT_EQ(check.groups[2].sent, "LWIJZ");
    EXPECT_EQ(check.groups[2].copied, "LWJZ");
    EXPECT_EQ(check.groups[2].marks[2].kind, SignMark::Missing);
    EXPECT_EQ(check.groups[2].marks[2].sent, 'I');
    ASSERT_EQ(check.confusions.size(), 1u);
    EXPECT_EQ(check.confusions[0].sent, 'I');

    const CopyCheck runTogether = CheckCopy(kFiveGroups, "KMURE SNAPTLWIJZ FOYVG KMRSE");
    ASSERT_EQ(runTogether.groups.size(), 5u) << "reported by the sent groups";
    EXPECT_EQ(runTogether.groups[1].copied, "SNAPT");
    EXPECT_EQ(runTogether.groups[2].copied, "LWIJZ");
}

TEST(CopyCheckBySigns, ConfusesOnlySignsOfDifferentCodes)
{
    // К sent, K copied: one code; С sent, H copied: ... against ....
    const CopyCheck check = CheckCopy("\xCA\xD1", "KH");
    EXPECT_EQ(check.errors, 1);
    ASSERT_EQ(check.confusions.size(), 1u);
    EXPECT_EQ(check.confusions[0].sent, '\xD1');
    EXPECT_EQ(check.confusions[0].copied, 'H');
    ASSERT_EQ(check.scores.size(), 2u);
    EXPECT_EQ(check.scores[0].sign, '\xCA');
    EXPECT_EQ(check.scores[0].wrong, 0);
    EXPECT_EQ(check.scores[1].sign, '\xD1');
    EXPECT_EQ(check.scores[1].wrong, 1);
}

// The plain quadratic edit distance, to hold the banded one against.
int PlainDistance(const std::vector<std::uint8_t> &a, const std::vector<std::uint8_t> &b)
{
    std::vector<int> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = int(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// What the steps say, replayed: they must turn sent into copied and cost
// what they claim.
void ExpectStepsJoin(const SignAlignment &alignment, const std::vector<std::uint8_t> &sent,
                     const std::vector<std::uint8_t> &copied)
{
    std::size_t i = 0, j = 0;
    int cost = 0;
    for (const AlignStep step : alignment.steps) {
        switch (step) {
        case AlignStep::Match:
            ASSERT_EQ(sent.at(i++), copied.at(j++));
            break;
        case AlignStep::Wrong:
            ASSERT_NE(sent.at(i++), copied.at(j++));
            ++cost;
            break;
        case AlignStep::Missing:
            ++i, ++cost;
            break;
        case AlignStep::Extra:
            ++j, ++cost;
            break;
        }
    }
    EXPECT_EQ(i, sent.size());
    EXPECT_EQ(j, copied.size());
    EXPECT_EQ(cost, alignment.distance);
}

// A copy of sent with some signs changed, dropped or added.
std::vector<std::uint8_t> Garbled(const std::vector<std::uint8_t> &sent, int percent,
                                  std::mt19937 &random)
{
    std::vector<std::uint8_t> copied;
    for (const std::uint8_t sign : sent) {
        switch (int(random() % 100) < percent ? random() % 3 : 3) {
        case 0:
            break; // dropped
        case 1:
            copied.push_back(std::uint8_t(2 + random() % 6));
            break;
        case 2:
            copied.push_back(sign);
            copied.push_back(std::uint8_t(2 + random() % 6));
            break;
        default:
            copied.push_back(sign);
        }
    }
    return copied;
}

TEST(SignAlignment, FindsTheLeastCostWhateverTheBandStartsAt)
{
    std::mt19937 random(18);
    for (const int percent : {0, 3, 30, 100}) {
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(testing::Message() << percent << "% garbled, round " << round);
            std::vector<std::uint8_t> sent(random() % 400);
            for (std::uint8_t &sign : sent)
                sign = std::uint8_t(2 + random() % 6);
            const std::vector<std::uint8_t> copied = Garbled(sent, percent, random);
            const SignAlignment alignment = AlignSigns(sent, copied);
            EXPECT_TRUE(alignment.exact);
            EXPECT_EQ(alignment.distance, PlainDistance(sent, copied));
            ExpectStepsJoin(alignment, sent, copied);
        }
    }
}

TEST(SignAlignment, StaysWithinItsCellsAndSaysWhenItCouldNotBeExact)
{
    std::mt19937 random(7);
    std::vector<std::uint8_t> sent(2000), copied(2000);
    for (std::uint8_t &sign : sent)
        sign = std::uint8_t(2 + random() % 30);
    for (std::uint8_t &sign : copied)
        sign = std::uint8_t(2 + random() % 30);
    // Room for a band of 50 diagonals only: far fewer than the distance.
    const SignAlignment narrow = AlignSigns(sent, copied, 2001 * 101);
    EXPECT_FALSE(narrow.exact);
    EXPECT_GE(narrow.distance, PlainDistance(sent, copied));
    ExpectStepsJoin(narrow, sent, copied);

    EXPECT_THROW(AlignSigns(sent, std::vector<std::uint8_t>(10), 2001 * 101), AlignmentTooLarge)
        << "no band that fits joins a long text to a short copy";
    EXPECT_EQ(AlignSigns({}, {}).distance, 0);
    EXPECT_EQ(AlignSigns(sent, {}).distance, 2000);
}

// A text whose rows alone fill the cells cannot be aligned even with a copy
// of its own length: the refusal says that it is too long, and how long a
// text can be (a row of n + 1 signs takes at least four cells).
TEST(SignAlignment, SaysATextTooLongToAlignIsTooLongNotTooDifferent)
{
    const std::size_t cells = 400; // rows for 99 signs sent
    const std::vector<std::uint8_t> longest(99, 2), tooLong(100, 2);
    EXPECT_EQ(AlignSigns(longest, longest, cells).distance, 0);
    try {
        AlignSigns(tooLong, tooLong, cells);
        ADD_FAILURE() << "aligned";
    } catch (const AlignmentTooLarge &refused) {
        EXPECT_TRUE(refused.TooLong());
        EXPECT_EQ(refused.Longest(), 99u);
    }
    try {
        AlignSigns(std::vector<std::uint8_t>(50, 2), std::vector<std::uint8_t>(10, 2), cells);
        ADD_FAILURE() << "aligned";
    } catch (const AlignmentTooLarge &refused) {
        EXPECT_FALSE(refused.TooLong()) << "a short text said to be too long";
    }
}

} // namespace
} // namespace tonvera
