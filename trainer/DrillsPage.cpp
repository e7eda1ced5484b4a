#include "DrillsPage.h"

#include "DrillWorker.h"
#include "LessonSettings.h"
#include "Texts.h"

#include "ContestLog.h"
#include "OutputFile.h"
#include "StartingSigns.h"
#include "TextEncoding.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>
#include <filesystem>

namespace tonvera::trainer {

namespace {

const Warn kQuiet = [](const std::string &) {};

// "К М У"
std::string SignList(std::string_view signs)
{
    std::string list;
    for (const char sign : signs)
        list.append(list.empty() ? "" : " ").append(Windows1251ToUtf8(std::string(1, sign)));
    return list;
}

QString About(DrillKind kind)
{
    switch (kind) {
    case DrillKind::Signs:
        return Tr("One sign at a time: type its key as soon as you know it, no Enter needed. Each "
                  "reaction time counts from the end of the sign as heard; a sign typed right "
                  "often enough and fast enough is mastered, and the next sign of the course "
                  "joins.");
    case DrillKind::Calls:
        return Tr("Callsigns at a speed that follows you: type each call and Enter. A right call "
                  "raises the speed a step, a wrong one lowers it. F6, or ? and Enter, replays "
                  "the call once at half its points.");
    case DrillKind::Words:
        return Tr("Words of your signs at a speed that follows you: type each word and Enter. A "
                  "right word raises the speed a step, a wrong one lowers it. F6, or ? and Enter, "
                  "replays the word once at half its points.");
    case DrillKind::Pileup:
        return Tr("Several stations call at once: type a call and Enter, or a part of one and ? "
                  "to make the stations that hold it call again; F6 makes all call again.");
    case DrillKind::Contest:
        return Tr("A contest run: F1 calls CQ and stations answer. Type a call and Enter to "
                  "send it with your report; type the exchange the station sends and Enter to "
                  "log it (\"MO\", \"599 MO\", or the call corrected first). A part of a call "
                  "and ? makes the stations holding it call again; F6 makes all call again, or "
                  "the station answered send its exchange again. At the end the log is checked "
                  "against what each station sent and scored.");
    }
    return {};
}

} // namespace

DrillsPage::DrillsPage(QWidget *parent)
    : QWidget(parent), worker_(new DrillWorker(this)), kind_(new QComboBox(this)),
      exchange_(new QComboBox(this)), about_(new QLabel(this)),
      start_(new QPushButton(Tr("Start drill"), this)),
      end_(new QPushButton(Tr("End and keep"), this)), status_(new QLabel(this)),
      answer_(new QLineEdit(this)), log_(new QPlainTextEdit(this)),
      contestLog_(new QTableWidget(0, 6, this)),
      saveLog_(new QPushButton(Tr("Save the log..."), this)), best_(new QLabel(this))
{
    // The names the tests and a screen reader's scripts find them by.
    kind_->setObjectName(QStringLiteral("drill"));
    start_->setObjectName(QStringLiteral("startDrill"));
    end_->setObjectName(QStringLiteral("endDrill"));
    status_->setObjectName(QStringLiteral("drillStatus"));
    answer_->setObjectName(QStringLiteral("answer"));
    log_->setObjectName(QStringLiteral("drillLog"));
    best_->setObjectName(QStringLiteral("best"));
    contestLog_->setObjectName(QStringLiteral("contestLog"));
    saveLog_->setObjectName(QStringLiteral("saveLog"));
    saveLog_->setToolTip(Tr("The contest's log as a Cabrillo file, for the field's log tools"));
    // In the order of DrillKind.
    kind_->addItems({Tr("Signs"), Tr("Callsigns"), Tr("Words"), Tr("Pile-up"), Tr("Contest")});
    kind_->setAccessibleName(Tr("Drill"));
    exchange_->setObjectName(QStringLiteral("contestExchange"));
    // In the order of ContestExchange.
    exchange_->addItems(
        {Tr("Oblast or serial (Russian DX)"), Tr("Serial numbers (WPX)"), Tr("CQ zones (CQ WW)")});
    exchange_->setAccessibleName(Tr("The contest's exchange"));
    about_->setWordWrap(true);
    status_->setWordWrap(true);
    best_->setWordWrap(true);
    answer_->setAccessibleName(Tr("Your answer"));
    log_->setReadOnly(true);
    log_->setAccessibleName(Tr("The drill's answers"));
    start_->setToolTip(Tr("Ctrl+Return"));
    end_->setToolTip(Tr("Ctrl+Return while the drill runs; Esc stops it and keeps nothing"));
    answer_->installEventFilter(this);
    contestLog_->setHorizontalHeaderLabels(
        {Tr("No."), Tr("Call"), Tr("RST"), Tr("Exchange"), Tr("Sent"), Tr("Mark")});
    contestLog_->setAccessibleName(Tr("The contest's log"));
    contestLog_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    contestLog_->setFocusPolicy(Qt::NoFocus);
    contestLog_->verticalHeader()->hide();
    contestLog_->horizontalHeader()->setStretchLastSection(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(kind_);
    buttons->addWidget(exchange_);
    buttons->addWidget(start_);
    buttons->addWidget(end_);
    buttons->addWidget(saveLog_);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(about_);
    layout->addWidget(status_);
    layout->addWidget(answer_);
    layout->addWidget(log_, 1);
    layout->addWidget(contestLog_, 1);
    layout->addWidget(best_);

    // Wherever the focus is in the window while this page is shown.
    for (const QKeySequence &keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)})
        connect(new QShortcut(keys, this, nullptr, nullptr, Qt::WindowShortcut),
                &QShortcut::activated, this, [this] {
                    if (worker_->Running())
                        EndDrill();
                    else
                        StartDrill();
                });
    connect(new QShortcut(Qt::Key_Escape, this, nullptr, nullptr, Qt::WindowShortcut),
            &QShortcut::activated, this, [this] {
                if (worker_->Running())
                    worker_->Stop();
            });
    connect(start_, &QPushButton::clicked, this, &DrillsPage::StartDrill);
    connect(end_, &QPushButton::clicked, this, &DrillsPage::EndDrill);
    connect(saveLog_, &QPushButton::clicked, this, &DrillsPage::SaveLog);
    connect(kind_, &QComboBox::currentIndexChanged, this, &DrillsPage::ShowAbout);
    connect(exchange_, &QComboBox::activated, this, [this] { exchangeChosen_ = true; });
    connect(worker_, &DrillWorker::prompted, status_, &QLabel::setText);
    connect(worker_, &DrillWorker::said, log_, &QPlainTextEdit::appendPlainText);
    connect(worker_, &DrillWorker::contactLogged, this, &DrillsPage::ShowLogged);
    connect(worker_, &DrillWorker::contestChecked, this, &DrillsPage::ShowChecked);
    connect(worker_, &DrillWorker::ended, this, &DrillsPage::Ended);
    connect(worker_, &DrillWorker::stopped, this, &DrillsPage::Stopped);
    connect(worker_, &DrillWorker::failed, this, &DrillsPage::Failed);
    ShowAbout();
    SetRunning(false);
}

void DrillsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!worker_->Running())
        Refresh();
}

void DrillsPage::Refresh()
{
    try {
        const std::filesystem::path path = DefaultHistoryPath();
        std::error_code unknown;
        QStringList best;
        if (std::filesystem::exists(path, unknown) || unknown) {
            const History history(path, HistoryAccess::Read);
            const auto bestOf = [&](std::string_view source, const char *text) {
                const std::vector<Lesson> scores = history.BestScores(source, 1);
                if (!scores.empty() && scores[0].score)
                    best << Tr(text, {std::to_string(*scores[0].score)});
            };
            bestOf("drill-calls", N_("callsigns {1} points"));
            bestOf("drill-words", N_("words {1} points"));
            bestOf("drill-pileup", N_("pile-up {1} calls an hour"));
            bestOf("drill-contest", N_("contest {1} points"));
        }
        best_->setText(best.isEmpty() ? Tr("No drill scored yet.")
                                      : Tr("Best scores: {1}.",
                                           {best.join(QStringLiteral(", ")).toStdString()}));
    } catch (const std::exception &error) {
        ShowProblem(FromLocal(error.what()));
    }
}

void DrillsPage::StartDrill()
{
    if (worker_->Running())
        return;
    const auto kind = DrillKind(kind_->currentIndex());
    DrillSetup setup;
    try {
        setup = DrillSetupOf(kind, ReadSettings());
        // Opened before the sound: a history that cannot be kept stops the
        // drill before the learner has answered anything.
        history_.emplace(DefaultHistoryPath(), HistoryAccess::Write);
        if (kind == DrillKind::Signs)
            ChooseStartingSigns(setup.signs, *history_, setup.order, setup.chosenSigns, kQuiet);
        if (kind == DrillKind::Contest) {
            // The exchange the learner chose, else the file's shown.
            if (exchangeChosen_)
                setup.contest.exchange = ContestExchange(exchange_->currentIndex());
            else
                exchange_->setCurrentIndex(int(setup.contest.exchange));
            contest_ = {setup.contest.exchange, setup.myCall, HomeOf(setup.contest.myCall).cqZone};
        }
    } catch (const std::exception &error) {
        history_.reset();
        ShowProblem(FromLocal(error.what()));
        return;
    }
    log_->clear();
    contestLog_->setRowCount(0);
    checked_.reset();
    answer_->clear();
    status_->setText(kind == DrillKind::Signs ? Tr("Signs: {1}.", {SignList(setup.signs.start)})
                                              : Tr("Listen..."));
    SetRunning(true);
    worker_->Start(std::move(setup));
}

void DrillsPage::EndDrill()
{
    if (worker_->Running())
        worker_->Finish();
}

void DrillsPage::Ended(const Lesson &lesson, const QString &summary)
{
    SetRunning(false);
    if (lesson.source.empty()) {
        history_.reset();
        status_->setText(Tr("Nothing was answered: the drill was not kept."));
        return;
    }
    // The summary stays shown whatever becomes of the history.
    log_->appendPlainText(QStringLiteral("\n") + summary);
    try {
        history_->Record(lesson);
        history_.reset();
        status_->setText(Tr("The drill is kept in your history."));
        Q_EMIT drillKept();
        Refresh();
    } catch (const std::exception &error) {
        history_.reset();
        ShowProblem(Tr("{1}; the drill was not kept", {error.what()}));
    }
}

void DrillsPage::Stopped()
{
    history_.reset();
    SetRunning(false);
    status_->setText(Tr("Stopped: nothing was kept."));
}

void DrillsPage::Failed(const QString &why)
{
    history_.reset();
    SetRunning(false);
    ShowProblem(why);
}

void DrillsPage::SetRunning(bool running)
{
    kind_->setEnabled(!running);
    exchange_->setEnabled(!running);
    start_->setEnabled(!running);
    end_->setEnabled(running);
    saveLog_->setEnabled(!running && checked_);
    // A sign's key is taken as pressed and shown; a line is edited.
    answer_->setReadOnly(!running || TakesKeys());
    if (running)
        answer_->setFocus();
    else
        start_->setFocus();
}

void DrillsPage::ShowProblem(const QString &text)
{
    status_->setText(
        QStringLiteral("<span style=\"color:#b00000\">%1</span>").arg(text.toHtmlEscaped()));
    status_->setAccessibleDescription(text);
}

void DrillsPage::ShowAbout()
{
    about_->setText(About(DrillKind(kind_->currentIndex())));
    contestLog_->setVisible(IsContest());
    exchange_->setVisible(IsContest());
    saveLog_->setVisible(IsContest());
}

bool DrillsPage::TakesKeys() const
{
    return DrillKind(kind_->currentIndex()) == DrillKind::Signs;
}

bool DrillsPage::IsContest() const
{
    return DrillKind(kind_->currentIndex()) == DrillKind::Contest;
}

namespace {

QString Copied(const ContestCopy &copy)
{
    return QString::fromStdString(copy.call + " " + copy.report + " " + copy.exchange);
}

QString MarkShown(const CheckedContact &checked)
{
    const char *mark = "";
    switch (checked.mark) {
    case ContactMark::Right:
        mark = N_("right");
        break;
    case ContactMark::WrongCall:
        mark = N_("wrong call");
        break;
    case ContactMark::WrongExchange:
        mark = N_("wrong exchange");
        break;
    case ContactMark::Dupe:
        mark = N_("dupe");
        break;
    case ContactMark::NotLogged:
        mark = N_("not logged");
        break;
    }
    QString shown = Tr(mark) + QStringLiteral("  ") +
                    (checked.points > 0 ? QStringLiteral("+") : QString()) +
                    QString::number(checked.points);
    if (checked.newMultiplier)
        shown += QStringLiteral("  ") + Tr("new multiplier");
    return shown;
}

void SetRow(QTableWidget &table, int row, const QStringList &cells)
{
    for (int column = 0; column < int(cells.size()); ++column)
        table.setItem(row, column, new QTableWidgetItem(cells[column]));
}

} // namespace

// A row for each contact as logged, the last in sight.
void DrillsPage::ShowLogged(int number, const ContestCopy &logged)
{
    const int row = contestLog_->rowCount();
    contestLog_->insertRow(row);
    SetRow(*contestLog_, row,
           {QString::number(number), QString::fromStdString(logged.call),
            QString::fromStdString(logged.report), QString::fromStdString(logged.exchange)});
    contestLog_->scrollToBottom();
}

// The log again with every contact, logged or not, beside what its station
// sent, marked and scored.
void DrillsPage::ShowChecked(const ContestSessionResult &result)
{
    contestLog_->setRowCount(int(result.contacts.size()));
    for (std::size_t i = 0; i < result.contacts.size(); ++i) {
        const Contact &contact = result.contacts[i];
        const QString none = QStringLiteral("-");
        SetRow(*contestLog_, int(i),
               {QString::number(i + 1),
                contact.logged ? QString::fromStdString(contact.logged->call) : none,
                contact.logged ? QString::fromStdString(contact.logged->report) : none,
                contact.logged ? QString::fromStdString(contact.logged->exchange) : none,
                Copied(contact.sent), MarkShown(result.score.contacts[i])});
    }
    contestLog_->resizeColumnsToContents();
    checked_ = result;
}

void DrillsPage::SaveLog()
{
    if (!checked_)
        return;
    const QString name = QFileDialog::getSaveFileName(
        this, Tr("Save the contest's log"), QStringLiteral("contest.log"),
        Tr("Cabrillo logs (*.log *.cbr);;All files (*)"));
    if (name.isEmpty())
        return;
    try {
        WriteWholeFile(name.toLocal8Bit().toStdString(),
                       CabrilloLog(checked_->contacts, contest_.exchange, checked_->startedUtc,
                                   contest_.myCall, contest_.myZone));
        status_->setText(Tr("The log is written to {1}.", {name.toLocal8Bit().toStdString()}));
    } catch (const std::exception &error) {
        ShowProblem(FromLocal(error.what()));
    }
}

// The answers as the learner gives them, each at the moment its key came.
bool DrillsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != answer_ || event->type() != QEvent::KeyPress || !worker_->Running())
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const DrillTime at = DrillClock::now();
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return QWidget::eventFilter(watched, event);
    if (key->key() == Qt::Key_F6) {
        worker_->Give(std::string(DrillAnswers::kReplay), at);
        return true;
    }
    if (key->key() == Qt::Key_F1 && IsContest()) {
        worker_->Give(std::string(kCallCq), at);
        answer_->clear();
        return true;
    }
    if (TakesKeys()) {
        const QString text = key->text();
        if (text.isEmpty() || !text.at(0).isPrint())
            return QWidget::eventFilter(watched, event);
        answer_->setText(text);
        worker_->Give(text.toStdString(), at);
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        worker_->Give(answer_->text().toStdString(), at);
        answer_->clear();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tonvera::trainer
