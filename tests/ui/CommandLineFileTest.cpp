/*
 * Checks how the program's arguments become one file name or a complaint, and that a file named
 * there opens as one chosen in the menu does. The first test calls the parser alone; the others
 * drive the main window and compare text, indicator, working directory and error box. Opening from
 * the command line happens later than the call that asks for it, so those tests wait for its
 * effect before they look.
 */
#include "CommandLineFile.h"
#include "PracticeTextFile.h"
#include "UiSupport.h"

#include <QFileDialog>
#include <QLineEdit>

namespace tonvera::test {
namespace {

TEST(CommandLineFile, OneFileOpensAnythingElseIsReportedAndIgnored)
{
    // The fault says what would be wrong with the program if its row failed. An empty complaint
    // means that none may be given, and an empty file name that nothing is to be opened.
    struct Case {
        const char *fault;
        QStringList arguments;
        QString fileName;
        QString complaint; // a part of it
    } const cases[] = {
        {"nothing given opens a file", {}, {}, {}},
        {"the one file is lost", {"lesson.dkm"}, "lesson.dkm", {}},
        {"a Cyrillic name is mangled", {"урок 1.dkm"}, "урок 1.dkm", {}},
        {"a file after -- is taken for an option", {"--", "-x.dkm"}, "-x.dkm", {}},
        {"a lone dash is taken for an option", {"-"}, "-", {}},
        {"two files open one of them", {"a.dkm", "b.dkm"}, {}, "2 files given"},
        {"an unknown long option is ignored silently", {"--open", "a.dkm"}, {}, "'--open'"},
        {"an unknown short option is ignored silently", {"a.dkm", "-x"}, {}, "'-x'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        const CommandLineFile read = ReadCommandLineFile(c.arguments);
        EXPECT_EQ(read.fileName, c.fileName);
        // An empty expectation needs a comparison of its own, because every string contains the
        // empty one.
        if (c.complaint.isEmpty()) {
            EXPECT_EQ(read.complaint, QString());
        } else {
            EXPECT_TRUE(read.complaint.contains(c.complaint)) << read.complaint.toStdString();
            EXPECT_FALSE(read.complaint.contains(QLatin1Char('\n')));
        }
    }
}

class CommandLineFileTest : public MainWindowTest {
protected:
    QString At(const char *name) const { return QString::fromStdString((dir_ / name).string()); }

    // What the error box said when opening the file through the menu.
    SeenBox BoxFromMenu(const QString &fileName)
    {
        SeenBox box;
        WhenModalAppears([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            edit->setText(fileName);
            // Armed inside the handler, when the file dialog is already up, and before the Enter
            // that leads to the error box.
            AcceptNextBox(box);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        form_.N4->trigger();
        return box;
    }

    SeenBox BoxFromCommandLine(const QString &fileName)
    {
        SeenBox box;
        AcceptNextBox(box);
        OpenOnceShown(form_, fileName);
        // The box comes after OpenOnceShown has returned. Leaving without the wait would return an
        // empty box, and the armed handler would still refer to a local that is gone.
        EXPECT_TRUE(QTest::qWaitFor([&] { return box.seen; }));
        return box;
    }
};

TEST_F(CommandLineFileTest, OpensTheFileAndMovesTheWorkingDirectoryAsTheMenuDoes)
{
    std::filesystem::create_directory(dir_ / "lessons");
    // The line break is a lone LF on disk and is expected back from the editor as CR LF.
    WriteFile(dir_ / "lessons" / "one.dkm", "\xd6\xd1 CQ\nDE R3ABC"); // "ЦС" in Windows-1251
    form_.Label12->show();
    // A relative name with ".." in it, yet the working directory must end up as the plain folder
    // path.
    OpenOnceShown(form_, QStringLiteral("lessons/../lessons/one.dkm"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form_.Memo1Text().isEmpty(); }));
    EXPECT_EQ(form_.Memo1Text(), "\xd6\xd1 CQ\r\nDE R3ABC");
    EXPECT_TRUE(form_.Label12->isHidden());
    EXPECT_EQ(QDir::currentPath(), At("lessons"));

    // The sound file goes to the working directory, so its place shows that the move took effect
    // for later commands too.
    ClickWrite();
    EXPECT_TRUE(std::filesystem::exists(dir_ / "lessons" / "Test.wav"));

    QString proposed;
    WhenModalAppears([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // Read before Escape, while the dialog still holds its proposal.
        proposed = QDir(dialog->directory()).filePath(edit->text());
        QTest::keyClick(edit, Qt::Key_Escape);
    });
    form_.N4->trigger();
    EXPECT_EQ(proposed, At("lessons/one.dkm")) << "the open dialog proposes it next";
}

TEST_F(CommandLineFileTest, RefusesWhatTheMenuRefusesWithTheSameBox)
{
    // One character more than the editor may hold, the smallest size that must be refused.
    WriteFile(dir_ / "over.dkm", std::string(std::size_t(kEditorCapacity) + 1, 'A'));
    struct Case {
        const char *fault;
        const char *name;
        QString text;
    } const cases[] = {
        {"a file too large for the editor is loaded", "over.dkm", "Text exceeds memo capacity."},
        {"a missing file fails silently", "missing.dkm",
         "Cannot open file " + At("missing.dkm") + "."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        const QString name = QString::fromLatin1(c.name);
        const SeenBox fromMenu = BoxFromMenu(At(c.name));
        // The command line gets a bare name, which must be looked up in the test folder whatever
        // the menu attempt did to the working directory. The missing file is still reported by its
        // full path.
        QDir::setCurrent(QString::fromStdString(dir_.path().string()));
        form_.Label12->show();
        const SeenBox fromCommandLine = BoxFromCommandLine(name);
        EXPECT_EQ(fromCommandLine.icon, QMessageBox::Critical);
        EXPECT_EQ(fromCommandLine.title, "Tonvera");
        EXPECT_EQ(fromCommandLine.text, c.text);
        EXPECT_EQ(fromCommandLine.text, fromMenu.text);
        EXPECT_EQ(fromCommandLine.icon, fromMenu.icon);
        // Neither attempt may leave part of the file in the editor.
        EXPECT_EQ(form_.Memo1Text(), QByteArray());
        EXPECT_FALSE(form_.Label12->isHidden()) << "a failed open leaves the indicator";
    }
}

} // namespace
} // namespace tonvera::test
