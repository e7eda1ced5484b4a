#pragma once

// Morse read off the window's thread, from a sound file or the sound
// server's recording source, through the decoder decode and send use. The
// window hears back through queued signals: each piece of text as it is
// read, the tone and speed as they are found, and the end with the timing.
// Given the text the learner was sending, the timing is measured against
// it, as send measures it. Stopping ends the reading within a block of
// samples.

#include "MorseDecoder.h"
#include "SentTiming.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>
#include <thread>

namespace tonvera::trainer {

class MorseListener : public QObject {
    Q_OBJECT
public:
    explicit MorseListener(QObject *parent = nullptr);
    ~MorseListener() override;

    // Reads the sound file at path to its end. sent (Windows-1251), when
    // not empty, is the text keyed; toneHz, when given, the one tone read.
    void ReadFile(std::string path, decode::DecoderSettings settings, std::string sent = {},
                  std::optional<double> toneHz = {});
    // Records until Stop, or, with silence, that many seconds without a
    // tone once a sign was read.
    void Record(decode::DecoderSettings settings, std::optional<double> silence,
                std::string sent = {}, std::optional<double> toneHz = {});
    // Ends the reading; what was read so far still ends in finished().
    void Stop();
    bool Listening() const { return listening_; }

Q_SIGNALS:
    // Windows-1251, as the decoder gives it.
    void read(const QByteArray &text);
    // The tone in Hz and the speed in WPM so far (0 before a sign).
    void heard(double toneHz, double wpm);
    // How it was keyed, and the whole text read of a sending (none of a
    // reading without a text sent, which may go on for hours); no tone when
    // none was found.
    void finished(const QByteArray &text, std::optional<double> toneHz,
                  const SentTimingResult &judged);
    void failed(const QString &why);

private:
    // A file at path, or the recording source when there is none.
    void Listen(std::optional<std::string> path, decode::DecoderSettings settings,
                std::optional<double> silence, std::string sent, std::optional<double> toneHz);

    std::jthread worker_;
    bool listening_ = false;
};

} // namespace tonvera::trainer
