#include "MorseWaveWriter.h"
#include "UiSupport.h"

#include <QSignalSpy>
#include <qpa/qwindowsysteminterface.h>

#include <optional>
#include <sys/stat.h>

namespace tonvera::test {
namespace {

class WriteCommandTest : public MainWindowTest {
protected:
    std::string Expected(const QByteArray &text, const KeyingSettings &settings = {})
    {
        const auto path = dir_ / "expected.wav";
        RenderText(text.toStdString(), path, settings);
        return ReadFile(path);
    }

    // Runs action once, when the write reaches the given character.
    void AtPosition(int position, std::function<void()> action)
    {
        auto done = std::make_shared<bool>(false);
        QObject::connect(form_.ProgressBar1, &QProgressBar::valueChanged, &form_,
                         [position, action, done](int value) {
                             if (value == position && !*done) {
                                 *done = true;
                                 action();
                             }
                         });
    }
};

TEST_F(WriteCommandTest, WritesTheEditorTextAndShowsTheIndicator)
{
    SetText("E");
    ClickWrite();
    const std::string file = TestWav();
    ASSERT_EQ(file.size(), 13280u);
    EXPECT_EQ(file.substr(40, 4), std::string("\xB4\x33\x00\x00", 4)) << "13236 data bytes";
    EXPECT_FALSE(form_.Label12->isHidden());

    ClickWrite(); // a second write, nothing between: the indicator stays
    EXPECT_FALSE(form_.Label12->isHidden());
}

TEST_F(WriteCommandTest, UsesTheWindowsSettings)
{
    const QByteArray text = "\xCF\xD0\xC8\xC2\xC5\xD2 cq\r\n73";
    SetText(text);
    form_.ComboBox1->setCurrentIndex(0);
    form_.TrackBar1->setValue(1200);
    form_.TrackBar5->setValue(50);
    form_.TrackBar2->setValue(4);
    ClickWrite();
    EXPECT_EQ(TestWav(), Expected(text, {11025, 1200, 50, 4}));
}

TEST_F(WriteCommandTest, EmptyEditorOnlySaysSo)
{
    form_.Label12->show(); // shown by a write before the text was deleted
    SeenBox box;
    AcceptNextBox(box);
    ClickWrite();
    EXPECT_TRUE(box.seen);
    EXPECT_EQ(box.text, "Нет текста для записи");
    EXPECT_EQ(box.title, "Tonvera");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "Test.wav"));
    EXPECT_FALSE(form_.Label12->isHidden());
}

TEST_F(WriteCommandTest, ALineBreakAloneIsWritten)
{
    SetText("\r\n");
    ClickWrite();
    EXPECT_EQ(TestWav().size(), 44u);
    EXPECT_FALSE(form_.Label12->isHidden());
}

TEST_F(WriteCommandTest, RefusedOrUnreadableRateTouchesNoFile)
{
    struct Case {
        const char *rate;
        QString message;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {"48000", "ERROR: только 11025, 22050 и 44100 Hz такие значения.", QMessageBox::NoIcon},
        {"abc", "'abc' is not a valid integer value.", QMessageBox::Critical},
        {"", "'' is not a valid integer value.", QMessageBox::Critical},
    };
    WriteFile(dir_ / "Test.wav", "earlier file");
    SetText("E");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rate);
        form_.ComboBox1->setEditText(c.rate);
        SeenBox box;
        AcceptNextBox(box);
        ClickWrite();
        EXPECT_EQ(box.text, c.message);
        EXPECT_EQ(box.icon, c.icon);
        EXPECT_EQ(box.title, "Tonvera");
        EXPECT_EQ(TestWav(), "earlier file");
        EXPECT_TRUE(form_.Label12->isHidden());
    }
    form_.ComboBox1->setEditText("22050");
    ClickWrite();
    EXPECT_EQ(TestWav().size(), 6662u);
    EXPECT_FALSE(form_.Label12->isHidden());
}

TEST_F(WriteCommandTest, UncreatableFileIsReportedWithNameAndReason)
{
    std::filesystem::create_directory(dir_ / "Test.wav"); // a folder where the file should go
    SetText("E");
    SeenBox box;
    AcceptNextBox(box);
    ClickWrite();
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.text, QString::fromStdString("Cannot create file " +
                                               (dir_ / "Test.wav").string() + ": Is a directory."));
    EXPECT_TRUE(form_.Label12->isHidden());
}

// The working folder follows the dialogs and may be shared with others.
TEST_F(WriteCommandTest, SymlinkOrPipeNamedTestWavIsRefused)
{
    WriteFile(dir_ / "lesson.dkm", "my lesson");
    SetText("E");
    struct Case {
        const char *name;
        std::function<void()> plant;
        const char *reason;
    };
    const Case cases[] = {
        {"symlink to the user's file",
         [&] { std::filesystem::create_symlink(dir_ / "lesson.dkm", dir_ / "Test.wav"); },
         "Too many levels of symbolic links"},
        {"named pipe", [&] { mkfifo((dir_ / "Test.wav").c_str(), 0600); },
         "No such device or address"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir_ / "Test.wav");
        c.plant();
        SeenBox box;
        AcceptNextBox(box);
        ClickWrite();
        EXPECT_EQ(box.text,
                  QString::fromStdString("Cannot create file " + (dir_ / "Test.wav").string() +
                                         ": " + c.reason + "."));
    }
    EXPECT_EQ(ReadFile(dir_ / "lesson.dkm"), "my lesson");
}

// One write beyond a file-size limit is one error, told in one box, however
// the write was started and wherever it fails: at the end, or part-way
// through a text long enough for the writer to hand blocks to the system
// as it goes.
TEST_F(WriteCommandTest, FileSizeLimitIsReportedInOneBox)
{
    struct Case {
        const char *fault;
        int characters;
        void (*start)(TForm1 &);
    };
    const auto click = [](TForm1 &form) { QTest::mouseClick(form.Button1, Qt::LeftButton); };
    const auto enter = [](TForm1 &form) {
        form.Button1->setFocus();
        QTest::keyClick(form.windowHandle(), Qt::Key_Return);
    };
    const auto space = [](TForm1 &form) {
        form.Button1->setFocus();
        QTest::keyClick(form.windowHandle(), Qt::Key_Space);
    };
    const Case cases[] = {
        {"reported twice, clicked, failing at the end", 5, click},
        {"reported twice, Return, failing at the end", 5, enter},
        {"reported twice, Space, failing at the end", 5, space},
        {"reported twice, Return, failing part-way", 2000, enter},
    };
    form_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
    const QString expected = QString::fromStdString(
        "Cannot write file " + (dir_ / "Test.wav").string() + ": File too large.");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        SetText(QByteArray(c.characters, 'E'));
        QStringList boxes;
        QTimer answer; // every box answered with its default button, and counted
        answer.setInterval(5);
        QObject::connect(&answer, &QTimer::timeout, &answer, [&boxes] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            boxes << box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        answer.start();
        {
            const FileSizeLimit limit(20 * 1024); // the sound of 5 signs takes some 60 KiB
            c.start(form_);
            // Whatever the write left waiting runs, a box included.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(boxes, QStringList{expected});
        EXPECT_TRUE(form_.Button1->isEnabled());
        EXPECT_TRUE(form_.Label12->isHidden());
    }
}

TEST_F(WriteCommandTest, ProgressBarCountsCharactersAndEndsAtZero)
{
    SetText("AB C\r\n");
    QSignalSpy positions(form_.ProgressBar1, &QProgressBar::valueChanged);
    ClickWrite();
    QList<int> seen;
    for (const QList<QVariant> &signal : positions)
        seen << signal.first().toInt();
    EXPECT_EQ(seen, (QList<int>{1, 2, 3, 4, 5, 6, 0}));
    EXPECT_EQ(form_.ProgressBar1->maximum(), 6);
}

TEST_F(WriteCommandTest, ChangesDuringTheWrite)
{
    const QByteArray text = "PARIS PARIS";
    struct Case {
        const char *name;
        std::function<void()> change;
        QByteArray keyed;
    };
    const Case cases[] = {
        {"a slider moved: the run keeps its settings",
         [&] {
             form_.TrackBar1->setValue(2000);
             EXPECT_EQ(form_.Label1->text(), "2000 Гц");
         },
         text},
        {"a character ahead changed", [&] { SetText("PARIS TARIS"); }, "PARIS TARIS"},
        {"text appended is not keyed", [&] { SetText(text + " CQ CQ"); }, text},
        {"text shortened: the run ends with what it keyed", [&] { SetText("PAR"); }, "PAR"},
        {"text emptied by New", [&] { form_.N3->trigger(); }, "PA"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        form_.TrackBar1->setValue(800);
        SetText(text);
        form_.Label12->show();
        AtPosition(3, c.change);
        ClickWrite();
        EXPECT_EQ(TestWav(), Expected(c.keyed));
        EXPECT_FALSE(form_.Label12->isHidden()) << "the write shows it once done";
        form_.ProgressBar1->disconnect(&form_);
    }
}

TEST_F(WriteCommandTest, ButtonIsDisabledWhileWriting)
{
    SetText("EEE");
    bool disabledDuring = false;
    AtPosition(2, [&] { disabledDuring = !form_.Button1->isEnabled(); });
    ClickWrite();
    EXPECT_TRUE(disabledDuring);
}

TEST_F(WriteCommandTest, AboutWindowHoldsTheWriteUntilClosed)
{
    const QByteArray text = "CQ CQ DE R3ABC";
    SetText(text);
    int positionWhileOpen = -1;
    AtPosition(3, [&] {
        WhenModalAppears([&](QWidget *modal) {
            QTest::qWait(50);
            positionWhileOpen = form_.ProgressBar1->value();
            modal->close();
        });
        form_.N8->trigger();
    });
    ClickWrite();
    EXPECT_EQ(positionWhileOpen, 3);
    EXPECT_EQ(TestWav(), Expected(text));
}

TEST_F(WriteCommandTest, AnOpenMenuHoldsTheWriteUntilClosed)
{
    const QByteArray text = "CQ CQ DE R3ABC";
    SetText(text);
    int positionWhileOpen = -1;
    AtPosition(3, [&] {
        form_.N1->popup(form_.mapToGlobal(QPoint(10, 10)));
        QTimer::singleShot(100, form_.N1, [&] {
            positionWhileOpen = form_.ProgressBar1->value();
            form_.N1->hide();
        });
    });
    ClickWrite();
    EXPECT_EQ(positionWhileOpen, 3);
    EXPECT_EQ(TestWav(), Expected(text));
}

TEST_F(WriteCommandTest, ClosingTheWindowLetsTheWriteFinishFirst)
{
    const QByteArray text = "CQ CQ CQ DE R3ABC R3ABC K";
    SetText(text);
    bool finished = false;
    QObject::connect(form_.Button1, &QPushButton::clicked, &form_, [&] { finished = true; });
    AtPosition(4, [&] { form_.close(); });
    QTimer::singleShot(0, &form_, [&] { QTest::mouseClick(form_.Button1, Qt::LeftButton); });
    QApplication::exec(); // ends when the last window has closed
    EXPECT_TRUE(finished);
    EXPECT_TRUE(form_.isHidden());
    EXPECT_EQ(TestWav(), Expected(text));
}

TEST_F(WriteCommandTest, TheWindowManagersCloseDuringALongWriteEndsTheProgramAfterIt)
{
    // Long dashes keyed slowly, closed from the title bar early in the write.
    const QByteArray text(300, 'T');
    SetText(text);
    form_.TrackBar5->setValue(300);
    form_.TrackBar2->setValue(6);
    int positionAtEnd = 0;
    AtPosition(3, [&] {
        QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
            form_.windowHandle());
    });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &form_,
                     [&] { positionAtEnd = form_.ProgressBar1->maximum(); });
    QTimer::singleShot(0, &form_, [&] { QTest::mouseClick(form_.Button1, Qt::LeftButton); });
    QApplication::exec();
    EXPECT_EQ(positionAtEnd, 300) << "the loop ended only after the whole text";
    EXPECT_TRUE(form_.isHidden());
    EXPECT_EQ(TestWav(), Expected(text, {44100, 800, 300, 6}));
}

TEST_F(WriteCommandTest, ClosingDuringAWriteThatFailsShowsTheErrorFirst)
{
    SetText("CQ CQ DE R3ABC R3ABC K");
    std::optional<FileSizeLimit> full;
    AtPosition(4, [&] {
        full.emplace(1000); // the disk fills up after the header
        form_.close();
    });
    SeenBox box;
    AcceptNextBox(box);
    QTimer::singleShot(0, &form_, [&] { QTest::mouseClick(form_.Button1, Qt::LeftButton); });
    QApplication::exec(); // ends when the last window has closed
    full.reset();
    EXPECT_TRUE(box.seen);
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.text, QString::fromStdString("Cannot write file " + (dir_ / "Test.wav").string() +
                                               ": File too large."));
    EXPECT_TRUE(form_.isHidden());
}

} // namespace
} // namespace tonvera::test
