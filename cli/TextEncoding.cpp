#include "TextEncoding.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <iconv.h>
#include <langinfo.h>
#include <utility>
#include <vector>

namespace tonvera::cli {

namespace {

constexpr char kSubstitute = '\x1A';
constexpr char32_t kReplacement = 0xFFFD;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Converts one sequence with iconv; false when it cannot be converted whole.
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

class Windows1251Table {
public:
    static const Windows1251Table &Get()
    {
        static const Windows1251Table table;
        return table;
    }

    char32_t ToUnicode(char byte) const { return toUnicode_[static_cast<unsigned char>(byte)]; }

    char FromUnicode(char32_t c) const
    {
        if (c < 0x80)
            return static_cast<char>(c);
        const auto found = std::lower_bound(
            fromUnicode_.begin(), fromUnicode_.end(), c,
            [](const std::pair<char32_t, char> &entry, char32_t key) { return entry.first < key; });
        return found != fromUnicode_.end() && found->first == c ? found->second : kSubstitute;
    }

private:
    Windows1251Table()
    {
        const iconv_t converter = iconv_open("UTF-32LE", "CP1251");
        for (int byte = 0; byte < 256; ++byte) {
            // A byte the code page leaves undefined (98) stands for itself.
            char32_t c = char32_t(byte);
            std::string utf32;
            const char in = static_cast<char>(byte);
            if (byte >= 0x80 && converter != iconv_t(-1) &&
                Convert(converter, std::string_view(&in, 1), utf32) && utf32.size() == 4)
                c = char32_t(static_cast<unsigned char>(utf32[0])) |
                    char32_t(static_cast<unsigned char>(utf32[1])) << 8 |
                    char32_t(static_cast<unsigned char>(utf32[2])) << 16;
            toUnicode_[std::size_t(byte)] = c;
            if (byte >= 0x80)
                fromUnicode_.emplace_back(c, in);
        }
        if (converter != iconv_t(-1))
            iconv_close(converter);
        std::sort(fromUnicode_.begin(), fromUnicode_.end());
    }

    std::array<char32_t, 256> toUnicode_{};
    std::vector<std::pair<char32_t, char>> fromUnicode_;
};

// Decodes one UTF-8 sequence at text[at], advancing at; kReplacement (one
// byte consumed) for a malformed one. Overlong forms, surrogates and values
// above U+10FFFF are malformed.
char32_t NextUtf8(std::string_view text, std::size_t &at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    int length = 0;
    char32_t c = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, smallest = 0x10000;
    } else {
        ++at;
        return kReplacement;
    }
    if (at + std::size_t(length) > text.size()) {
        ++at;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + std::size_t(i));
        if ((next & 0xC0) != 0x80) {
            ++at;
            return kReplacement;
        }
        c = c << 6 | (next & 0x3F);
    }
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++at;
        return kReplacement;
    }
    at += std::size_t(length);
    return c;
}

void AppendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string CodePointName(char32_t c)
{
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

} // namespace

TextEncoding DetectEncoding(std::string_view bytes)
{
    if (bytes.starts_with(kByteOrderMark))
        return TextEncoding::Utf8;
    bool multiByte = false;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t start = at;
        if (NextUtf8(bytes, at) == kReplacement &&
            bytes.substr(start, at - start) != "\xEF\xBF\xBD")
            return TextEncoding::Windows1251;
        multiByte = multiByte || at - start > 1;
    }
    return multiByte ? TextEncoding::Utf8 : TextEncoding::Windows1251;
}

std::string ToWindows1251(std::string_view bytes, TextEncoding encoding, std::u32string *lacking)
{
    if (encoding == TextEncoding::Auto)
        encoding = DetectEncoding(bytes);
    if (encoding == TextEncoding::Windows1251)
        return std::string(bytes);
    if (bytes.starts_with(kByteOrderMark))
        bytes.remove_prefix(kByteOrderMark.size());
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const char32_t c = NextUtf8(bytes, at);
        const char byte = Windows1251Table::Get().FromUnicode(c);
        text += byte;
        if (lacking && byte == kSubstitute && c != char32_t(kSubstitute))
            *lacking += c;
    }
    return text;
}

char32_t Windows1251ToUnicode(char byte)
{
    return Windows1251Table::Get().ToUnicode(byte);
}

std::string Windows1251ToUtf8(std::string_view bytes)
{
    std::string out;
    for (const char byte : bytes)
        AppendUtf8(out, Windows1251Table::Get().ToUnicode(byte));
    return out;
}

std::string ToTerminal(std::u32string_view text)
{
    static const std::string codeset = [] {
        std::setlocale(LC_CTYPE, "");
        return std::string(nl_langinfo(CODESET));
    }();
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
        text += Windows1251Table::Get().ToUnicode(byte);
    return ToTerminal(text);
}

} // namespace tonvera::cli
