#include "UiSupport.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTreeView>

namespace tonvera::test {
namespace {

class FileCommandsTest : public MainWindowTest {
protected:
    // Puts the name into the next file dialog and presses Enter, or Escape
    // for an empty name. Records what the dialog proposed.
    void AnswerFileDialog(const QString &name, QString *proposed = nullptr,
                          std::function<void()> then = {})
    {
        WhenModalAppears([name, proposed, then](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr) << "expected a file dialog";
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            if (proposed)
                *proposed = QDir(dialog->directory()).filePath(edit->text());
            if (name.isEmpty()) {
                QTest::keyClick(edit, Qt::Key_Escape);
            } else {
                // Pasted rather than typed, so the path completer's popup
                // does not take the Enter key.
                edit->setText(name);
                QTest::keyClick(edit, Qt::Key_Return);
            }
            if (then)
                then();
        });
    }

    QString At(const char *name) const { return QString::fromStdString((dir_ / name).string()); }
};

TEST_F(FileCommandsTest, OpenLoadsTheChosenFileAndMovesTheWorkingDirectory)
{
    std::filesystem::create_directory(dir_ / "lessons");
    WriteFile(dir_ / "lessons" / "one.txt", "CQ\nDE R3ABC");
    SetText("typed");
    form_.Label12->show();
    AnswerFileDialog(At("lessons/one.txt"));
    form_.N4->trigger();
    EXPECT_EQ(form_.Memo1Text(), "CQ\r\nDE R3ABC");
    EXPECT_TRUE(form_.Label12->isHidden());
    EXPECT_EQ(QDir::currentPath(), At("lessons"));

    ClickWrite();
    EXPECT_TRUE(std::filesystem::exists(dir_ / "lessons" / "Test.wav"))
        << "written where the file was";
}

TEST_F(FileCommandsTest, CancelledOpenKeepsTheText)
{
    SetText("my lesson");
    form_.Label12->show();
    AnswerFileDialog({});
    form_.N4->trigger();
    EXPECT_EQ(form_.Memo1Text(), "my lesson");
    EXPECT_TRUE(form_.Label12->isHidden());
}

TEST_F(FileCommandsTest, FailedOpenKeepsTextAndIndicatorAndSaysWhy)
{
    SetText("my lesson");
    form_.Label12->show();
    SeenBox box;
    AnswerFileDialog(At("missing.txt"), nullptr, [&] { AcceptNextBox(box); });
    form_.N4->trigger();
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.title, "Tonvera");
    EXPECT_EQ(box.text, "Cannot open file " + At("missing.txt") + ".");
    EXPECT_EQ(form_.Memo1Text(), "my lesson");
    EXPECT_FALSE(form_.Label12->isHidden());
}

TEST_F(FileCommandsTest, SaveAsWritesTheTextUnderTheNameAsTyped)
{
    SetText("line one that is long enough to wrap in the editor on screen, "
            "line one that is long enough to wrap in the editor on screen\r\nline two");
    QString proposed;
    AnswerFileDialog(At("lesson"), &proposed);
    form_.N5->trigger();
    EXPECT_EQ(QFileInfo(proposed).fileName(), "test1.dkm");
    EXPECT_EQ(ReadFile(dir_ / "lesson"), form_.Memo1Text().toStdString()) << "no extension added";
    EXPECT_EQ(QDir::currentPath(), QString::fromStdString(dir_.path().string()));

    // Opening another file does not change what Save as proposes next.
    WriteFile(dir_ / "other.txt", "x");
    AnswerFileDialog(At("other.txt"));
    form_.N4->trigger();
    WriteFile(dir_ / "lesson", "old");
    AnswerFileDialog(At("lesson"), &proposed);
    form_.N5->trigger();
    EXPECT_EQ(proposed, At("lesson"));
    EXPECT_EQ(ReadFile(dir_ / "lesson"), "x") << "replaced without a question";
}

TEST_F(FileCommandsTest, SaveAsOnAnEmptyEditorAsksFirst)
{
    struct Case {
        const char *answer;
        std::function<void(QMessageBox *)> answerBox;
        bool saves;
    };
    const Case cases[] = {
        {"No",
         [](QMessageBox *box) {
             for (QAbstractButton *button : box->buttons())
                 if (button->text() == "&No")
                     QTest::mouseClick(button, Qt::LeftButton);
         },
         false},
        {"Escape", [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); }, false},
        {"Yes by Enter", [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); }, true},
        {"closed by its frame", [](QMessageBox *box) { box->close(); }, true},
    };
    form_.move(0, 0); // so that centred on the window is not centred on the screen
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        std::filesystem::remove(dir_ / "empty.dkm");
        form_.Label12->show();
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int yesLeft = -1, noLeft = -1;
        QPoint boxCentre, screenCentre;
        WhenModalAppears([&, this](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_NE(box, nullptr);
            boxCentre = box->geometry().center();
            screenCentre = box->screen()->geometry().center();
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            for (QAbstractButton *button : box->buttons())
                (button->text() == "&Yes" ? yesLeft : noLeft) = button->mapToGlobal(QPoint()).x();
            if (c.saves)
                AnswerFileDialog(At("empty.dkm"));
            c.answerBox(box);
        });
        form_.N5->trigger();
        EXPECT_LE((boxCentre - screenCentre).manhattanLength(), 6) << "centred on the screen";
        EXPECT_EQ(title, "Confirm");
        EXPECT_EQ(text, "думаете сохранить пустой файл?");
        EXPECT_EQ(icon, QMessageBox::Question);
        EXPECT_LT(yesLeft, noLeft) << "Yes stands left of No";
        EXPECT_EQ(std::filesystem::exists(dir_ / "empty.dkm"), c.saves);
        EXPECT_EQ(form_.Label12->isHidden(), c.saves);
        if (c.saves) {
            EXPECT_EQ(ReadFile(dir_ / "empty.dkm"), "");
        }
    }
}

TEST_F(FileCommandsTest, FailedSaveKeepsTheIndicatorAndSaysWhy)
{
    SetText("text");
    form_.Label12->show();
    SeenBox box;
    AnswerFileDialog(At("no/such/folder.dkm"), nullptr, [&] { AcceptNextBox(box); });
    form_.N5->trigger();
    EXPECT_EQ(box.text, "Cannot create file " + At("no/such/folder.dkm") + ".");
    EXPECT_FALSE(form_.Label12->isHidden());
}

TEST_F(FileCommandsTest, EachDialogRemembersItsConfirmedFileType)
{
    const auto answer = [this](int typeKey, const QString &name, QString *shownType) {
        WhenModalAppears([=, this](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            *shownType = dialog->selectedNameFilter();
            auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(types, nullptr);
            QTest::keyClick(types, Qt::Key(typeKey));
            AnswerFileDialog(name);
        });
    };
    WriteFile(dir_ / "a.txt", "A");
    QString shown;
    answer(Qt::Key_End, At("a.txt"), &shown); // "Все файлы...", confirmed
    form_.N4->trigger();
    EXPECT_EQ(shown, "Файлы типа *.txt") << "first entry the first time";

    answer(Qt::Key_Home, {}, &shown); // another type, then cancelled
    form_.N4->trigger();
    EXPECT_EQ(shown, "Все файлы...");

    answer(Qt::Key_Home, {}, &shown);
    form_.N4->trigger();
    EXPECT_EQ(shown, "Все файлы...") << "a cancelled choice is not kept";

    SetText("x");
    answer(Qt::Key_Home, {}, &shown);
    form_.N5->trigger();
    EXPECT_EQ(shown, "Файлы типа *.dkm") << "the save dialog remembers apart";
}

TEST_F(FileCommandsTest, OpenProposesNothingItNeverConfirmed)
{
    std::filesystem::create_directory(dir_ / "elsewhere");
    WhenModalAppears([this](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(At("elsewhere"));
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        edit->setText("typed.txt");
        QTest::keyClick(edit, Qt::Key_Escape);
    });
    form_.N4->trigger();
    QString proposed;
    AnswerFileDialog({}, &proposed);
    form_.N4->trigger();
    EXPECT_EQ(proposed.toStdString(), QDir::currentPath().toStdString())
        << "the working folder and no name, as at first";
}

TEST_F(FileCommandsTest, SaveAsKeepsTypedNamesAndProposesWhatWasSaved)
{
    SetText("x");
    QString typedAfterTypeChange;
    WhenModalAppears([&, this](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        edit->setText("zzz.dkm");
        QTest::keyClick(types, Qt::Key_Down); // ".txt"
        typedAfterTypeChange = edit->text();
        QTest::keyClick(types, Qt::Key_Up); // back to ".dkm"
        AnswerFileDialog(At("lesson.txt"));
    });
    form_.N5->trigger();
    EXPECT_EQ(typedAfterTypeChange, "zzz.dkm");
    EXPECT_EQ(ReadFile(dir_ / "lesson.txt"), "x");

    QString proposed;
    AnswerFileDialog({}, &proposed);
    form_.N5->trigger();
    EXPECT_EQ(proposed, At("lesson.txt")) << "not renamed after the remembered .dkm type";
}

// Left open, the completion list would cover the window and take its next
// click and key.
TEST_F(FileCommandsTest, CompletionListClosesWithTheDialog)
{
    WriteFile(dir_ / "one.txt", "CQ");
    bool listShown = false;
    WhenModalAppears([&](QWidget *modal) {
        auto *edit = modal->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QCompleter *completer = edit->completer();
        ASSERT_NE(completer, nullptr);
        QTest::keyClicks(edit, "on");
        listShown = QTest::qWaitFor([&] {
            completer->complete();
            return completer->popup()->isVisible();
        });
        edit->setText(At("one.txt"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    form_.N4->trigger();
    if (!listShown)
        GTEST_SKIP() << "the completion list did not appear";
    EXPECT_EQ(form_.Memo1Text(), "CQ");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// Nothing persists between runs, not even Qt's file dialog history.
TEST_F(FileCommandsTest, DialogsLeaveNoSettingsBehind)
{
    WriteFile(dir_ / "one.txt", "CQ");
    AnswerFileDialog(At("one.txt"));
    form_.N4->trigger();
    delete new QFileDialog(nullptr, {}, At("")); // Qt saves its history as a dialog ends
    const QString qtSettings = QSettings(QSettings::UserScope, "QtProject").fileName();
    EXPECT_FALSE(QFileInfo::exists(qtSettings)) << qtSettings.toStdString();
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!configHome.isEmpty()) {
        EXPECT_FALSE(QFileInfo::exists(configHome + "/QtProject.conf"));
    }
}

// Qt's own texts speak Russian; the program's own stay as they are.
TEST_F(FileCommandsTest, QtsOwnTextsAreRussian)
{
    QString title, accept, cancel, fileNameLabel;
    WhenModalAppears([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        ASSERT_NE(buttons, nullptr);
        accept = buttons->buttons().value(0)->text();
        cancel = buttons->button(QDialogButtonBox::Cancel)->text();
        fileNameLabel = dialog->findChild<QLabel *>(QStringLiteral("fileNameLabel"))->text();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    form_.N4->trigger();
    EXPECT_EQ(title, "Открыть");
    EXPECT_EQ(accept, "&Открыть");
    EXPECT_EQ(cancel, "Отмена");
    EXPECT_EQ(fileNameLabel, "&Имя файла:");
}

TEST_F(FileCommandsTest, NewEmptiesAndFocusesTheEditor)
{
    SetText("text");
    form_.Button2->setFocus();
    form_.N3->trigger();
    EXPECT_TRUE(form_.Memo1Text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), form_.Memo1);
}

TEST_F(FileCommandsTest, EditCommandsActOnTheEditorWhereverTheFocusWas)
{
    SetText("hello world");
    form_.Memo1->selectAll();
    form_.ComboBox1->setFocus();
    form_.N10->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "hello world");
    EXPECT_EQ(QApplication::focusWidget(), form_.Memo1);

    QTextCursor cursor = form_.Memo1->textCursor();
    cursor.setPosition(6);
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    form_.Memo1->setTextCursor(cursor);
    form_.Button2->setFocus();
    form_.N9->trigger();
    EXPECT_EQ(form_.Memo1Text(), "hello ");
    EXPECT_EQ(QApplication::clipboard()->text(), "world") << "cut text is not lost";

    form_.N9->trigger(); // nothing selected: nothing changes
    EXPECT_EQ(form_.Memo1Text(), "hello ");
    EXPECT_EQ(QApplication::clipboard()->text(), "world");

    form_.N11->trigger();
    EXPECT_EQ(form_.Memo1Text(), "hello world");
    form_.N12->trigger();
    EXPECT_EQ(form_.Memo1->textCursor().selectedText(), "hello world");
    EXPECT_EQ(QApplication::focusWidget(), form_.Memo1);
}

TEST_F(FileCommandsTest, ExitClosesTheWindowWithoutAQuestion)
{
    SetText("unsaved");
    form_.N7->trigger();
    EXPECT_TRUE(form_.isHidden());
}

// The list of the Open dialog in Russian: a folder's type in Russian, and the
// size, type and date columns wide enough for what they show.
TEST_F(FileCommandsTest, OpenDialogListsInRussianWithNothingCutShort)
{
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(QDir::currentPath())), "Папка")
        << "Qt's Russian texts name a folder's type under an older name only";

    std::filesystem::create_directory(dir_ / "lessons");
    WriteFile(dir_ / "lesson-with-a-long-name-2027-01-05.txt", "CQ");
    std::vector<std::pair<int, int>> widthAndNeed; // per column after the name
    WhenModalAppears([&](QWidget *modal) {
        auto *details = modal->findChild<QTreeView *>(QStringLiteral("treeView"));
        ASSERT_NE(details, nullptr);
        // The folder is listed by a thread of its own.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return details->model()->rowCount(details->rootIndex()) == 2 &&
                   !details->model()->index(0, 2, details->rootIndex()).data().toString().isEmpty();
        }));
        QApplication::processEvents();
        for (int column = 1; column < details->header()->count(); ++column)
            widthAndNeed.emplace_back(
                details->header()->sectionSize(column),
                static_cast<QAbstractItemView *>(details)->sizeHintForColumn(column));
        QTest::keyClick(modal->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")),
                        Qt::Key_Escape);
    });
    form_.N4->trigger();
    ASSERT_EQ(widthAndNeed.size(), 3u);
    for (const auto &[width, need] : widthAndNeed)
        EXPECT_GE(width, need) << "a column cut short";
}

} // namespace
} // namespace tonvera::test
