#pragma once

// What a pattern of dots and dashes reads as, through the program's own sign
// tables: the letters and digits of MorseTable, Cyrillic where a Latin and a
// Cyrillic letter share a code unless Latin is asked for (a code only one
// script has reads as that script's letter either way), and with the
// international or Russian table its punctuation, then the procedure signs
// the tables leave free, written in angle brackets.

#include "SignTables.h"

#include <map>
#include <string>
#include <string_view>

namespace tonvera::decode {

enum class Script { Cyrillic, Latin };

// What a pattern no table knows reads as.
inline constexpr char kUnknownSign = '*';

class SignLookup {
public:
    SignLookup(SignTable table, Script script);

    // Windows-1251 text: one sign, or a procedure sign as "<SK>".
    std::string Read(std::string_view pattern) const;

private:
    std::map<std::string, std::string, std::less<>> byPattern_;
};

} // namespace tonvera::decode
