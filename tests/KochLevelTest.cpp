// The Koch level of a lesson's signs.

#include "KochOrder.h"

#include <gtest/gtest.h>

namespace tonvera {
namespace {

// A text has a level when its different signs are exactly the first ones of the order, in whatever
// sequence they stand. Blanks and repeats do not count: KMUE has E, the fifth sign, but lacks R,
// the fourth, so it has no level.
TEST(KochLevel, IsKnownOnlyForASetOfTheOrdersFirstSigns)
{
    struct Case {
        const char *name;
        const char *text;
        // Empty when the signs make no level, which is not the same as level 0.
        std::optional<int> level;
    };
    const Case cases[] = {
        {"Latin, level 5", "KMURE  EKRUM  MMKKU", 5},
        {"Cyrillic letters of the same codes", "\xCA\xCC\xD3\xD0\xC5  \xC5\xCA", 5},
        {"Latin and Cyrillic mixed count by code", "KM \xD3\xD0 E", 5},
        {"Latin small letters are keyed as capitals", "km", 2},
        {"Cyrillic small letters are never keyed", "\xEA\xEC", std::nullopt},
        {"a sign from beyond the level", "KMURX", std::nullopt},
        {"a gap in the order", "KMUE", std::nullopt},
        {"one sign is no level", "KKKK", std::nullopt},
        {"digits of a plain lesson", "12345", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Called without a table, so these cases also hold the default to the plain letters.
        EXPECT_EQ(KochLevelOf(c.text), c.level);
    }
}

TEST(KochLevel, CountsPunctuationWhereTheSignsHaveIt)
{
    struct Case {
        const char *name;
        const char *text;
        // The table decides which order is counted. With International the full stop is fourteenth
        // and J fifteenth; with Window the full stop is passed over and J is fourteenth. So
        // KMURESNAPTLWI.J is level 14 for Window.
        SignTable table;
        std::optional<int> level;
    };
    // The order with punctuation: K M U R E S N A P T L W I . J Z = F O Y ,
    const Case cases[] = {
        {"the full stop, fourteenth, left out", "KMURESNAPTLWI.  J", SignTable::International, 15},
        {"the equals sign, seventeenth", "KMURE SNAPT LWI.J Z=", SignTable::International, 17},
        {"Cyrillic letters with the comma",
         "\xCA\xCC\xD3\xD0\xC5\xD1\xCD\xC0\xCF\xD2\xCB\xC2\xC8."
         "\xC9\xC7=\xD4\xCE\xDB,",
         SignTable::International, 21},
        {"the order's full stop coded apart from the text's", "KMURESNAPTLWI.", SignTable::Russian,
         14},
        {"the plain order's J read with punctuation", "KMURESNAPTLWIJ", SignTable::International,
         std::nullopt},
        {"below the full stop both orders agree", "KMURESNAPTLWI", SignTable::International, 13},
        {"the window's signs skip the full stop", "KMURESNAPTLWI.J", SignTable::Window, 14},
        {"a sign of the table outside the order", "KMURE?", SignTable::International, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KochLevelOf(c.text, c.table), c.level);
    }
}

} // namespace
} // namespace tonvera
