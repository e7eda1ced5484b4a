#include "KeyedListener.h"

#include "AudioOutput.h"
#include "KeyedSending.h"
#include "Texts.h"

#include <QByteArray>
#include <QMetaObject>

#include <exception>
#include <utility>

namespace tonvera::trainer {

KeyedListener::KeyedListener(QObject *parent) : QObject(parent) {}

// The worker must not outlive what it reports to.
KeyedListener::~KeyedListener()
{
    Stop();
}

void KeyedListener::Key(keyer::Contact contact, bool closed, std::int64_t ms)
{
    if (!keys_)
        return;
    try {
        keys_->Push({contact, closed, ms});
    } catch (const std::exception &) {
        keys_->End(); // out of memory: the keying ends with what was keyed
    }
}

void KeyedListener::Stop()
{
    if (keys_)
        keys_->End();
}

void KeyedListener::Start(keyinput::KeyingLoopSettings keying, decode::DecoderSettings settings,
                          std::string sent, double silence)
{
    Stop();
    if (worker_.joinable())
        worker_.join();
    keys_ = std::make_shared<keyinput::QueuedKeys>();
    listening_ = true;
    worker_ = std::jthread([=, this, keys = keys_, sent = std::move(sent)] {
        // Reported on the window's thread, where this object lives.
        const auto post = [this](auto call) {
            QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
        };
        try {
            std::optional<AudioOutput> sound;
            try {
                sound.emplace(keying.sampleRate, "sidetone", keyinput::kSidetoneBufferSeconds);
            } catch (const AudioError &error) {
                const QString why = FromLocal(error.what());
                post([this, why] { Q_EMIT unheard(why); });
            }
            KeyedSending sending(sent, settings, keying.sampleRate, keying.timing.wpm,
                                 [&](std::string_view piece) {
                                     const QByteArray bytes(piece.data(), qsizetype(piece.size()));
                                     post([this, bytes] { Q_EMIT read(bytes); });
                                 });
            const auto quiet = std::int64_t(silence * keying.sampleRate);
            keyinput::KeyingLoop loop(
                *keys, keying, sound ? &*sound : nullptr,
                [&](keyer::KeyChange change) { sending.Key(change.down, change.at); });
            loop.Run([&](std::int64_t now) {
                sending.Idle(now);
                return !(sending.Keyed() && sending.SinceKeyed(now) >= quiet);
            });
            sending.Finish();
            const std::string &copied = sending.Copied();
            const QByteArray whole(copied.data(), qsizetype(copied.size()));
            const std::optional<double> tone =
                sending.Keyed() ? std::optional<double>(keying.toneHz) : std::nullopt;
            const SentTimingResult judged = sending.Result();
            post([this, whole, tone, judged] {
                listening_ = false;
                Q_EMIT finished(whole, tone, judged);
            });
        } catch (const std::exception &error) {
            const QString why = FromLocal(error.what());
            post([this, why] {
                listening_ = false;
                Q_EMIT failed(why);
            });
        }
    });
}

} // namespace tonvera::trainer
