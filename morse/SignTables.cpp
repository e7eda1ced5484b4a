/*
 * Finds the pattern of a character under the chosen table. The character is first reduced to the
 * one it is keyed as, then looked up among the letters and digits, and outside the window's table
 * among the punctuation, where Russian exceptions come first.
 */
#include "SignTables.h"

#include "Capitals.h"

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
// The same pattern is the international full stop, and the Russian exclamation mark is the
// international comma, so a pattern alone does not tell the sign.
constexpr std::string_view kRussianComma = ".-.-.-";
constexpr std::string_view kRussianExclamation = "--..--";

// Windows-1251 bytes of the letters sent as others on the air.
constexpr char kCapitalYo = '\xA8', kCapitalIe = '\xC5';
// MorseTable has no entry for the hard sign or Yo; without the substitution both would come back
// empty.
constexpr char kCapitalHardSign = '\xDA', kCapitalSoftSign = '\xDC';

std::string_view PunctuationPattern(char c)
{
    for (const TMorseSign &entry : PunctuationSigns)
        if (entry.Sign == c)
            return entry.Pattern;
    return {};
}

} // namespace

char KeyedAs(char c, SignTable table)
{
    if (table == SignTable::Window)
        return FoldSign(c);
    const char capital = Capital(c);
    return capital == kCapitalYo         ? kCapitalIe
           : capital == kCapitalHardSign ? kCapitalSoftSign
                                         : capital;
}

std::string_view FindPattern(char c, SignTable table)
{
    const char keyed = KeyedAs(c, table);
    const std::string_view letter = FindPattern(keyed);
    // The window's table stops here even when nothing was found, so punctuation stays without a
    // pattern there.
    if (!letter.empty() || table == SignTable::Window)
        return letter;
    // These three must be tested before PunctuationPattern, which would return the international
    // patterns for them.
    if (table == SignTable::Russian && keyed == '.')
        return kRussianFullStop;
    if (table == SignTable::Russian && keyed == ',')
        return kRussianComma;
    if (table == SignTable::Russian && keyed == '!')
        return kRussianExclamation;
    return PunctuationPattern(keyed);
}

} // namespace tonvera
