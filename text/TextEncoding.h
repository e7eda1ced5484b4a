#pragma once

// Practice texts are Windows-1251 (as the window saves them), most other
// text files on Linux are UTF-8, UTF-16 or UTF-32 with a byte-order mark:
// each read as Windows-1251 bytes, one a character, as the cores key them.

#include "Windows1251Table.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera {

// What --encoding names; the UTF-16 and UTF-32 forms are known by their
// byte-order marks.
enum class TextEncoding { Auto, Windows1251, Utf8, Utf16Le, Utf16Be, Utf32Le, Utf32Be };

// By a byte-order mark (UTF-8, UTF-16 or UTF-32, either byte order);
// without one UTF-8 when the text holds more well-formed multi-byte
// sequences than bytes that are not UTF-8, so a few bad bytes do not turn a
// UTF-8 text into Windows-1251 (whose Cyrillic letters are nearly never
// well-formed UTF-8); Windows-1251 otherwise.
TextEncoding DetectEncoding(std::string_view bytes);

// "UTF-8", "UTF-16LE", ... as messages name it.
std::string_view EncodingName(TextEncoding encoding);

struct DecodedText {
    TextEncoding encoding; // as read, never Auto
    std::string windows1251;
    // The characters Windows-1251 lacks, in order; each became byte 1A
    // (SUB), which has no Morse sign.
    std::u32string lacking;
    // The offsets of the bytes that are no character in the encoding (a
    // malformed sequence, a lone surrogate, a cut-off last character).
    std::vector<std::size_t> badBytes;
};

// What becomes of a bad byte in the text: skipped (a lesson keys the rest
// and says where they were), or a SUB byte with U+FFFD among the lacking
// characters (a set of signs refuses it by name).
enum class BadBytes { Skip, Substitute };

DecodedText DecodeText(std::string_view bytes, TextEncoding encoding,
                       BadBytes bad = BadBytes::Skip);

// DecodeText's Windows-1251 bytes, bad bytes substituted, and its lacking
// characters when asked.
std::string ToWindows1251(std::string_view bytes, TextEncoding encoding,
                          std::u32string *lacking = nullptr);

// Windows-1251 bytes as UTF-8.
std::string Windows1251ToUtf8(std::string_view bytes);

} // namespace tonvera
