#pragma once

// A lesson's sound, played off the window's thread: the window only starts
// and stops it and hears back, through queued signals, when the lesson
// itself starts and when the sound has ended, failed or been stopped.
// Stopping silences it within a block of samples; a pause holds it where
// it stands (see PlayPause) until it is resumed or stopped.

#include "BandConditions.h"
#include "Keying.h"
#include "PlayPause.h"

#include <QObject>
#include <QString>

#include <string>
#include <thread>

namespace tonvera::trainer {

class LessonPlayer : public QObject {
    Q_OBJECT
public:
    explicit LessonPlayer(QObject *parent = nullptr);
    ~LessonPlayer() override;

    // Plays intro (clean, with its own settings) and then text, both
    // Windows-1251; one lesson at a time.
    void Play(std::string intro, KeyingSettings introSound, BandConditions introConditions,
              std::string text, KeyingSettings sound, BandConditions conditions);
    // Silences the sound; stopped() follows.
    void Stop();
    void Pause() { pause_.Pause(); }
    void Resume() { pause_.Resume(); }
    bool Paused() const { return pause_.Paused(); }
    // Whether the sound holds now, paused, handing the server nothing.
    bool Holding() const { return pause_.Holding(); }
    bool Playing() const { return playing_; }

Q_SIGNALS:
    void lessonStarted();
    void finished();
    void stopped();
    void failed(const QString &why);

private:
    void Ended();

    PlayPause pause_;
    std::jthread worker_; // last: joined before what it uses goes
    bool playing_ = false;
};

} // namespace tonvera::trainer
