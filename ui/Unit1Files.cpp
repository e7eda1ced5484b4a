// The menu's file and edit commands. A file dialog remembers the last file
// confirmed in it and leaves that file's folder as the working directory,
// where the next Test.wav is written.

#include "Unit1.h"

#include "ErrorBox.h"
#include "PracticeTextFile.h"
#include "Unit2.h"

#include <QDir>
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
    if (RunFileDialog(OpenDialog1, openPath_, openFilter_)) {
        const QByteArray text = LoadTextFile(openPath_);
        if (text != Memo1Text())
            SetEditorBytes(*Memo1, text);
    }
    HideWrittenIndicator();
}

void TForm1::N5Click()
{
    if (Memo1Text().isEmpty() &&
        !AskConfirmation(this, QStringLiteral("думаете сохранить пустой файл?")))
        return;
    if (RunFileDialog(SaveDialog1, savePath_, saveFilter_))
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
    // Show what was last confirmed, whatever a cancelled showing left behind.
    if (!remembered.isEmpty()) {
        const QFileInfo file(remembered);
        dialog->setDirectory(file.absolutePath());
        dialog->selectFile(file.fileName());
    }
    dialog->selectNameFilter(rememberedFilter.isEmpty() ? dialog->nameFilters().first()
                                                        : rememberedFilter);

    // Centred across the monitor, its top a third of the way down the free height.
    const QRect monitor = screen()->geometry();
    const QSize size = dialog->size();
    dialog->move(monitor.x() + (monitor.width() - size.width()) / 2,
                 monitor.y() + (monitor.height() - size.height()) / 3);

    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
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
