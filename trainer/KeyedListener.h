#pragma once

// Keying off the window's thread, on the keyboard (or a key adapter that
// shows up as one: the window hands on each press and release of a key
// that is a contact, stamped with the event's own time) or on a key read
// as the command line reads it (a serial port's modem lines, MIDI). The
// keyer keys on the sidetone's sample clock, the sidetone is heard, and
// the keyed elements go straight to the decoder's element reader, so each
// sign comes back as it is keyed. It ends on Stop, the key's input ending
// or a silence once something was keyed, with the timing measured against
// the text sent; or it runs the echo trainer over the text's words.

#include "EchoTrainer.h"
#include "KeySource.h"
#include "KeyingLoop.h"
#include "MorseDecoder.h"
#include "QueuedKeys.h"
#include "SentTiming.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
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
    // With no key the keyboard keys, through Key.
    void Start(keyinput::KeyingLoopSettings keying, decode::DecoderSettings settings,
               std::string sent, double silence, std::unique_ptr<keyinput::KeySource> key = {});
    // The echo trainer over sent's words, on the key or the keyboard; it
    // needs the sound to be heard.
    void StartEcho(keyinput::KeyingLoopSettings keying, decode::DecoderSettings settings,
                   std::string sent, double silence, std::unique_ptr<keyinput::KeySource> key = {});
    // A contact of the keyboard closed or opened at ms on the events' clock.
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
    // The echo: a reply judged, against the item heard (Windows-1251); and
    // every try at the end, the items heard and the replies keyed, blank
    // between them, with the echo's summary line.
    void answered(const QByteArray &item, bool right);
    void echoed(const QByteArray &sent, const QByteArray &copied, const QString &summary);

private:
    // The key's source for a session: the one given, or the keyboard's.
    std::shared_ptr<keyinput::KeySource> SourceOf(std::unique_ptr<keyinput::KeySource> key);
    void Run(std::function<void(std::stop_token, keyinput::KeySource &)> session,
             std::shared_ptr<keyinput::KeySource> source);

    std::shared_ptr<keyinput::QueuedKeys> keys_;
    std::jthread worker_;
    bool listening_ = false;
};

} // namespace tonvera::trainer
