#pragma once

// The scores of the learner's lessons over time, drawn: one bar a lesson,
// oldest on the left, the 90 % a course lesson needs as a line, the bars of
// lessons outside the course paler. Its accessible description says the
// same in words.

#include <QWidget>

#include <vector>

namespace tonvera::trainer {

struct ChartedLesson {
    double accuracy = 0; // percent
    bool inCourse = false;
};

class ScoreChart : public QWidget {
    Q_OBJECT
public:
    explicit ScoreChart(QWidget *parent = nullptr);

    // Oldest first.
    void SetLessons(std::vector<ChartedLesson> lessons);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<ChartedLesson> lessons_;
};

} // namespace tonvera::trainer
