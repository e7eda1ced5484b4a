// The write command: the editor's text, keyed character by character into
// Test.wav. Between two characters the window handles what is waiting, so
// it stays usable; the settings are read once, the text afresh each time.

#include "Unit1.h"

#include "ErrorBox.h"
#include "FocusThroughDisable.h"
#include "MorseWaveWriter.h"
#include "SampleRate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScopeGuard>

namespace tonvera {

namespace {
const char *const kOutputFileName = "Test.wav";
}

void TForm1::Button1Click()
{
    if (Memo1Text().isEmpty()) {
        ShowNotice(this, QStringLiteral("Нет текста для записи"));
        return;
    }
    bool written = false;
    {
        const FocusThroughDisable disabled(Button1);
        writing_ = true;
        const auto endWrite = qScopeGuard([this] { writing_ = false; });
        try {
            written = WriteWaveFile();
        } catch (const std::exception &error) {
            // The window was closed during the write: the error is shown
            // before the program ends, not lost with it.
            if (!closeAfterWrite_)
                throw;
            ShowErrorBox(this, QString::fromUtf8(error.what()));
        }
    }
    if (written)
        Label12->ShowAnnounced();
    if (closeAfterWrite_) {
        // Hidden already, so closing it again would not end the program.
        close();
        QCoreApplication::quit();
    }
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (writing_) {
        // A running write goes on to its end; the program ends after it.
        closeAfterWrite_ = true;
        hide();
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void TForm1::HoldWhileMenuIsOpen()
{
    // An open menu holds the write, as a modal window does.
    while (qobject_cast<QMenu *>(QApplication::activePopupWidget()))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool TForm1::WriteWaveFile()
{
    KeyingSettings settings;
    settings.sampleRate = ParseSampleRate(ComboBox1->currentText().toStdString());
    settings.toneFrequency = TrackBar1->value();
    settings.dotLength = TrackBar5->value();
    settings.ratio = TrackBar2->value();
    if (!IsAllowedSampleRate(settings.sampleRate)) {
        ShowNotice(this, QStringLiteral("ERROR: только 11025, 22050 и 44100 Hz такие значения."));
        return false;
    }

    MorseWaveWriter writer(kOutputFileName, settings);
    ProgressBar1->setValue(0);
    const qsizetype length = Memo1Text().size();
    ProgressBar1->setMaximum(int(length));
    for (qsizetype position = 1; position <= length; ++position) {
        ProgressBar1->setValue(int(position));
        QCoreApplication::processEvents();
        HoldWhileMenuIsOpen();
        const QByteArray &text = Memo1Text();
        if (text.size() == position)
            ProgressBar1->setValue(0);
        // Text deleted meanwhile: the run ends with what was keyed so far.
        if (text.size() < position)
            break;
        writer.KeyCharacter(text[position - 1]);
    }
    writer.Finish();
    return true;
}

} // namespace tonvera
