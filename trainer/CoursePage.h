#pragma once

// The course page: the next lesson of the learner's Koch course, chosen by
// the rules train follows (or a review or drill of the content chosen, as
// train's options make it), announced, played off the window's thread while
// the learner types the copy, then checked with every sign marked, kept in
// the history and followed by the advice. Ctrl+Return starts a lesson and,
// once the sound has ended, checks the copy; Ctrl+P pauses the sound and
// goes on with it; Esc stops it and keeps nothing.

#include "CourseLesson.h"
#include "History.h"
#include "LessonSettings.h"

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextBrowser;

namespace tonvera::trainer {

class LessonPlayer;

class CoursePage : public QWidget {
    Q_OBJECT
public:
    explicit CoursePage(QWidget *parent = nullptr);

    // The next lesson announced anew, from the history and settings as they
    // are now (another program may have changed them).
    void Refresh();

Q_SIGNALS:
    // A lesson was checked and kept.
    void lessonKept();

protected:
    void showEvent(QShowEvent *event) override;

private:
    enum class State { Ready, Playing, Copying, Checked };

    LessonChoice Choice() const;
    void LessonChosen();
    void ChooseWords();
    void StartLesson();
    void TogglePause();
    void HearNewSigns();
    void CheckCopy();
    void SoundEnded();
    void SoundStopped();
    void SoundFailed(const QString &why);
    void SetState(State state);
    void ShowProblem(const QString &text);
    void PressedReturn();

    LessonPlayer *player_;
    QLabel *announcement_;
    QLabel *status_;
    QPushButton *start_;
    QPushButton *hearNew_;
    QPushButton *check_;
    QPushButton *pause_;
    QComboBox *lessonKind_;
    QLineEdit *lessonValue_;
    QPushButton *chooseWords_;
    QPlainTextEdit *copy_;
    QTextBrowser *result_;

    State state_ = State::Ready;
    bool introOnly_ = false;
    bool inIntro_ = false;   // a lesson's new signs heard alone, before the copy
    bool unplanned_ = false; // the status says why no lesson can be planned
    QString beforePause_;    // the status the pause took the place of
    // The lesson under way.
    std::optional<History> history_;
    CourseSettings settings_;
    std::string order_;
    std::vector<PastLesson> before_;
    LessonPlan plan_;
    std::string text_;
};

} // namespace tonvera::trainer
