#include "EditorText.h"

#include "Windows1251.h"

#include <QTextDocument>

namespace tonvera {

QByteArray EditorBytes(const QPlainTextEdit &editor)
{
    // The raw text keeps no-break spaces (plain text would turn them into
    // blanks) and marks each line break with a paragraph separator.
    QString text = editor.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return EncodeWindows1251(text);
}

void SetEditorBytes(QPlainTextEdit &editor, QByteArrayView bytes)
{
    QString text = DecodeWindows1251(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    editor.setPlainText(text);
}

EditorTextCache::EditorTextCache(QPlainTextEdit *editor) : QObject(editor), editor_(editor)
{
    connect(editor->document(), &QTextDocument::contentsChanged, this, [this] { stale_ = true; });
}

const QByteArray &EditorTextCache::Bytes()
{
    if (stale_) {
        bytes_ = EditorBytes(*editor_);
        stale_ = false;
    }
    return bytes_;
}

} // namespace tonvera
