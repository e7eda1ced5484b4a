#include "Capitals.h"

#include "Windows1251Table.h"

#include <array>

namespace tonvera {

namespace {

// The capital of every small letter the code page holds: a..z, а..я, ѐ..џ
// and ґ.
char32_t UnicodeCapital(char32_t c)
{
    if ((c >= U'a' && c <= U'z') || (c >= 0x0430 && c <= 0x044F))
        return c - 0x20;
    if (c >= 0x0450 && c <= 0x045F)
        return c - 0x50;
    return c == 0x0491 ? 0x0490 : c;
}

} // namespace

char Capital(char windows1251)
{
    static const auto capitals = [] {
        std::array<char, 256> table{};
        for (int byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            const char32_t capital = UnicodeCapital(Windows1251ToUnicode(c));
            const char code = UnicodeToWindows1251(capital);
            table[std::size_t(byte)] = code == kNoWindows1251Code ? c : code;
        }
        return table;
    }();
    return capitals[static_cast<unsigned char>(windows1251)];
}

} // namespace tonvera
