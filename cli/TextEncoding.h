#pragma once

// Texts on the command line: practice files are Windows-1251 (as the window
// saves them), most other text files on Linux are UTF-8, and the terminal
// has an encoding of its own. The Windows-1251 table is taken once from the
// C library's converter, and only when a text needs it.

#include <string>
#include <string_view>

namespace tonvera::cli {

enum class TextEncoding { Auto, Windows1251, Utf8 };

// UTF-8 when the text starts with a UTF-8 byte-order mark, or is valid UTF-8
// holding at least one multi-byte sequence; Windows-1251 otherwise (the
// Cyrillic capitals of a Windows-1251 file are never valid UTF-8).
TextEncoding DetectEncoding(std::string_view bytes);

// The text as Windows-1251 bytes; a character that Windows-1251 lacks, or a
// malformed UTF-8 sequence (U+FFFD), becomes byte 1A (SUB), which has no
// Morse sign, and is appended to lacking when that is given.
std::string ToWindows1251(std::string_view bytes, TextEncoding encoding,
                          std::u32string *lacking = nullptr);

char32_t Windows1251ToUnicode(char byte);

// Windows-1251 bytes as UTF-8.
std::string Windows1251ToUtf8(std::string_view bytes);

// Characters in the encoding of the user's locale (LC_CTYPE); a character
// the locale cannot show appears as U+XXXX.
std::string ToTerminal(std::u32string_view text);
std::string Windows1251ToTerminal(std::string_view bytes);

} // namespace tonvera::cli
