#include "SkippedSigns.h"

#include "Capitals.h"
#include "LocaleText.h"
#include "TextEncoding.h"
#include "Translation.h"
#include "WordBreak.h"

#include "MorseTable.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace tonvera {

namespace {

constexpr std::size_t kShownDistinct = 10;
constexpr std::size_t kShownBadBytes = 10;

std::string Shown(char32_t c)
{
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
        return name;
    }
    // TRANSLATORS: a character quoted in running text.
    return Substituted(_("\"{1}\""), {ToTerminal(std::u32string(1, c))});
}

// The items shown, then how many more there are.
std::string List(const std::vector<std::string> &shown, std::size_t more, const char *separator)
{
    std::string list;
    for (const std::string &item : shown)
        list.append(list.empty() ? "" : separator).append(item);
    if (more == 0)
        return list;
    return Substituted(P_("{1} and {2} more", "{1} and {2} more", more),
                       {list, std::to_string(more)});
}

} // namespace

bool CapitalHasSign(char windows1251, SignTable table)
{
    const char capital = Capital(windows1251);
    return capital != windows1251 && !FindPattern(capital, table).empty();
}

std::string SkippedSignsMessage(std::string_view text, std::u32string_view lacking, SignTable table)
{
    std::size_t keyed = 0, skipped = 0;
    std::vector<char32_t> distinct;
    bool smallLetters = false;
    for (const char byte : text) {
        if (!FindPattern(byte, table).empty()) {
            ++keyed;
            continue;
        }
        if (IsWordBreak(byte))
            continue;
        if (table != SignTable::Window && (byte == kProsignOpen || byte == kProsignClose))
            continue;
        char32_t c = Windows1251ToUnicode(byte);
        if (byte == kNoWindows1251Code && !lacking.empty()) {
            c = lacking.front();
            lacking.remove_prefix(1);
        }
        ++skipped;
        smallLetters = smallLetters || CapitalHasSign(byte, table);
        if (std::find(distinct.begin(), distinct.end(), c) == distinct.end())
            distinct.push_back(c);
    }
    if (skipped == 0)
        return keyed > 0
                   ? std::string()
                   : std::string(_("nothing was keyed: the text has no sign with a Morse code"));
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < distinct.size() && i < kShownDistinct; ++i)
        shown.push_back(Shown(distinct[i]));
    const std::string list =
        List(shown, distinct.size() - std::min(distinct.size(), kShownDistinct), " ");
    const std::string message = Substituted(
        keyed == 0 ? P_("nothing was keyed: {1} character without a Morse sign: {2}",
                        "nothing was keyed: {1} characters without a Morse sign: {2}", skipped)
                   : P_("skipped {1} character without a Morse sign: {2}",
                        "skipped {1} characters without a Morse sign: {2}", skipped),
        {std::to_string(skipped), list});
    return smallLetters ? Substituted(_("{1} (only capital letters have signs)"), {message})
                        : message;
}

std::string BadBytesMessage(std::string_view bytes, const DecodedText &decoded)
{
    const std::size_t count = decoded.badBytes.size();
    if (count == 0)
        return {};
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < count && i < kShownBadBytes; ++i) {
        const std::size_t offset = decoded.badBytes[i];
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02X",
                      static_cast<unsigned>(static_cast<unsigned char>(bytes[offset])));
        shown.push_back(Substituted(_("{1} at offset {2}"), {hex, std::to_string(offset)}));
    }
    return Substituted(P_("skipped {1} byte that is not {2}: {3}",
                          "skipped {1} bytes that are not {2}: {3}", count),
                       {std::to_string(count), EncodingName(decoded.encoding),
                        List(shown, count - shown.size(), ", ")});
}

bool NothingToKey(const DecodedText &decoded, SignTable table)
{
    bool content = !decoded.badBytes.empty();
    for (const char byte : decoded.windows1251) {
        if (!FindPattern(byte, table).empty())
            return false;
        content = content || !IsWordBreak(byte);
    }
    return content;
}

} // namespace tonvera
