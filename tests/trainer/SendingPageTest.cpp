// The sending page as a learner uses it: the text shown keyed into the
// sound input (the stand-in for the sound server plays a rendered keying
// as the microphone would), read as it comes, checked, timed, advised and
// kept as a sending lesson that tonvera-cli progress shows; a recording
// judged from a file; the keyboard keyed as a key, its presses and
// releases carrying their own times; and, with no sound server, the refusal
// in words with nothing kept.

#include "PageTest.h"

#include "SendingPage.h"

#include "History.h"

#include <QComboBox>
#include <QKeyEvent>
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

    // The keyboard chosen, text typed and the keying started.
    void StartKeying(const QString &text)
    {
        Find<QComboBox>("sendKind")->setCurrentIndex(2);
        QTest::keyClicks(Find<QLineEdit>("ownText"), text);
        Find<QComboBox>("sendInput")->setCurrentIndex(2);
        QTest::mouseClick(Find<QPushButton>("startSending"), Qt::LeftButton);
        ASSERT_TRUE(Sending()) << Shown("sendStatus").toStdString();
    }
    // A key pressed or let go at ms, as the platform gives it: Qt's key, X's
    // keysym; handed to the control with the focus (the «Done» button).
    static void Key(QEvent::Type type, Qt::Key key, quint32 keysym, quint64 ms, bool repeat = false,
                    quint32 keycode = 0)
    {
        QKeyEvent event(type, key, Qt::NoModifier, keycode, keysym, 0, {}, repeat);
        event.setTimestamp(ms);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    }

    SendingPage *page_ = nullptr;
};

// Dit and dah paddles on Left and Right Ctrl, as a key adapter sends them:
// each change at a block of 4 ms, the count of blocks the paddles stay as
// they are. PARIS in iambic B at 20 WPM, a unit of 15 blocks (the timeline
// the command line's serial test keys):
//   P .--.  a dit tapped; the dah held (dahs), the dit tapped in the second
//           dah, remembered;
//   A .-    both closed together: the dit, then the dah remembered;
//   R .-.   a dit, the dah tapped in it, the dit tapped in the dah;
//   I ..    the dit held for two dits;
//   S ...   the dit held for three.
constexpr std::pair<int, const char *> kParis[] = {
    {1, ""},    {6, "dit"},      {24, ""},    {70, "dah"}, {10, "dit dah"}, {30, "dah"},
    {70, ""},   {10, "dit dah"}, {110, ""},   {6, "dit"},  {6, "dah"},      {28, ""},
    {6, "dit"}, {104, ""},       {40, "dit"}, {50, ""},    {80, "dit"},     {1, ""},
};

TEST_F(SendingPageTest, PaddlesOnTheKeyboardKeyPARISReadSignBySignAndJudged)
{
    Settings("[send]\nlatin = yes\nstop-after = 1\n");
    StartKeying(QStringLiteral("PARIS"));
    QSignalSpy kept(page_, &SendingPage::lessonKept);
    // Handed on all at once, as a busy window would: their own times count.
    bool dit = false, dah = false;
    quint64 ms = 1000;
    for (const auto &[blocks, closed] : kParis) {
        const bool ditNow = std::string_view(closed).find("dit") != std::string_view::npos;
        const bool dahNow = std::string_view(closed).find("dah") != std::string_view::npos;
        if (ditNow != dit)
            Key(ditNow ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Control, 0xffe3, ms);
        if (dahNow != dah)
            Key(dahNow ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Control, 0xffe4, ms);
        // A held key's repeats are no keying.
        if (ditNow && dit) {
            Key(QEvent::KeyRelease, Qt::Key_Control, 0xffe3, ms, true);
            Key(QEvent::KeyPress, Qt::Key_Control, 0xffe3, ms + 2, true);
        }
        dit = ditNow;
        dah = dahNow;
        ms += quint64(blocks) * 4;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return kept.count() == 1; }, 20000))
        << Shown("sendStatus").toStdString();
    EXPECT_EQ(Find<QPlainTextEdit>("sentCopy")->toPlainText().trimmed(), QStringLiteral("PARIS"));
    EXPECT_NE(Result().indexOf(QStringLiteral("accuracy 100.0%")), -1) << Result().toStdString();
    EXPECT_NE(Result().indexOf(QStringLiteral("Speed 20 WPM, dash-to-dot ratio 3.00")), -1)
        << Result().toStdString();
    const std::vector<Lesson> lessons = Kept();
    ASSERT_EQ(lessons.size(), 1u);
    EXPECT_EQ(lessons[0].source, "send");
    EXPECT_EQ(lessons[0].sent, "PARIS");
    EXPECT_EQ(lessons[0].errors, 0);
}

// Keys of the learner's own choosing, in the same settings file as
// tonvera-cli's: Space, which would press the button with the focus, keys
// by hand; [ is no paddle once the dit paddle is another key.
TEST_F(SendingPageTest, TheKeysAreTheSettingsFilesAndSpaceKeysByHand)
{
    Settings("[send]\nlatin = yes\nstop-after = 1\ndit-keys = a\n");
    StartKeying(QStringLiteral("ET"));
    QSignalSpy kept(page_, &SendingPage::lessonKept);
    Key(QEvent::KeyPress, Qt::Key_BracketLeft, 0, 1000);
    Key(QEvent::KeyRelease, Qt::Key_BracketLeft, 0, 1100);
    // E by hand: a unit of 60 ms at 20 WPM; then T, a dah, three units on.
    Key(QEvent::KeyPress, Qt::Key_Space, 0, 2000);
    Key(QEvent::KeyRelease, Qt::Key_Space, 0, 2060);
    Key(QEvent::KeyPress, Qt::Key_Space, 0, 2240);
    Key(QEvent::KeyRelease, Qt::Key_Space, 0, 2300, true);
    Key(QEvent::KeyPress, Qt::Key_Space, 0, 2330, true);
    Key(QEvent::KeyRelease, Qt::Key_Space, 0, 2420);
    ASSERT_TRUE(QTest::qWaitFor([&] { return kept.count() == 1; }, 20000))
        << Shown("sendStatus").toStdString();
    EXPECT_EQ(Find<QPlainTextEdit>("sentCopy")->toPlainText().trimmed(), QStringLiteral("ET"));
    EXPECT_NE(Result().indexOf(QStringLiteral("accuracy 100.0%")), -1) << Result().toStdString();

    // In the Russian layout [ and ] are Х and Ъ: still the paddles, by
    // their place (keycodes 34 and 35). T E, the dah first.
    Settings("[send]\nlatin = yes\nstop-after = 1\n");
    Find<QLineEdit>("ownText")->clear();
    QTest::keyClicks(Find<QLineEdit>("ownText"), QStringLiteral("TE"));
    QTest::mouseClick(Find<QPushButton>("startSending"), Qt::LeftButton);
    ASSERT_TRUE(Sending());
    Key(QEvent::KeyPress, Qt::Key(0x42a), 0x6ff, 1000, false, 35); // Cyrillic_HARDSIGN
    Key(QEvent::KeyRelease, Qt::Key(0x42a), 0x6ff, 1100, false, 35);
    Key(QEvent::KeyPress, Qt::Key(0x425), 0x6e8, 1360, false, 34); // Cyrillic_HA
    Key(QEvent::KeyRelease, Qt::Key(0x425), 0x6e8, 1390, false, 34);
    ASSERT_TRUE(QTest::qWaitFor([&] { return kept.count() == 2; }, 20000))
        << Shown("sendStatus").toStdString();
    EXPECT_EQ(Find<QPlainTextEdit>("sentCopy")->toPlainText().trimmed(), QStringLiteral("TE"));

    // A dit paddle on a key that is none: named with the file's line, and
    // nothing keyed.
    Settings("[send]\ndit-keys = Ctrl\n");
    Find<QLineEdit>("ownText")->clear();
    QTest::keyClicks(Find<QLineEdit>("ownText"), QStringLiteral("E"));
    QTest::mouseClick(Find<QPushButton>("startSending"), Qt::LeftButton);
    EXPECT_FALSE(Sending());
    EXPECT_NE(Shown("sendStatus").indexOf(QStringLiteral("--dit-keys 'Ctrl'")), -1)
        << Shown("sendStatus").toStdString();
    EXPECT_NE(Shown("sendStatus").indexOf(QStringLiteral("line 2")), -1);
}

// Without a sound server the keying goes on unheard, and says so; Esc
// ends a keying nothing was keyed in, and says so; nothing is kept.
TEST_F(SendingPageTest, KeyingEndedBeforeAnythingWasKeyedKeepsNothing)
{
    ::setenv("FAKE_PULSE_REFUSE", "1", 1);
    StartKeying(QStringLiteral("E"));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return Shown("sendStatus").contains(QStringLiteral("No sidetone: no audio output"));
    })) << Shown("sendStatus").toStdString();
    EXPECT_TRUE(Sending());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Sending(); }));
    EXPECT_NE(Shown("sendStatus").indexOf(QStringLiteral("Nothing was keyed")), -1)
        << Shown("sendStatus").toStdString();
    EXPECT_TRUE(Kept().empty());
}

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
