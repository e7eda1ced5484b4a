// The drills page as a learner uses it, on the offscreen platform with real
// key events and the test stand-in for the sound server: a signs drill
// answered key by key, kept and read by tonvera-cli; Esc keeping nothing;
// a callsign typed and scored; a contest worked, logged and checked.

#include "DrillsPage.h"
#include "TrainerWindow.h"

#include "../TestFiles.h"

#include "History.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace tonvera::trainer {
namespace {

class DrillsPageTest : public testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
        ::setenv("FAKE_PULSE_SAMPLES", (dir_ / "samples").c_str(), 1);
        ::setenv("FAKE_PULSE_INSTANT", "1", 1);
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_2, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window_.Pages()->currentWidget() == window_.findChild<DrillsPage *>(); }));
        answer_ = window_.findChild<QLineEdit *>(QStringLiteral("answer"));
        log_ = window_.findChild<QPlainTextEdit *>(QStringLiteral("drillLog"));
        status_ = window_.findChild<QLabel *>(QStringLiteral("drillStatus"));
        ASSERT_TRUE(answer_ && log_ && status_);
    }
    void TearDown() override { ::unsetenv("FAKE_PULSE_INSTANT"); }

    void Settings(const std::string &lines) const
    {
        std::filesystem::create_directories(dir_ / "config/tonvera");
        std::ofstream(dir_ / "config/tonvera/tonvera-cli.conf") << lines;
    }

    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    std::size_t Judged() const
    {
        const QString log = log_->toPlainText();
        return std::size_t(log.count(QStringLiteral("  right")) +
                           log.count(QStringLiteral("  wrong")));
    }

    // A sign's key, pressed again if it came before the sign was heard (no
    // answer) until the drill has judged the count-th answer.
    void AnswerSign(Qt::Key key, std::size_t count)
    {
        for (int tries = 0; tries < 50 && Judged() < count; ++tries) {
            ASSERT_EQ(QApplication::focusWidget(), answer_);
            Press(key);
            if (!QTest::qWaitFor([&] { return Judged() >= count; }, 200))
                continue; // typed before the sign was heard: no answer
        }
        ASSERT_EQ(Judged(), count) << log_->toPlainText().toStdString();
    }

    void TypeTheCall(const std::vector<Qt::Key> &before);

    bool LogHas(const QString &text) const { return log_->toPlainText().indexOf(text) != -1; }

    // A line typed into the answer and Enter (or a key pressed), then what
    // the drill says of it once more than before.
    void Give(const QString &text, Qt::Key key, const QString &said)
    {
        ASSERT_EQ(QApplication::focusWidget(), answer_);
        const qsizetype before = log_->toPlainText().count(said);
        QTest::keyClicks(answer_, text);
        Press(key);
        ASSERT_TRUE(QTest::qWaitFor([&] { return log_->toPlainText().count(said) > before; }))
            << said.toStdString() << " in:\n"
            << log_->toPlainText().toStdString();
    }

    // The file dialog that click opens answered as a learner would: the
    // name put into it and Enter.
    static void ClickAndName(QPushButton *click, const std::string &name)
    {
        auto *poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [poll, name] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll->deleteLater();
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            // Pasted rather than typed, so the path completer's popup does
            // not take the Enter key.
            edit->setText(QString::fromStdString(name));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        poll->start(20);
        QTest::mouseClick(click, Qt::LeftButton);
    }

    std::vector<Lesson> Kept() const
    {
        const std::filesystem::path path = dir_ / "data/tonvera/history.sqlite3";
        if (!std::filesystem::exists(path))
            return {};
        return History(path, HistoryAccess::Read).Recent(10);
    }

    test::TempDir dir_;
    TrainerWindow window_;
    QLineEdit *answer_ = nullptr;
    QPlainTextEdit *log_ = nullptr;
    QLabel *status_ = nullptr;
};

std::string Output(const std::string &command)
{
    std::string output;
    if (std::FILE *pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, got);
        ::pclose(pipe);
    }
    return output;
}

TEST_F(DrillsPageTest, ASignsDrillAnsweredKeyByKeyIsKeptAndReadByTheCommandLine)
{
    // One sign, К, whose key is a Latin K: every answer is right.
    Settings("[drill signs]\nchars = К\n");
    Press(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == answer_; }));
    for (std::size_t answered = 1; answered <= 3; ++answered)
        AnswerSign(Qt::Key_K, answered);
    Press(Qt::Key_Return, Qt::ControlModifier); // ends the drill and keeps it
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Kept().empty(); }));

    const std::vector<Lesson> kept = Kept();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].source, "drill-signs");
    EXPECT_EQ(kept[0].signs, 3);
    EXPECT_EQ(kept[0].errors, 0);
    EXPECT_EQ(kept[0].sent, "К К К");
    EXPECT_NE(log_->toPlainText().indexOf(QStringLiteral("Answers: 3, wrong: 0")), -1);
    const std::string json = Output(std::string(TONVERA_CLI) + " progress --json");
    EXPECT_NE(json.find("\"source\":\"drill-signs\""), std::string::npos) << json;
    // К's reaction time, from this drill alone.
    EXPECT_NE(json.find("\"reaction_ms\":"), std::string::npos) << json;
    EXPECT_EQ(json.find("\"reaction_ms\":null"), std::string::npos) << json;
}

TEST_F(DrillsPageTest, EscStopsTheDrillAndKeepsNothing)
{
    Settings("[drill signs]\nchars = К\n");
    Press(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == answer_; }));
    AnswerSign(Qt::Key_K, 1);
    Press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return status_->text().indexOf(QStringLiteral("nothing was kept")) != -1; }));
    EXPECT_TRUE(Kept().empty());
    // The course page's lesson did not start either.
    EXPECT_EQ(window_.Pages()->currentWidget(), window_.findChild<DrillsPage *>());
}

TEST_F(DrillsPageTest, ASettingTheDrillWouldRefuseIsNamedAndNothingStarts)
{
    Settings("[drill signs]\nin-a-row = many\n");
    Press(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return status_->text().indexOf(QStringLiteral("tonvera-cli.conf")) != -1; }));
    EXPECT_NE(status_->text().indexOf(QStringLiteral("in-a-row")), -1);
    EXPECT_TRUE(window_.findChild<QPushButton *>(QStringLiteral("startDrill"))->isEnabled());
    EXPECT_FALSE(std::filesystem::exists(dir_ / "samples"));
}

// A calls drill of one call, UA3ABC, typed as given after the keys before it.
void DrillsPageTest::TypeTheCall(const std::vector<Qt::Key> &before)
{
    std::ofstream(dir_ / "calls.txt") << "UA3ABC\n";
    Settings("[drill calls]\ncalls-file = " + (dir_ / "calls.txt").string() + "\ncount = 1\n");
    auto *kind = window_.findChild<QComboBox *>(QStringLiteral("drill"));
    ASSERT_NE(kind, nullptr);
    kind->setFocus();
    QTest::keyClick(kind, Qt::Key_Down);
    ASSERT_EQ(kind->currentIndex(), 1);
    Press(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return status_->text().indexOf(QStringLiteral("1 of 1 at 20 WPM")) != -1; }));
    ASSERT_EQ(QApplication::focusWidget(), answer_);
    for (const Qt::Key key : before)
        Press(key);
    QTest::keyClicks(answer_, QStringLiteral("ua3abc"));
    Press(Qt::Key_Return);
    // The one call answered ends the drill.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Kept().empty(); }));
}

TEST_F(DrillsPageTest, ACallTypedIsScoredKeptAndShownAsTheBest)
{
    TypeTheCall({});
    const std::vector<Lesson> kept = Kept();
    EXPECT_EQ(kept[0].source, "drill-calls");
    // 20 WPM x 6 letters, none wrong.
    EXPECT_EQ(kept[0].score, 120);
    auto *best = window_.findChild<QLabel *>(QStringLiteral("best"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return best->text().indexOf(QStringLiteral("120")) != -1; }))
        << best->text().toStdString();
}

TEST_F(DrillsPageTest, F6ReplaysTheCallAtHalfItsPoints)
{
    TypeTheCall({Qt::Key_F6});
    EXPECT_NE(log_->toPlainText().indexOf(QStringLiteral("(again)")), -1);
    EXPECT_EQ(Kept()[0].score, 60);
}

TEST_F(DrillsPageTest, AContestWorkedByTheKeysIsLoggedCheckedAndKept)
{
    // Every caller is UA2AAA, of the one oblast of its call area (KA): a
    // contact right, a dupe, and one answered and passed over with F1.
    std::ofstream(dir_ / "calls.txt") << "UA2AAA\n";
    Settings("[drill contest]\nactivity = 1\nlids = 0\ncalls-file = " +
             (dir_ / "calls.txt").string() + "\n");
    auto *kind = window_.findChild<QComboBox *>(QStringLiteral("drill"));
    auto *table = window_.findChild<QTableWidget *>(QStringLiteral("contestLog"));
    ASSERT_TRUE(kind && table);
    EXPECT_FALSE(table->isVisible());
    kind->setCurrentIndex(4);
    EXPECT_TRUE(table->isVisible());
    Press(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return status_->text().indexOf(QStringLiteral("F1")) != -1;
    })) << status_->text().toStdString();
    Give({}, Qt::Key_F1, QStringLiteral("(CQ called)"));
    Give(QStringLiteral("ua2aaa"), Qt::Key_Return, QStringLiteral("UA2AAA  answers"));
    Give(QStringLiteral("ka"), Qt::Key_Return, QStringLiteral("1  UA2AAA 599 KA  logged"));
    // The log grows as each contact is logged.
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("UA2AAA"));
    EXPECT_EQ(table->item(0, 3)->text(), QStringLiteral("KA"));
    Give(QStringLiteral("ua2aaa"), Qt::Key_Return,
         QStringLiteral("UA2AAA  answers: a dupe, logged before"));
    Give(QStringLiteral("599 ka"), Qt::Key_Return, QStringLiteral("2  UA2AAA 599 KA  logged"));
    EXPECT_EQ(table->rowCount(), 2);
    Give(QStringLiteral("ua2aaa"), Qt::Key_Return, QStringLiteral("a dupe, logged before"));
    Give({}, Qt::Key_F1, QStringLiteral("(CQ called)"));
    Press(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Kept().empty(); }));

    const std::vector<QStringList> checked = {
        {"1", "UA2AAA", "599", "KA", "UA2AAA 599 KA", "right  +10  new multiplier"},
        {"2", "UA2AAA", "599", "KA", "UA2AAA 599 KA", "dupe  0"},
        {"3", "-", "-", "-", "UA2AAA 599 KA", "not logged  0"}};
    ASSERT_EQ(table->rowCount(), int(checked.size()));
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            EXPECT_EQ(table->item(row, column)->text(), checked[std::size_t(row)][column])
                << row << ", " << column;
    // 10 points for a Russian station, x 1 multiplier (the oblast).
    EXPECT_TRUE(LogHas(QStringLiteral("Contacts: 3, right: 1, wrong: 0, dupes: 1, not logged: 1. "
                                      "Score: 10 points x 1 multipliers = 10.")))
        << log_->toPlainText().toStdString();
    const std::vector<Lesson> kept = Kept();
    EXPECT_EQ(kept[0].source, "drill-contest");
    EXPECT_EQ(kept[0].score, 10);
    const std::string progress = Output(std::string(TONVERA_CLI) + " progress");
    EXPECT_NE(progress.find("contest runs, best scores: 10\n"), std::string::npos) << progress;
    auto *best = window_.findChild<QLabel *>(QStringLiteral("best"));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return best->text().indexOf(QStringLiteral("contest 10")) != -1;
    })) << best->text().toStdString();
}

TEST_F(DrillsPageTest, AContestOfCqZonesChosenOnThePageIsScoredFromTheLearnersCall)
{
    // From California (the settings' call) DL1BBB is another continent: 3
    // points, times its country and zone 14.
    std::ofstream(dir_ / "calls.txt") << "DL1BBB\n";
    Settings("[drill contest]\nactivity = 1\nlids = 0\nmy-call = k6abc\ncalls-file = " +
             (dir_ / "calls.txt").string() + "\n");
    window_.findChild<QComboBox *>(QStringLiteral("drill"))->setCurrentIndex(4);
    auto *exchange = window_.findChild<QComboBox *>(QStringLiteral("contestExchange"));
    ASSERT_TRUE(exchange && exchange->isVisible());
    EXPECT_EQ(exchange->currentIndex(), 0); // the Russian DX contest's until one is chosen
    exchange->setFocus();
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    ASSERT_EQ(exchange->currentIndex(), 2);
    Press(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == answer_; }));
    Give({}, Qt::Key_F1, QStringLiteral("(CQ called)"));
    Give(QStringLiteral("dl1bbb"), Qt::Key_Return, QStringLiteral("DL1BBB  answers"));
    Give(QStringLiteral("14"), Qt::Key_Return, QStringLiteral("1  DL1BBB 599 14  logged"));
    Press(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Kept().empty(); }));
    EXPECT_TRUE(LogHas(QStringLiteral("Score: 3 points x 2 multipliers = 6.")))
        << log_->toPlainText().toStdString();
    EXPECT_EQ(Kept()[0].score, 6);

    // The log saved as Cabrillo: a folder that is not there is said, and
    // nothing is written; then the file.
    auto *save = window_.findChild<QPushButton *>(QStringLiteral("saveLog"));
    ASSERT_TRUE(save && save->isEnabled());
    ClickAndName(save, (dir_ / "no/such/folder/run.log").string());
    EXPECT_NE(status_->text().indexOf(QStringLiteral("no/such/folder")), -1)
        << status_->text().toStdString();
    EXPECT_FALSE(std::filesystem::exists(dir_ / "no"));
    ClickAndName(save, (dir_ / "run.log").string());
    std::ifstream file(dir_ / "run.log");
    const std::string log((std::istreambuf_iterator<char>(file)), {});
    EXPECT_NE(log.find("CONTEST: CQ-WW-CW\nCALLSIGN: K6ABC\n"), std::string::npos) << log;
    EXPECT_NE(log.find(" K6ABC         599 3      DL1BBB        599 14\n"), std::string::npos)
        << log;
}

} // namespace
} // namespace tonvera::trainer
