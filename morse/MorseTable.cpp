/*
 * Maps a character byte to its dot-and-dash pattern. A 256-slot index is filled from the list of
 * signs on the first lookup and only read after that. Lookups fold Latin small letters first, so
 * the list holds capitals alone.
 */
#include "MorseTable.h"

namespace tonvera {

// The patterns view string literals, so a view handed out stays valid for the whole run. Signs
// must stay unique: when the index is filled, a later duplicate would replace the earlier one.
const std::array<TMorseSign, 67> MorseTable = {{
    {'1', ".----"},   {'2', "..---"},   {'3', "...--"},   {'4', "....-"},    {'5', "....."},
    {'6', "-...."},   {'7', "--..."},   {'8', "---.."},   {'9', "----."},    {'0', "-----"},
    {'\xC0', ".-"},   {'\xC1', "-..."}, {'\xC2', ".--"},  {'\xC3', "--."},   {'\xC4', "-.."},
    {'\xC5', "."},    {'\xC6', "...-"}, {'\xC7', "--.."}, {'\xC8', ".."},    {'\xC9', ".---"},
    {'\xCA', "-.-"},  {'\xCB', ".-.."}, {'\xCC', "--"},   {'\xCD', "-."},    {'\xCE', "---"},
    {'\xCF', ".--."}, {'\xD0', ".-."},  {'\xD1', "..."},  {'\xD2', "-"},     {'\xD3', "..-"},
    {'\xD4', "..-."}, {'\xD5', "...."}, {'\xD6', "-.-."}, {'\xD7', "---."},  {'\xD8', "----"},
    {'\xD9', "--.-"}, {'\xDC', "-..-"}, {'\xDB', "-.--"}, {'\xDD', "..-.."}, {'\xDE', "..--"},
    {'\xDF', ".-.-"}, {'Q', "--.-"},    {'A', ".-"},      {'B', "-..."},     {'W', ".--"},
    {'G', "--."},     {'D', "-.."},     {'E', "."},       {'V', "...-"},     {'Z', "--.."},
    {'I', ".."},      {'J', ".---"},    {'K', "-.-"},     {'L', ".-.."},     {'M', "--"},
    {'N', "-."},      {'O', "---"},     {'P', ".--."},    {'R', ".-."},      {'S', "..."},
    {'T', "-"},       {'U', "..-"},     {'F', "..-."},    {'H', "...."},     {'X', "-..-"},
    {'Y', "-.--"},    {'C', "-.-."},
}};

namespace {

// Indexed by byte value, so a lookup per keyed character is one load.
const std::array<std::string_view, 256> &PatternByByte()
{
    static const auto table = [] {
        // Bytes without an entry keep an empty view. The index goes through unsigned char because
        // '\xC0' is -64, not 192, where char is signed.
        std::array<std::string_view, 256> byByte{};
        for (const TMorseSign &entry : MorseTable)
            byByte[static_cast<unsigned char>(entry.Sign)] = entry.Pattern;
        return byByte;
    }();
    return table;
}

} // namespace

char FoldSign(char c)
{
    // The two cases lie 0x20 apart: 'q' (0x71) becomes 'Q' (0x51).
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 0x20) : c;
}

std::string_view FindPattern(char c)
{
    return PatternByByte()[static_cast<unsigned char>(FoldSign(c))];
}

} // namespace tonvera
