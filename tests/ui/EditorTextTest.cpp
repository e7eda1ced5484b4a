#include "EditorText.h"
#include "ErrorBox.h"
#include "Windows1251.h"

#include <gtest/gtest.h>

namespace tonvera {
namespace {

TEST(Windows1251, EveryByteDecodesToItsOwnCharacterAndBack)
{
    QByteArray all;
    for (int code = 0; code < 256; ++code)
        all += static_cast<char>(code);
    const QString text = DecodeWindows1251(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(EncodeWindows1251(text), all);
    EXPECT_EQ(text[0xA8], QChar(0x0401)) << "Ё";
    EXPECT_EQ(text[0xB8], QChar(0x0451)) << "ё";
    EXPECT_EQ(text[0xC0], QChar(0x0410)) << "А";
    EXPECT_EQ(text[0xFF], QChar(0x044F)) << "я";
    EXPECT_EQ(text[0xA0], QChar(0x00A0)) << "no-break space";
}

TEST(Windows1251, CharactersWithoutACodeBecomeAnUnkeyedByte)
{
    EXPECT_EQ(EncodeWindows1251(QStringLiteral("E日T")), QByteArray("E\x1AT"));
}

TEST(EditorText, KeepsEveryByteAndCountsLineBreaksAsTwo)
{
    QByteArray bytes;
    for (int code = 1; code < 256; ++code)
        if (code != '\r' && code != '\n')
            bytes += static_cast<char>(code);
    bytes += "\r\nline two\r\n";
    QPlainTextEdit editor;
    SetEditorBytes(editor, bytes);
    EXPECT_EQ(EditorBytes(editor), bytes);
    EXPECT_EQ(editor.blockCount(), 3);
}

TEST(EditorText, LoneBreaksBecomeCrLf)
{
    QPlainTextEdit editor;
    SetEditorBytes(editor, "a\nb\rc");
    EXPECT_EQ(EditorBytes(editor), "a\r\nb\r\nc");
}

TEST(EditorText, CacheFollowsEdits)
{
    QPlainTextEdit editor;
    EditorTextCache cache(&editor);
    SetEditorBytes(editor, "abc");
    EXPECT_EQ(cache.Bytes(), "abc");
    editor.appendPlainText("d");
    EXPECT_EQ(cache.Bytes(), "abc\r\nd");
    editor.clear();
    EXPECT_EQ(cache.Bytes(), "");
}

TEST(ErrorBox, AddsAFullStopAfterCharactersAboveIt)
{
    EXPECT_EQ(ErrorBoxText("Stream write error"), "Stream write error.");
    EXPECT_EQ(ErrorBoxText("Cannot open file /tmp/a.txt"), "Cannot open file /tmp/a.txt.");
    EXPECT_EQ(ErrorBoxText("Done."), "Done.");
    EXPECT_EQ(ErrorBoxText("Cannot open file (a)"), "Cannot open file (a)")
        << "')' sorts below '.'";
    EXPECT_EQ(ErrorBoxText("Ошибка"), "Ошибка.");
    EXPECT_EQ(ErrorBoxText(""), "");
}

} // namespace
} // namespace tonvera
