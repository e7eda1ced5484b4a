// The window's texts went through Qt's own Windows-1251 converter (ICU)
// before the table: both, and the window's bridge over the table, agree on
// every byte and every character, so no file the window saves or keys
// changed.

#include "Windows1251.h"
#include "Windows1251Table.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace tonvera {
namespace {

constexpr auto kStateless = QStringConverter::Flag::Stateless;

TEST(Windows1251Qt, EveryByteDecodesAsQtsConverterHasIt)
{
    QStringDecoder qt("windows-1251", kStateless);
    if (!qt.isValid())
        GTEST_SKIP() << "this Qt has no Windows-1251 converter";
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    const QString expected = qt.decode(all);
    ASSERT_EQ(expected.size(), 256);
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        EXPECT_EQ(Windows1251ToUnicode(char(byte)), char32_t(expected[byte].unicode()));
    }
    EXPECT_EQ(DecodeWindows1251(all), expected);
}

TEST(Windows1251Qt, EveryCharacterEncodesAsQtsConverterHasIt)
{
    QStringEncoder qt("windows-1251", kStateless);
    if (!qt.isValid())
        GTEST_SKIP() << "this Qt has no Windows-1251 converter";
    // Every character of Unicode, one by one and all in one text. Qt drops
    // those that show nothing, the default-ignorable ones.
    QString all;
    std::u32string differing;
    std::size_t dropped = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        QString one;
        one.append(QChar::fromUcs4(c));
        all += one;
        const QByteArray expected = qt.encode(one);
        dropped += expected.isEmpty();
        if (EncodeWindows1251(one) != expected ||
            (!expected.isEmpty() && UnicodeToWindows1251(c) != expected[0]))
            differing += c;
    }
    EXPECT_TRUE(differing.empty())
        << differing.size() << " differ, the first U+" << std::hex << unsigned(differing.front());
    EXPECT_EQ(dropped, 4173u) << "Unicode 15's default-ignorable characters but U+00AD";
    EXPECT_EQ(EncodeWindows1251(all), QByteArray(qt.encode(all)));

    // Surrogates without their pair.
    const QString unpaired = QString(QChar(0xDC00)) + "E" + QChar(0xD800) + "T" + QChar(0xD800);
    EXPECT_EQ(EncodeWindows1251(unpaired), QByteArray(qt.encode(unpaired)));
}

} // namespace
} // namespace tonvera
