// The trainer's window as a learner uses it, on the offscreen platform with
// real key events: a Koch lesson typed as it plays through the test stand-in
// for the sound server, checked, marked and kept, then seen on the progress
// page and by tonvera-cli; a lesson stopped with Esc; settings saved where
// tonvera-cli reads them.

#include "TrainerWindow.h"
#include "CoursePage.h"
#include "MarkedCopy.h"
#include "ProgressPage.h"
#include "SettingsPage.h"

#include "../TestFiles.h"

#include "CopyCheck.h"
#include "History.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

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
    EXPECT_EQ(kept[0].source, "train");
    EXPECT_EQ(kept[0].koch, 2);

    // The progress page and tonvera-cli read the same lesson.
    Press(Qt::Key_5, Qt::ControlModifier);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window_.Pages()->currentWidget() == window_.Progress(); }));
    auto *signs = window_.Progress()->findChild<QTableWidget *>();
    ASSERT_NE(signs, nullptr);
    EXPECT_EQ(signs->rowCount(), 2);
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
