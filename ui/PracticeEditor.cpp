#include "PracticeEditor.h"

#include "PracticeTextFile.h"
#include "Windows1251.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

namespace tonvera {

namespace {

constexpr char16_t kSubstitute = 0x1A; // what the encoder gives for a missing character

bool IsLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

qsizetype HeldLength(QStringView text)
{
    return text.size() + text.count(u'\n');
}

} // namespace

QString HeldToWindows1251(QStringView text)
{
    QString breaks = text.toString();
    breaks.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar &c : breaks)
        if (IsLineBreak(c))
            c = u'\n';
    // One byte per character, a surrogate pair included.
    QString held = DecodeWindows1251(EncodeWindows1251(breaks));
    qsizetype at = 0;
    for (const char32_t original : breaks.toUcs4()) {
        if (held[at] == kSubstitute && original != kSubstitute)
            held[at] = u'?';
        ++at;
    }
    return held;
}

qsizetype PracticeEditor::CharactersHeld() const
{
    // The document counts a final paragraph mark; each break between blocks
    // is CR LF in the saved text.
    return document()->characterCount() - 1 + document()->blockCount() - 1;
}

void PracticeEditor::keyPressEvent(QKeyEvent *event)
{
    // Enter with any modifier is a plain line break: Qt would make
    // Shift+Enter a line separator, which Windows-1251 cannot store.
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString typed = lineBreak ? QStringLiteral("\n") : event->text();
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (isReadOnly() || typed.isEmpty() || (!lineBreak && (shortcut || !typed.front().isPrint()))) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    InsertHeld(typed);
    event->accept();
}

void PracticeEditor::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty())
        event->setCommitString(HeldToWindows1251(event->commitString()));
    QPlainTextEdit::inputMethodEvent(event);
}

void PracticeEditor::insertFromMimeData(const QMimeData *source)
{
    if (source->hasText())
        InsertHeld(source->text());
}

void PracticeEditor::InsertHeld(const QString &text)
{
    QString held = HeldToWindows1251(text);
    const QString selected = textCursor().selectedText();
    qsizetype room = kEditorCapacity - CharactersHeld() + HeldLength(selected) +
                     selected.count(QChar::ParagraphSeparator);
    qsizetype fits = 0;
    for (; fits < held.size(); ++fits) {
        room -= held[fits] == u'\n' ? 2 : 1;
        if (room < 0)
            break;
    }
    held.truncate(fits);
    if (!held.isEmpty() || !selected.isEmpty())
        insertPlainText(held);
    ensureCursorVisible();
}

} // namespace tonvera
