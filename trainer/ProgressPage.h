#pragma once

// The progress page: where the learner stands, read from the one history
// that tonvera-cli and this window keep, the same numbers as "tonvera-cli
// progress --json": the level now and the advice, the scores over time,
// each sign's accuracy and reaction time, the callsign drills' best scores
// and the sending lessons apart. Read anew each time it is shown.

#include <QWidget>

class QLabel;
class QTableWidget;

namespace tonvera::trainer {

class ScoreChart;

class ProgressPage : public QWidget {
    Q_OBJECT
public:
    explicit ProgressPage(QWidget *parent = nullptr);

    void Refresh();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *standing_;
    ScoreChart *chart_;
    QTableWidget *signs_;
    QTableWidget *sending_;
    QLabel *calls_;
};

} // namespace tonvera::trainer
