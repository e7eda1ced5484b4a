/*
 * Checks the Morse table and its lookup against two maps written out here, so that a slip in the
 * table cannot confirm itself. One test ties each table entry to its expected pattern, both read
 * directly and through FindPattern, and another pins the sequence of the entries. The last two
 * cover the edges of the lookup: which bytes fold to capitals and which have no pattern.
 */
#include "MorseTable.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace tonvera {
namespace {

// International Morse code for A..Z and 0..9, written out apart from the table.
const std::map<char, std::string> kInternational = {
    {'A', ".-"},    {'B', "-..."},  {'C', "-.-."},  {'D', "-.."},   {'E', "."},     {'F', "..-."},
    {'G', "--."},   {'H', "...."},  {'I', ".."},    {'J', ".---"},  {'K', "-.-"},   {'L', ".-.."},
    {'M', "--"},    {'N', "-."},    {'O', "---"},   {'P', ".--."},  {'Q', "--.-"},  {'R', ".-."},
    {'S', "..."},   {'T', "-"},     {'U', "..-"},   {'V', "...-"},  {'W', ".--"},   {'X', "-..-"},
    {'Y', "-.--"},  {'Z', "--.."},  {'0', "-----"}, {'1', ".----"}, {'2', "..---"}, {'3', "...--"},
    {'4', "....-"}, {'5', "....."}, {'6', "-...."}, {'7', "--..."}, {'8', "---.."}, {'9', "----."},
};

// Russian Morse code: each Cyrillic capital (Windows-1251) with the Latin
// letter of the same pattern, or its own pattern where none has it.
const std::map<char, std::string> kRussian = {
    {'\xC0', "A"},    {'\xC1', "B"},    {'\xC2', "W"},    {'\xC3', "G"},     {'\xC4', "D"},
    {'\xC5', "E"},    {'\xC6', "V"},    {'\xC7', "Z"},    {'\xC8', "I"},     {'\xC9', "J"},
    {'\xCA', "K"},    {'\xCB', "L"},    {'\xCC', "M"},    {'\xCD', "N"},     {'\xCE', "O"},
    {'\xCF', "P"},    {'\xD0', "R"},    {'\xD1', "S"},    {'\xD2', "T"},     {'\xD3', "U"},
    {'\xD4', "F"},    {'\xD5', "H"},    {'\xD6', "C"},    {'\xD9', "Q"},     {'\xDC', "X"},
    {'\xDB', "Y"},    {'\xD7', "---."}, {'\xD8', "----"}, {'\xDD', "..-.."}, {'\xDE', "..--"},
    {'\xDF', ".-.-"},
};

// Tells the two kinds of kRussian entry apart by length: "W" names a Latin letter and yields
// ".--", while "---." is returned as it is. A pattern of a single element could not be stored
// directly, as "." would be looked up as a letter and at() would throw.
std::string RussianPattern(const std::string &entry)
{
    return entry.size() == 1 ? kInternational.at(entry[0]) : entry;
}

TEST(MorseTable, HoldsEverySignOnceWithItsCode)
{
    // Equal sizes, no duplicates and a map entry for each sign together prove that the table holds
    // exactly these 36 + 31 signs. A sign in neither map makes at() throw, which fails the test.
    ASSERT_EQ(MorseTable.size(), kInternational.size() + kRussian.size());
    std::set<char> seen;
    for (const TMorseSign &entry : MorseTable) {
        SCOPED_TRACE(testing::Message()
                     << "sign 0x" << std::hex << int(static_cast<unsigned char>(entry.Sign)));
        EXPECT_TRUE(seen.insert(entry.Sign).second) << "duplicate sign";
        const std::string expected = kInternational.count(entry.Sign)
                                         ? kInternational.at(entry.Sign)
                                         : RussianPattern(kRussian.at(entry.Sign));
        EXPECT_EQ(entry.Pattern, expected);
        EXPECT_EQ(FindPattern(entry.Sign), expected);
    }
}

// 0 follows 9 and DC stands before DB, so a reordering fails here even when each code is right.
TEST(MorseTable, KeepsItsOrder)
{
    std::string order;
    for (const TMorseSign &entry : MorseTable)
        order += entry.Sign;
    EXPECT_EQ(order, "1234567890"
                     "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF"
                     "\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDC\xDB\xDD\xDE\xDF"
                     "QABWGDEVZIJKLMNOPRSTUFHXYC");
}

TEST(MorseTable, FoldsOnlyLatinSmallLetters)
{
    for (char small = 'a'; small <= 'z'; ++small)
        EXPECT_EQ(FindPattern(small), kInternational.at(static_cast<char>(small - 0x20))) << small;
    // The counter is an int because a char cannot reach 256 and the loop would not end.
    for (int code = 0; code < 256; ++code) {
        const char c = static_cast<char>(code);
        if (!(c >= 'a' && c <= 'z')) {
            EXPECT_EQ(FoldSign(c), c) << "byte " << code;
        }
    }
}

TEST(MorseTable, HasNoPatternForOtherCharacters)
{
    // Cyrillic small letters (E0..FF), Ё ё Ъ ъ, blank, control and punctuation.
    std::string unknown = "\xA8\xB8\xDA\xFA \t\r\n?,/=.";
    for (int code = 0xE0; code <= 0xFF; ++code)
        unknown += static_cast<char>(code);
    for (const char c : unknown)
        EXPECT_TRUE(FindPattern(c).empty()) << "byte " << int(static_cast<unsigned char>(c));
}

} // namespace
} // namespace tonvera
