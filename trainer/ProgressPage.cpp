#include "ProgressPage.h"

#include "ScoreChart.h"
#include "Texts.h"

#include "Course.h"
#include "KochAdvice.h"
#include "LocalNumbers.h"
#include "ProgressStanding.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

namespace tonvera::trainer {

namespace {

constexpr int kLessonsRead = 100;

QTableWidget *Table(const QStringList &heads, const QString &name, QWidget *parent)
{
    auto *table = new QTableWidget(0, int(heads.size()), parent);
    table->setHorizontalHeaderLabels(heads);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setAccessibleName(name);
    return table;
}

void AddRow(QTableWidget &table, const QStringList &cells)
{
    const int row = table.rowCount();
    table.insertRow(row);
    for (int column = 0; column < cells.size(); ++column)
        table.setItem(row, column, new QTableWidgetItem(cells[column]));
}

// Numbers as the command line's reports write them in the same language.
QString Percent(double value)
{
    return QString::fromStdString(LocalPercent(value));
}

QString Speed(std::optional<double> wpm)
{
    return QString::fromStdString(wpm ? LocalSpeedNumber(*wpm) : LocalNone());
}

} // namespace

ProgressPage::ProgressPage(QWidget *parent)
    : QWidget(parent), standing_(new QLabel(this)), chart_(new ScoreChart(this)),
      signs_(Table({Tr("sign"), Tr("sent"), Tr("wrong"), Tr("accuracy"), Tr("reaction, ms")},
                   Tr("Signs, weakest first"), this)),
      sending_(Table({Tr("date"), Tr("signs"), Tr("WPM")}, Tr("Sending lessons"), this)),
      calls_(new QLabel(this))
{
    standing_->setWordWrap(true);
    standing_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    calls_->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(standing_);
    layout->addWidget(chart_, 1);
    layout->addWidget(signs_, 2);
    layout->addWidget(new QLabel(Tr("Sending"), this));
    layout->addWidget(sending_, 1);
    layout->addWidget(calls_);
}

void ProgressPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Refresh();
}

void ProgressPage::Refresh()
{
    signs_->setRowCount(0);
    sending_->setRowCount(0);
    try {
        const ProgressStanding standing =
            ReadProgress(DefaultHistoryPath(), kLessonsRead, [](const std::string &) {});
        const std::optional<int> level = LevelNow(standing.course);
        const std::string advice =
            AdviceText(Advice(standing.course, OrderOf(standing.course)), Reader::Person);
        standing_->setText((level ? Tr("Koch level: {1}", {std::to_string(*level)})
                                  : Tr("No course lesson yet.")) +
                           QStringLiteral("\n") + Tr("next: {1}", {advice}));

        std::vector<ChartedLesson> charted;
        for (std::size_t i = standing.lessons.size(); i-- > 0;)
            charted.push_back({standing.lessons[i].accuracy,
                               i < standing.inCourse.size() && standing.inCourse[i]});
        chart_->SetLessons(std::move(charted));

        for (std::size_t i = 0; i < standing.signs.size(); ++i) {
            const SignTotal &total = standing.signs[i];
            QString reaction;
            if (i < standing.reactionsMs.size() && standing.reactionsMs[i])
                reaction = QString::number(int(*standing.reactionsMs[i] + 0.5));
            AddRow(*signs_, {FromWindows1251(total.signs), QString::number(total.sent),
                             QString::number(total.wrong), Percent(total.accuracy), reaction});
        }
        for (const Lesson &lesson : standing.sending)
            AddRow(*sending_, {QString::fromStdString(lesson.when.substr(0, 10)),
                               QString::number(lesson.signs), Speed(lesson.wpm)});
        QStringList best;
        for (const Lesson &lesson : standing.bestCalls)
            best << QString::number(lesson.score.value_or(0));
        calls_->setText(best.isEmpty() ? QString()
                                       : Tr("Callsign drills, best scores: {1}",
                                            {best.join(QStringLiteral(", ")).toStdString()}));
    } catch (const std::exception &error) {
        standing_->setText(FromLocal(error.what()));
        chart_->SetLessons({});
    }
}

} // namespace tonvera::trainer
