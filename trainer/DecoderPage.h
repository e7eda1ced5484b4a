#pragma once

// The decoder page: a sound file (chosen in a dialog or its path typed) or
// the sound server's recording source read as Morse off the window's
// thread, as "tonvera-cli decode" reads it with the settings file's
// [decode] section. The text appears as it is read, with the tone and the
// speed; the timing report is shown on demand once the reading has ended.
// Stop or Esc ends the reading, keeping what was read.

#include "TimingReport.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tonvera::trainer {

class MorseListener;

class DecoderPage : public QWidget {
    Q_OBJECT
public:
    explicit DecoderPage(QWidget *parent = nullptr);

protected:
    // A bad settings line is said when the page is opened, not first when
    // a decoding is started; and no longer once it is mended.
    void showEvent(QShowEvent *event) override;

private:
    void ChooseFile();
    void DecodeFile();
    void Listen();
    void Start(bool recording);
    void Heard(double toneHz, double wpm);
    void Finished(std::optional<double> toneHz, const decode::TimingSummary &timing);
    void Failed(const QString &why);
    void ShowTiming();
    void SetListening(bool listening);
    void ShowProblem(const QString &text);

    MorseListener *listener_;
    QLineEdit *file_;
    QPushButton *choose_;
    QPushButton *decodeFile_;
    QPushButton *listen_;
    QPushButton *stop_;
    QPushButton *timing_;
    QLabel *heard_;
    QLabel *status_;
    QPlainTextEdit *text_;
    QPlainTextEdit *report_;

    bool recording_ = false;
    bool settingsRefused_ = false; // the status says why
    std::optional<decode::TimingSummary> timingRead_;
};

} // namespace tonvera::trainer
