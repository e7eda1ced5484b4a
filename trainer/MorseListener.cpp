#include "MorseListener.h"

#include "RecordedMorse.h"
#include "SoundInput.h"
#include "Texts.h"

#include <QByteArray>
#include <QMetaObject>

#include <exception>
#include <utility>
#include <vector>

namespace tonvera::trainer {

MorseListener::MorseListener(QObject *parent) : QObject(parent) {}

// The worker must not outlive what it reports to.
MorseListener::~MorseListener() = default;

void MorseListener::ReadFile(std::string path, decode::DecoderSettings settings, std::string sent,
                             std::optional<double> toneHz)
{
    Listen(std::move(path), settings, std::nullopt, std::move(sent), toneHz);
}

void MorseListener::Record(decode::DecoderSettings settings, std::optional<double> silence,
                           std::string sent, std::optional<double> toneHz)
{
    Listen(std::nullopt, settings, silence, std::move(sent), toneHz);
}

void MorseListener::Stop()
{
    worker_.request_stop();
}

void MorseListener::Listen(std::optional<std::string> path, decode::DecoderSettings settings,
                           std::optional<double> silence, std::string sent,
                           std::optional<double> toneHz)
{
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
    listening_ = true;
    worker_ = std::jthread([=, this, sent = std::move(sent)](std::stop_token stop) {
        // Reported on the window's thread, where this object lives.
        const auto post = [this](auto call) {
            QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
        };
        try {
            std::optional<SoundInput> input;
            if (path)
                input.emplace(*path);
            const double rate = input ? input->Rate() : kRecordingRate;
            std::string text;
            bool fresh = false;
            decode::MorseDecoder decoder(rate, settings, [&](std::string_view piece) {
                if (!sent.empty()) // a sending is checked whole; a receiver runs on
                    text += piece;
                fresh = true;
                const QByteArray bytes(piece.data(), qsizetype(piece.size()));
                post([this, bytes] { Q_EMIT read(bytes); });
            });
            if (toneHz)
                decoder.HoldTone(*toneHz);
            std::optional<SentTiming> keyed;
            if (!sent.empty()) {
                keyed.emplace(sent, settings, rate);
                decoder.SetRunOutput([&](bool tone, double length) {
                    if (tone)
                        keyed->Tone(length);
                    else
                        keyed->Gap(length);
                });
            }
            // The tone and speed once more signs have told them better.
            const auto tell = [&] {
                if (!std::exchange(fresh, false))
                    return;
                const double tone = decoder.Tone().value_or(0);
                const double wpm = decoder.Timing().Summary().wpm;
                post([this, tone, wpm] { Q_EMIT heard(tone, wpm); });
            };
            if (input) {
                std::vector<float> block;
                for (input->Read(block); !block.empty() && !stop.stop_requested();
                     input->Read(block)) {
                    decoder.Push(block);
                    tell();
                }
            } else {
                RecordInto(decoder, {silence, [&] {
                                         tell();
                                         return stop.stop_requested();
                                     }});
            }
            decoder.Finish();
            tell();
            const QByteArray whole(text.data(), qsizetype(text.size()));
            const std::optional<double> tone = decoder.Tone();
            const SentTimingResult judged = keyed
                                                ? JudgedTiming(*keyed, decoder.Timing().Summary())
                                                : SentTimingResult{decoder.Timing().Summary(), {}};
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
