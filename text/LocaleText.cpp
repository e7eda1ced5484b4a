#include "LocaleText.h"

#include "Utf8.h"
#include "Windows1251Table.h"

#include <clocale>
#include <cstdio>
#include <iconv.h>
#include <langinfo.h>

namespace tonvera {

namespace {

// Converts one piece of text with iconv; false when it cannot be converted
// whole.
bool Convert(iconv_t converter, std::string_view in, std::string &out)
{
    out.assign(in.size() * 4 + 8, '\0');
    char *source = const_cast<char *>(in.data());
    std::size_t sourceLeft = in.size();
    char *target = out.data();
    std::size_t targetLeft = out.size();
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter, &source, &sourceLeft, &target, &targetLeft) == std::size_t(-1) ||
        iconv(converter, nullptr, nullptr, &target, &targetLeft) == std::size_t(-1))
        return false;
    out.resize(out.size() - targetLeft);
    return true;
}

std::string CodePointName(char32_t c)
{
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

const std::string &Codeset()
{
    static const std::string codeset = [] {
        std::setlocale(LC_CTYPE, "");
        return std::string(nl_langinfo(CODESET));
    }();
    return codeset;
}

} // namespace

std::string ToTerminal(std::u32string_view text)
{
    const std::string &codeset = Codeset();
    std::string out;
    if (codeset == "UTF-8") {
        for (const char32_t c : text)
            AppendUtf8(out, c);
        return out;
    }
    const iconv_t converter = iconv_open(codeset.c_str(), "UTF-32LE");
    for (const char32_t c : text) {
        const char utf32[4] = {char(c & 0xFF), char(c >> 8 & 0xFF), char(c >> 16 & 0xFF), 0};
        std::string shown;
        if (converter != iconv_t(-1) && Convert(converter, std::string_view(utf32, 4), shown))
            out += shown;
        else
            out += CodePointName(c);
    }
    if (converter != iconv_t(-1))
        iconv_close(converter);
    return out;
}

std::string Windows1251ToTerminal(std::string_view bytes)
{
    std::u32string text;
    for (const char byte : bytes)
        text += Windows1251ToUnicode(byte);
    return ToTerminal(text);
}

std::optional<std::string> Windows1251ToLocale(std::string_view bytes)
{
    std::string utf8;
    for (const char byte : bytes)
        AppendUtf8(utf8, Windows1251ToUnicode(byte));
    const std::string &codeset = Codeset();
    if (codeset == "UTF-8")
        return utf8;
    const iconv_t converter = iconv_open(codeset.c_str(), "UTF-8");
    if (converter == iconv_t(-1))
        return std::nullopt;
    std::string text;
    const bool converted = Convert(converter, utf8, text);
    iconv_close(converter);
    return converted ? std::optional(std::move(text)) : std::nullopt;
}

std::optional<std::string> LocaleToUtf8(std::string_view text)
{
    const std::string codeset = nl_langinfo(CODESET);
    if (codeset == "UTF-8")
        return std::string(text);
    const iconv_t converter = iconv_open("UTF-8", codeset.c_str());
    if (converter == iconv_t(-1))
        return std::nullopt;
    std::string utf8;
    const bool converted = Convert(converter, text, utf8);
    iconv_close(converter);
    return converted ? std::optional(std::move(utf8)) : std::nullopt;
}

} // namespace tonvera
