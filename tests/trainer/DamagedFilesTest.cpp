// A damaged history and a bad line in the settings file, as a learner meets
// them in the window: each page that reads the file says which it is and
// what to do, as tonvera-cli's messages do, nothing is played or written
// into it, and what does not need it keeps working.

#include "PageTest.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace tonvera::trainer {
namespace {

class DamagedFilesTest : public PageTest {
protected:
    // What the page shown says, every label of it.
    QString Said() const
    {
        QStringList texts;
        for (const QLabel *label : window_.Pages()->currentWidget()->findChildren<QLabel *>())
            texts << label->text();
        return texts.join(QLatin1Char('\n'));
    }
    // Reached from another page, so that it reads the files anew.
    void Reopen(int number)
    {
        Open(number == 5 ? 4 : 5);
        Open(number);
    }

    const std::filesystem::path history_ = dir_ / "data/tonvera/history.sqlite3";
};

TEST_F(DamagedFilesTest, ADamagedHistoryIsNamedWithItsRemedyAndTheRestKeepsWorking)
{
    const std::string sent = (dir_ / "sent.txt").string();
    test::WriteFile(sent, "KMKMK MKKMM\n");
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(std::system((std::string(TONVERA_CLI) + " check --record " + sent + " " + sent +
                               " >/dev/null")
                                  .c_str()),
                  0);
    // Every page of it but the first (the schema) overwritten.
    std::string bytes = test::ReadFile(history_);
    ASSERT_GT(bytes.size(), 4096u);
    std::fill(bytes.begin() + 4096, bytes.end(), '\xA5');
    test::WriteFile(history_, bytes);

    const QString named = QString::fromStdString("cannot read the history " + history_.string() +
                                                 ": it is damaged (");
    for (const int page : {1, 2, 5, 6}) {
        SCOPED_TRACE(page);
        Reopen(page);
        const QString said = Said();
        EXPECT_NE(said.indexOf(named), -1) << said.toStdString();
        EXPECT_NE(said.indexOf(QStringLiteral("tonvera-cli history recover")), -1);
    }

    // No lesson is announced or played from a history that cannot be read.
    Reopen(1);
    EXPECT_TRUE(Find<QLabel>("announcement")->text().isEmpty());
    QTest::keyClick(&window_, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(Find<QPushButton>("start")->isEnabled());
    EXPECT_FALSE(std::filesystem::exists(dir_ / "samples"));

    // Settings are still saved, and both what was done and the damage said.
    Reopen(6);
    auto *wpm = window_.Pages()->currentWidget()->findChildren<QSpinBox *>().value(0);
    ASSERT_NE(wpm, nullptr);
    wpm->setValue(25);
    const auto buttons = window_.Pages()->currentWidget()->findChildren<QPushButton *>(
        QString(), Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(buttons.empty());
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    EXPECT_NE(Output(std::string(TONVERA_CLI) + " config train").find("wpm = 25"),
              std::string::npos);
    const QString said = Said();
    EXPECT_NE(said.indexOf(QStringLiteral("Saved.\n") + named), -1) << said.toStdString();
    EXPECT_EQ(test::ReadFile(history_), bytes) << "written into a damaged history";
}

TEST_F(DamagedFilesTest, ABadSettingsLineIsNamedByFileAndLineUntilItIsMended)
{
    Settings("[train]\ngroups = 5\nwpm = fast\n");
    const QString named =
        QString::fromStdString("--wpm 'fast': not a whole number from 5 to 60 (" +
                               (dir_ / "config/tonvera/tonvera-cli.conf").string() + ", line 3)");
    for (const int page : {1, 6}) {
        SCOPED_TRACE(page);
        Reopen(page);
        EXPECT_NE(Said().indexOf(named), -1) << Said().toStdString();
    }
    Reopen(1);
    EXPECT_TRUE(Find<QLabel>("announcement")->text().isEmpty());
    QTest::keyClick(&window_, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "samples"));
    // The progress page needs no settings.
    Reopen(5);
    EXPECT_NE(Said().indexOf(QStringLiteral("No course lesson yet.")), -1);

    Settings("[train]\ngroups = 5\nwpm = 25\n");
    Reopen(1);
    EXPECT_NE(Find<QLabel>("announcement")->text().indexOf(QStringLiteral("5 groups of 5 at 25")),
              -1)
        << Find<QLabel>("announcement")->text().toStdString();
    EXPECT_TRUE(Find<QPushButton>("start")->isEnabled());
}

// The sending and decoder pages read their own sections: each says its bad
// line as soon as it is opened, and stops saying it once it is mended.
TEST_F(DamagedFilesTest, TheSendingAndDecoderPagesNameTheirBadLineWhenOpened)
{
    const std::string file = (dir_ / "config/tonvera/tonvera-cli.conf").string();
    Settings("[decode]\nsigns = morse\n[send]\nsigns = morse\n");
    const QString refused = QStringLiteral("--signs 'morse': not one of itu, ru");
    for (const auto &[page, line] : {std::pair{3, 4}, std::pair{4, 2}}) {
        SCOPED_TRACE(page);
        Reopen(page);
        EXPECT_NE(Said().indexOf(refused + QString::fromStdString(" (" + file + ", line " +
                                                                  std::to_string(line) + ")")),
                  -1)
            << Said().toStdString();
    }
    Settings("[decode]\nsigns = itu\n[send]\nsigns = itu\n");
    for (const int page : {3, 4}) {
        SCOPED_TRACE(page);
        Reopen(page);
        EXPECT_EQ(Said().indexOf(refused), -1) << Said().toStdString();
    }
}

TEST_F(DamagedFilesTest, ABadSettingsLineLeavesNoMadeUpValueToSave)
{
    Settings("[train]\ngroups = 5\nwpm = fast\n");
    Reopen(6);
    auto *groups = Find<QSpinBox>("groups");
    // The fields hold no value of the file's: none is offered to be saved.
    for (const QWidget *field :
         window_.Pages()->currentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (field->focusPolicy() == Qt::NoFocus)
            continue;
        EXPECT_FALSE(field->isEnabled()) << field->metaObject()->className();
    }
    EXPECT_FALSE(Find<QPushButton>("save")->isEnabled());

    Settings("[train]\ngroups = 5\nwpm = 25\n");
    Reopen(6);
    EXPECT_TRUE(groups->isEnabled());
    EXPECT_EQ(groups->value(), 5);
    EXPECT_TRUE(Find<QPushButton>("save")->isEnabled());
}

} // namespace
} // namespace tonvera::trainer
