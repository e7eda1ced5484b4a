#include "SignTables.h"

namespace tonvera {

const std::array<TMorseSign, 18> PunctuationSigns = {{
    {'.', ".-.-.-"},
    {',', "--..--"},
    {'?', "..--.."},
    {'\'', ".----."},
    {'!', "-.-.--"},
    {'/', "-..-."},
    {'(', "-.--."},
    {')', "-.--.-"},
    {'&', ".-..."},
    {':', "---..."},
    {';', "-.-.-."},
    {'=', "-...-"},
    {'+', ".-.-."},
    {'-', "-....-"},
    {'_', "..--.-"},
    {'"', ".-..-."},
    {'$', "...-..-"},
    {'@', ".--.-."},
}};

namespace {

constexpr std::string_view kRussianFullStop = "......";
constexpr std::string_view kRussianComma = ".-.-.-";

std::string_view PunctuationPattern(char c)
{
    for (const TMorseSign &entry : PunctuationSigns)
        if (entry.Sign == c)
            return entry.Pattern;
    return {};
}

} // namespace

std::string_view FindPattern(char c, SignTable table)
{
    const std::string_view letter = FindPattern(c);
    if (!letter.empty() || table == SignTable::Window)
        return letter;
    if (table == SignTable::Russian && c == '.')
        return kRussianFullStop;
    if (table == SignTable::Russian && c == ',')
        return kRussianComma;
    return PunctuationPattern(c);
}

} // namespace tonvera
