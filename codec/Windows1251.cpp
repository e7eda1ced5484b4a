#include "Windows1251.h"

#include "Windows1251Table.h"

#include <algorithm>
#include <iterator>

namespace tonvera {

namespace {

struct Range {
    char32_t first, last;
};

// The characters Unicode calls default-ignorable (zero-width spaces and
// joiners, direction marks, variation selectors, the byte-order mark,
// tags...) but the soft hyphen, which the code page holds: they show
// nothing, so the window drops them rather than make them SUB, as Qt's
// converter did.
constexpr Range kDefaultIgnorable[] = {
    {0x034F, 0x034F}, {0x061C, 0x061C},   {0x115F, 0x1160},   {0x17B4, 0x17B5},
    {0x180B, 0x180F}, {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x206F},
    {0x3164, 0x3164}, {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},
    {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

bool DefaultIgnorable(char32_t c)
{
    const auto after =
        std::upper_bound(std::begin(kDefaultIgnorable), std::end(kDefaultIgnorable), c,
                         [](char32_t key, const Range &range) { return key < range.first; });
    return after != std::begin(kDefaultIgnorable) && c <= std::prev(after)->last;
}

} // namespace

QString DecodeWindows1251(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = QChar(char16_t(Windows1251ToUnicode(bytes[i])));
    return text;
}

QByteArray EncodeWindows1251(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 == text.size())
            break; // waiting for its pair, as Qt's converter did
        if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (!DefaultIgnorable(c))
            bytes += UnicodeToWindows1251(c);
    }
    return bytes;
}

} // namespace tonvera
