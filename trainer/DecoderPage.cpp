#include "DecoderPage.h"

#include "LessonSettings.h"
#include "MorseListener.h"
#include "Texts.h"

#include "DecodeReport.h"
#include "LocalNumbers.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextCursor>
#include <QVBoxLayout>

#include <exception>

namespace tonvera::trainer {

DecoderPage::DecoderPage(QWidget *parent)
    : QWidget(parent), listener_(new MorseListener(this)), file_(new QLineEdit(this)),
      choose_(new QPushButton(Tr("Choose a file..."), this)),
      decodeFile_(new QPushButton(Tr("Decode the file"), this)),
      listen_(new QPushButton(Tr("Decode the sound input"), this)),
      stop_(new QPushButton(Tr("Stop"), this)), timing_(new QPushButton(Tr("Timing report"), this)),
      heard_(new QLabel(this)), status_(new QLabel(this)), text_(new QPlainTextEdit(this)),
      report_(new QPlainTextEdit(this))
{
    // The names the tests and a screen reader's scripts find them by.
    file_->setObjectName(QStringLiteral("decoderFile"));
    decodeFile_->setObjectName(QStringLiteral("decodeFile"));
    listen_->setObjectName(QStringLiteral("decodeInput"));
    stop_->setObjectName(QStringLiteral("stopDecoding"));
    timing_->setObjectName(QStringLiteral("showTiming"));
    heard_->setObjectName(QStringLiteral("decoderHeard"));
    status_->setObjectName(QStringLiteral("decoderStatus"));
    text_->setObjectName(QStringLiteral("decodedText"));
    report_->setObjectName(QStringLiteral("timingReport"));

    file_->setAccessibleName(Tr("Sound file"));
    file_->setPlaceholderText(Tr("A sound file: WAV, FLAC, Ogg or MP3"));
    listen_->setToolTip(Tr("The microphone, or a receiver's audio on line-in"));
    stop_->setToolTip(Tr("Esc"));
    text_->setAccessibleName(Tr("The text read"));
    text_->setReadOnly(true);
    report_->setAccessibleName(Tr("How it was keyed"));
    report_->setReadOnly(true);
    report_->hide();
    status_->setWordWrap(true);
    heard_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);

    auto *source = new QHBoxLayout;
    source->addWidget(file_, 1);
    source->addWidget(choose_);
    source->addWidget(decodeFile_);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(listen_);
    buttons->addWidget(stop_);
    buttons->addWidget(timing_);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(source);
    layout->addLayout(buttons);
    layout->addWidget(heard_);
    layout->addWidget(status_);
    layout->addWidget(text_, 2);
    layout->addWidget(report_, 1);

    connect(choose_, &QPushButton::clicked, this, &DecoderPage::ChooseFile);
    connect(decodeFile_, &QPushButton::clicked, this, &DecoderPage::DecodeFile);
    connect(file_, &QLineEdit::returnPressed, this, &DecoderPage::DecodeFile);
    connect(listen_, &QPushButton::clicked, this, &DecoderPage::Listen);
    connect(stop_, &QPushButton::clicked, listener_, &MorseListener::Stop);
    connect(timing_, &QPushButton::clicked, this, &DecoderPage::ShowTiming);
    connect(new QShortcut(Qt::Key_Escape, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut),
            &QShortcut::activated, listener_, &MorseListener::Stop);
    connect(listener_, &MorseListener::read, this, [this](const QByteArray &piece) {
        text_->moveCursor(QTextCursor::End);
        text_->insertPlainText(FromWindows1251(std::string_view(piece.data(), piece.size())));
    });
    connect(listener_, &MorseListener::heard, this, &DecoderPage::Heard);
    connect(listener_, &MorseListener::finished, this,
            [this](const QByteArray &, std::optional<double> tone, const SentTimingResult &judged) {
                Finished(tone, judged.timing);
            });
    connect(listener_, &MorseListener::failed, this, &DecoderPage::Failed);
    SetListening(false);
}

void DecoderPage::ChooseFile()
{
    const QString chosen = QFileDialog::getOpenFileName(
        this, Tr("Decode a sound file"), file_->text(),
        Tr("Sound files (*.wav *.flac *.ogg *.oga *.mp3);;All files (*)"));
    if (chosen.isEmpty())
        return;
    file_->setText(chosen);
    DecodeFile();
}

void DecoderPage::DecodeFile()
{
    if (file_->text().isEmpty()) {
        ChooseFile();
        return;
    }
    Start(false);
}

void DecoderPage::Listen()
{
    Start(true);
}

void DecoderPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (listener_->Listening())
        return;
    try {
        DecodeSettingsOf(ReadSettings());
        if (settingsRefused_) {
            status_->clear();
            status_->setAccessibleDescription({});
        }
        settingsRefused_ = false;
    } catch (const std::exception &error) {
        ShowProblem(FromLocal(error.what()));
        settingsRefused_ = true;
    }
}

void DecoderPage::Start(bool recording)
{
    if (listener_->Listening())
        return;
    DecodeSettings settings;
    try {
        settings = DecodeSettingsOf(ReadSettings());
    } catch (const std::exception &error) {
        ShowProblem(FromLocal(error.what()));
        settingsRefused_ = true;
        return;
    }
    settingsRefused_ = false;
    recording_ = recording;
    timingRead_.reset();
    text_->clear();
    report_->clear();
    report_->hide();
    heard_->clear();
    status_->setAccessibleDescription({});
    SetListening(true);
    if (recording) {
        status_->setText(Tr("Decoding the sound input: Stop or Esc ends it."));
        listener_->Record(settings.decoder, std::nullopt, {}, settings.toneHz);
    } else {
        status_->setText(Tr("Decoding the file..."));
        listener_->ReadFile(file_->text().toLocal8Bit().toStdString(), settings.decoder, {},
                            settings.toneHz);
    }
}

void DecoderPage::Heard(double toneHz, double wpm)
{
    if (toneHz <= 0)
        return;
    heard_->setText(wpm > 0
                        ? Tr("Tone: {1} Hz, speed: {2}", {LocalDecimal(toneHz, 0), LocalSpeed(wpm)})
                        : Tr("Tone: {1} Hz", {LocalDecimal(toneHz, 0)}));
}

void DecoderPage::Finished(std::optional<double> toneHz, const decode::TimingSummary &timing)
{
    SetListening(false);
    if (!toneHz) {
        ShowProblem(
            Tr("{1}: no Morse tone found between 300 and 3000 Hz",
               {recording_ ? Tr("the sound input").toStdString() : file_->text().toStdString()}));
        return;
    }
    Heard(*toneHz, timing.wpm);
    timingRead_ = timing;
    timing_->setEnabled(true);
    timing_->setFocus();
    status_->setText(Tr("Decoded: «Timing report» shows how it was keyed."));
}

void DecoderPage::Failed(const QString &why)
{
    SetListening(false);
    file_->setFocus();
    // Without a sound server the files can still be read.
    ShowProblem(recording_ ? Tr("{1}; a sound file can still be decoded", {why.toStdString()})
                           : why);
}

void DecoderPage::ShowTiming()
{
    if (!timingRead_)
        return;
    report_->setPlainText(FromLocal(TimingText(*timingRead_)));
    report_->show();
    report_->setFocus();
}

void DecoderPage::SetListening(bool listening)
{
    file_->setReadOnly(listening);
    choose_->setEnabled(!listening);
    decodeFile_->setEnabled(!listening);
    listen_->setEnabled(!listening);
    stop_->setEnabled(listening);
    timing_->setEnabled(!listening && timingRead_.has_value());
    if (listening)
        stop_->setFocus();
}

void DecoderPage::ShowProblem(const QString &text)
{
    status_->setText(
        QStringLiteral("<span style=\"color:#b00000\">%1</span>").arg(text.toHtmlEscaped()));
    status_->setAccessibleDescription(text);
}

} // namespace tonvera::trainer
