/*
 * Turns text in UTF-8, UTF-16, UTF-32 or Windows-1251 into Windows-1251 bytes, and such bytes back
 * into Unicode, UTF-8 or the locale's encoding. DecodeText settles the encoding, through
 * DetectEncoding when given Auto, then takes one code point at a time and looks it up in the
 * shared Windows1251Table. Output goes the other way, through the same table and then AppendUtf8
 * or iconv. The table is built on first use and is constant afterwards; ToTerminal likewise sets
 * LC_CTYPE and remembers the codeset on its first call.
 */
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
constexpr char32_t kMalformed = 0xFFFFFFFF; // no character: NextUtf8 consumed one byte
constexpr char32_t kReplacement = 0xFFFD;

struct ByteOrderMark {
    // The UTF-32 marks contain zero bytes, so the table gives their length; a view made from the
    // plain literal would stop at the first zero.
    std::string_view bytes;
    TextEncoding encoding;
};
// UTF-32LE's mark starts with UTF-16LE's, so it is looked for first.
constexpr ByteOrderMark kByteOrderMarks[] = {
    {std::string_view("\xFF\xFE\0\0", 4), TextEncoding::Utf32Le},
    {std::string_view("\0\0\xFE\xFF", 4), TextEncoding::Utf32Be},
    {"\xEF\xBB\xBF", TextEncoding::Utf8},
    {"\xFF\xFE", TextEncoding::Utf16Le},
    {"\xFE\xFF", TextEncoding::Utf16Be},
};

// Converts one sequence with iconv; false when it cannot be converted whole.
bool Convert(iconv_t converter, std::string_view in, std::string &out)
{
    // Room for four bytes per input byte and some to spare: one byte gets 12, where UTF-32 needs
    // 4.
    out.assign(in.size() * 4 + 8, '\0');
    char *source = const_cast<char *>(in.data());
    std::size_t sourceLeft = in.size();
    char *target = out.data();
    std::size_t targetLeft = out.size();
    // Returns the converter to its initial state, since an earlier failed conversion may have left
    // it in the middle of a sequence.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    // The second call flushes what a stateful encoding needs to end its text. A result other than
    // -1 counts as success, even if iconv reports inexact conversions.
    if (iconv(converter, &source, &sourceLeft, &target, &targetLeft) == std::size_t(-1) ||
        iconv(converter, nullptr, nullptr, &target, &targetLeft) == std::size_t(-1))
        return false;
    out.resize(out.size() - targetLeft);
    return true;
}

// Both directions of the code page: an array indexed by byte, and pairs sorted by character for
// the way back. Without a CP1251 converter the bytes from 0x80 up stand for the code points of the
// same number.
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
        // ASCII is the same in both and is not in the sorted pairs. Above it, U+041A for example
        // is found by binary search and gives byte CA.
        if (c < 0x80)
            return static_cast<char>(c);
        const auto found = std::lower_bound(
            fromUnicode_.begin(), fromUnicode_.end(), c,
            [](const std::pair<char32_t, char> &entry, char32_t key) { return entry.first < key; });
        // A missing character gives the same byte as a real U+001A, so a caller that needs to tell
        // them apart must compare the character too.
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
            // The first half of the table needs no converter. For the rest, three bytes of the
            // UTF-32LE result are enough, as no code point goes above 10FFFF.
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
        // Pairs compare by character first, the order that lower_bound in FromUnicode depends on.
        std::sort(fromUnicode_.begin(), fromUnicode_.end());
    }

    std::array<char32_t, 256> toUnicode_{};
    std::vector<std::pair<char32_t, char>> fromUnicode_;
};

// Decodes one UTF-8 sequence at text[at], advancing at; kMalformed (one
// byte consumed) for a malformed one. Overlong forms, surrogates and values
// above U+10FFFF are malformed.
char32_t NextUtf8(std::string_view text, std::size_t &at)
{
    // The caller guarantees at < text.size(); the lead byte is read without a check.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    int length = 0;
    char32_t c = 0;
    // The least value that needs this length. C0 AF decodes to 2F, below 80, and is refused as
    // overlong.
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, smallest = 0x10000;
    } else {
        ++at;
        return kMalformed;
    }
    // A sequence cut off by the end of the text is malformed, and the check keeps the loop below
    // within the text.
    if (at + std::size_t(length) > text.size()) {
        ++at;
        return kMalformed;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + std::size_t(i));
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so what follows is still decoded: D0 41 gives one
            // malformed byte, then the letter A.
            ++at;
            return kMalformed;
        }
        // Each continuation byte adds six bits. For D0 9A, 10 hex shifted left by six is 400, and
        // 1A makes it 41A.
        c = c << 6 | (next & 0x3F);
    }
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++at;
        return kMalformed;
    }
    at += std::size_t(length);
    return c;
}

// Does no checking: surrogates and kMalformed must not be passed in. U+041A is written as D0 9A.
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
    // "U+", at most eight hexadecimal digits and the final zero take 11 bytes, so 16 are enough.
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

} // namespace

TextEncoding DetectEncoding(std::string_view bytes)
{
    for (const ByteOrderMark &mark : kByteOrderMarks)
        if (bytes.starts_with(mark.bytes))
            return mark.encoding;
    // Counts valid multi-byte sequences against malformed bytes, so a stray bad byte does not
    // decide for a long text. The UTF-8 bytes D0 9A count 1 to 0; the Windows-1251 bytes CA CC
    // count 0 to 2.
    std::size_t multiByte = 0, malformed = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t start = at;
        if (NextUtf8(bytes, at) == kMalformed)
            ++malformed;
        else if (at - start > 1)
            ++multiByte;
    }
    // Empty or pure ASCII text ties at 0 to 0 and is taken as Windows-1251, which reads ASCII the
    // same way.
    return multiByte > malformed ? TextEncoding::Utf8 : TextEncoding::Windows1251;
}

std::string_view EncodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::Utf16Le:
        return "UTF-16LE";
    case TextEncoding::Utf16Be:
        return "UTF-16BE";
    case TextEncoding::Utf32Le:
        return "UTF-32LE";
    case TextEncoding::Utf32Be:
        return "UTF-32BE";
    case TextEncoding::Windows1251:
    case TextEncoding::Auto:
        break;
    }
    return "Windows-1251";
}

DecodedText DecodeText(std::string_view bytes, TextEncoding encoding, BadBytes badBytes)
{
    // The result carries the encoding actually used, never Auto.
    DecodedText decoded{
        encoding == TextEncoding::Auto ? DetectEncoding(bytes) : encoding, {}, {}, {}};
    // The bytes are taken over unchanged, so nothing is reported as bad or lacking.
    if (decoded.encoding == TextEncoding::Windows1251) {
        decoded.windows1251 = bytes;
        return decoded;
    }
    std::size_t at = 0;
    // Skips a mark only if it belongs to the encoding in use; another encoding's mark is decoded
    // as text.
    for (const ByteOrderMark &mark : kByteOrderMarks)
        if (mark.encoding == decoded.encoding && bytes.starts_with(mark.bytes))
            at = mark.bytes.size();
    // Each output byte uses up at least one input byte, so the string never outgrows this.
    decoded.windows1251.reserve(bytes.size());
    // Assembles one code unit: 1A 04 little-endian and 04 1A big-endian both give 41A. The caller
    // makes sure that size bytes are there.
    const auto unit = [&](std::size_t offset, int size, bool bigEndian) {
        char32_t value = 0;
        for (int i = 0; i < size; ++i) {
            const auto byte = char32_t(static_cast<unsigned char>(bytes[offset + std::size_t(i)]));
            value |= byte << (8 * (bigEndian ? size - 1 - i : i));
        }
        return value;
    };
    // Records every byte of a bad sequence by its offset in the input, where a skipped byte-order
    // mark counts too.
    const auto bad = [&](std::size_t from, std::size_t to) {
        for (; from < to; ++from)
            decoded.badBytes.push_back(from);
    };
    const bool bigEndian =
        decoded.encoding == TextEncoding::Utf16Be || decoded.encoding == TextEncoding::Utf32Be;
    while (at < bytes.size()) {
        const std::size_t start = at;
        char32_t c = kMalformed;
        if (decoded.encoding == TextEncoding::Utf8) {
            c = NextUtf8(bytes, at);
        } else if (decoded.encoding == TextEncoding::Utf16Le ||
                   decoded.encoding == TextEncoding::Utf16Be) {
            // A single byte left at the end is still consumed; c then stays kMalformed and the
            // loop ends.
            at = std::min(at + 2, bytes.size());
            if (at - start == 2) {
                c = unit(start, 2, bigEndian);
                if (c >= 0xD800 && c <= 0xDBFF && at + 2 <= bytes.size()) {
                    const char32_t low = unit(at, 2, bigEndian);
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        // D83D DE00 gives 10000 + F400 + 200 = 1F600. If the second unit is no low
                        // surrogate, at stays before it and it is decoded on its own next.
                        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                        at += 2;
                    }
                }
                if (c >= 0xD800 && c <= 0xDFFF) // a surrogate without its pair
                    c = kMalformed;
            }
        } else {
            at = std::min(at + 4, bytes.size());
            if (at - start == 4) {
                c = unit(start, 4, bigEndian);
                if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
                    c = kMalformed;
            }
        }
        if (c == kMalformed) {
            bad(start, at);
            if (badBytes == BadBytes::Skip)
                continue;
            // U+FFFD is not in Windows-1251, so a bad sequence comes out as one substitute byte
            // and is listed in lacking.
            c = kReplacement;
        }
        const char byte = Windows1251Table::Get().FromUnicode(c);
        decoded.windows1251 += byte;
        // A U+001A that was really in the text maps to the same byte but is not lacking.
        if (byte == kSubstitute && c != char32_t(kSubstitute))
            decoded.lacking += c;
    }
    return decoded;
}

std::string ToWindows1251(std::string_view bytes, TextEncoding encoding, std::u32string *lacking)
{
    DecodedText decoded = DecodeText(bytes, encoding, BadBytes::Substitute);
    // Adds to what the caller's string already holds, so several texts can share one list.
    if (lacking)
        *lacking += decoded.lacking;
    // Returning a member does not move it by itself; without std::move the text would be copied.
    return std::move(decoded.windows1251);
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
    // Runs once, so a later change of locale is not noticed here.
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
    // If the locale's converter cannot be opened, every character, even ASCII, is shown as U+XXXX.
    const iconv_t converter = iconv_open(codeset.c_str(), "UTF-32LE");
    for (const char32_t c : text) {
        // Characters are converted singly, so one that the locale lacks is named without affecting
        // its neighbours. The top byte is zero for any code point up to 10FFFF.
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
