#include "ScoreChart.h"

#include "Course.h"
#include "Texts.h"

#include <QPainter>

#include <algorithm>

namespace tonvera::trainer {

ScoreChart::ScoreChart(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(Tr("Scores over time"));
    setMinimumHeight(120);
}

QSize ScoreChart::sizeHint() const
{
    return {480, 180};
}

void ScoreChart::SetLessons(std::vector<ChartedLesson> lessons)
{
    lessons_ = std::move(lessons);
    setAccessibleDescription(lessons_.empty()
                                 ? Tr("No lessons yet.")
                                 : TrN("{1} lesson; the last scored {2}%.",
                                       "{1} lessons; the last scored {2}%.", lessons_.size(),
                                       {std::to_string(lessons_.size()),
                                        std::to_string(int(lessons_.back().accuracy + 0.5))}));
    update();
}

void ScoreChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF area = QRectF(rect()).adjusted(32, 8, -8, -16);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(area);
    const auto yOf = [&](double percent) {
        return area.bottom() - area.height() * std::clamp(percent, 0.0, 100.0) / 100;
    };
    for (const int percent : {0, 50, 100})
        painter.drawText(QRectF(0, yOf(percent) - 8, 28, 16), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(percent));
    if (lessons_.empty())
        return;
    // A few lessons are thin bars at the left, as they will be among many.
    constexpr double kWidestBar = 24;
    const double width = std::min(kWidestBar, area.width() / double(lessons_.size()));
    const QColor course = palette().color(QPalette::Highlight);
    QColor other = course;
    other.setAlpha(90);
    for (std::size_t i = 0; i < lessons_.size(); ++i) {
        const double top = yOf(lessons_[i].accuracy);
        painter.fillRect(QRectF(area.left() + double(i) * width + width * 0.15, top, width * 0.7,
                                area.bottom() - top),
                         lessons_[i].inCourse ? course : other);
    }
    QPen rule(palette().color(QPalette::WindowText), 1, Qt::DashLine);
    painter.setPen(rule);
    painter.drawLine(QPointF(area.left(), yOf(kMoveOnAccuracy)),
                     QPointF(area.right(), yOf(kMoveOnAccuracy)));
}

} // namespace tonvera::trainer
