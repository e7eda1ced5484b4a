// The trainer's window as a learner uses it, on the offscreen platform with
// real key events: a Koch lesson typed as it plays through the test stand-in
// for the sound server, checked, marked and kept, then seen on the progress
// page and by tonvera-cli; a lesson stopped with Esc; settings saved where
// tonvera-cli reads them.

#include "TrainerWindow.h"
#include "CoursePage.h"
#include "LessonPlayer.h"
#include "MarkedCopy.h"
#include "ProgressPage.h"
#include "SettingsPage.h"

#include "../TestFiles.h"

#include "CopyCheck.h"
#include "History.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace tonvera::trainer {
namespace {

// A learner of their own: settings, history and the sound's stand-in in a
// temporary folder.
class TrainerWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
        ::setenv("FAKE_PULSE_SAMPLES", (dir_ / "samples").c_str(), 1);
        ::setenv("FAKE_PULSE_INSTANT", "1", 1);
        ::setenv("FAKE_PULSE_HOLD", HoldFile().c_str(), 1);
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }
    void TearDown() override
    {
        ::unsetenv("FAKE_PULSE_HOLD");
        ::unsetenv("FAKE_PULSE_INSTANT");
    }

    std::string HoldFile() const { return (dir_ / "sound-ended").string(); }
    void EndTheSound() const { std::ofstream(HoldFile()).put('\n'); }

    template <typename Widget> Widget *Find(const char *name)
    {
        auto *widget = window_.findChild<Widget *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // A key as the learner presses it, to what has the focus.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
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
};

// The output of a command of the installed kind, run with the test's
// folders.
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

std::size_t Count(const QString &text, const QString &part)
{
    return std::size_t(text.count(part));
}

TEST_F(TrainerWindowTest, AKochLessonTypedAsItPlaysIsMarkedKeptAndShown)
{
    auto *copy = Find<QPlainTextEdit>("copy");
    auto *check = Find<QPushButton>("check");
    auto *result = Find<QTextBrowser>("result");
    EXPECT_NE(Find<QLabel>("announcement")->text().indexOf(QStringLiteral("level 2")), -1);
    // The lesson from its first sign: what is typed while the new signs are
    // heard alone is no copy (IntroTypedIsNoCopy).
    std::filesystem::create_directories(dir_ / "config/tonvera");
    std::ofstream(dir_ / "config/tonvera/tonvera-cli.conf") << "[train]\nno-intro = yes\n";

    Press(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == copy; }));
    // Ten groups of five, all K (К's code, on a Latin keyboard), typed
    // while the sound plays; checking is refused until it has ended.
    for (int group = 0; group < 10; ++group)
        QTest::keyClicks(copy, QStringLiteral("kkkkk "));
    Press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(check->isEnabled());
    EXPECT_TRUE(result->toPlainText().isEmpty());
    EndTheSound();
    ASSERT_TRUE(QTest::qWaitFor([&] { return check->isEnabled(); }));
    Press(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !result->toPlainText().isEmpty(); }));

    // Every М sent was copied as K: one error each, bracketed.
    const std::vector<Lesson> kept = Kept();
    ASSERT_EQ(kept.size(), 1u);
    const QString sent = QString::fromStdString(kept[0].sent);
    const std::size_t dashes = Count(sent, QStringLiteral("М"));
    EXPECT_EQ(Count(sent, QStringLiteral("К")) + dashes, 50u);
    EXPECT_EQ(std::size_t(kept[0].errors), dashes);
    EXPECT_EQ(Count(result->toPlainText(), QStringLiteral("[K]")), dashes);
    // A screen reader lands on the result and reads each mark in words.
    EXPECT_EQ(QApplication::focusWidget(), result);
    EXPECT_EQ(Count(result->accessibleDescription(), QStringLiteral("М copied as K")), dashes);
    EXPECT_EQ(Count(result->accessibleDescription(), QStringLiteral("group 10, ")), 1u);
    EXPECT_EQ(kept[0].source, "train");
    EXPECT_EQ(kept[0].koch, 2);

    // The progress page and tonvera-cli read the same lesson.
    Press(Qt::Key_5, Qt::ControlModifier);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window_.Pages()->currentWidget() == window_.Progress(); }));
    auto *signs = window_.Progress()->findChild<QTableWidget *>();
    ASSERT_NE(signs, nullptr);
    EXPECT_EQ(signs->rowCount(), 2);
    // The accuracy as progress writes it in English: "75.0%".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d%$"))
                    .match(signs->item(0, 3)->text())
                    .hasMatch())
        << signs->item(0, 3)->text().toStdString();
    const std::string json = Output(std::string(TONVERA_CLI) + " progress --json");
    EXPECT_NE(json.find("\"errors\":" + std::to_string(dashes) + ","), std::string::npos) << json;
}

TEST_F(TrainerWindowTest, EscStopsTheLessonAndKeepsNothing)
{
    ::unsetenv("FAKE_PULSE_INSTANT"); // played in real time, long enough to stop
    auto *start = Find<QPushButton>("start");
    Press(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !start->isEnabled(); }));
    Press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return start->isEnabled(); }));
    EXPECT_NE(Find<QLabel>("status")->text().indexOf(QStringLiteral("nothing was kept")), -1);
    EXPECT_TRUE(Kept().empty());
    // And the next lesson starts as the first would have.
    ::setenv("FAKE_PULSE_INSTANT", "1", 1);
    Press(Qt::Key_Return, Qt::ControlModifier);
    EndTheSound();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Find<QPushButton>("check")->isEnabled(); }));
}

// The new signs heard alone before the lesson take no copy, as train throws
// away what is typed before its lesson: keys pressed then leave no extra
// sign in the marks.
TEST_F(TrainerWindowTest, IntroTypedIsNoCopy)
{
    auto *copy = Find<QPlainTextEdit>("copy");
    Press(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == copy; }));
    // The stand-in holds the introduction's end until the sound is ended.
    EXPECT_NE(Find<QLabel>("status")->text().indexOf(QStringLiteral("three times each")), -1);
    QTest::keyClicks(copy, QStringLiteral("mmm"));
    EXPECT_TRUE(copy->toPlainText().isEmpty());
    EndTheSound();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Find<QPushButton>("check")->isEnabled(); }));
    EXPECT_EQ(QApplication::focusWidget(), copy);
    for (int group = 0; group < 10; ++group)
        QTest::keyClicks(copy, QStringLiteral("kkkkk "));
    Press(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(Kept().size(), 1u);
    EXPECT_EQ(Kept()[0].copied.find('m'), std::string::npos) << Kept()[0].copied;
    EXPECT_EQ(Find<QTextBrowser>("result")->toPlainText().indexOf(QStringLiteral("[+")), -1);
}

// Ctrl+P holds the sound where it stands, a second goes on with it, and the
// lesson is checked and kept as any other; Esc during a pause stops it.
TEST_F(TrainerWindowTest, APausedLessonGoesOnAndIsCheckedAsAnyOther)
{
    ::unsetenv("FAKE_PULSE_INSTANT"); // played in real time, long enough to pause
    std::filesystem::create_directories(dir_ / "config/tonvera");
    std::ofstream(dir_ / "config/tonvera/tonvera-cli.conf")
        << "[train]\ngroups = 1\nwpm = 60\nfarnsworth = 60\nno-intro = yes\n";
    auto *pause = Find<QPushButton>("pause");
    auto *status = Find<QLabel>("status");
    auto *copy = Find<QPlainTextEdit>("copy");
    auto *player = window_.Course()->findChild<LessonPlayer *>();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(pause->isEnabled());
    for (const bool resumed : {true, false}) {
        SCOPED_TRACE(resumed);
        Press(Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pause->isEnabled(); }));
        EXPECT_FALSE(Find<QComboBox>("lesson")->isEnabled());
        Press(Qt::Key_P, Qt::ControlModifier);
        EXPECT_NE(status->text().indexOf(QStringLiteral("Paused")), -1);
        EXPECT_EQ(pause->text(), QStringLiteral("Continue"));
        EXPECT_EQ(QApplication::focusWidget(), copy);
        ASSERT_TRUE(QTest::qWaitFor([&] { return player->Holding(); }, 60'000));
        if (!resumed) {
            Press(Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !pause->isEnabled(); }));
            EXPECT_NE(status->text().indexOf(QStringLiteral("nothing was kept")), -1);
            break;
        }
        QTest::keyClicks(copy, QStringLiteral("kkkkk"));
        Press(Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(pause->text(), QStringLiteral("Pause"));
        EXPECT_EQ(status->text().indexOf(QStringLiteral("Paused")), -1);
        EndTheSound();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return Find<QPushButton>("check")->isEnabled(); }, 60'000));
        Press(Qt::Key_Return, Qt::ControlModifier);
        ASSERT_EQ(Kept().size(), 1u);
        EXPECT_EQ(Kept()[0].copied, "kkkkk");
        EXPECT_EQ(std::size_t(Kept()[0].errors),
                  Count(QString::fromStdString(Kept()[0].sent), QStringLiteral("М")));
        std::filesystem::remove(HoldFile());
    }
    EXPECT_EQ(Kept().size(), 1u);
}

// no-intro in train's settings leaves out the new signs heard alone before
// a course lesson, in the window as in train.
TEST_F(TrainerWindowTest, TrainsNoIntroLeavesTheNewSignsAloneOut)
{
    ::unsetenv("FAKE_PULSE_INSTANT"); // played in real time, long enough to look
    std::filesystem::create_directories(dir_ / "config/tonvera");
    for (const bool intro : {true, false}) {
        SCOPED_TRACE(intro);
        std::ofstream(dir_ / "config/tonvera/tonvera-cli.conf")
            << "[train]\ngroups = 1\n"
            << (intro ? "" : "no-intro = yes\n");
        Press(Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Find<QPushButton>("pause")->isEnabled(); }));
        const QString said = Find<QLabel>("status")->text();
        EXPECT_EQ(said.indexOf(QStringLiteral("three times each")) != -1, intro)
            << said.toStdString();
        Press(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Find<QPushButton>("start")->isEnabled(); }));
    }
    EXPECT_TRUE(Kept().empty());
}

// Reviews and drills of the content chosen on the page, made as train's
// options make them: kept, marked as moving no level, and the course's
// next lesson still where it was. A choice train would refuse is named.
TEST_F(TrainerWindowTest, AReviewOrDrillOfChosenContentIsKeptWithoutMovingTheLevel)
{
    auto *kind = Find<QComboBox>("lesson");
    auto *value = Find<QLineEdit>("lessonValue");
    auto *result = Find<QTextBrowser>("result");
    const auto choose = [&](int index, const QString &text) {
        kind->setFocus();
        Press(Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            Press(Qt::Key_Down);
        value->clear();
        if (!text.isEmpty()) {
            Press(Qt::Key_Tab);
            value->insert(text); // as pasted: QTest types no Cyrillic
            Press(Qt::Key_Tab);
        }
    };
    // The words' file as a learner picks it: the button, the dialog, its
    // name and Return.
    const QString words = QString::fromStdString((dir_ / "words.txt").string());
    test::WriteFile(dir_ / "words.txt", "МАМА\nКОТ\n");
    const auto pickWords = [&] {
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            answer.stop();
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(words); // as pasted: the completer's list would take Return
            QTest::keyClick(name, Qt::Key_Return);
        });
        answer.start(10);
        QTest::mouseClick(Find<QPushButton>("chooseWords"), Qt::LeftButton);
        EXPECT_EQ(value->text(), words);
        // The offscreen platform gives the window back no focus of its own.
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    };
    struct Case {
        int kind;
        const char *value; // null: the words' file picked
        std::optional<int> koch;
        QString signs; // those it draws from; empty: callsigns
        const char *said;
    };
    // К М У Р: the first four of the Koch order in Cyrillic.
    const Case cases[] = {
        {1, "4", 4, QStringLiteral("КМУР"), "A review: kept"},
        {2, "АБ", std::nullopt, QStringLiteral("АБ"), "A review: kept"},
        {6, nullptr, std::nullopt, QStringLiteral("МАКОТ"), "A drill: kept"},
        {7, "", std::nullopt, QString(), "A drill: kept"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        choose(c.kind, QString::fromUtf8(c.value ? c.value : ""));
        ASSERT_EQ(kind->currentIndex(), c.kind);
        if (!c.value)
            pickWords();
        Press(Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QApplication::focusWidget() == Find<QPlainTextEdit>("copy"); }));
        QTest::keyClicks(Find<QPlainTextEdit>("copy"), QStringLiteral("kkkkk"));
        EndTheSound();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Find<QPushButton>("check")->isEnabled(); }));
        Press(Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !result->toPlainText().isEmpty(); }));
        std::filesystem::remove(HoldFile());
        EXPECT_NE(result->toPlainText().indexOf(QString::fromLatin1(c.said)), -1)
            << result->toPlainText().toStdString();
        const Lesson kept = Kept().at(0);
        EXPECT_EQ(kept.koch, c.koch);
        const QString sent = QString::fromStdString(kept.sent).remove(QLatin1Char(' '));
        ASSERT_FALSE(sent.isEmpty());
        if (c.signs.isEmpty()) {
            // Every callsign has a digit.
            EXPECT_TRUE(sent.contains(QRegularExpression(QStringLiteral("[0-9]")))) << kept.sent;
            continue;
        }
        for (const QChar sign : sent)
            if (sign != QLatin1Char('\n') && sign != QLatin1Char('\r')) {
                EXPECT_TRUE(c.signs.contains(sign)) << kept.sent;
            }
        if (c.value)
            continue;
        for (const QString &word : QString::fromStdString(kept.sent).split(
                 QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            EXPECT_TRUE(word == QStringLiteral("МАМА") || word == QStringLiteral("КОТ"))
                << kept.sent;
        }
    }
    EXPECT_EQ(Kept().size(), 4u);
    choose(0, {});
    EXPECT_NE(Find<QLabel>("announcement")->text().indexOf(QStringLiteral("level 2")), -1);

    choose(1, QStringLiteral("1"));
    EXPECT_NE(Find<QLabel>("status")->text().indexOf(
                  QStringLiteral("--koch '1': not a whole number from 2 to 41")),
              -1)
        << Find<QLabel>("status")->text().toStdString();
    EXPECT_FALSE(Find<QPushButton>("start")->isEnabled());
}

// A lesson of the learner's own signs: the field asked for, not refused
// before anything is typed, and once it is, Tab goes on to Start.
TEST_F(TrainerWindowTest, AChoiceAskedForIsStartedFromTheButtonTabReaches)
{
    auto *kind = Find<QComboBox>("lesson");
    auto *start = Find<QPushButton>("start");
    auto *status = Find<QLabel>("status");
    kind->setFocus();
    Press(Qt::Key_Home);
    Press(Qt::Key_Down);
    Press(Qt::Key_Down); // signs of your choice
    EXPECT_FALSE(start->isEnabled());
    EXPECT_EQ(status->text().toStdString(),
              "Fill in the field beside «Lesson»: the signs to practise.");

    Press(Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "KMRS");
    EXPECT_TRUE(start->isEnabled());
    EXPECT_TRUE(status->text().isEmpty()) << status->text().toStdString();
    EXPECT_NE(Find<QLabel>("announcement")->text().indexOf(QStringLiteral("K M R S")), -1)
        << Find<QLabel>("announcement")->text().toStdString();
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), start);

    // Emptied again, it is asked for again.
    Find<QLineEdit>("lessonValue")->setFocus();
    for (int i = 0; i < 4; ++i)
        Press(Qt::Key_Backspace);
    EXPECT_FALSE(start->isEnabled());
    EXPECT_NE(status->text().indexOf(QStringLiteral("Fill in")), -1);
}

TEST_F(TrainerWindowTest, SettingsSavedAreWhatTheCommandLineReads)
{
    Press(Qt::Key_6, Qt::ControlModifier);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window_.Pages()->currentWidget() == window_.Settings(); }));
    auto *wpm = window_.Pages()->currentWidget()->findChildren<QSpinBox *>().value(0);
    ASSERT_NE(wpm, nullptr);
    EXPECT_EQ(wpm->value(), 20); // train's own default
    wpm->setValue(25);
    const auto buttons = window_.Pages()->currentWidget()->findChildren<QPushButton *>(
        QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(buttons.size(), 2);
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    const std::string shown = Output(std::string(TONVERA_CLI) + " config train");
    EXPECT_NE(shown.find("25"), std::string::npos) << shown;

    // A line tonvera-cli would refuse is named, and nothing is written.
    std::ofstream(dir_ / "config/tonvera/tonvera-cli.conf", std::ios::app) << "wpm = fast\n";
    wpm->setValue(30);
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    const QString said = window_.Pages()->currentWidget()->findChild<QLabel *>()->text();
    EXPECT_NE(said.indexOf(QStringLiteral("tonvera-cli.conf")), -1) << said.toStdString();
}

// A learner from another course starts at the level they reached: a choice
// kept in the history, which the course page and tonvera-cli follow.
TEST_F(TrainerWindowTest, AChosenLevelIsWhereTheCourseStands)
{
    Press(Qt::Key_6, Qt::ControlModifier);
    auto *level = Find<QSpinBox>("level");
    ASSERT_TRUE(QTest::qWaitFor([&] { return level->isVisible(); }));
    EXPECT_EQ(level->value(), 2);
    level->setValue(12);
    QTest::mouseClick(Find<QPushButton>("choose-level"), Qt::LeftButton);
    EXPECT_NE(Output(std::string(TONVERA_CLI) + " progress --json").find("\"level\":12,"),
              std::string::npos);
    Press(Qt::Key_1, Qt::ControlModifier);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window_.Pages()->currentWidget() == window_.Course(); }));
    EXPECT_NE(Find<QLabel>("announcement")->text().indexOf(QStringLiteral("level 12")), -1)
        << Find<QLabel>("announcement")->text().toStdString();
}

// Marks that need no colour: what a screen reader reads says it too.
TEST(MarkedCopy, EverySignIsMarkedInWordsAsWellAsInColour)
{
    const auto shown = [](const char *sent, const char *copied) {
        QTextDocument document;
        document.setHtml(MarkedCopyHtml(CheckCopy(sent, copied)));
        return document.toPlainText().remove(QLatin1Char('\n'));
    };
    // К М У sent: Т copied for М; М missed; an extra Т.
    EXPECT_EQ(shown("\xCA\xCC\xD3", "\xCA\xD2\xD3"), QStringLiteral("КМУК[Т]У"));
    EXPECT_EQ(shown("\xCA\xCC\xD3", "\xCA\xD3"), QStringLiteral("КМУК[_]У"));
    EXPECT_EQ(shown("\xCA\xCC", "\xCA\xD2\xCC"), QStringLiteral("К МК[+Т]М"));
}

} // namespace
} // namespace tonvera::trainer
