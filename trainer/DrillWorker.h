#pragma once

// A drill's session on a thread of its own: it blocks on the answers,
// which the window gives it as the keys come, and its sound goes to the
// system's output from that thread. The window hears back, through queued
// signals, each line of the drill as it goes and how it ended: summed up
// with the lesson to keep, stopped (nothing to keep) or failed.

#include "LessonSettings.h"

#include "ContestSession.h"
#include "DrillAnswers.h"
#include "History.h"

#include <QObject>
#include <QString>

#include <memory>
#include <string>
#include <thread>

namespace tonvera::trainer {

class WindowAnswers;

class DrillWorker : public QObject {
    Q_OBJECT
public:
    explicit DrillWorker(QObject *parent = nullptr);
    ~DrillWorker() override;

    // Runs the drill of setup (a signs drill's signs chosen); one at a time.
    void Start(DrillSetup setup);
    // An answer, a key or a line as the drill takes them, given at at.
    void Give(std::string text, DrillTime at);
    // Ends the drill as the learner's end: what was answered is summed up.
    void Finish();
    // Silences the sound and ends the drill: nothing is kept.
    void Stop();
    bool Running() const { return running_; }

Q_SIGNALS:
    // What the drill asks for now (the item's number and speed).
    void prompted(const QString &text);
    // An answer judged, a sign added: a line of the drill's log.
    void said(const QString &line);
    // A contest's contact logged, as the operator logged it.
    void contactLogged(int number, const tonvera::ContestCopy &logged);
    // A contest's log checked, just before it ends.
    void contestChecked(const tonvera::ContestSessionResult &result);
    // The drill ended; lesson is empty (no source) when nothing was answered.
    void ended(const tonvera::Lesson &lesson, const QString &summary);
    void stopped();
    void failed(const QString &why);

private:
    std::shared_ptr<WindowAnswers> answers_;
    std::jthread worker_;
    bool running_ = false;
};

} // namespace tonvera::trainer
