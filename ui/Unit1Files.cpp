// The menu's file and edit commands. A file dialog remembers the last file
// confirmed in it and leaves that file's folder as the working directory,
// where the next Test.wav is written.

#include "Unit1.h"

#include "ErrorBox.h"
#include "FrameCentring.h"
#include "PracticeTextFile.h"
#include "Unit2.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QLineEdit>
#include <QScreen>

namespace tonvera {

void TForm1::N3Click()
{
    Memo1->clear();
    Memo1->setFocus();
    HideWrittenIndicator();
}

void TForm1::N4Click()
{
    // The editor keeps its text until a file has really been loaded.
    if (RunFileDialog(FileDialog(QFileDialog::AcceptOpen), openPath_, openFilter_))
        LoadIntoEditor(openPath_);
    HideWrittenIndicator();
}

void TForm1::OpenFile(const QString &fileName)
{
    openPath_ = QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
    QDir::setCurrent(QFileInfo(openPath_).absolutePath());
    LoadIntoEditor(openPath_);
    HideWrittenIndicator();
}

void TForm1::LoadIntoEditor(const QString &fileName)
{
    const QByteArray text = LoadTextFile(fileName);
    if (text != Memo1Text())
        SetEditorBytes(*Memo1, text);
}

void TForm1::N5Click()
{
    if (Memo1Text().isEmpty() &&
        !AskConfirmation(this, QStringLiteral("думаете сохранить пустой файл?")))
        return;
    if (RunFileDialog(FileDialog(QFileDialog::AcceptSave), savePath_, saveFilter_))
        SaveTextFile(savePath_, Memo1Text());
    HideWrittenIndicator();
}

void TForm1::N7Click()
{
    close();
}

void TForm1::N8Click()
{
    if (Form2)
        Form2->exec();
}

void TForm1::N9Click()
{
    Memo1->setFocus();
    Memo1->cut();
}

void TForm1::N10Click()
{
    Memo1->setFocus();
    Memo1->copy();
}

void TForm1::N11Click()
{
    Memo1->setFocus();
    Memo1->paste();
}

void TForm1::N12Click()
{
    Memo1->setFocus();
    Memo1->selectAll();
}

bool TForm1::RunFileDialog(QFileDialog *dialog, QString &remembered, QString &rememberedFilter)
{
    // Propose what was last confirmed, whatever a cancelled showing left
    // behind; the file type first, since choosing it may rename the file.
    dialog->selectNameFilter(rememberedFilter.isEmpty() ? dialog->nameFilters().first()
                                                        : rememberedFilter);
    if (remembered.isEmpty()) {
        dialog->setDirectory(QDir::currentPath());
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->clear(); // selecting an empty name would keep what was typed
    } else {
        const QFileInfo file(remembered);
        dialog->setDirectory(file.absolutePath());
        dialog->selectFile(file.fileName());
    }

    PlaceFrame(dialog, screen()->geometry(), [](QSize frame, const QRect &monitor, double) {
        return FileDialogFrameTopLeft(frame, monitor);
    });

    const bool confirmed = dialog->exec() == QDialog::Accepted;
    // A completion list still open when Enter confirmed the name would stay
    // on screen over the window and take its next click and key.
    for (QCompleter *completer : dialog->findChildren<QCompleter *>())
        completer->popup()->hide();
    if (!confirmed || dialog->selectedFiles().isEmpty())
        return false;
    remembered = QFileInfo(dialog->selectedFiles().first()).absoluteFilePath();
    // The dialog names the chosen type as it shows it, without its pattern;
    // selecting it again takes the whole filter.
    const QString shownType = dialog->selectedNameFilter() + QStringLiteral(" (");
    for (const QString &filter : dialog->nameFilters())
        if (filter.startsWith(shownType))
            rememberedFilter = filter;
    QDir::setCurrent(QFileInfo(remembered).absolutePath());
    return true;
}

} // namespace tonvera
