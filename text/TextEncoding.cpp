#include "TextEncoding.h"

#include "Utf8.h"

#include <algorithm>
#include <utility>

namespace tonvera {

namespace {

constexpr char32_t kMalformed = 0xFFFFFFFF; // no character in the encoding
constexpr char32_t kReplacement = 0xFFFD;

struct ByteOrderMark {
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

} // namespace

TextEncoding DetectEncoding(std::string_view bytes)
{
    for (const ByteOrderMark &mark : kByteOrderMarks)
        if (bytes.starts_with(mark.bytes))
            return mark.encoding;
    std::size_t multiByte = 0, malformed = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t start = at;
        if (!NextUtf8(bytes, at))
            ++malformed;
        else if (at - start > 1)
            ++multiByte;
    }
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
    DecodedText decoded{
        encoding == TextEncoding::Auto ? DetectEncoding(bytes) : encoding, {}, {}, {}};
    if (decoded.encoding == TextEncoding::Windows1251) {
        decoded.windows1251 = bytes;
        return decoded;
    }
    std::size_t at = 0;
    for (const ByteOrderMark &mark : kByteOrderMarks)
        if (mark.encoding == decoded.encoding && bytes.starts_with(mark.bytes))
            at = mark.bytes.size();
    decoded.windows1251.reserve(bytes.size());
    const auto unit = [&](std::size_t offset, int size, bool bigEndian) {
        char32_t value = 0;
        for (int i = 0; i < size; ++i) {
            const auto byte = char32_t(static_cast<unsigned char>(bytes[offset + std::size_t(i)]));
            value |= byte << (8 * (bigEndian ? size - 1 - i : i));
        }
        return value;
    };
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
            c = NextUtf8(bytes, at).value_or(kMalformed);
        } else if (decoded.encoding == TextEncoding::Utf16Le ||
                   decoded.encoding == TextEncoding::Utf16Be) {
            at = std::min(at + 2, bytes.size());
            if (at - start == 2) {
                c = unit(start, 2, bigEndian);
                if (c >= 0xD800 && c <= 0xDBFF && at + 2 <= bytes.size()) {
                    const char32_t low = unit(at, 2, bigEndian);
                    if (low >= 0xDC00 && low <= 0xDFFF) {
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
            c = kReplacement;
        }
        const char byte = UnicodeToWindows1251(c);
        decoded.windows1251 += byte;
        if (byte == kNoWindows1251Code && c != char32_t(kNoWindows1251Code))
            decoded.lacking += c;
    }
    return decoded;
}

std::string ToWindows1251(std::string_view bytes, TextEncoding encoding, std::u32string *lacking)
{
    DecodedText decoded = DecodeText(bytes, encoding, BadBytes::Substitute);
    if (lacking)
        *lacking += decoded.lacking;
    return std::move(decoded.windows1251);
}

std::string Windows1251ToUtf8(std::string_view bytes)
{
    std::string out;
    for (const char byte : bytes)
        AppendUtf8(out, Windows1251ToUnicode(byte));
    return out;
}

} // namespace tonvera
