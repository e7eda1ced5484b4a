#pragma once

// Keying on the keyboard (or a key adapter that shows up as one) off the
// window's thread: the window hands on each press and release of a key
// that is a contact, stamped with the event's own time; the keyer keys on
// the sidetone's sample clock, the sidetone is heard, and the keyed
// elements go straight to the decoder's element reader, so each sign
// comes back as it is keyed. It ends on Stop or a silence once something
// was keyed, with the timing measured against the text sent.

#include "KeyingLoop.h"
#include "MorseDecoder.h"
#include "QueuedKeys.h"
#include "SentTiming.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace tonvera::trainer {

class KeyedListener : public QObject {
    Q_OBJECT
public:
    explicit KeyedListener(QObject *parent = nullptr);
    ~KeyedListener() override;

    // sent is Windows-1251; silence in seconds after the key last went up.
    void Start(keyinput::KeyingLoopSettings keying, decode::DecoderSettings settings,
               std::string sent, double silence);
    // A contact closed or opened at ms on the events' clock.
    void Key(keyer::Contact contact, bool closed, std::int64_t ms);
    void Stop();
    bool Listening() const { return listening_; }

Q_SIGNALS:
    // Windows-1251, sign by sign as read.
    void read(const QByteArray &text);
    // The keying goes on unheard: why there is no sidetone.
    void unheard(const QString &why);
    // The whole text read, the sidetone's pitch (none when nothing was
    // keyed) and how it was keyed.
    void finished(const QByteArray &text, std::optional<double> toneHz,
                  const SentTimingResult &judged);
    void failed(const QString &why);

private:
    std::shared_ptr<keyinput::QueuedKeys> keys_;
    std::jthread worker_;
    bool listening_ = false;
};

} // namespace tonvera::trainer
