#pragma once

// The editor's text as the rest of the program sees it: Windows-1251 bytes
// with CR LF line breaks, so a line break counts as two characters.

#include <QByteArray>
#include <QObject>
#include <QPlainTextEdit>

namespace tonvera {

QByteArray EditorBytes(const QPlainTextEdit &editor);

// Replaces the editor's whole text. CR LF, lone CR and lone LF all become
// line breaks.
void SetEditorBytes(QPlainTextEdit &editor, QByteArrayView bytes);

// The editor's bytes, converted again only after the text has changed, so
// reading them once per keyed character stays cheap for a long text.
class EditorTextCache : public QObject {
    Q_OBJECT
public:
    explicit EditorTextCache(QPlainTextEdit *editor);

    const QByteArray &Bytes();

private:
    QPlainTextEdit *editor_;
    QByteArray bytes_;
    bool stale_ = true;
};

} // namespace tonvera
