#pragma once

// The drills page: the drills of "tonvera-cli drill" in the window, with
// the same rules, settings and records. Signs: one key per sign, timed
// from the end of the sign as heard; calls and words at a speed that
// follows the learner, each typed with Enter (F6 replays it); the pile-up;
// the contest, F1 calling CQ, its log shown as it grows and checked at the
// end.
// Ctrl+Return starts the drill chosen and, while it runs, ends it and
// keeps it in the history; Esc stops it and keeps nothing. The best scores
// are shown.

#include "ContestSession.h"
#include "History.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace tonvera::trainer {

class DrillWorker;

class DrillsPage : public QWidget {
    Q_OBJECT
public:
    explicit DrillsPage(QWidget *parent = nullptr);

    // The best scores read anew from the history.
    void Refresh();

Q_SIGNALS:
    // A drill ended and was kept.
    void drillKept();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void StartDrill();
    void EndDrill();
    void Ended(const Lesson &lesson, const QString &summary);
    void Stopped();
    void Failed(const QString &why);
    void SetRunning(bool running);
    void ShowProblem(const QString &text);
    void ShowAbout();
    bool TakesKeys() const;
    bool IsContest() const;
    void ShowLogged(int number, const ContestCopy &logged);
    void ShowChecked(const ContestSessionResult &result);
    void SaveLog();

    DrillWorker *worker_;
    QComboBox *kind_;
    QComboBox *exchange_;         // the contest's, as ContestExchange
    bool exchangeChosen_ = false; // else the settings file's
    QLabel *about_;
    QPushButton *start_;
    QPushButton *end_;
    QLabel *status_;
    QLineEdit *answer_;
    QPlainTextEdit *log_;
    QTableWidget *contestLog_;
    QPushButton *saveLog_;
    QLabel *best_;

    // The drill under way keeps its lesson here.
    std::optional<History> history_;
    // What the contest's log is written with: the run's exchange and the
    // operator, and once checked its contacts.
    struct ContestOfLog {
        ContestExchange exchange = ContestExchange::Oblast;
        std::string myCall;
        int myZone = 0;
    };
    ContestOfLog contest_;
    std::optional<ContestSessionResult> checked_;
};

} // namespace tonvera::trainer
