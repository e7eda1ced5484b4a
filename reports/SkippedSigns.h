#pragma once

#include "SignTables.h"
#include "TextEncoding.h"

#include <string>
#include <string_view>

namespace tonvera {

// What render says about a text it keyed: how many characters had no Morse
// sign and which (at most ten distinct ones, in the terminal's encoding),
// with a hint when they are small letters, and whether anything was keyed
// at all. Blanks and line breaks are part of the keying and never counted.
// text is Windows-1251; lacking holds the characters that became byte 1A
// because Windows-1251 lacks them, in order. Empty when all is well.
// With punctuation, the angle brackets of procedure signs are keying too.
std::string SkippedSignsMessage(std::string_view text, std::u32string_view lacking,
                                SignTable table = SignTable::Window);

// Whether a character without a sign is a small letter whose capital has
// one, so that writing it in capitals would key it (not so for ё and ъ in
// the window's table: Ё and Ъ have no sign either).
bool CapitalHasSign(char windows1251, SignTable table);

// Where the bytes were that are no character of the text's encoding, as in
// "skipped 1 byte that is not UTF-8: FF at offset 13" (offsets from 0, at
// most ten shown). Empty when there were none.
std::string BadBytesMessage(std::string_view bytes, const DecodedText &decoded);

// True when not one sign could be keyed although the text held more than
// word breaks: its lesson would be silence, or a wrong guess at
// its encoding would go unnoticed.
bool NothingToKey(const DecodedText &decoded, SignTable table = SignTable::Window);

} // namespace tonvera
