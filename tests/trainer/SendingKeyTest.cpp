// The sending page on a key as tonvera-cli send --key reads it: a MIDI key
// adapter's notes through a FIFO, a paddle on a serial port's modem lines
// (through the stand-in answering TIOCMGET call by call), the key's name
// kept in the settings file, and the refusals in words; and the echo
// trainer keyed back on the keyboard, its presses carrying their times.

#include "PageTest.h"

#include "SendingPage.h"

#include "History.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBrowser>

#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tonvera::trainer {
namespace {

class SendingKeyTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        ASSERT_NE(Open(3), nullptr);
        page_ = window_.findChild<SendingPage *>();
    }
    void TearDown() override
    {
        ::unsetenv("FAKE_MODEM_LINES");
        ::unsetenv("FAKE_MODEM_REFUSED");
        PageTest::TearDown();
    }

    std::vector<Lesson> Kept() const
    {
        const std::filesystem::path path = dir_ / "data/tonvera/history.sqlite3";
        if (!std::filesystem::exists(path))
            return {};
        return History(path, HistoryAccess::Read).Sending(10);
    }
    QString Status() { return Find<QLabel>("sendStatus")->text(); }
    QString Copy() { return Find<QPlainTextEdit>("sentCopy")->toPlainText(); }
    QString Result() { return Find<QTextBrowser>("sendResult")->toPlainText(); }
    bool Sending() { return Find<QPushButton>("endSending")->isEnabled(); }
    std::string SettingsText() const
    {
        return test::ReadFile(dir_ / "config/tonvera/tonvera-cli.conf");
    }

    // The learner's own text, to be keyed on the key named (or, with none,
    // the keyboard), and started.
    void Start(const QString &text, const QString &key)
    {
        Find<QComboBox>("sendKind")->setCurrentIndex(2);
        Find<QLineEdit>("ownText")->clear();
        QTest::keyClicks(Find<QLineEdit>("ownText"), text);
        Find<QComboBox>("sendInput")->setCurrentIndex(key.isNull() ? 2 : 3);
        if (!key.isNull())
            Find<QLineEdit>("sendKey")->setText(key);
        QTest::mouseClick(Find<QPushButton>("startSending"), Qt::LeftButton);
    }

    SendingPage *page_ = nullptr;
};

TEST_F(SendingKeyTest, AMidiAdaptersNotesAreReadSignBySignAndItsPortRemembered)
{
    // Another key kept earlier gives way to the one named now.
    Settings("[send]\nlatin = yes\nkey = serial:/dev/ttyUSB0\n");
    const std::string fifo = (dir_ / "key.midi").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    QSignalSpy kept(page_, &SendingPage::lessonKept);
    Start(QStringLiteral("A N"), QString::fromStdString("midi:" + fifo));
    ASSERT_TRUE(Sending()) << Status().toStdString();
    // Each burst one sign in iambic B, the other paddle tapped in the first
    // element and remembered: C# the dit, D the dah, in any octave.
    std::thread adapter([&] {
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        const std::vector<std::vector<std::uint8_t>> signs{
            {0x90, 61, 100, 61, 0, 62, 90, 62, 0},              // A .-
            {0x91, 74, 100, 0x81, 74, 0, 0x91, 49, 100, 49, 0}, // N -.
        };
        for (const auto &sign : signs) {
            std::this_thread::sleep_for(std::chrono::milliseconds(700)); // a word's gap and more
            ASSERT_EQ(::write(fd, sign.data(), sign.size()), ssize_t(sign.size()));
        }
        ::close(fd); // the adapter's input ends: so does the keying
    });
    const bool judged = QTest::qWaitFor([&] { return kept.count() == 1; }, 20000);
    adapter.join();
    ASSERT_TRUE(judged) << Status().toStdString();
    EXPECT_EQ(Copy().trimmed(), QStringLiteral("A N"));
    EXPECT_NE(Result().indexOf(QStringLiteral("accuracy 100.0%")), -1) << Result().toStdString();
    ASSERT_EQ(Kept().size(), 1u);
    EXPECT_EQ(Kept()[0].sent, "A N");
    // Kept as send's --key, for the window and the terminal alike.
    EXPECT_EQ(SettingsText(), "[send]\nlatin = yes\nkey = midi:" + fifo + "\n");
    EXPECT_NE(Output(std::string(TONVERA_CLI) + " config send").find("key = midi:" + fifo),
              std::string::npos);
}

TEST_F(SendingKeyTest, SerialPaddlesKeyAsOnTheCommandLine)
{
    // The port as the settings file names it; each read of the lines a
    // block of 4 ms. The dah paddle closes, the dit paddle 24 ms on, in the
    // dah; both open in the third element: iambic B keys -.-. (C).
    Settings("[send]\nlatin = yes\nstop-after = 1\nkey = serial:/dev/null\n");
    ::setenv("FAKE_MODEM_LINES", "1:-,6:dsr,95:cts+dsr", 1);
    Find<QComboBox>("sendInput")->setCurrentIndex(3);
    EXPECT_EQ(Find<QLineEdit>("sendKey")->text(), QStringLiteral("serial:/dev/null"));
    QSignalSpy kept(page_, &SendingPage::lessonKept);
    Start(QStringLiteral("C"), QStringLiteral("serial:/dev/null"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return kept.count() == 1; }, 20000))
        << Status().toStdString();
    EXPECT_EQ(Copy().trimmed(), QStringLiteral("C"));
}

TEST_F(SendingKeyTest, AKeyThatCannotBeOpenedIsNamedWithWhyAndNothingKeyed)
{
    Settings("[send]\nlatin = yes\n");
    const std::string missing = (dir_ / "ttyUSB9").string();
    ::setenv("FAKE_MODEM_REFUSED", "/dev/ttyUSB0", 1);
    const std::pair<QString, std::string> cases[] = {
        {QStringLiteral(""), "Name the key: serial:/dev/ttyUSB0, midi or midi:NAME."},
        {QStringLiteral("usb"), "The key usb is neither serial:PORT nor midi[:PORT]"},
        {QString::fromStdString("serial:" + missing),
         "Cannot open the key " + missing + ": No such file or directory"},
        {QStringLiteral("serial:/dev/null"),
         "/dev/null is not a serial port: Inappropriate ioctl for device"},
        // A port of the dialout group, for a user not in it.
        {QStringLiteral("serial:/dev/ttyUSB0"),
         "Cannot open the key /dev/ttyUSB0: Permission denied; to use a serial port, join the "
         "dialout group (sudo adduser $USER dialout) and log in again"},
        {QStringLiteral("midi:no-such-adapter"), "no MIDI port named no-such-adapter"},
    };
    for (const auto &[key, why] : cases) {
        SCOPED_TRACE(key.toStdString());
        Start(QStringLiteral("E"), key);
        EXPECT_FALSE(Sending());
        EXPECT_EQ(Find<QLabel>("sendStatus")->accessibleDescription().toStdString(), why);
        EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>("sendKey"));
    }
    EXPECT_TRUE(Kept().empty());
    EXPECT_EQ(SettingsText().find("key ="), std::string::npos) << SettingsText();
}

// A settings file that cannot be written (here its lock is a folder, which
// no user, root neither, can open as a file): the key is used all the
// same, and the learner is told it is not remembered.
TEST_F(SendingKeyTest, AKeyThatCannotBeRememberedIsStillKeyedAndSaidSo)
{
    Settings("[send]\nlatin = yes\n");
    std::filesystem::create_directory(dir_ / "config/tonvera/.tonvera-cli.conf.lock");
    const std::string fifo = (dir_ / "key.midi").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Start(QStringLiteral("E"), QString::fromStdString("midi:" + fifo));
    ASSERT_TRUE(Sending()) << Status().toStdString();
    EXPECT_NE(Status().indexOf(QStringLiteral("The key is not remembered for next time: ")), -1)
        << Status().toStdString();
    EXPECT_NE(Status().indexOf(QStringLiteral(".tonvera-cli.conf.lock: Is a directory")), -1)
        << Status().toStdString();
    // The adapter plugged in, then Esc before anything is keyed.
    const int adapter = ::open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(adapter, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Sending(); }, 20000));
    ::close(adapter);
    EXPECT_TRUE(Kept().empty());
    EXPECT_EQ(SettingsText(), "[send]\nlatin = yes\n");
}

// E heard, E keyed back; T heard, E keyed (wrong: shown, heard again a step
// slower); T heard, T keyed. Each reply is keyed once the last was judged.
TEST_F(SendingKeyTest, TheEchoTrainerJudgesEachReplyAndKeepsTheTries)
{
    Settings("[send]\nlatin = yes\n");
    Find<QComboBox>("sendInput")->setCurrentIndex(2);
    Find<QCheckBox>("sendEcho")->setChecked(true);
    QSignalSpy kept(page_, &SendingPage::lessonKept);
    Start(QStringLiteral("E T"), QString());
    ASSERT_TRUE(Sending()) << Status().toStdString();
    // Heard, not read, until it is keyed back.
    EXPECT_EQ(Find<QLabel>("toSend")->text(), QStringLiteral("Listen..."));
    // A paddle tapped at ms: Left Ctrl the dit, Right Ctrl the dah.
    const auto tap = [](quint32 keysym, quint64 ms) {
        for (const auto &[type, at] :
             {std::pair{QEvent::KeyPress, ms}, {QEvent::KeyRelease, ms + 20}}) {
            QKeyEvent event(type, Qt::Key_Control, Qt::NoModifier, 0, keysym, 0);
            event.setTimestamp(at);
            QApplication::sendEvent(QApplication::focusWidget(), &event);
        }
    };
    const struct {
        quint32 keysym;
        const char *judged;
    } replies[] = {{0xffe3, "E - right\n"},
                   {0xffe3, "E - right\nE - wrong, it was T\n"},
                   {0xffe4, "E - right\nE - wrong, it was T\nT - right\n"}};
    quint64 ms = 1000;
    for (const auto &reply : replies) {
        tap(reply.keysym, ms += 5000);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Copy() == QLatin1String(reply.judged); }, 20000))
            << Copy().toStdString() << Status().toStdString();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return kept.count() == 1; }, 20000))
        << Status().toStdString();
    EXPECT_NE(Result().indexOf(QStringLiteral("Echo: 2 of 3 right, up to 22 WPM, keying began ")),
              -1)
        << Result().toStdString();
    EXPECT_NE(Result().indexOf(QStringLiteral("signs sent 3, errors 1")), -1)
        << Result().toStdString();
    const std::vector<Lesson> lessons = Kept();
    ASSERT_EQ(lessons.size(), 1u);
    EXPECT_EQ(lessons[0].source, "send");
    EXPECT_EQ(lessons[0].sent, "E T T");
    EXPECT_EQ(lessons[0].errors, 1);
    EXPECT_EQ(Find<QLabel>("toSend")->text(), QStringLiteral("E T"));

    // With no sound the items cannot be heard: said, and nothing kept.
    ::setenv("FAKE_PULSE_REFUSE", "1", 1);
    QTest::mouseClick(Find<QPushButton>("startSending"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Sending(); }));
    EXPECT_EQ(Find<QLabel>("sendStatus")->accessibleDescription().toStdString(),
              "The echo needs the sound to be heard: no audio output: fake error");
    EXPECT_EQ(Kept().size(), 1u);
}

} // namespace
} // namespace tonvera::trainer
