#pragma once

// The Windows-1251 code page, both ways, from a constant table. Every one of
// the 256 bytes stands for a distinct character: byte 98, which the code
// page leaves undefined, stands for U+0098, so any file's bytes come back
// from Unicode as they were.

namespace tonvera {

// What a character without a Windows-1251 code becomes: SUB, which has no
// Morse sign and so is skipped like any other unknown character.
inline constexpr char kNoWindows1251Code = '\x1A';

char32_t Windows1251ToUnicode(char byte);

// kNoWindows1251Code for a character the code page lacks.
char UnicodeToWindows1251(char32_t c);

} // namespace tonvera
