#pragma once

#include <array>
#include <string_view>

namespace tonvera {

// One sign that can be keyed. Sign is a Windows-1251 byte; Pattern holds
// "." for a dot and "-" for a dash, in keying order.
struct TMorseSign {
    char Sign;
    std::string_view Pattern;
};

// Digits, Russian capitals (International patterns for digits and Latin,
// Russian patterns for Cyrillic), then Latin capitals in the order of the
// Cyrillic letter that shares their pattern.
extern const std::array<TMorseSign, 67> MorseTable;

// Latin a..z become capitals; every other byte, Cyrillic small letters
// included, is left as it is.
char FoldSign(char c);

// The pattern of the folded character, or an empty view when the table has
// no entry for it.
std::string_view FindPattern(char c);

} // namespace tonvera
