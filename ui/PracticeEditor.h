#pragma once

// The editor of a Windows-1251 practice text. What enters it, typed or
// pasted, is held to what Windows-1251 can store, so the editor shows exactly
// what will be saved and keyed: a character the code page lacks becomes "?",
// as a Windows-1251 edit control shows it, and Shift+Enter is a plain line
// break. A paste takes only what still fits in kEditorCapacity.

#include <QPlainTextEdit>

namespace tonvera {

// Every kind of line break becomes "\n"; every character Windows-1251
// cannot store becomes "?".
QString HeldToWindows1251(QStringView text);

class PracticeEditor : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

    // Characters of the text as saved, a line break counting as two.
    qsizetype CharactersHeld() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // Inserts text in place of the selection, cut to the room that is left.
    void InsertHeld(const QString &text);
};

} // namespace tonvera
