#pragma once

// The signs a run keys. The window keys the 67 signs of MorseTable and
// nothing else; the command line can add the punctuation of the
// international table and procedure signs written in angle brackets, with
// the full stop and comma either international or as Russian practice keys
// them. MorseTable itself never changes.

#include "MorseTable.h"

#include <array>
#include <string_view>

namespace tonvera {

enum class SignTable {
    Window,        // MorseTable only
    International, // and the punctuation below
    Russian,       // the same, but "." is "......", "," is ".-.-.-" and "!" "--..--"
};

// The punctuation of the international table, in the order a learner meets
// it in a reference card.
extern const std::array<TMorseSign, 18> PunctuationSigns;

// The character c is keyed as in table: the window's table folds Latin small
// letters alone (its table matches the window's); with punctuation, the
// tables keyed on the air also take small letters of either script as
// capitals, Ё as Е and Ъ as Ь, as Russian operators send them.
char KeyedAs(char c, SignTable table);

// The pattern of the character as keyed in table, or an empty view.
std::string_view FindPattern(char c, SignTable table);

// A procedure sign is written as the letters it is made of between "<" and
// ">" (<AR>, <SK>, <SOS>) and keyed as one sign: their elements run together
// with no gap between the letters.
inline constexpr char kProsignOpen = '<';
inline constexpr char kProsignClose = '>';
// More letters than this end a procedure sign early: memory stays bounded
// whatever the text.
inline constexpr std::size_t kMaxProsignLetters = 8;

} // namespace tonvera
