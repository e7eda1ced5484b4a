#include "SkippedSigns.h"

#include "TextEncoding.h"

#include "MorseTable.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace tonvera::cli {

namespace {

constexpr std::size_t kShownDistinct = 10;
constexpr std::size_t kShownBadBytes = 10;
constexpr char kSubstitute = '\x1A';

bool IsBlank(char byte)
{
    return byte == ' ' || byte == '\r' || byte == '\n';
}

bool IsSmallLetter(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= 0x0430 && c <= 0x045F); // Latin folds, so Cyrillic
}

std::string Shown(char32_t c)
{
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
        return name;
    }
    std::string shown(1, '"');
    shown.append(ToTerminal(std::u32string(1, c))).push_back('"');
    return shown;
}

} // namespace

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
        if (IsBlank(byte))
            continue;
        if (table != SignTable::Window && (byte == kProsignOpen || byte == kProsignClose))
            continue;
        char32_t c = Windows1251ToUnicode(byte);
        if (byte == kSubstitute && !lacking.empty()) {
            c = lacking.front();
            lacking.remove_prefix(1);
        }
        ++skipped;
        smallLetters = smallLetters || IsSmallLetter(c);
        if (std::find(distinct.begin(), distinct.end(), c) == distinct.end())
            distinct.push_back(c);
    }
    if (keyed > 0 && skipped == 0)
        return {};
    std::string message = keyed == 0 ? "nothing was keyed" : "";
    if (skipped == 0)
        return message + ": the text has no sign with a Morse code";
    message += keyed == 0 ? ": " : "skipped ";
    message += std::to_string(skipped) + (skipped == 1 ? " character" : " characters") +
               " without a Morse sign:";
    for (std::size_t i = 0; i < distinct.size() && i < kShownDistinct; ++i)
        message.append(" ").append(Shown(distinct[i]));
    if (distinct.size() > kShownDistinct)
        message += " and " + std::to_string(distinct.size() - kShownDistinct) + " more";
    if (smallLetters)
        message += " (only capital letters have signs)";
    return message;
}

std::string BadBytesMessage(std::string_view bytes, const DecodedText &decoded)
{
    const std::size_t count = decoded.badBytes.size();
    if (count == 0)
        return {};
    std::string message = "skipped " + std::to_string(count) +
                          (count == 1 ? " byte that is" : " bytes that are") + " not " +
                          std::string(EncodingName(decoded.encoding)) + ":";
    for (std::size_t i = 0; i < count && i < kShownBadBytes; ++i) {
        const std::size_t offset = decoded.badBytes[i];
        char shown[48];
        std::snprintf(shown, sizeof shown, "%s %02X at offset %zu", i > 0 ? "," : "",
                      static_cast<unsigned>(static_cast<unsigned char>(bytes[offset])), offset);
        message += shown;
    }
    if (count > kShownBadBytes)
        message += " and " + std::to_string(count - kShownBadBytes) + " more";
    return message;
}

bool NothingToKey(const DecodedText &decoded, SignTable table)
{
    bool content = !decoded.badBytes.empty();
    for (const char byte : decoded.windows1251) {
        if (!FindPattern(byte, table).empty())
            return false;
        content = content || !IsBlank(byte);
    }
    return content;
}

} // namespace tonvera::cli
