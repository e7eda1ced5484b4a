// The sending page as a learner uses it: the text shown keyed into the
// sound input (the stand-in for the sound server plays a rendered keying
// as the microphone would), read as it comes, checked, timed, advised and
// kept as a sending lesson that tonvera-cli progress shows; a recording
// judged from a file; and, with no sound server, the refusal in words with
// nothing kept.

#include "PageTest.h"

#include "SendingPage.h"

#include "History.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTextBrowser>

namespace tonvera::trainer {
namespace {

class SendingPageTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        ASSERT_NE(Open(3), nullptr);
        page_ = window_.findChild<SendingPage *>();
        ASSERT_EQ(window_.Pages()->currentWidget(), page_);
    }

    // The sending lessons kept.
    std::vector<Lesson> Kept() const
    {
        const std::filesystem::path path = dir_ / "data/tonvera/history.sqlite3";
        if (!std::filesystem::exists(path))
            return {};
        return History(path, HistoryAccess::Read).Sending(10);
    }
    QString Shown(const char *name) { return Find<QLabel>(name)->text(); }
    bool Sending() { return Find<QPushButton>("endSending")->isEnabled(); }
    QString Result() { return Find<QTextBrowser>("sendResult")->toPlainText(); }

    SendingPage *page_ = nullptr;
};

TEST_F(SendingPageTest, TheTextShownKeyedIntoTheSoundInputIsJudgedAndKept)
{
    QTest::mouseClick(Find<QPushButton>("newSendText"), Qt::LeftButton);
    const QString text = Shown("toSend");
    // Five groups of five of the first two Koch signs, К and М, two blanks
    // between groups as groups writes them.
    ASSERT_EQ(text.size(), 33) << Shown("sendStatus").toStdString();
    EXPECT_EQ(text.simplified().count(QLatin1Char(' ')), 4);
    EXPECT_EQ(text.count(QStringLiteral("К")) + text.count(QStringLiteral("М")), 25);

    ::setenv("FAKE_PULSE_RECORDING",
             Rendered(text.toStdString(), "--wpm 16 --spacing standard").c_str(), 1);
    QSignalSpy kept(page_, &SendingPage::lessonKept);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return kept.count() == 1; }, 20000));
    EXPECT_EQ(Find<QPlainTextEdit>("sentCopy")->toPlainText().trimmed(), text.simplified());
    EXPECT_NE(Result().indexOf(QStringLiteral("accuracy 100.0%")), -1) << Result().toStdString();
    EXPECT_NE(Result().indexOf(QStringLiteral("Speed 16 WPM")), -1) << Result().toStdString();

    const std::vector<Lesson> lessons = Kept();
    ASSERT_EQ(lessons.size(), 1u);
    EXPECT_EQ(lessons[0].source, "send");
    EXPECT_EQ(QString::fromStdString(lessons[0].sent), text);
    EXPECT_EQ(lessons[0].errors, 0);
    EXPECT_NEAR(lessons[0].wpm.value_or(0), 16, 0.5);
    const std::string json = Output(std::string(TONVERA_CLI) + " progress --json");
    const std::size_t sending = json.find("\"sending\":[{");
    ASSERT_NE(sending, std::string::npos) << json;
    EXPECT_NE(json.find("\"errors\":0", sending), std::string::npos) << json;

    // The next lesson is another text.
    QTest::mouseClick(Find<QPushButton>("newSendText"), Qt::LeftButton);
    EXPECT_NE(Shown("toSend"), text);
}

TEST_F(SendingPageTest, KochGroupsStartAtTheCoursesLevelUntilTheLearnerPicksOne)
{
    auto *level = Find<QSpinBox>("sendKoch");
    EXPECT_EQ(level->value(), 2); // a new learner's first lesson
    std::filesystem::create_directories(dir_ / "data/tonvera");
    History(dir_ / "data/tonvera/history.sqlite3", HistoryAccess::Write).ChooseLevel(5);
    Open(4);
    Open(3);
    EXPECT_EQ(level->value(), 5);
    QTest::mouseClick(Find<QPushButton>("newSendText"), Qt::LeftButton);
    // К М У Р Е: the first five of the Koch order (KMURE).
    // Kept: remove() hands back the string it changed, which must outlive the loop.
    const QString signs = Shown("toSend").remove(QLatin1Char(' '));
    ASSERT_FALSE(signs.isEmpty());
    for (const QChar sign : signs)
        EXPECT_TRUE(QStringLiteral("КМУРЕ").contains(sign)) << Shown("toSend").toStdString();

    level->setValue(3);
    Open(4);
    Open(3);
    EXPECT_EQ(level->value(), 3);
}

TEST_F(SendingPageTest, ARecordingOfTheLearnersOwnTextIsCheckedSignBySign)
{
    Settings("[send]\nlatin = yes\n");
    Find<QComboBox>("sendKind")->setCurrentIndex(2);
    auto *own = Find<QLineEdit>("ownText");
    // Nothing typed yet: asked for in the window's words, where it goes.
    QTest::mouseClick(Find<QPushButton>("startSending"), Qt::LeftButton);
    EXPECT_NE(Shown("sendStatus").indexOf(QStringLiteral("Type the text you will send")), -1)
        << Shown("sendStatus").toStdString();
    EXPECT_EQ(QApplication::focusWidget(), own);
    EXPECT_FALSE(Sending());
    QTest::keyClicks(own, QStringLiteral("PARIS PARIS 73"));
    Find<QComboBox>("sendInput")->setCurrentIndex(1);
    Find<QLineEdit>("sendRecording")
        ->setText(QString::fromStdString(Rendered("PARIS 73", "--wpm 20 --spacing standard")));
    QTest::mouseClick(Find<QPushButton>("startSending"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Result().isEmpty(); }));
    EXPECT_EQ(Shown("toSend"), QStringLiteral("PARIS PARIS 73"));
    // As send checks it: a group left out is five errors of twelve.
    EXPECT_NE(Result().indexOf(QStringLiteral("errors 5, accuracy 58.3%")), -1)
        << Result().toStdString();
    ASSERT_EQ(Kept().size(), 1u) << Shown("sendStatus").toStdString();
    EXPECT_EQ(Kept()[0].errors, 5);
}

TEST_F(SendingPageTest, WithoutASoundServerItSaysSoAndKeepsNothing)
{
    ::setenv("FAKE_PULSE_REFUSE", "1", 1);
    Find<QComboBox>("sendKind")->setCurrentIndex(1);
    QTest::mouseClick(Find<QPushButton>("startSending"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Sending(); }));
    EXPECT_NE(Shown("sendStatus").indexOf(QStringLiteral("no sound input")), -1)
        << Shown("sendStatus").toStdString();
    EXPECT_NE(Shown("sendStatus").indexOf(QStringLiteral("a recording can still be judged")), -1);
    EXPECT_EQ(Shown("toSend").count(QLatin1Char(' ')), 4); // five callsigns to send
    EXPECT_TRUE(Kept().empty());
    EXPECT_TRUE(Find<QPushButton>("startSending")->isEnabled());
}

} // namespace
} // namespace tonvera::trainer
