#include "SameCode.h"

#include "Capitals.h"

namespace tonvera {

std::string LatinByCode(std::string_view windows1251, SignTable table)
{
    std::string latin;
    for (const char typed : windows1251) {
        const char capital = Capital(typed);
        const std::string_view pattern = FindPattern(capital, table);
        char same = capital;
        for (const TMorseSign &sign : MorseTable)
            if (!pattern.empty() && sign.Pattern == pattern &&
                static_cast<unsigned char>(sign.Sign) < 0x80)
                same = sign.Sign;
        latin += same;
    }
    return latin;
}

bool SameCode(char typed, char sign, SignTable table)
{
    return !FindPattern(Capital(typed), table).empty() &&
           LatinByCode(std::string_view(&typed, 1), table) ==
               LatinByCode(std::string_view(&sign, 1), table);
}

} // namespace tonvera
