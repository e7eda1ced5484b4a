#include "LessonPlayer.h"

#include "PlayLesson.h"

#include <QMetaObject>

#include <exception>

namespace tonvera::trainer {

LessonPlayer::LessonPlayer(QObject *parent) : QObject(parent) {}

// The worker must not outlive what it reports to.
LessonPlayer::~LessonPlayer() = default;

void LessonPlayer::Play(std::string intro, KeyingSettings introSound,
                        BandConditions introConditions, std::string text, KeyingSettings sound,
                        BandConditions conditions)
{
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
    playing_ = true;
    pause_.Resume();
    // A thread that cannot be started is a failure like any other of the
    // sound, said once the caller has shown that the lesson is starting.
    try {
        worker_ = std::jthread([=, this](std::stop_token stop) {
            // Reported on the window's thread, where this object lives.
            const auto report = [this](auto signal) {
                QMetaObject::invokeMethod(
                    this, [this, signal] { signal(this); }, Qt::QueuedConnection);
            };
            try {
                PlayLesson(
                    intro, text, introSound, introConditions, sound, conditions, [] {},
                    [&] { report([](LessonPlayer *player) { Q_EMIT player->lessonStarted(); }); },
                    stop, &pause_);
                report([](LessonPlayer *player) {
                    player->Ended();
                    Q_EMIT player->finished();
                });
            } catch (const PlayStopped &) {
                report([](LessonPlayer *player) {
                    player->Ended();
                    Q_EMIT player->stopped();
                });
            } catch (const std::exception &error) {
                const QString why = QString::fromLocal8Bit(error.what());
                report([why](LessonPlayer *player) {
                    player->Ended();
                    Q_EMIT player->failed(why);
                });
            }
        });
    } catch (const std::exception &error) {
        playing_ = false;
        const QString why = QString::fromLocal8Bit(error.what());
        QMetaObject::invokeMethod(
            this, [this, why] { Q_EMIT failed(why); }, Qt::QueuedConnection);
    }
}

void LessonPlayer::Stop()
{
    worker_.request_stop();
}

void LessonPlayer::Ended()
{
    playing_ = false;
}

} // namespace tonvera::trainer
