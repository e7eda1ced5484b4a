#pragma once

#include "SignTables.h"

#include <string>
#include <string_view>

namespace tonvera::cli {

// What render says about a text it keyed: how many characters had no Morse
// sign and which (at most ten distinct ones, in the terminal's encoding),
// with a hint when they are small letters, and whether anything was keyed
// at all. Blanks and line breaks are part of the keying and never counted.
// text is Windows-1251; lacking holds the characters that became byte 1A
// because Windows-1251 lacks them, in order. Empty when all is well.
// With punctuation, the angle brackets of procedure signs are keying too.
std::string SkippedSignsMessage(std::string_view text, std::u32string_view lacking,
                                SignTable table = SignTable::Window);

} // namespace tonvera::cli
