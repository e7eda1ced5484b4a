#include "KeyedListener.h"

#include "AudioOutput.h"
#include "EchoKeying.h"
#include "KeyedSending.h"
#include "Texts.h"

#include <QByteArray>
#include <QMetaObject>

#include <exception>
#include <stdexcept>
#include <utility>

namespace tonvera::trainer {

namespace {

QByteArray Bytes(std::string_view text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

} // namespace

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
    worker_.request_stop();
}

std::shared_ptr<keyinput::KeySource>
KeyedListener::SourceOf(std::unique_ptr<keyinput::KeySource> key)
{
    Stop();
    if (worker_.joinable())
        worker_.join();
    keys_.reset();
    if (key)
        return key;
    keys_ = std::make_shared<keyinput::QueuedKeys>();
    return keys_;
}

void KeyedListener::Run(std::function<void(std::stop_token, keyinput::KeySource &)> session,
                        std::shared_ptr<keyinput::KeySource> source)
{
    listening_ = true;
    worker_ = std::jthread(
        [this, session = std::move(session), source = std::move(source)](std::stop_token stop) {
            try {
                session(stop, *source);
            } catch (const std::exception &error) {
                const QString why = FromLocal(error.what());
                QMetaObject::invokeMethod(
                    this,
                    [this, why] {
                        listening_ = false;
                        Q_EMIT failed(why);
                    },
                    Qt::QueuedConnection);
            }
        });
}

void KeyedListener::Start(keyinput::KeyingLoopSettings keying, decode::DecoderSettings settings,
                          std::string sent, double silence,
                          std::unique_ptr<keyinput::KeySource> key)
{
    std::shared_ptr<keyinput::KeySource> source = SourceOf(std::move(key));
    Run(
        [=, this, sent = std::move(sent)](std::stop_token stop, keyinput::KeySource &keys) {
            // Reported on the window's thread, where this object lives.
            const auto post = [this](auto call) {
                QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
            };
            std::optional<AudioOutput> sound;
            try {
                sound.emplace(keying.sampleRate, "sidetone", keyinput::kSidetoneBufferSeconds);
            } catch (const AudioError &error) {
                const QString why = FromLocal(error.what());
                post([this, why] { Q_EMIT unheard(why); });
            }
            KeyedSending sending(sent, settings, keying.sampleRate, keying.timing.wpm,
                                 [&](std::string_view piece) {
                                     post([this, bytes = Bytes(piece)] { Q_EMIT read(bytes); });
                                 });
            const auto quiet = std::int64_t(silence * keying.sampleRate);
            keyinput::KeyingLoop loop(
                keys, keying, sound ? &*sound : nullptr,
                [&](keyer::KeyChange change) { sending.Key(change.down, change.at); });
            loop.Run([&](std::int64_t now) {
                sending.Idle(now);
                return !stop.stop_requested() &&
                       !(sending.Keyed() && sending.SinceKeyed(now) >= quiet);
            });
            sending.Finish();
            const QByteArray whole = Bytes(sending.Copied());
            const std::optional<double> tone =
                sending.Keyed() ? std::optional<double>(keying.toneHz) : std::nullopt;
            const SentTimingResult judged = sending.Result();
            post([this, whole, tone, judged] {
                listening_ = false;
                Q_EMIT finished(whole, tone, judged);
            });
        },
        std::move(source));
}

void KeyedListener::StartEcho(keyinput::KeyingLoopSettings keying, decode::DecoderSettings settings,
                              std::string sent, double silence,
                              std::unique_ptr<keyinput::KeySource> key)
{
    std::shared_ptr<keyinput::KeySource> source = SourceOf(std::move(key));
    Run(
        [=, this, sent = std::move(sent)](std::stop_token stop, keyinput::KeySource &keys) {
            const auto post = [this](auto call) {
                QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
            };
            const keyinput::EchoEvents events{
                [&](std::string_view piece) {
                    post([this, bytes = Bytes(piece)] { Q_EMIT read(bytes); });
                },
                [&](const std::string &item, bool right) {
                    post([this, bytes = Bytes(item), right] { Q_EMIT answered(bytes, right); });
                },
                [&] { return stop.stop_requested(); }};
            std::optional<EchoTrainer> echo;
            try {
                echo.emplace(
                    keyinput::RunEcho(keys, keying, settings, sent, silence, events, stop));
            } catch (const AudioError &error) {
                throw std::runtime_error(
                    Tr("The echo needs the sound to be heard: {1}", {error.what()})
                        .toLocal8Bit()
                        .toStdString());
            }
            const EchoTrainer &trainer = *echo;
            const QString summary =
                trainer.Tries() == 0 ? QString() : FromLocal(keyinput::EchoSummary(trainer));
            post([this, tried = Bytes(trainer.Sent()), copied = Bytes(trainer.Copied()), summary] {
                listening_ = false;
                Q_EMIT echoed(tried, copied, summary.trimmed());
            });
        },
        std::move(source));
}

} // namespace tonvera::trainer
