/*
 * Checks the way between the editor's Unicode text and the Windows-1251 bytes that are saved,
 * along with the editor's capacity and the wording of error boxes. The tests build their own
 * editors and need no main window. Line breaks are one character in the editor but CR LF in the
 * bytes, and the capacity is counted in bytes as saved. The clipboard is shared by the whole
 * application, so tests that paste clear it again.
 */
#include "EditorText.h"
#include "ErrorBox.h"
#include "PracticeEditor.h"
#include "PracticeTextFile.h"
#include "Windows1251.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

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
    // The converter puts 1A for a character it has no code for, where the practice editor below
    // shows a question mark instead.
    EXPECT_EQ(EncodeWindows1251(QStringLiteral("E日T")), QByteArray("E\x1AT"));
}

TEST(EditorText, KeepsEveryByteAndCountsLineBreaksAsTwo)
{
    // NUL is left out, and so are CR and LF, which would be turned into CR LF pairs and not come
    // back as single bytes.
    QByteArray bytes;
    for (int code = 1; code < 256; ++code)
        if (code != '\r' && code != '\n')
            bytes += static_cast<char>(code);
    bytes += "\r\nline two\r\n";
    QPlainTextEdit editor;
    SetEditorBytes(editor, bytes);
    EXPECT_EQ(EditorBytes(editor), bytes);
    // The closing break opens a third, empty block after "line two".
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
    // Bytes are asked for between the edits, so that a cache which kept its first answer would be
    // caught by the next check.
    EXPECT_EQ(cache.Bytes(), "abc");
    editor.appendPlainText("d");
    EXPECT_EQ(cache.Bytes(), "abc\r\nd");
    editor.clear();
    EXPECT_EQ(cache.Bytes(), "");
}

// What the editor shows is what it saves and keys.
TEST(PracticeEditor, TypedAndPastedTextIsHeldToWindows1251)
{
    PracticeEditor editor;
    editor.show();
    QTest::keyClicks(&editor, "AB");
    // In a plain QPlainTextEdit, Shift+Enter puts in a line separator, U+2028, rather than a new
    // paragraph.
    QTest::keyClick(&editor, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&editor, "CD");
    QTest::keyClick(&editor, Qt::Key_Enter, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(EditorBytes(editor), "AB\r\nCD\r\n")
        << "Enter with any modifier is a plain line break";

    editor.clear();
    // Of these, € and Ж have codes, 88 and C6. The emoji is two UTF-16 units but must give one
    // question mark, not two. U+2028, CR LF and a lone CR each become one break.
    QApplication::clipboard()->setText(QStringLiteral("é€ß日😀Ж\u2028x\r\ny\rz"));
    editor.paste();
    QApplication::clipboard()->clear();
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("?€??"
                                                   "?Ж\nx\ny\nz"));
    EXPECT_EQ(EditorBytes(editor), "?\x88??"
                                   "?\xC6\r\nx\r\ny\r\nz");

    editor.clear();
    QKeyEvent omega(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("Ω"));
    QApplication::sendEvent(&editor, &omega);
    QTest::keyClicks(&editor, "!");
    EXPECT_EQ(editor.toPlainText(), "?!") << "typed characters too";
}

TEST(PracticeEditor, APasteTakesOnlyWhatFits)
{
    PracticeEditor editor;
    // Five characters are free. The break takes two and "12" two more, which leaves one. The next
    // break needs two, so the paste stops there and drops "3456" as well, though one digit would
    // fit. Of "XY" the X then fills the last place and the Y is refused.
    SetEditorBytes(editor, QByteArray(kEditorCapacity - 5, 'A'));
    EXPECT_EQ(editor.CharactersHeld(), kEditorCapacity - 5);
    editor.moveCursor(QTextCursor::End);
    editor.insertPlainText("\n"); // two characters as saved
    EXPECT_EQ(editor.CharactersHeld(), kEditorCapacity - 3);
    QApplication::clipboard()->setText("12\n3456");
    editor.paste();
    QApplication::clipboard()->clear();
    EXPECT_EQ(EditorBytes(editor).right(5), "A\r\n12") << "the break would not fit";
    EXPECT_EQ(editor.CharactersHeld(), kEditorCapacity - 1);
    QTest::keyClicks(&editor, "XY");
    EXPECT_EQ(EditorBytes(editor).size(), kEditorCapacity);
}

TEST(ErrorBox, AddsAFullStopAfterCharactersAboveIt)
{
    // The last character decides: it gets a full stop if it sorts above '.', which is 46. Letters
    // do, Cyrillic ones included; '.' itself does not, nor does ')', which is 41. An empty text
    // has no last character and stays empty.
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
